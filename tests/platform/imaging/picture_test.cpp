/*
 * Tests the decoding of picture files and byte arrays: which format is recognised, how the pixels
 * come out, and which inputs are refused with what message. Most tests encode a picture of four
 * coloured quarters, often patch or cut its bytes, and pass it to `readPicture`, `readThumbnail`
 * or `decodePicture`, then sample the result with `expectQuarters` or compare the error text.
 * Errors name the path when a file was read and say "Cannot decode picture" when bytes were given.
 * The size limits and reduced decoding are also tested one level down, on the functions in
 * `detail`, where a request can stop after the header.
 */
#include "PictureFixtures.h"

#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TResourceStream.h"
#include "tests/support/ErrorOf.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::imaging;
using testsupport::errorOf;

namespace {

// One row of the table that the format-wide tests loop over. `make` is a plain function pointer,
// so the lambdas in the table cannot capture anything.
struct Format
{
    const char *name; // extension and fixture format
    QByteArray (*make)(const QImage &);
};

// The names double as file extensions and as the format argument of `declareSize`. "jp2" is the
// boxed kind of JPEG 2000 and "j2k" the bare codestream, told apart by the flag to
// `encodeJpeg2000`.
const Format kFormats[] = {
    {"jpg", [](const QImage &i) { return fixtures::encode(i, "jpg"); }},
    {"png", [](const QImage &i) { return fixtures::encode(i, "png"); }},
    {"jp2", [](const QImage &i) { return fixtures::encodeJpeg2000(i, false); }},
    {"j2k", [](const QImage &i) { return fixtures::encodeJpeg2000(i, true); }},
    {"bmp", [](const QImage &i) { return fixtures::encode(i, "bmp"); }},
    {"gif", [](const QImage &i) { return fixtures::encode(i, "gif"); }},
    {"tif", [](const QImage &i) { return fixtures::encode(i, "tiff"); }},
};

// The colour at the middle of each quarter, as a decoded picture shows it.
void expectQuarters(const QImage &image, int tolerance = 12)
{
    // A fatal failure leaves this helper but not the test that called it, so callers carry on
    // after a null picture.
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    // The spots lie in the middle of the quarters, away from the edges where lossy formats blend
    // colours. For 64 x 48 they are (16, 12), (48, 12), (16, 36) and (48, 36). Four different
    // colours make a flip or a mirror image visible.
    const struct
    {
        int x, y;
        QColor colour;
    } spots[] = {{w / 4, h / 4, Qt::red}, {3 * w / 4, h / 4, Qt::green}, {w / 4, 3 * h / 4, Qt::blue}, {3 * w / 4, 3 * h / 4, Qt::white}};
    for (const auto &s : spots) {
        const QColor seen = image.pixelColor(s.x, s.y);
        EXPECT_NEAR(seen.red(), s.colour.red(), tolerance) << s.x << "," << s.y;
        EXPECT_NEAR(seen.green(), s.colour.green(), tolerance) << s.x << "," << s.y;
        EXPECT_NEAR(seen.blue(), s.colour.blue(), tolerance) << s.x << "," << s.y;
    }
}

class Pictures : public ::testing::Test
{
protected:
    // A fatal failure in `SetUp` keeps the test body from running without its folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString write(const QString &name, const QByteArray &bytes) { return fixtures::write(dir, name, bytes); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Pictures, EveryFormatDecodesTheRightWayUp)
{
    const QImage source = fixtures::quarters({64, 48});
    for (const Format &f : kFormats) {
        SCOPED_TRACE(f.name);
        const QString path = write(QStringLiteral("q.") + QLatin1String(f.name), f.make(source));
        const QImage picture = readPicture(path);
        EXPECT_EQ(picture.size(), QSize(64, 48));
        // The formats a caller has to handle are these two, whatever the file stored.
        EXPECT_TRUE(picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32);
        expectQuarters(picture);
        // The size read on its own must agree with that of the decoded picture.
        EXPECT_EQ(pictureSize(path), QSize(64, 48));
    }
}

TEST_F(Pictures, PngKindsComeOutAsEightBitColour)
{
    // Stored without premultiplication, so red 10, green 200 and blue 30 have to come back exactly
    // beside alpha 128.
    QImage alpha(20, 10, QImage::Format_ARGB32);
    alpha.fill(qRgba(10, 200, 30, 128));
    // An even gray of 90 out of 255 is 23130 out of 65535, and must return to 90 when reduced to
    // eight bits.
    QImage gray16(20, 10, QImage::Format_Grayscale16);
    gray16.fill(QColor(90, 90, 90));
    // The palette has no transparency, so the expected result is the format without alpha.
    QImage palette = fixtures::quarters({20, 10}).convertToFormat(QImage::Format_Indexed8);
    const struct
    {
        const char *what;
        QImage image;
        QImage::Format format;
        QRgb atOrigin;
    } cases[] = {
        {"alpha", alpha, QImage::Format_ARGB32, qRgba(10, 200, 30, 128)},
        {"16-bit gray", gray16, QImage::Format_RGB32, qRgb(90, 90, 90)},
        {"palette", palette, QImage::Format_RGB32, qRgb(255, 0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QImage picture = decodePicture(fixtures::encode(c.image, "png"));
        EXPECT_EQ(picture.format(), c.format);
        EXPECT_EQ(picture.pixel(0, 0), c.atOrigin);
    }
    // Interlaced rows are put back in their places.
    const QImage interlaced = decodePicture(fixtures::encode(fixtures::quarters({40, 30}), "png", true));
    // No tolerance is needed: PNG is lossless, so a difference would mean a row put in the wrong
    // place.
    expectQuarters(interlaced, 0);
}

TEST_F(Pictures, TheContentDecidesAndTheExtensionOnlyBreaksTies)
{
    const QImage source = fixtures::quarters({32, 32});
    // Each name either promises another format than the bytes hold or promises none. The third
    // case sets the two kinds of JPEG 2000 against each other.
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"png-inside.jpg", fixtures::encode(source, "png")},
        {"jpeg-inside.png", fixtures::encode(source, "jpg")},
        {"jp2-inside.j2k", fixtures::encodeJpeg2000(source, false)},
        {"bmp-inside.gif", fixtures::encode(source, "bmp")},
        {"gif-without-extension", fixtures::encode(source, "gif")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectQuarters(readPicture(write(QString::fromLatin1(c.name), c.bytes)));
    }
    // Wireless bitmaps have no magic number: the extension names the reader.
    const QImage mono = readPicture(write(QStringLiteral("no-magic.wbmp"), fixtures::encode(source, "wbmp")));
    EXPECT_EQ(mono.size(), QSize(32, 32));
    // With one bit a pixel, the red quarter at the top left comes out black and the white one at
    // the bottom right stays white.
    EXPECT_EQ(mono.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(mono.pixel(31, 31), qRgb(255, 255, 255));
    // The extension names a known format but the content fits none, so the file must be refused
    // and not guessed at.
    const QString text = write(QStringLiteral("notes.jpg"), "these are not pixels\n");
    EXPECT_TRUE(errorOf([&] { readPicture(text); }).contains(QStringLiteral("not a picture in any known format")));
}

TEST_F(Pictures, APictureDeclaring60000By60000IsRefusedFromItsHeader)
{
    const QImage source = fixtures::quarters({16, 16});
    for (const Format &f : kFormats) {
        SCOPED_TRACE(f.name);
        // Only the declared size is changed; the pixel data still belongs to 16 x 16. At four
        // bytes a pixel, 60000 x 60000 would take 14.4 GB, so the refusal has to come before the
        // picture's memory is claimed.
        const QByteArray huge = fixtures::declareSize(f.make(source), f.name, 60000, 60000);
        const QString path = write(QStringLiteral("huge.") + QLatin1String(f.name), huge);
        // The thumbnail path must refuse as well: a small box does not excuse a huge declared
        // size.
        for (const QString &error : {errorOf([&] { readPicture(path); }), errorOf([&] { readThumbnail(path, {128, 128}); })}) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load picture \"%1\": ").arg(path))) << error.toStdString();
            EXPECT_TRUE(error.contains(QStringLiteral("too large (60000 x 60000 pixels"))) << error.toStdString();
        }
    }
}

