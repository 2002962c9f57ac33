/*
 * Runs `writePictureAsBmp` on JPEG and PNG files and checks the bitmap it leaves, the size it
 * returns and the errors it raises. For JPEG, the bytes must equal those of the longer path
 * through `readPicture` and `writeBmp`, which serves as the reference. The other tests put
 * something at the destination first, an older bitmap or a symbolic link, and check that a failure
 * keeps the bitmap and that a success replaces the link without touching its target.
 */
#include "PictureFixtures.h"
#include "tests/support/Fixtures.h"

#include "platform/imaging/BmpWriter.h"
#include "platform/imaging/Picture.h"
#include "platform/imaging/PictureBmp.h"
#include "tests/support/ErrorOf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::imaging;
using testsupport::errorOf;

namespace {

// Fine detail in every row, so a row out of place or a shifted band shows.
QImage detailed(QSize size)
{
    QImage image = fixtures::quarters(size);
    QPainter painter(&image);
    // Each third row gets a colour computed from its number: row 3 is (111, 33, 213) and row 6 is
    // (222, 66, 170), the last from 426 % 256. The rows between keep the quarters underneath.
    for (int y = 0; y < size.height(); y += 3)
        painter.fillRect(0, y, size.width(), 1, QColor((y * 37) % 256, (y * 11) % 256, (y * 71) % 256));
    return image;
}

} // namespace

TEST(PictureBmp, AStreamedJpegIsTheSameFileAsTheWholePictureWritten)
{
    QTemporaryDir dir;
    const struct {
        QSize size;
        bool gray, progressive;
    } cases[] = {
        {{37, 150}, false, false},   // rows padded, bands of unequal length
        {{64, 64}, false, true},
        {{200, 129}, true, false},
        {{1, 1}, false, false},
    };
    for (const auto &c : cases) {
        QImage image = detailed(c.size);
        // The source loses its colour here, but the bitmap is still expected to hold three bytes a
        // pixel, as the size check below shows.
        if (c.gray)
            image = image.convertToFormat(QImage::Format_Grayscale8);
        const QString jpeg = fixtures::write(dir, QStringLiteral("p.jpg"), fixtures::encode(image, "jpg", c.progressive));
        const QString streamed = dir.filePath(QStringLiteral("streamed.bmp"));
        const QString whole = dir.filePath(QStringLiteral("whole.bmp"));
        EXPECT_EQ(writePictureAsBmp(jpeg, streamed), c.size);
        writeBmp(whole, readPicture(jpeg));
        const QByteArray bytes = fixtures::readFile(streamed);
        // Adding 3 and clearing the two low bits rounds a row up to four bytes. For 37 x 150 that
        // is 112 bytes a row and 54 + 16800 = 16854 in all.
        EXPECT_EQ(bytes.size(), 54 + ((c.size.width() * 3 + 3) & ~3) * c.size.height());
        // Comparing inside `EXPECT_TRUE` keeps a mismatch from printing both files in full.
        EXPECT_TRUE(bytes == fixtures::readFile(whole)) << c.size.width() << "x" << c.size.height();
    }
}

TEST(PictureBmp, OtherFormatsAndFailuresLeaveTheOldBitmap)
{
    QTemporaryDir dir;
    const QString bitmap = dir.filePath(QStringLiteral("wall.bmp"));
    const QString png = fixtures::write(dir, QStringLiteral("p.png"), fixtures::encode(detailed({30, 20}), "png"));
    EXPECT_EQ(writePictureAsBmp(png, bitmap), QSize(30, 20));
    const QByteArray before = fixtures::readFile(bitmap);
    // Row 5 is not a multiple of three, so this pixel shows a quarter's colour and not a painted
    // line.
    EXPECT_EQ(QImage(bitmap, "BMP").pixel(5, 5), detailed({30, 20}).pixel(5, 5));

    QByteArray cut = fixtures::encode(detailed({64, 300}), "jpg");
    // Keeps the start of the JPEG and loses the rest, so the failure belongs to the source and its
    // message must name that file.
    cut.truncate(cut.size() / 2);
    const QString damaged = fixtures::write(dir, QStringLiteral("cut.jpg"), cut);
    EXPECT_TRUE(errorOf([&] { writePictureAsBmp(damaged, bitmap); })
                    .startsWith(QStringLiteral("Cannot load picture \"") + damaged));
    EXPECT_TRUE(fixtures::readFile(bitmap) == before);

    // The source is whole this time, which leaves the missing folder as the cause; the message
    // must name the destination instead.
    const QString jpeg = fixtures::write(dir, QStringLiteral("ok.jpg"), fixtures::encode(detailed({30, 20}), "jpg"));
    const QString nowhere = dir.filePath(QStringLiteral("missing/wall.bmp"));
    EXPECT_TRUE(errorOf([&] { writePictureAsBmp(jpeg, nowhere); })
                    .startsWith(QStringLiteral("Cannot write picture \"") + nowhere));
    // Neither failure left a temporary file beside the bitmap.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("cut.jpg"), QStringLiteral("ok.jpg"), QStringLiteral("p.png"), QStringLiteral("wall.bmp")}));
}

TEST(PictureBmp, ALinkAtTheBitmapsNameIsReplacedNotWrittenThrough)
{
    QTemporaryDir dir, outside;
    const QString target = fixtures::write(outside, QStringLiteral("precious.txt"), "the user's own file");
    const QByteArray kept = fixtures::readFile(target);
    const struct
    {
        const char *format;
        bool streamed;
    } cases[] = {{"png", false}, {"jpg", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        const QString picture = fixtures::write(dir, QStringLiteral("p.") + QLatin1String(c.format),
                                                fixtures::encode(detailed({30, 20}), c.format));
        const QString bitmap = dir.filePath(QStringLiteral("wall.bmp"));
        // `QFile::link` fails when the name is taken, and the second round finds the bitmap of the
        // first. In the first round there is nothing to remove, so the result is ignored.
        QFile::remove(bitmap);
        ASSERT_TRUE(QFile::link(target, bitmap));
        EXPECT_EQ(writePictureAsBmp(picture, bitmap), QSize(30, 20));
        const QFileInfo written(bitmap);
        // `isFile` follows links and would also accept a link to a regular file, so the link
        // itself is ruled out separately.
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(QImage(bitmap, "BMP").size(), QSize(30, 20));
        // `lstat` describes the name itself, where `stat` would follow a link. The mask leaves the
        // permission bits without the file type.
        struct stat info{};
        ASSERT_EQ(::lstat(QFile::encodeName(bitmap).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644u) << "as readable as a saved file";
        EXPECT_TRUE(fixtures::readFile(target) == kept);
    }
    // A temporary file made beside the link's target would show up here.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("precious.txt")});
}
