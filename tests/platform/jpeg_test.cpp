/*
 * Checks the JPEG decoder on pictures from the program's resources, on one encoded here, on one
 * stored as bytes and on damaged data. Good pictures are compared with a reference or with known
 * colours, within a small tolerance because JPEG is lossy and decoders round differently. Bad data
 * must raise an exception whose message has a fixed beginning followed by a reason; errorOf turns
 * that into a string to compare. The fixture adds a temporary folder and a set of picture classes,
 * so that loading by path is tried both directly and through the class registered for the
 * extension.
 */
#include "platform/PictureClasses.h"
#include "platform/imaging/Jpeg.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TResourceStream.h"
#include "tests/support/ErrorOf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using platform::imaging::decodeJpeg;
using platform::imaging::loadJpegFile;
using testsupport::errorOf;

namespace {

// A 16 x 8 Adobe CMYK picture, stored inverted as Adobe writes it: red on the
// left half, blue on the right.
const char kAdobeCmyk[] =
    "\xff\xd8\xff\xee\x00\x0e\x41\x64\x6f\x62\x65\x00\x64\x00\x00\x00\x00\x00\xff\xdb\x00\x43\x00\x03\x02\x02\x03\x02\x02\x03\x03\x03"
    "\x03\x04\x03\x03\x04\x05\x08\x05\x05\x04\x04\x05\x0a\x07\x07\x06\x08\x0c\x0a\x0c\x0c\x0b\x0a\x0b\x0b\x0d\x0e\x12\x10\x0d\x0e\x11"
    "\x0e\x0b\x0b\x10\x16\x10\x11\x13\x14\x15\x15\x15\x0c\x0f\x17\x18\x16\x14\x18\x12\x14\x15\x14\xff\xc0\x00\x14\x08\x00\x08\x00\x10"
    "\x04\x43\x11\x00\x4d\x11\x00\x59\x11\x00\x4b\x11\x00\xff\xc4\x00\x16\x00\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x09\x00\x0a\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\xff\xda\x00\x0e\x04"
    "\x43\x00\x4d\x00\x59\x00\x4b\x00\x00\x3f\x00\x54\xc5\x50\xaa\x2a\x6c\xab\xa6\xaa\x13\xff\xd9";

// Gives the picture still encoded, so that tests can cut it, overwrite parts of it or write it to
// a file.
QByteArray rockBytes()
{
    return vcl::TResourceStream(QStringLiteral("Rock")).bytes();
}

// Goes over the pixels and keeps the largest difference found in red, green or blue; alpha is not
// compared. For example (200, 10, 10) against (198, 15, 10) gives 5. The loops run over the size
// of a, so b must be at least as large. Reading through pixel() lets pictures of different formats
// be compared.
int largestChannelGap(const QImage &a, const QImage &b)
{
    int gap = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            gap = std::max({gap, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                            std::abs(qBlue(p) - qBlue(q))});
        }
    return gap;
}

class JpegFiles : public ::testing::Test
{
protected:
    // A failed assertion here makes the framework skip the test body, so no test runs without its
    // folder.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Registered in capitals, yet the tests load ".jpg" files and ask for "jpg": the lookup
        // has to ignore case.
        pictureClasses.registerFileFormat(QStringLiteral("JPG"), QStringLiteral("JPEG Image"),
                                          platform::imaging::loadJpegFile);
    }

    // The file is closed when the function returns, so its bytes are on disk before the caller
    // loads the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Makes a directory that may bear a picture's name. A name can be used once per test, since
    // mkdir fails on one that exists.
    QString folder(const QString &name)
    {
        EXPECT_TRUE(QDir(dir.path()).mkdir(name));
        return dir.filePath(name);
    }

    QTemporaryDir dir;
    platform::PictureClasses pictureClasses;
};

} // namespace