TEST_F(Pictures, TheLimitIsOneHundredMegapixels)
{
    // Refused or let through by the header alone: no pixels are decoded.
    const QByteArray png = fixtures::encode(fixtures::quarters({16, 16}), "png");
    // The limit is inclusive and counts pixels, not sides: 10000 x 10000 and 1000000 x 100 are
    // both exactly 100000000 and pass, while one more column makes 100010000 and fails. A zero
    // side is refused with wording of its own.
    const struct
    {
        const char *what;
        quint32 width, height;
        const char *refusal; // empty: let through
    } cases[] = {
        {"the largest square", 10000, 10000, ""},
        {"a column more", 10001, 10000, "too large (10001 x 10000 pixels"},
        {"a long strip", 1'000'000, 100, ""},
        {"no width", 0, 16, "declares no pixels (0 x 16)"},
        {"no height", 16, 0, "declares no pixels (16 x 0)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty string means the size is accepted.
        const QString refusal = detail::sizeRefusal(c.width, c.height);
        EXPECT_EQ(refusal.isEmpty(), *c.refusal == '\0') << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(QLatin1String(c.refusal))) << refusal.toStdString();
        // The same sizes go through a real PNG header, so the test also fails if the decoder stops
        // consulting the limit. The `true` in the request ends the work after the header.
        const detail::Decoded header =
            detail::decodePngData(fixtures::declareSize(png, "png", c.width, c.height), {{}, true});
        EXPECT_EQ(header.error.isEmpty(), *c.refusal == '\0') << header.error.toStdString();
    }
    // libpng's own ceiling on each side, whatever the number of pixels.
    EXPECT_FALSE(detail::decodePngData(fixtures::declareSize(png, "png", 1'000'001, 1), {{}, true}).error.isEmpty());
    // Sides near 2^32, whose product does not fit in 64 bits.
    const QByteArray j2k = fixtures::encodeJpeg2000(fixtures::quarters({16, 16}), true);
    // These pairs defeat careless arithmetic. The first product is above the signed 64-bit range
    // and would turn negative, slipping under a limit. The second is 2^62, which at four bytes a
    // pixel becomes 2^64 and wraps to zero.
    for (const auto &[width, height] : {std::pair{0xffffffffu, 0xff000010u}, std::pair{0x80000000u, 0x80000000u}}) {
        const detail::Decoded header =
            detail::decodeJpeg2000Data(fixtures::declareSize(j2k, "j2k", width, height), true, {{}, true});
        EXPECT_TRUE(header.error.contains(QStringLiteral("too large"))) << header.error.toStdString();
    }
}

