/*
 * Checks `writeBmp` by writing bitmaps into temporary folders and looking at the raw bytes, at
 * what Qt reads back and at what a failure leaves on disk. Two overloads are used: one takes a
 * whole `QImage`, the other a size and a callback that fills one row of blue, green, red bytes at
 * a time. Header numbers are decoded here by hand, so they are checked apart from Qt's reader. The
 * failure test compares the old file and the folder listing before and after, which holds the
 * writer to replacing a bitmap whole or not at all.
 */
#include "PictureFixtures.h"
#include "tests/support/Fixtures.h"

#include "platform/imaging/BmpWriter.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

#include <stdexcept>

using platform::imaging::writeBmp;
using testsupport::errorOf;

namespace {

// Reads a little-endian number of up to four bytes. Starting at the last byte brings the most
// significant one in first: bytes 36 00 00 00 give 0x36, which is 54. The cast to `uchar` keeps a
// byte above 127 from being sign-extended over the higher bits. The range must lie inside `bytes`;
// nothing here checks it.
quint32 field(const QByteArray &bytes, int at, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | uchar(bytes[at + i]);
    return value;
}

} // namespace

TEST(BmpWriter, WritesPaddedBottomUpRowsThatQtReadsBack)
{
    QTemporaryDir dir;
    // Widths 1 to 4 give every amount of row padding (3, 2, 1 and 0 bytes).
    for (const int width : {1, 2, 3, 4, 37}) {
        SCOPED_TRACE(width);
        QImage image(width, 3, QImage::Format_RGB32);
        // Red follows the row, green the column and blue falls with the row, so a swapped channel,
        // row or column changes the picture. The largest green, 36 * 6 = 216, still fits in a
        // byte.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(10 * y + 1, x * 6, 200 - y));
        const QString path = dir.filePath(QStringLiteral("w%1.bmp").arg(width));
        writeBmp(path, image);

        const QByteArray bytes = fixtures::readFile(path);
        // Rounds the row up to a multiple of four bytes: width 1 goes from 3 to 4, width 37 from
        // 111 to 112.
        const int rowBytes = (width * 3 + 3) / 4 * 4;
        // Fatal on failure, because the checks below index into the bytes without looking at the
        // length again.
        ASSERT_EQ(bytes.size(), 54 + 3 * rowBytes);
        EXPECT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(field(bytes, 2, 4), quint32(bytes.size()));
        EXPECT_EQ(field(bytes, 10, 4), 54u);       // pixels start after both headers
        EXPECT_EQ(field(bytes, 14, 4), 40u);       // BITMAPINFOHEADER
        EXPECT_EQ(field(bytes, 18, 4), quint32(width));
        EXPECT_EQ(qint32(field(bytes, 22, 4)), 3); // positive height: bottom-up
        EXPECT_EQ(field(bytes, 26, 2), 1u);
        EXPECT_EQ(field(bytes, 28, 2), 24u);
        EXPECT_EQ(field(bytes, 30, 4), 0u);        // uncompressed
        EXPECT_EQ(field(bytes, 34, 4), quint32(3 * rowBytes));
        // The first row in the file is the picture's last, blue green red.
        EXPECT_EQ(uchar(bytes[54]), 198);
        // Pixel (0, 2) was set to red 10 * 2 + 1 = 21, green 0 and blue 200 - 2 = 198.
        EXPECT_EQ(uchar(bytes[55]), 0);
        EXPECT_EQ(uchar(bytes[56]), 21);
        for (int pad = width * 3; pad < rowBytes; ++pad)
            EXPECT_EQ(bytes[54 + pad], '\0');

        QImageReader reader(path, "bmp");
        const QImage back = reader.read();
        ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
    }
}

TEST(BmpWriter, TakesAnyPictureFormatAndDropsTransparency)
{
    QTemporaryDir dir;
    const QImage source = fixtures::quarters({90, 70});
    QImage translucent = source.convertToFormat(QImage::Format_ARGB32);
    // Wholly transparent, yet with a colour of its own that has to survive the loss of its alpha.
    translucent.setPixel(0, 0, qRgba(40, 50, 60, 0));
    // The translucent picture must stay last: the rounds share one file name, and the check after
    // the loop reads what the last round left there.
    const QImage cases[] = {source.convertToFormat(QImage::Format_RGB888), source.convertToFormat(QImage::Format_Indexed8),
                            translucent};
    for (const QImage &image : cases) {
        SCOPED_TRACE(image.format());
        const QString path = dir.filePath(QStringLiteral("any.bmp"));
        writeBmp(path, image);
        const QImage back(path, "bmp");
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_EQ(QImage(dir.filePath(QStringLiteral("any.bmp"))).pixel(0, 0), qRgb(40, 50, 60));
}

TEST(BmpWriter, StreamsRowsFromTheBottomUp)
{
    QTemporaryDir dir;
    QList<int> asked;
    writeBmp(dir.filePath(QStringLiteral("rows.bmp")), {5, 4}, [&](int y, uchar *bgr) {
        asked.append(y);
        // Five pixels of three bytes fill 15 bytes; the sixteenth byte of the stored row is
        // padding and is left to the writer.
        std::fill(bgr, bgr + 15, uchar(y * 60));
    });
    EXPECT_EQ(asked, QList<int>({3, 2, 1, 0}));
    const QImage back(dir.filePath(QStringLiteral("rows.bmp")));
    EXPECT_EQ(back.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(back.pixel(2, 3), qRgb(180, 180, 180));
}

TEST(BmpWriter, AFailureNamesTheFileAndLeavesTheOldOneWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wall.bmp"));
    writeBmp(path, fixtures::quarters({8, 8}));
    const QByteArray before = fixtures::readFile(path);

    // A row source that fails halfway: the old file stays as it was.
    EXPECT_THROW(writeBmp(path, {8, 8}, [](int y, uchar *) {
                     // Rows are asked for from 7 downwards, so four rows have been handed over
                     // when row 3 throws.
                     if (y < 4)
                         throw std::runtime_error("source gone");
                 }),
                 std::runtime_error);
    EXPECT_EQ(fixtures::readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("wall.bmp")});

    const struct
    {
        QString path;
        QSize size;
        const char *reason;
    } cases[] = {
        {dir.filePath(QStringLiteral("no/such/folder.bmp")), {8, 8}, ""},
        {path, {0, 8}, "the picture is empty"},
        {path, {20000, 20000}, "too large"},
        // A folder at the name: the whole file is made and cannot take its place.
        {dir.filePath(QStringLiteral("taken")), {8, 8}, "Is a directory"},
    };
    // The table holds just the name, so the folder has to be made before the loop reaches that
    // case.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString error = errorOf([&] { writeBmp(c.path, c.size, [](int, uchar *) {}); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write picture \"%1\": ").arg(c.path))) << error.toStdString();
        // The prefix alone would pass the check above; some reason has to follow it.
        EXPECT_GT(error.size(), QStringLiteral("Cannot write picture \"%1\": ").arg(c.path).size());
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
    EXPECT_EQ(fixtures::readFile(path), before);
    // Directories are listed too, so that a leftover of either kind would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("taken"), QStringLiteral("wall.bmp")}));
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("taken"))).isEmpty());
}
