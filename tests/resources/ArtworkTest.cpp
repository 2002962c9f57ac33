/*
 * Checks the pictures that the art functions draw by reading their pixels back, with no reference
 * images on disk. The helpers reduce a picture to something countable: raw bytes for telling
 * pictures apart, amounts of red and dark ink, or the number of separate dark spots. The tests
 * then call each drawing function over its range of indices and compare sizes, corner pixels,
 * colours and distinctness. No state passes between tests, so they can run in any order.
 */
#include "resources/art/Artwork.h"

#include <QSet>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Converting to one format first lets two pictures compare by content even if they were stored
// differently. The size is not part of the bytes, so this suits pictures of equal dimensions.
QByteArray bytesOf(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // This constructor copies the pixels, which it must, since argb dies on return. At four bytes
    // a pixel the rows have no padding that could differ between equal pictures.
    return QByteArray(reinterpret_cast<const char *>(argb.constBits()), argb.sizeInBytes());
}

// Pixels of strong red ink and of dark ink, the two suit colours.
struct InkCount
{
    int red = 0;
    int dark = 0;
};

InkCount countInk(const QImage &image)
{
    InkCount n;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Partly transparent pixels, such as a smoothed outer edge, are neither ink.
            if (qAlpha(c) < 255)
                continue;
            // The gap between the two ranges leaves blended edges uncounted: (200, 30, 40) is red
            // and (40, 40, 40) dark, but (230, 150, 150) is neither.
            if (qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 100)
                ++n.red;
            else if (qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90)
                ++n.dark;
        }
    return n;
}

// Separate dark spots, counted by flood fill: the pips of a die face.
int darkSpots(const QImage &image)
{
    const int w = image.width(), h = image.height();
    // qGray weighs the channels 11:16:5 and ignores alpha. Pure magenta (255, 0, 255) gives 127
    // and is not dark, while a transparent black pixel would count as dark.
    auto dark = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 90; };
    QList<bool> seen(w * h, false);
    int spots = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !dark(x, y))
                continue;
            ++spots;
            QList<QPoint> todo{{x, y}};
            // Marking a pixel when it is queued, not when it is taken out, keeps it from entering
            // the list twice.
            seen[y * w + x] = true;
            while (!todo.isEmpty()) {
                const QPoint p = todo.takeLast();
                // Only the four direct neighbours join a spot, so two areas touching at a corner
                // count as two.
                for (const QPoint &d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // This must come before the index is formed: x = -1 would otherwise read the
                    // last pixel of the row above.
                    if (q.x() < 0 || q.y() < 0 || q.x() >= w || q.y() >= h)
                        continue;
                    if (!seen[q.y() * w + q.x()] && dark(q.x(), q.y())) {
                        seen[q.y() * w + q.x()] = true;
                        todo.append(q);
                    }
                }
            }
        }
    return spots;
}

// Premultiplied formats are refused, so callers can read the stored colour values directly.
bool usableFormat(const QImage &image)
{
    return image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32;
}

} // namespace

TEST(Artwork, FacesHaveTheirSizes)
{
    // Both ends of from..to are included, and the index goes to make; the icon cases ignore it and
    // run once with 0 to 0.
    struct Case { const char *what; std::function<QImage(int)> make; int from, to; QSize size; };
    const Case cases[] = {
        {"card", art::cardFace, 1, 52, {73, 98}},
        {"die", art::dieFace, 1, 6, {98, 102}},
        {"coin", [](int head) { return art::coinFace(head != 0); }, 0, 1, {120, 118}},
        {"icon 48", [](int) { return art::programIcon(48); }, 0, 0, {48, 48}},
        {"icon 256", [](int) { return art::programIcon(256); }, 0, 0, {256, 256}},
        {"glyph 16", [](int g) { return art::glyph(art::Glyph(g), 16, Qt::black); }, 0, 14, {16, 16}},
        {"glyph 28", [](int g) { return art::glyph(art::Glyph(g), 28, Qt::black); }, 0, 14, {28, 28}},
    };
    for (const Case &c : cases)
        for (int i = c.from; i <= c.to; ++i) {
            const QImage image = c.make(i);
            EXPECT_EQ(image.size(), c.size) << c.what << ' ' << i;
            EXPECT_TRUE(usableFormat(image)) << c.what << ' ' << i;
        }
}