TEST_F(Pictures, AJpeg2000HeaderAskingForMillionsOfTilesIsRefused)
{
    // Tables for each tile are made while the header is read, so the tile
    // count is checked first: here one-pixel tiles over 1000 x 1000 pixels.
    for (const bool codestream : {true, false}) {
        // One megapixel is far below the pixel limit, so the tile count has to be what refuses the
        // file.
        QByteArray bytes = fixtures::declareSize(fixtures::encodeJpeg2000(fixtures::quarters({16, 16}), codestream),
                                                 codestream ? "j2k" : "jp2", 1000, 1000);
        // Finds the start of the codestream followed by its size segment, also when boxes come
        // before it, and steps past both markers to the segment's length field.
        const qsizetype siz = bytes.indexOf("\xff\x4f\xff\x51") + 4;
        // Counted from the length field, the tile width is at 20 and the tile height at 24, each a
        // big-endian 32-bit number. The explicit length of 4 is needed because a C string would
        // end at its first zero byte.
        for (const qsizetype at : {siz + 20, siz + 24})
            bytes.replace(at, 4, QByteArray("\0\0\0\1", 4));
        const QString error = errorOf([&] { decodePicture(bytes); });
        EXPECT_TRUE(error.contains(QStringLiteral("too many tiles (1000000)"))) << error.toStdString();
    }
}

TEST_F(Pictures, AJpeg2000PaletteOfManyColumnsIsRefused)
{
    // Each column would become a channel the size of the whole picture.
    const QByteArray jp2 = fixtures::encodeJpeg2000(fixtures::quarters({16, 16}), false);
    // Shows that a file patched this way still decodes with three columns, so the refusal below is
    // due to the number of columns and not to the patching.
    const QImage three = decodePicture(fixtures::withPalette(jp2, 3));
    EXPECT_EQ(three.pixel(0, 0), qRgb(128, 128, 128));
    const QString error = errorOf([&] { decodePicture(fixtures::withPalette(jp2, 200)); });
    EXPECT_TRUE(error.contains(QStringLiteral("unsupported palette (200 colour columns)"))) << error.toStdString();
}

