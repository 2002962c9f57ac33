/*
 * Paints one playing card from vector shapes in a space of 73 x 98 units. cardFace turns the card
 * number into suit and rank, draws the blank, then a court picture if there is one, the two corner
 * indexes, and last the ace or the pips. The helpers fill letters and suit marks with the pen and
 * brush they find on the painter, so the caller has to set no pen and the ink beforehand. Whatever
 * appears in both halves is drawn by the same code after a half turn about the card's centre.
 */
#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace art {

namespace {

using shapes::Suit;

const QColor redInk(0xC4, 0x12, 0x2A);
const QColor blackInk(0x1C, 0x1C, 0x22);

QString rankText(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("A");
    case 11: return QStringLiteral("J");
    case 12: return QStringLiteral("Q");
    case 13: return QStringLiteral("K");
    default: return QString::number(rank);
    }
}

// The size is in pixels, not points, so the screen's DPI does not change it; without hinting the
// outlines are not bent to the pixel grid and scale evenly.
QFont rankFont(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Draws text centred on a point; wide text ("10") is squeezed so that it keeps
// to the width of one letter.
void drawCentredText(QPainter &p, const QString &text, const QPointF &centre, int pixelSize,
                     qreal maxWidth)
{
    const QFont font = rankFont(pixelSize);
    // As a path the text takes the painter's brush, and its box encloses the drawn outline itself,
    // so centring does not depend on the font's ascent or side bearings.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // This only ever shrinks: with a limit of 10, text 12.5 wide is scaled by 0.8 across, while
    // text 8 wide keeps its shape. The height stays as it is.
    const qreal squeeze = box.width() > maxWidth ? maxWidth / box.width() : 1.0;
    p.save();
    // The steps reach the path in reverse order: its centre goes to the origin, it is squeezed
    // there, and then it moves to the target. Squeezing anywhere else would shift it sideways.
    p.translate(centre);
    p.scale(squeeze, 1.0);
    p.translate(-box.center());
    p.drawPath(path);
    p.restore();
}

void fillSuit(QPainter &p, Suit suit, const QPointF &centre, qreal height)
{
    p.drawPath(shapes::suitPath(suit, centre, height));
}

// Rank over suit in the top-left corner; the caller turns the card round for the
// bottom-right one.
void drawIndex(QPainter &p, int rank, Suit suit)
{
    drawCentredText(p, rankText(rank), QPointF(7.5, 10.0), 13, 10.0);
    fillSuit(p, suit, QPointF(7.5, 22.5), 9.0);
}

// Pips on a three-column grid; the lower half stands upside down, as on printed
// cards, so the face reads the same either way up.
void drawPips(QPainter &p, int rank, Suit suit)
{
    // The grid is symmetric about the card's centre: left + right is 73 and top + bottom is 98. A
    // row is a fraction of the 63 units between top and bottom, so row 0.5 lies at y = 49.
    const qreal left = 24.0, centre = 36.5, right = 49.0;
    const qreal top = 17.5, bottom = 80.5;
    struct Pip { qreal x; qreal row; };
    QList<Pip> pips;
    auto column = [&pips](qreal x, std::initializer_list<qreal> rows) {
        for (qreal r : rows)
            pips.append({x, r});
    };
    const qreal third = 1.0 / 3.0;
    switch (rank) {
    case 2: column(centre, {0, 1}); break;
    case 3: column(centre, {0, 0.5, 1}); break;
    case 4: column(left, {0, 1}); column(right, {0, 1}); break;
    case 5: column(left, {0, 1}); column(right, {0, 1}); column(centre, {0.5}); break;
    case 6: column(left, {0, 0.5, 1}); column(right, {0, 0.5, 1}); break;
    case 7: column(left, {0, 0.5, 1}); column(right, {0, 0.5, 1}); column(centre, {0.25}); break;
    case 8:
        column(left, {0, 0.5, 1}); column(right, {0, 0.5, 1}); column(centre, {0.25, 0.75});
        break;
    case 9:
        column(left, {0, third, 2 * third, 1}); column(right, {0, third, 2 * third, 1});
        column(centre, {0.5});
        break;
    case 10:
        column(left, {0, third, 2 * third, 1}); column(right, {0, third, 2 * third, 1});
        // Row 1/6 is midway between the first two side rows: y = 17.5 + 63 / 6 = 28, between 17.5
        // and 38.5. Its mirror row falls at y = 70.
        column(centre, {third / 2, 1 - third / 2});
        break;
    default: break;
    }
    // From nine up the side columns hold four marks, 21 units apart instead of 31.5, so the marks
    // are a little smaller.
    const qreal size = rank >= 9 ? 12.0 : 13.0;
    for (const Pip &pip : pips) {
        const QPointF at(pip.x, top + pip.row * (bottom - top));
        p.save();
        p.translate(at);
        // The comparison is strict, so marks on the middle row stay upright.
        if (pip.row > 0.5)
            p.rotate(180);
        fillSuit(p, suit, QPointF(0, 0), size);
        p.restore();
    }
}

void drawAce(QPainter &p, Suit suit)
{
    fillSuit(p, suit, QPointF(36.5, 49.0), suit == Suit::Spades ? 38.0 : 32.0);
}

// The headwear that tells the court cards apart beyond their letters: a crown
// for the king, a coronet for the queen, a feathered cap for the jack; drawn
// centred on the origin, about 14 units wide.
QPainterPath headwear(int rank)
{
    QPainterPath p;
    switch (rank) {
    case 13:
        p.moveTo(-7, 4);
        p.lineTo(-7.5, -4);
        p.lineTo(-3.5, 0);
        p.lineTo(0, -5);
        p.lineTo(3.5, 0);
        p.lineTo(7.5, -4);
        p.lineTo(7, 4);
        p.closeSubpath();
        break;
    case 12:
        p.moveTo(-7, 4);
        p.quadTo(0, -3, 7, 4);
        p.quadTo(0, 1, -7, 4);
        p.closeSubpath();
        for (const QPointF &c : {QPointF(-4.5, -0.5), QPointF(0, -2.5), QPointF(4.5, -0.5)})
            p.addEllipse(c, 1.7, 1.7);
        break;
    default:
        p.moveTo(-6.5, 4);
        p.quadTo(-6, -2, 0, -2);
        p.quadTo(6, -2, 6.5, 4);
        p.closeSubpath();
        p.moveTo(2, -1.5);
        p.quadTo(6, -7, 10, -5);
        p.quadTo(7, -3.5, 4, -0.5);
        p.closeSubpath();
        break;
    }
    // The jack's feather has its root inside the cap; the default odd-even rule would leave a hole
    // where the two overlap.
    p.setFillRule(Qt::WindingFill);
    return p;
}

// A framed picture on a pale tint: headwear over the letter between two suit
// marks, the whole mirrored in the lower half as on printed court cards.
void drawCourt(QPainter &p, int rank, Suit suit, const QColor &ink)
{
    // Centred on (36.5, 49), the frame falls on itself when the card is turned round, and it
    // leaves the left and right margins to the indexes.
    const QRectF frame(15.5, 12.5, 42.0, 73.0);
    QLinearGradient tint(frame.topLeft(), frame.bottomRight());
    const bool red = shapes::isRed(suit);
    tint.setColorAt(0.0, red ? QColor(0xFD, 0xF1, 0xDC) : QColor(0xEA, 0xF0, 0xFA));
    tint.setColorAt(1.0, red ? QColor(0xF7, 0xDE, 0xB4) : QColor(0xCF, 0xDD, 0xF2));
    p.setPen(QPen(ink, 1.0));
    p.setBrush(tint);
    p.drawRect(frame);
    p.setBrush(Qt::NoBrush);
    const QColor accent = red ? QColor(0xD9, 0xA4, 0x2B) : QColor(0x5B, 0x7F, 0xBF);
    p.setPen(QPen(accent, 1.0));
    p.drawRect(frame.adjusted(2.5, 2.5, -2.5, -2.5));
    p.drawLine(QPointF(frame.left() + 5, 49.0), QPointF(frame.right() - 5, 49.0));

    for (int half = 0; half < 2; ++half) {
        p.save();
        // The half turn takes (x, y) to (73 - x, 98 - y), so the letter at y = 38 appears again at
        // y = 60.
        if (half == 1) {
            p.translate(73, 98);
            p.rotate(180);
        }
        // An inner save keeps the 1.25 scale to the headwear, which becomes about 17.5 units wide;
        // the letter and marks below use plain card units.
        p.save();
        p.translate(36.5, 22.0);
        p.scale(1.25, 1.25);
        p.setPen(QPen(ink, 0.7));
        p.setBrush(QColor(0xF2, 0xC2, 0x3A));
        p.drawPath(headwear(rank));
        p.restore();
        // The restore has brought back the frame's accent pen, which would outline the letter and
        // the suit marks.
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        drawCentredText(p, rankText(rank), QPointF(36.5, 38.0), 18, 16.0);
        fillSuit(p, suit, QPointF(24.5, 38.0), 8.5);
        fillSuit(p, suit, QPointF(48.5, 38.0), 8.5);
        p.restore();
    }
}

} // namespace

