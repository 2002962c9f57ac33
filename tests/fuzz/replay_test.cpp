// Replays the committed fuzz corpora, and the hand pictures the JPEG one was
// seeded with, through the fuzz targets' code, with any compiler.

#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using Target = void (*)(const std::uint8_t *, std::size_t);

void replay(const QStringList &folders, Target target)
{
    QStringList inputs;
    for (const QString &folder : folders) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            inputs << dir.filePath(name);
    }
    ASSERT_GE(inputs.size(), 3);
    for (const QString &path : inputs) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        target(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    }
}

const QString kCorpus = QStringLiteral(ALEARO_FUZZ_CORPUS);

} // namespace

TEST(FuzzCorpus, EveryJpegInputDecodesOrFailsCleanly)
{
    replay({kCorpus + QStringLiteral("/jpeg"), QStringLiteral(ALEARO_FUZZ_SEEDS)}, fuzzing::decodeJpegInput);
}

TEST(FuzzCorpus, EveryPictureInputDecodesOrFailsCleanly)
{
    replay({kCorpus + QStringLiteral("/picture"), QStringLiteral(ALEARO_FUZZ_SEEDS)}, fuzzing::decodePictureInput);
}