TEST_F(Pictures, AProgressiveJpegDeclaring30000By30000IsRefusedAtOnce)
{
    const QByteArray progressive = fixtures::encode(fixtures::quarters({16, 16}), "jpg", true);
    // Makes sure the fixture really is progressive. With a baseline file the test would still pass
    // but would no longer cover this case.
    ASSERT_GE(progressive.indexOf("\xff\xc2"), 0) << "a progressive frame";
    const QString path = write(QStringLiteral("bomb.jpg"), fixtures::declareSize(progressive, "jpg", 30000, 30000));
    EXPECT_TRUE(errorOf([&] { readPicture(path); }).contains(QStringLiteral("too large (30000 x 30000")));
    // Reduced decoding does not help here: a progressive JPEG needs its coefficients kept for the
    // whole picture. For 900 million pixels, three components of two bytes each come to as much as
    // 5.4 GB.
    EXPECT_TRUE(errorOf([&] { readThumbnail(path, {128, 128}); }).contains(QStringLiteral("too large")));
}

TEST_F(Pictures, AJpegWithEndlessScansIsCutOff)
{
    const QByteArray progressive = fixtures::encode(fixtures::quarters({64, 64}), "jpg", true);
    // Each scan can send the decoder over the whole picture again, so a small file could cost a
    // great deal of time. The cutoff lies somewhere between 90 scans, which must still decode, and
    // 400, which must not.
    EXPECT_FALSE(decodePicture(fixtures::withScans(progressive, 90)).isNull());
    const QString error = errorOf([&] { decodePicture(fixtures::withScans(progressive, 400)); });
    EXPECT_TRUE(error.contains(QStringLiteral("too many scans"))) << error.toStdString();
}

TEST_F(Pictures, OnlyRegularFilesOfBoundedSizeAreRead)
{
    // Opening a pipe for reading normally waits until someone opens it for writing, so a reader
    // that did not check the file's kind could hang here.
    const QString fifo = dir.filePath(QStringLiteral("pipe.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Not a PNG at all: the size checks at the end read raw bytes through `readPictureFile`, which
    // does not decode them.
    const QString big = write(QStringLiteral("big.png"), QByteArray(4096, 'x'));
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {fifo, "not a regular file"},
        {dir.path(), "directory"},
        {dir.filePath(QStringLiteral("missing.png")), "No such file or directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString error = errorOf([&] { readPicture(c.path); });
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load picture \"%1\": ").arg(c.path))) << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
    }
    // The bound is inclusive: 4096 bytes are refused at a limit of 4095 and read in full at 4096.
    EXPECT_TRUE(errorOf([&] { readPictureFile(big, 4095); }).contains(QStringLiteral("too large (4096 bytes")));
    EXPECT_EQ(readPictureFile(big, 4096).size(), 4096);
}

TEST_F(Pictures, DamagedPicturesOfEveryFormatAreErrors)
{
    const QImage source = fixtures::quarters({48, 40});
    for (const Format &f : kFormats) {
        SCOPED_TRACE(f.name);
        const QByteArray whole = f.make(source);
        // Cut inside the header: no picture can come of it.
        for (const qsizetype keep : {qsizetype(0), qsizetype(5), qsizetype(20)}) {
            // The name supplies an extension here because zero or five bytes may be too few to
            // show the format by content.
            const QString error = errorOf([&] { decodePicture(whole.left(keep), QStringLiteral("x.") + QLatin1String(f.name)); });
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot decode picture: "))) << keep << " " << error.toStdString();
        }
        // Cut or scrambled pixel data: an error or a picture of the declared size, never a crash.
        QRandomGenerator noise(7);
        for (int round = 0; round < 60; ++round) {
            // Rounds 0 to 9 keep 1/12 to 10/12 of the file. Later rounds start from the whole file
            // and overwrite up to eight bytes: round 10 changes 1 + 10 % 8 = 3 places, round 15
            // eight. Writing to `damaged` detaches it, so `whole` stays intact for the next round.
            QByteArray damaged = round < 10 ? whole.left(whole.size() * (round + 1) / 12) : whole;
            for (int hits = 0; round >= 10 && hits < 1 + round % 8; ++hits)
                damaged[noise.bounded(int(damaged.size()))] = char(noise.bounded(256));
            try {
                const QImage picture = decodePicture(damaged, QStringLiteral("x.") + QLatin1String(f.name));
                EXPECT_FALSE(picture.isNull());
                // The damage may have hit the declared size, so the picture need not be 48 x 40;
                // it must still respect the pixel limit.
                EXPECT_LE(qint64(picture.width()) * picture.height(), kMaxPixels);
            } catch (const vcl::Exception &e) {
                EXPECT_TRUE(e.message().startsWith(QStringLiteral("Cannot decode picture: ")));
            }
        }
    }
}

