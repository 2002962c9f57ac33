// Replays the committed fuzz corpora, and the hand pictures the picture ones
// were seeded with, through the fuzz targets' code, with any compiler.

#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Target = void (*)(const std::uint8_t *, std::size_t);

// One row of the test: a corpus folder paired with the function its files are fed to. The target
// is a plain function pointer, so each row names a free function of the same signature.
struct Corpus
{
    const char *name;   // the folder under the corpus, and the make target's name
    Target target;
    bool withPictures;  // the hand pictures seed it too
};

// gtest finds this overload through the argument's namespace and prints the name in its messages;
// without it the struct would show as raw bytes.
void PrintTo(const Corpus &corpus, std::ostream *out)
{
    *out << corpus.name;
}

class FuzzCorpus : public testing::TestWithParam<Corpus>
{
};

TEST_P(FuzzCorpus, EveryInputIsReadOrRefusedCleanly)
{
    QStringList folders{QStringLiteral(ALEARO_FUZZ_CORPUS "/") + QString::fromLatin1(GetParam().name)};
    if (GetParam().withPictures)
        folders << QStringLiteral(ALEARO_FUZZ_SEEDS);
    QStringList inputs;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        // Sorted by name, so the files are replayed in a stable order on every machine.
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            inputs << dir.filePath(name);
    }
    // A missing or empty folder lists no files, and the loop below would then pass without running
    // anything.
    ASSERT_GE(inputs.size(), 3);
    for (const QString &path : inputs) {
        // Names the file in a failed assertion. A target that finds a broken rule aborts instead,
        // which ends the whole test process.
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The targets may wrap these bytes without copying, so the array has to stay alive until
        // the call returns.
        const QByteArray bytes = file.readAll();
        GetParam().target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    }
}

// The last argument turns each corpus name into the test's name suffix, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         testing::Values(Corpus{"jpeg", fuzzing::decodeJpegInput, true},
                                         Corpus{"picture", fuzzing::decodePictureInput, true},
                                         Corpus{"thumbnail", fuzzing::readThumbnailEntryInput, false},
                                         Corpus{"zip", fuzzing::readZipInput, false},
                                         Corpus{"ini", fuzzing::readIniInput, false},
                                         Corpus{"category", fuzzing::readCategoryInput, false},
                                         Corpus{"grid", fuzzing::readGridInput, false},
                                         Corpus{"text", fuzzing::decodeTextInput, false},
                                         Corpus{"registry", fuzzing::readRegistryInput, false},
                                         Corpus{"version", fuzzing::compareVersionInput, false}),
                         [](const testing::TestParamInfo<Corpus> &info) { return std::string(info.param.name); });

} // namespace
