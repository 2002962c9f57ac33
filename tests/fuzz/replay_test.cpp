// Replays the committed fuzz corpus and the hand pictures it was seeded with
// through the fuzz target's code, with any compiler.

#include "FuzzJpeg.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(JpegFuzzCorpus, EveryInputDecodesOrFailsCleanly)
{
    QStringList inputs;
    for (const char *folder : {ALEARO_FUZZ_CORPUS, ALEARO_FUZZ_SEEDS}) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
            inputs << dir.filePath(name);
    }
    ASSERT_GE(inputs.size(), 3) << "the corpus and the three hand pictures";
    for (const QString &path : inputs) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        fuzzing::decodeJpegInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    }
}