TEST_F(Pictures, ABitmapOrGifCutShortIsDamagedNotBlank)
{
    // Qt's readers leave what is missing blank, at the full declared size.
    const QImage source = fixtures::quarters({48, 40});
    const QByteArray rgb = fixtures::encode(source, "bmp");
    const QByteArray paletted = fixtures::encode(source.convertToFormat(QImage::Format_Indexed8), "bmp");
    const QByteArray runs = fixtures::encode(source, "rle8");
    const QByteArray gif = fixtures::encode(source, "gif");
    // A GIF starts with a 6-byte signature and a 7-byte screen descriptor, so the search begins at
    // 13; a comma introduces an image.
    const qsizetype frameAt = gif.indexOf(',', 13);
    // Takes the image from its comma up to, but not including, the one-byte trailer, so that it
    // can be appended as a second frame.
    const QByteArray frame = gif.mid(frameAt, gif.size() - 1 - frameAt);
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool whole;
    } cases[] = {
        {"24-bit bitmap", rgb, true},
        {"24-bit bitmap cut in its rows", rgb.left(rgb.size() - 100), false},
        {"24-bit bitmap one byte short", rgb.chopped(1), false},
        {"paletted bitmap", paletted, true},
        {"paletted bitmap cut in its rows", paletted.chopped(paletted.size() / 4), false},
        {"run-length bitmap", runs, true},
        {"run-length bitmap without its end code", runs.chopped(2), true}, // its last row is ended
        {"run-length bitmap cut in its runs", runs.left(runs.size() / 2), false},
        {"GIF", gif, true},
        {"GIF without its trailer", gif.chopped(1), true},
        {"GIF cut in its image data", gif.left(gif.size() / 2), false},
        {"GIF cut after its header", gif.left(frameAt), false},
        {"GIF of two frames", gif.chopped(1) + frame + ';', true},
        {"GIF whose second frame is cut", gif.chopped(1) + frame.left(frame.size() / 2), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = write(QStringLiteral("cut.") + QLatin1String(c.bytes.startsWith("BM") ? "bmp" : "gif"), c.bytes);
        if (c.whole) {
            // These formats keep the four plain colours exactly, hence no tolerance.
            expectQuarters(readPicture(path), 0);
            continue;
        }
        // Both ways of reading must notice the loss and give the same message.
        for (const QString &error : {errorOf([&] { readPicture(path); }), errorOf([&] { readThumbnail(path, {16, 16}); })})
            EXPECT_EQ(error, QStringLiteral("Cannot load picture \"%1\": the picture ends before its last row").arg(path));
    }
}

TEST_F(Pictures, ThumbnailsFitTheBoxAndMatchTheFullDecode)
{
    const QImage source = fixtures::quarters({400, 300});
    for (const Format &f : kFormats) {
        SCOPED_TRACE(f.name);
        const QString path = write(QStringLiteral("t.") + QLatin1String(f.name), f.make(source));
        const QImage thumb = readThumbnail(path, {128, 128});
        // The longer side sets the scale: 128 / 400 = 0.32, and 300 * 0.32 = 96.
        EXPECT_EQ(thumb.size(), QSize(128, 96));
        expectQuarters(thumb);
        // A box larger than the picture leaves it as it is.
        EXPECT_EQ(readThumbnail(path, {1000, 1000}).size(), QSize(400, 300));
    }
}

