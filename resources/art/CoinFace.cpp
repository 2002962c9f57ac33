/*
 * Paints either side of a gold coin on white, in a space of 120 x 118 units. coinFace lays down
 * the same blank for both sides, then adds a crown with two stars or a laurel around the figure 1.
 * The motifs are built as filled paths and passed to emboss, which gives them their relief.
 * Everything is placed from the shared centre, which sits one unit above the middle of the image
 * because the shadow falls downwards.
 */
#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QtMath>

namespace art {

namespace {

const QPointF centre(60.0, 58.0);
const QColor lightGold(0xFF, 0xEC, 0x9E);
const QColor gold(0xE2, 0xB2, 0x3C);
const QColor darkGold(0x9C, 0x6C, 0x0E);
const QColor deepGold(0x6E, 0x4A, 0x06);

// The colours run along the diagonal from top left to bottom right. A raised surface is light at
// the top left; swapping the ends makes the same disc look sunken, as the field inside the rim
// does.
QLinearGradient metal(qreal radius, bool raised)
{
    QLinearGradient g(centre - QPointF(radius, radius), centre + QPointF(radius, radius));
    g.setColorAt(0.0, raised ? lightGold : darkGold);
    g.setColorAt(0.5, gold);
    g.setColorAt(1.0, raised ? darkGold : lightGold);
    return g;
}

// Relief: a light edge up-left and a dark one down-right under the shape make it
// read as struck into the metal.
void emboss(QPainter &p, const QPainterPath &shape)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xF6, 0xD0));
    p.drawPath(shape.translated(-1.0, -1.0));
    p.setBrush(deepGold);
    // Both offset copies have to come before the face, which covers all of them but a thin sliver
    // along each edge.
    p.drawPath(shape.translated(1.2, 1.2));
    QLinearGradient face(shape.boundingRect().topLeft(), shape.boundingRect().bottomRight());
    face.setColorAt(0.0, QColor(0xFB, 0xDA, 0x6E));
    face.setColorAt(1.0, QColor(0xC8, 0x92, 0x1E));
    p.setBrush(face);
    p.drawPath(shape);
}

void drawBlank(QPainter &p)
{
    const qreal outer = 54.0;
    // The shadow keeps its full strength out to 0.9 of its radius of 57, about 51, and fades to
    // nothing at the edge. The coin is drawn over it, so it shows only as a soft rim below and to
    // the right.
    QRadialGradient shadow(centre + QPointF(2.5, 3.5), outer + 3.0);
    shadow.setColorAt(0.9, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(centre + QPointF(2.5, 3.5), outer + 3.0, outer + 3.0);

    p.setBrush(metal(outer, true));
    p.setPen(QPen(deepGold, 1.2));
    p.drawEllipse(centre, outer, outer);

    // The milled edge.
    p.setPen(QPen(QColor(0x8A, 0x5E, 0x0C, 150), 0.8));
    // 96 strokes, 3.75 degrees apart, run from radius 50.8 to 53.2 and so stay inside the outline
    // at 54.
    for (int i = 0; i < 96; ++i) {
        const qreal a = qDegreesToRadians(i * 360.0 / 96);
        const QPointF dir(qCos(a), qSin(a));
        p.drawLine(centre + dir * (outer - 3.2), centre + dir * (outer - 0.8));
    }

    const qreal field = 45.0;
    p.setPen(QPen(deepGold, 1.0));
    p.setBrush(metal(field, false));
    p.drawEllipse(centre, field, field);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF6, 0xD6, 0x72));
    for (int i = 0; i < 48; ++i) {
        const qreal a = qDegreesToRadians(i * 360.0 / 48);
        p.drawEllipse(centre + QPointF(qCos(a), qSin(a)) * 41.5, 1.1, 1.1);
    }
}

QPainterPath crown()
{
    QPainterPath body;
    const qreal x0 = centre.x() - 24, x1 = centre.x() + 24;
    const qreal base = centre.y() + 12, rim = centre.y() + 4;
    body.moveTo(x0 + 3, base);
    body.lineTo(x0, centre.y() - 14);
    body.lineTo(x0 + 12, centre.y() - 2);
    body.lineTo(centre.x(), centre.y() - 20);
    body.lineTo(x1 - 12, centre.y() - 2);
    body.lineTo(x1, centre.y() - 14);
    body.lineTo(x1 - 3, base);
    body.closeSubpath();
    QPainterPath band;
    band.addRoundedRect(QRectF(x0 + 1, rim, 46, 10), 2, 2);
    QList<QPainterPath> parts{body, band};
    for (const QPointF &tip : {QPointF(x0, centre.y() - 16), QPointF(centre.x(), centre.y() - 23),
                               QPointF(x1, centre.y() - 16)}) {
        QPainterPath ball;
        ball.addEllipse(tip, 3.6, 3.6);
        parts.append(ball);
    }
    // Merged, the parts take one relief as a whole; embossed singly, each would lay its edges over
    // its neighbours. The shift evens out the height: 26.6 above and 14 below the centre become
    // 23.6 and 17.
    return shapes::merged(parts).translated(0, 3);
}