TEST(Artwork, RequestsOutsideTheFacesGiveNullImages)
{
    // 0 and 53 lie just outside the valid cards 1 to 52.
    for (int card : {-1, 0, 53})
        EXPECT_TRUE(art::cardFace(card).isNull()) << card;
    for (int pips : {0, 7})
        EXPECT_TRUE(art::dieFace(pips).isNull()) << pips;
    EXPECT_TRUE(art::programIcon(0).isNull());
    EXPECT_TRUE(art::glyph(art::Glyph::Copy, 0, Qt::black).isNull());
}

TEST(Artwork, EveryCardIsItsOwnAndDrawnTheSameEachTime)
{
    QSet<QByteArray> faces;
    for (int card = 1; card <= 52; ++card)
        faces.insert(bytesOf(art::cardFace(card)));
    // A set drops duplicates, so 52 entries mean that no two cards look alike.
    EXPECT_EQ(faces.size(), 52);
    EXPECT_EQ(bytesOf(art::cardFace(38)), bytesOf(art::cardFace(38)));
}

TEST(Artwork, HeartsAndDiamondsAreRedClubsAndSpadesBlack)
{
    for (int card = 1; card <= 52; ++card) {
        // Cards 1 to 26 are the black suits and 27 to 52 the red ones. The other ink must be
        // absent altogether, so even a few stray pixels fail.
        const bool red = card >= 27;
        const InkCount ink = countInk(art::cardFace(card));
        if (red) {
            EXPECT_GT(ink.red, 40) << card;
            EXPECT_EQ(ink.dark, 0) << card;
        } else {
            EXPECT_GT(ink.dark, 40) << card;
            EXPECT_EQ(ink.red, 0) << card;
        }
    }
}

TEST(Artwork, CardsAreWhiteWithRoundedCorners)
{
    for (int card : {1, 25, 39, 52}) {
        const QImage face = art::cardFace(card);
        EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0) << card;
        // The last pixel of a 73 by 98 card, opposite the corner above.
        EXPECT_EQ(qAlpha(face.pixel(72, 97)), 0) << card;
        EXPECT_EQ(face.pixel(36, 4), qRgb(255, 255, 255)) << card;
    }
}

TEST(Artwork, DieFacesShowTheirPipsOnAPureKey)
{
    for (int pips = 1; pips <= 6; ++pips) {
        const QImage face = art::dieFace(pips);
        for (const QPoint &corner : {QPoint(0, 0), QPoint(97, 0), QPoint(0, 101), QPoint(97, 101)})
            EXPECT_EQ(face.pixel(corner), art::dieKey) << pips;
        EXPECT_NE(face.pixel(49, 30), art::dieKey) << pips;
        EXPECT_EQ(darkSpots(face), pips);
        // Keying out the ground must leave no pink seam: apart from the key itself,
        // no pixel carries a trace of magenta (red and blue both well above green).
        int fringe = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QRgb c = face.pixel(x, y);
                // Magenta shows as red and blue both exceeding green: (255, 200, 255) scores 55
                // and is a fringe, (250, 240, 250) scores 10 and passes, and any grey scores 0.
                if (c != art::dieKey && qMin(qRed(c), qBlue(c)) - qGreen(c) > 24)
                    ++fringe;
            }
        EXPECT_EQ(fringe, 0) << pips;
    }
}