// Tests the decoders beneath `readThumbnail`, which shrink by powers of two while decoding. The
// result should be the smallest step that still covers the picture fitted into the box; it need
// not fit the box itself. For 1600 x 1200 and a box of 128 the fitted size is 128 x 96, and 1/8
// gives 200 x 150.
TEST_F(Pictures, JpegAndJpeg2000DecodeAtAReducedSizeForThumbnails)
{
    const QImage source = fixtures::quarters({1600, 1200});
    const QByteArray jpeg = fixtures::encode(source, "jpg");
    const QByteArray j2k = fixtures::encodeJpeg2000(source.scaled(512, 384), true, 6);
    const struct
    {
        const char *what;
        // `decodeJpeg2000Data` takes an extra flag for the bare codestream, so lambdas fix that
        // flag to match this signature.
        detail::Decoded (*decode)(const QByteArray &, const detail::DecodeRequest &);
        // A reference, so the encoded arrays above must outlive the table.
        const QByteArray &bytes;
        QSize box, decoded;
    } cases[] = {
        {"1/8", detail::decodeJpegData, jpeg, {128, 128}, {200, 150}},
        {"1/4", detail::decodeJpegData, jpeg, {400, 400}, {400, 300}},
        {"1/2 (1/4 would be too small)", detail::decodeJpegData, jpeg, {401, 401}, {800, 600}},
        {"full", detail::decodeJpegData, jpeg, {1000, 1000}, {1600, 1200}},
        {"no box", detail::decodeJpegData, jpeg, {}, {1600, 1200}},
        {"reduce 3", [](const QByteArray &b, const detail::DecodeRequest &r) { return detail::decodeJpeg2000Data(b, true, r); },
         j2k, {64, 64}, {64, 48}},
        {"reduce 1", [](const QByteArray &b, const detail::DecodeRequest &r) { return detail::decodeJpeg2000Data(b, true, r); },
         j2k, {256, 256}, {256, 192}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const detail::Decoded result = c.decode(c.bytes, {c.box, false});
        ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        EXPECT_EQ(result.image.size(), c.decoded);
        expectQuarters(result.image);
    }
    // Only as many levels as the file has: five halvings at most here.
    const QByteArray shallow = fixtures::encodeJpeg2000(source.scaled(512, 384), true, 3);
    // A 16-pixel box would call for 512 / 32, five halvings, but this file was encoded with 3
    // levels instead of 6 and allows two. The result is 512 / 4 = 128 wide, larger than the box.
    EXPECT_EQ(detail::decodeJpeg2000Data(shallow, true, {{16, 16}, false}).image.size(), QSize(128, 96));
}

TEST_F(Pictures, TheHandPicturesDecodeByContent)
{
    for (const char *name : {"Rock", "Paper", "Scissor"}) {
        SCOPED_TRACE(name);
        // The pictures come from the program's resources as bare bytes, without a file name to
        // hint at the format.
        const QByteArray bytes = vcl::TResourceStream(QString::fromLatin1(name)).bytes();
        EXPECT_EQ(decodePicture(bytes).size(), QSize(161, 161));
        // The third argument is the box to fit, here without naming a file.
        EXPECT_EQ(decodePicture(bytes, {}, {64, 64}).size(), QSize(64, 64));
    }
}

// A file that neither its content nor its name shows to be a picture of a
// format read here raises its own kind of error, worded as the others; one
// that either shows, however damaged, raises the plain error.
TEST_F(Pictures, OnlyAFileNoReaderKnowsIsOfAnUnknownFormat)
{
    const QByteArray jpeg = fixtures::encode(fixtures::quarters({48, 40}), "jpg");
    const QByteArray gif = fixtures::encode(fixtures::quarters({48, 40}), "gif");
    // The two cut files have an unknown extension but keep the opening bytes of their format,
    // which is enough to make them damaged pictures and not unknown ones.
    const struct {
        const char *name;
        QByteArray bytes;
        bool unknown;
    } cases[] = {
        {"notes.xyz", "not a picture at all", true},
        {"empty.pcx", "", true},
        {"no-extension", "not a picture at all", true},
        {"text.png", "not a picture at all", false},
        {"text.jpe", "not a picture at all", false},
        {"text.j2k", "not a picture at all", false},
        {"text.gif", "not a picture at all", false},
        {"empty.jpg", "", false},
        {"cut-jpeg.xyz", jpeg.left(jpeg.size() / 3), false},
        {"cut-gif.xyz", gif.left(20), false},
    };
    for (const auto &c : cases) {
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        bool unknown = false;
        QString message;
        // Handlers are tried in order, so the specific type has to stand before `vcl::Exception`,
        // which would otherwise also take anything derived from it. If nothing is thrown,
        // `message` stays empty and the prefix check below fails.
        try {
            readPicture(path);
        } catch (const UnknownPictureFormat &e) {
            unknown = true;
            message = e.message();
        } catch (const vcl::Exception &e) {
            message = e.message();
        }
        EXPECT_EQ(unknown, c.unknown) << c.name;
        EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot load picture \"") + path + u'"')) << c.name;
    }
}