TEST(Jpeg, TheHandPicturesDecodeInColourAsQtReadsThem)
{
    for (const char *name : {"Rock", "Paper", "Scissor"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = vcl::TResourceStream(QString::fromLatin1(name)).bytes();
        const QImage picture = decodeJpeg(bytes);
        // 161 is 20 x 8 + 1, so the last block of each row and column is used for a single pixel.
        // A decoder that rounded the size up to whole blocks would be caught here.
        EXPECT_EQ(picture.size(), QSize(161, 161));
        EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        QImage reference = QImage::fromData(bytes, "JPG");
        // The comparison below runs over the size of picture, so a null reference would be read at
        // coordinates it does not have.
        ASSERT_FALSE(reference.isNull());
        // Channels in the wrong order or rows out of step would differ by far more.
        EXPECT_LE(largestChannelGap(picture, reference), 3);
        EXPECT_EQ(qAlpha(picture.pixel(80, 80)), 255);
    }
}

TEST(Jpeg, AGrayscalePictureStaysGray)
{
    // A ramp from left to right, the same in each row: x * 6 runs from 0 to 39 * 6 = 234, which
    // still fits a byte.
    QImage gray(40, 24, QImage::Format_Grayscale8);
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            gray.scanLine(y)[x] = uchar(x * 6);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 95 keeps the loss small but not zero, which is why the comparison below allows a gap
    // of 8.
    ASSERT_TRUE(gray.save(&buffer, "jpg", 95));

    const QImage picture = decodeJpeg(bytes);
    EXPECT_EQ(picture.size(), QSize(40, 24));
    EXPECT_EQ(picture.format(), QImage::Format_Grayscale8);
    EXPECT_LE(largestChannelGap(picture, gray), 8);
}

TEST(Jpeg, AnAdobeCmykPictureComesOutInRgb)
{
    // The array is a string literal, so its closing zero is left off.
    const QImage picture = decodeJpeg(QByteArray(kAdobeCmyk, sizeof kAdobeCmyk - 1));
    ASSERT_EQ(picture.size(), QSize(16, 8));
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    // Columns 3 and 12 lie well inside the halves 0 to 7 and 8 to 15, away from the edge where the
    // colours meet.
    for (const auto &[x, colour] : {std::pair{3, QColor(Qt::red)}, std::pair{12, QColor(Qt::blue)}}) {
        const QColor shown = picture.pixelColor(x, 4);
        EXPECT_NEAR(shown.red(), colour.red(), 6) << x;
        EXPECT_NEAR(shown.green(), colour.green(), 6) << x;
        EXPECT_NEAR(shown.blue(), colour.blue(), 6) << x;
    }
}

TEST(Jpeg, BadDataRaisesWithTheDecodersReason)
{
    const QByteArray rock = rockBytes();
    QByteArray noise(4096, '\0');
    // The fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator noiseSource(1234);
    for (char &c : noise)
        c = char(noiseSource.bounded(256));

    // The cuts go from no data, through an incomplete header, to incomplete picture data. Losing
    // the last 64 bytes is still an error, while losing just the two bytes of the end marker is
    // not, as the next test shows.
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"empty", {}, "Empty input file"},
        {"random bytes", noise, "Not a JPEG file"},
        {"cut in the header", rock.left(100), "Premature end of JPEG file"},
        {"cut in the middle", rock.left(rock.size() / 2), "Corrupt JPEG data"},
        {"cut before the last rows", rock.left(rock.size() - 64), "Corrupt JPEG data"},
        {"only the start marker", rock.left(2), "Premature end of JPEG file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString error = errorOf([&] { decodeJpeg(c.bytes); });
        EXPECT_TRUE(error.startsWith("Cannot decode JPEG picture: ")) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
        // The prefix has 28 characters and sizeof counts its closing zero too, so a message must
        // be longer than 29: at least two characters of reason.
        EXPECT_GT(error.size(), int(sizeof "Cannot decode JPEG picture: ")) << "a reason is given";
    }
    // The decoder is as good as new after all of that.
    EXPECT_EQ(decodeJpeg(rock).size(), QSize(161, 161));
}

TEST(Jpeg, APictureMissingOnlyItsEndMarkerStillLoads)
{
    const QByteArray rock = rockBytes();
    // Makes sure that the two bytes chopped off below are the end marker and not picture data.
    ASSERT_TRUE(rock.endsWith("\xff\xd9"));
    // QImage compares size, format and pixels, so the two results must agree exactly, with no
    // tolerance.
    EXPECT_EQ(decodeJpeg(rock.chopped(2)), decodeJpeg(rock));
}

TEST(Jpeg, GarbageAfterTheHeaderNeverEndsTheProgram)
{
    const QByteArray rock = rockBytes();
    // FF DA is the marker that starts a scan; the tables and the picture size stand before it.
    const qsizetype scan = rock.indexOf("\xff\xda");
    ASSERT_GT(scan, 0);
    // Made once outside the loop, so the rounds damage the picture differently, yet in the same
    // way on each run.
    QRandomGenerator noiseSource(99);
    for (int round = 0; round < 20; ++round) {
        QByteArray damaged = rock;
        // A scan header for three components takes 14 bytes with its marker, so starting 20 bytes
        // on spares it and hits the compressed data. The step is 1 to 40 bytes.
        for (qsizetype i = scan + 20; i < damaged.size(); i += 1 + noiseSource.bounded(40))
            damaged[i] = char(noiseSource.bounded(256));
        // Damage that slips past the decoder's checks still gives a whole picture.
        try {
            // Both outcomes are accepted, a picture of full size or a vcl::Exception. An exception
            // of another type would leave the test and fail it.
            EXPECT_EQ(decodeJpeg(damaged).size(), QSize(161, 161));
        } catch (const vcl::Exception &e) {
            EXPECT_TRUE(e.message().startsWith("Cannot decode JPEG picture: "));
        }
    }
}

TEST_F(JpegFiles, AFileLoadsThroughItsPictureClass)
{
    const QString path = write(QStringLiteral("hand.jpg"), rockBytes());
    EXPECT_EQ(loadJpegFile(path).size(), QSize(161, 161));
    EXPECT_EQ(pictureClasses.load(path).size(), QSize(161, 161));
    EXPECT_EQ(pictureClasses.description("jpg"), "JPEG Image");
}

TEST_F(JpegFiles, EveryBadFileRaisesNamingTheFile)
{
    const QByteArray rock = rockBytes();
    // Filling the table also makes the files and the folder. Missing.jpg is the exception: it gets
    // a path and nothing on disk.
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {write(QStringLiteral("Truncated.jpg"), rock.left(rock.size() / 3)), "Corrupt JPEG data"},
        {write(QStringLiteral("Noise.jpg"), QByteArray(512, '\x5a')), "Not a JPEG file"},
        {write(QStringLiteral("Empty.jpg"), {}), "Empty input file"},
        {dir.filePath(QStringLiteral("Missing.jpg")), "No such file or directory"},
        {folder(QStringLiteral("Folder.jpg")), "directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString prefix = QStringLiteral("Cannot load picture \"%1\": ").arg(c.path);
        // Both ways of loading are held to the same prefix, so the picture classes must pass the
        // loader's message on without putting words of their own before it.
        for (const QString &error : {errorOf([&] { loadJpegFile(c.path); }),
                                     errorOf([&] { pictureClasses.load(c.path); })}) {
            EXPECT_TRUE(error.startsWith(prefix)) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_GT(error.size(), prefix.size());
        }
    }
}