void drawHead(QPainter &p)
{
    emboss(p, crown());
    // Jewels on the band.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9C, 0x6C, 0x0E));
    // The jewels follow the band, which crown() builds from 4 to 14 below the centre and then
    // lowers by 3, putting its middle at 12. Change the two together.
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(centre.x() + i * 14, centre.y() + 12), 2.4, 2.4);
    // Stars to either side of the crown.
    for (int side : {-1, 1}) {
        QPainterPath star;
        const QPointF c = centre + QPointF(side * 33.0, 14.0);
        // Ten corners 36 degrees apart, starting straight up, alternate between radius 5.2 and
        // 2.2, which makes five points.
        for (int k = 0; k < 10; ++k) {
            const qreal a = qDegreesToRadians(-90.0 + k * 36.0);
            const qreal r = k % 2 ? 2.2 : 5.2;
            const QPointF pt = c + QPointF(qCos(a), qSin(a)) * r;
            k ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        emboss(p, star);
    }
}

// The leaf is built along the x axis with its root at the origin, then turned, then moved to its
// node; the transform applies its calls last to first. A curve reaches half its control point's
// height, so a leaf of length 10 is 4.2 wide.
QPainterPath leaf(const QPointF &at, qreal angleDeg, qreal length)
{
    QPainterPath l;
    l.moveTo(0, 0);
    l.quadTo(length * 0.45, -length * 0.42, length, 0);
    l.quadTo(length * 0.45, length * 0.42, 0, 0);
    l.closeSubpath();
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(angleDeg);
    return t.map(l);
}

// Two branches growing from the bottom of the field up either side of the value,
// a pair of leaves at every node and one at the tip.
QPainterPath laurel()
{
    QList<QPainterPath> parts;
    const qreal r = 33.0;
    for (int side : {-1, 1}) {
        QPainterPath stem;
        const QRectF round(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        // Qt's arc angles run counter-clockwise from three o'clock.
        const qreal from = -90.0 - side * 10.0, sweep = -side * 118.0;
        // Side 1 is the left branch: it runs clockwise from -100 degrees, just left of the bottom,
        // to -218. Side -1 mirrors it on the right, from -80 to 38.
        stem.arcMoveTo(round, from);
        stem.arcTo(round, from, sweep);
        // emboss fills without a pen, so the stem has to become an area; an open arc would be
        // filled as the whole segment between arc and chord.
        QPainterPathStroker stroker;
        stroker.setWidth(1.6);
        stroker.setCapStyle(Qt::RoundCap);
        parts.append(stroker.createStroke(stem));
        const int nodes = 6;
        for (int i = 0; i <= nodes; ++i) {
            const qreal arcDeg = from + sweep * i / nodes;
            const qreal a = qDegreesToRadians(arcDeg);
            // The sine is negated because y grows downwards on screen while Qt's arc angles run
            // counter-clockwise.
            const QPointF on = centre + QPointF(qCos(a), -qSin(a)) * r;
            // Screen angle of the branch's direction of growth at this node.
            const qreal grow = -arcDeg + (side < 0 ? -90.0 : 90.0);
            // Leaves shrink from 10 at the root to 6.4 at the tip.
            const qreal size = 10.0 - i * 0.6;
            if (i == nodes) {
                parts.append(leaf(on, grow, size));
                break;
            }
            parts.append(leaf(on, grow - 38.0, size));
            parts.append(leaf(on, grow + 38.0, size));
        }
    }
    return shapes::merged(parts);
}

void drawTail(QPainter &p)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setBold(true);
    font.setPixelSize(50);
    font.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath one;
    one.addText(0, 0, font, QStringLiteral("1"));
    // Centres the digit by its outline, then lifts it 3 units.
    one.translate(centre - one.boundingRect().center() - QPointF(0.0, 3.0));
    emboss(p, laurel());
    emboss(p, one);
}

} // namespace

QImage coinFace(bool head, qreal dpr)
{
    // The image is sized in device pixels, 240 x 236 at a ratio of 2, while the ratio set on it
    // lets the drawing code keep to 120 x 118 units.
    QImage image(coinSize * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new image holds undefined pixels. Filling it with opaque white also gives the shadow its
    // ground, so dropping the alpha channel at the end loses nothing.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawBlank(p);
    if (head)
        drawHead(p);
    else
        drawTail(p);
    p.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace art