TEST(Artwork, CoinSidesDifferOnAWhiteGround)
{
    const QImage head = art::coinFace(true);
    const QImage tail = art::coinFace(false);
    EXPECT_EQ(head.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(tail.pixel(119, 0), qRgb(255, 255, 255));
    int differing = 0;
    for (int y = 0; y < head.height(); ++y)
        for (int x = 0; x < head.width(); ++x)
            differing += head.pixel(x, y) != tail.pixel(x, y);
    // The two designs cover a good part of the field, not a few stray pixels.
    EXPECT_GT(differing, 1500);
}

TEST(Artwork, GlyphsAreDistinctAndDrawnInTheirColourOnly)
{
    const QColor colour(0x28, 0x55, 0x9C);
    QSet<QByteArray> shapes;
    // The loop ends at RemovePicture, so an enumerator placed after it would go unchecked, and one
    // placed before it changes the count of 20 expected at the end.
    for (int g = 0; g <= static_cast<int>(art::Glyph::RemovePicture); ++g) {
        const QImage image = art::glyph(art::Glyph(g), 24, colour);
        shapes.insert(bytesOf(image));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << g;
        int inked = 0, offColour = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                // Faint edge pixels are skipped, as 8-bit rounding at low alpha can shift their
                // colour.
                if (qAlpha(c) < 128)
                    continue;
                ++inked;
                // Each channel may be off by 8: red is 0x28 = 40, so 32 to 48 passes.
                offColour += qAbs(qRed(c) - colour.red()) > 8 || qAbs(qGreen(c) - colour.green()) > 8
                             || qAbs(qBlue(c) - colour.blue()) > 8;
            }
        EXPECT_GT(inked, 20) << g;
        EXPECT_EQ(offColour, 0) << g;
    }
    EXPECT_EQ(shapes.size(), 20);
}

TEST(Artwork, CatalogueIconsAreDistinctOnAPureFuchsiaGround)
{
    QSet<QByteArray> icons;
    for (int i = 0; i < art::softwareIconCount; ++i) {
        const QImage icon = art::softwareIcon(i);
        // An assertion that ends the test, because the reads below go up to pixel 47 and need the
        // full size.
        ASSERT_EQ(icon.size(), QSize(48, 48)) << i;
        icons.insert(bytesOf(icon));
        for (const QPoint &corner : {QPoint(0, 0), QPoint(47, 0), QPoint(0, 47), QPoint(47, 47)})
            EXPECT_EQ(icon.pixel(corner), art::kFuchsia) << i;
        // Every pixel is the ground exactly or opaque and free of its tint, so a
        // keyed-out icon leaves no pink seam on a white page.
        int drawn = 0, fringe = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb c = icon.pixel(x, y);
                if (c == art::kFuchsia)
                    continue;
                ++drawn;
                // A drawn pixel fails if it is at all transparent or close to the ground colour:
                // (230, 40, 220) fails, (230, 90, 220) passes.
                fringe += qAlpha(c) != 255 || (qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 60);
            }
        // At least a third of the icon, more than 768 of 2304 pixels, must be drawn.
        EXPECT_GT(drawn, 48 * 48 / 3) << i;
        EXPECT_EQ(fringe, 0) << i;
    }
    EXPECT_EQ(icons.size(), art::softwareIconCount);
    EXPECT_TRUE(art::softwareIcon(-1).isNull());
    // Indices start at 0, so the count itself is the first one past the end.
    EXPECT_TRUE(art::softwareIcon(art::softwareIconCount).isNull());
}

TEST(Artwork, TheMakerPicturesHaveTheirSizes)
{
    EXPECT_EQ(art::ratingStar(15).size(), QSize(15, 15));
    EXPECT_EQ(qAlpha(art::ratingStar(15).pixel(0, 0)), 0);
    EXPECT_EQ(art::badge(QStringLiteral("Skrill"), Qt::red, {120, 40}, 17).size(), QSize(120, 40));
    EXPECT_EQ(art::questionCube(110).size(), QSize(110, 110));
    QSet<QByteArray> tiles;
    for (int m = 0; m <= static_cast<int>(art::Mark::Download); ++m)
        tiles.insert(bytesOf(art::markTile(art::Mark(m), Qt::blue, 32)));
    // Enumerators count from 0, hence the + 1. Every mark must give a different tile although
    // colour and size are the same.
    EXPECT_EQ(tiles.size(), static_cast<int>(art::Mark::Download) + 1);
    EXPECT_TRUE(art::ratingStar(0).isNull());
    // Empty text and zero width are asked for together, so this covers the combination and not
    // either one alone.
    EXPECT_TRUE(art::badge(QString(), Qt::red, {0, 10}, 10).isNull());
}