QImage cardFace(int card, qreal dpr)
{
    if (card < 1 || card > 52)
        return {};
    // Card 37 gives 36 / 13 = 2, hearts, and 36 % 13 + 1 = 11, the jack. The cast needs Suit to
    // keep the order clubs, spades, hearts, diamonds.
    const auto suit = static_cast<Suit>((card - 1) / 13);
    const int rank = (card - 1) % 13 + 1;
    const QColor ink = shapes::isRed(suit) ? redInk : blackInk;

    QImage image = shapes::blankImage(cardSize.width(), cardSize.height(), dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(QColor(0x8C, 0x8C, 0x8C), 1.0));
    p.setBrush(Qt::white);
    // The half-unit inset keeps the one-unit outline wholly inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 72.0, 97.0), 5.0, 5.0);

    if (rank >= 11)
        drawCourt(p, rank, suit, ink);

    // Set again for all ranks: the border leaves a grey pen and a white brush, and drawCourt
    // leaves an accent pen and no brush.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    drawIndex(p, rank, suit);
    p.save();
    p.translate(73, 98);
    p.rotate(180);
    drawIndex(p, rank, suit);
    p.restore();

    if (rank == 1)
        drawAce(p, suit);
    else if (rank <= 10)
        drawPips(p, rank, suit);

    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
