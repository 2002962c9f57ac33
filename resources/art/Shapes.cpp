/*
 * Builds the outlines and measures that the pictures share. Each suit is made once in a unit
 * square with y downwards, and suitPath stretches a copy to the requested place and height. Spade
 * and club consist of overlapping parts joined by merged, while pipCentres and blankImage stand on
 * their own.
 */
#include "resources/art/Shapes.h"

#include <QTransform>

namespace art::shapes {

namespace {

// Every suit is laid out on a unit square and scaled when used.
QPainterPath unitHeart()
{
    QPainterPath p;
    p.moveTo(0.5, 0.24);
    p.cubicTo(0.47, 0.02, 0.0, -0.02, 0.02, 0.34);
    p.cubicTo(0.04, 0.58, 0.34, 0.74, 0.5, 1.0);
    p.cubicTo(0.66, 0.74, 0.96, 0.58, 0.98, 0.34);
    p.cubicTo(1.0, -0.02, 0.53, 0.02, 0.5, 0.24);
    p.closeSubpath();
    return p;
}

QPainterPath unitDiamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    // The control points lie nearer the centre than the straight sides do, so the sides curve
    // inwards.
    p.quadTo(0.66, 0.3, 0.9, 0.5);
    p.quadTo(0.66, 0.7, 0.5, 1.0);
    p.quadTo(0.34, 0.7, 0.1, 0.5);
    p.quadTo(0.34, 0.3, 0.5, 0.0);
    p.closeSubpath();
    return p;
}

QPainterPath unitStem()
{
    QPainterPath p;
    // The stem starts at 0.55, above the spade's lower notch at 0.68, so that the two overlap and
    // no gap opens between them.
    p.moveTo(0.45, 0.55);
    p.quadTo(0.45, 0.9, 0.24, 1.0);
    p.lineTo(0.76, 1.0);
    p.quadTo(0.55, 0.9, 0.55, 0.55);
    p.closeSubpath();
    return p;
}

QPainterPath unitSpade()
{
    QPainterPath body;
    body.moveTo(0.5, 0.0);
    body.cubicTo(0.64, 0.2, 1.02, 0.34, 1.0, 0.62);
    body.cubicTo(0.98, 0.86, 0.64, 0.9, 0.5, 0.68);
    body.cubicTo(0.36, 0.9, 0.02, 0.86, 0.0, 0.62);
    body.cubicTo(-0.02, 0.34, 0.36, 0.2, 0.5, 0.0);
    body.closeSubpath();
    return merged({body, unitStem()});
}

QPainterPath unitClub()
{
    QList<QPainterPath> parts;
    const qreal r = 0.235;
    for (const QPointF &c : {QPointF(0.5, 0.245), QPointF(0.245, 0.59), QPointF(0.755, 0.59)}) {
        QPainterPath leaf;
        leaf.addEllipse(c, r, r);
        parts.append(leaf);
    }
    QPainterPath middle;
    // The lower leaves end at 0.48 and begin again at 0.52, so they do not touch; this triangle
    // fills the hollow between the three leaves.
    middle.addPolygon(QPolygonF({QPointF(0.5, 0.3), QPointF(0.3, 0.62), QPointF(0.7, 0.62)}));
    middle.closeSubpath();
    parts.append(middle);
    parts.append(unitStem());
    return merged(parts);
}

qreal aspect(Suit suit)
{
    switch (suit) {
    case Suit::Hearts: return 1.0;
    case Suit::Diamonds: return 0.86;
    case Suit::Spades: return 0.9;
    case Suit::Clubs: return 0.96;
    }
    return 1.0;
}

} // namespace

QPainterPath merged(const QList<QPainterPath> &parts)
{
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const QPainterPath &part : parts) {
        const QPolygonF outline = part.toFillPolygon();
        qreal area = 0;
        for (qsizetype i = 0; i < outline.size(); ++i) {
            const QPointF &a = outline[i];
            const QPointF &b = outline[(i + 1) % outline.size()];
            // The sum is twice the signed area, and only its sign counts. The square (0,0), (1,0),
            // (1,1), (0,1) gives 2; walked the other way it gives -2 and is reversed. Parts
            // running in opposite directions would cancel out under the winding rule and leave a
            // hole where they overlap.
            area += a.x() * b.y() - b.x() * a.y();
        }
        out.addPath(area < 0 ? part.toReversed() : part);
    }
    return out;
}

bool isRed(Suit suit)
{
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

QPainterPath suitPath(Suit suit, const QPointF &centre, qreal height)
{
    // The order has to match the Suit enum, whose value is the index. The paths are built on the
    // first call and kept.
    static const QPainterPath unit[] = {unitClub(), unitSpade(), unitHeart(), unitDiamond()};
    const qreal width = height * aspect(suit);
    QTransform t;
    // For a heart 78 high at (0, -12), the unit square lands with its top left corner at (-39,
    // -51).
    t.translate(centre.x() - width / 2, centre.y() - height / 2);
    t.scale(width, height);
    return t.map(unit[static_cast<int>(suit)]);
}

QList<QPointF> pipCentres(int pips)
{
    const qreal lo = 0.25, mid = 0.5, hi = 0.75;
    switch (pips) {
    case 1: return {{mid, mid}};
    case 2: return {{hi, lo}, {lo, hi}};
    case 3: return {{hi, lo}, {mid, mid}, {lo, hi}};
    case 4: return {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    case 5: return {{lo, lo}, {hi, lo}, {mid, mid}, {lo, hi}, {hi, hi}};
    case 6: return {{lo, lo}, {hi, lo}, {lo, mid}, {hi, mid}, {lo, hi}, {hi, hi}};
    // Any other count gives an empty list, so a caller's loop draws no pips.
    default: return {};
    }
}

QImage blankImage(int width, int height, qreal dpr)
{
    // Rounds to whole device pixels: 10 at a ratio of 1.25 gives 13.
    QImage image(qRound(width * dpr), qRound(height * dpr), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    return image;
}

} // namespace art::shapes
