/*
 * Draws single-colour line icons on a transparent ground. glyph scales a painter so that 24 units
 * span the image, and drawGlyph wraps that painter in a Pen and makes the strokes of the glyph
 * asked for. Pen works on the caller's painter, so a transform set on the painter also moves what
 * Pen draws. Where one shape stands in front of another, the order is fixed: the rear shape, then
 * clear, then the front shape.
 */
#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace art {

namespace {

// Glyphs are drawn on a 24-unit grid with a 1.75-unit line, and scaled to the
// size asked for, so small and large glyphs keep the same proportions.
class Pen
{
public:
    // Sets the line style on the caller's painter and does not put the old one back. The painter
    // is held by reference and has to outlive this object. Without a brush, closed shapes stay
    // outlines.
    Pen(QPainter &p, const QColor &colour) : m_p(p), m_colour(colour)
    {
        QPen pen(colour, 1.75);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
    }

    void line(qreal x1, qreal y1, qreal x2, qreal y2) { m_p.drawLine(QPointF(x1, y1), QPointF(x2, y2)); }
    void poly(std::initializer_list<QPointF> points) { m_p.drawPolyline(QPolygonF(points)); }
    void rect(const QRectF &r, qreal radius = 1.5) { m_p.drawRoundedRect(r, radius, radius); }
    void circle(const QPointF &c, qreal r) { m_p.drawEllipse(c, r, r); }
    void path(const QPainterPath &path) { m_p.drawPath(path); }

    void dot(const QPointF &c, qreal r)
    {
        // The dot is drawn without a pen, which would add 0.875 to its radius; the restore brings
        // the line style back for the next stroke.
        m_p.save();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(m_colour);
        m_p.drawEllipse(c, r, r);
        m_p.restore();
    }

    void fill(const QPainterPath &path)
    {
        m_p.save();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(m_colour);
        m_p.drawPath(path);
        m_p.restore();
    }

    // Clears what lies under a shape in front, so that its outline does not
    // cross the outline behind it.
    void clear(const QPainterPath &area)
    {
        m_p.save();
        // This mode makes pixels transparent whatever the colour, so black here is never seen. It
        // wipes all that was drawn before in the area, so the front shape has to be drawn
        // afterwards.
        m_p.setCompositionMode(QPainter::CompositionMode_Clear);
        // The wide pen clears 1.675 units beyond the outline. The front shape's own line covers
        // 0.875 of that, which leaves a gap of 0.8 between it and the lines behind.
        m_p.setPen(QPen(Qt::black, 1.75 + 1.6));
        m_p.setBrush(Qt::black);
        m_p.drawPath(area);
        m_p.restore();
    }

private:
    QPainter &m_p;
    QColor m_colour;
};

// Gives clear() the outline that Pen::rect strokes; pass both the same radius or the gap turns
// uneven at the corners.
QPainterPath roundedRect(const QRectF &r, qreal radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

QPainterPath circlePath(const QPointF &c, qreal r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// Angles are Qt's: degrees counter-clockwise from three o'clock, with a positive sweep running
// counter-clockwise. The arrowhead sits at the end of the sweep.
void arrowArc(Pen &pen, qreal startDeg, qreal sweepDeg)
{
    const QPointF c(12, 12);
    const qreal r = 7.5;
    QPainterPath arc;
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), startDeg);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), startDeg, sweepDeg);
    pen.path(arc);
    // Arrowhead at the end of the arc, lined up with the last stretch of the arc
    // rather than its tangent, so that the two wings look even on the curve.
    auto onArc = [&c, r](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        return c + QPointF(qCos(a), -qSin(a)) * r;
    };
    const QPointF tip = onArc(startDeg + sweepDeg);
    // A point 30 degrees back along the arc, on the side the sweep came from; the line from there
    // to the tip gives the arrowhead its direction.
    const QPointF back = onArc(startDeg + sweepDeg - (sweepDeg > 0 ? 30.0 : -30.0));
    // Scaled to length 1, so the factors below are plain grid units.
    const QPointF along = (tip - back) / std::hypot(tip.x() - back.x(), tip.y() - back.y());
    const QPointF across(-along.y(), along.x());
    // One polyline through the tip, so the wings meet in a round join; each starts 3.6 units back
    // and 3.4 to its side.
    pen.poly({tip - along * 3.6 + across * 3.4, tip, tip - along * 3.6 - across * 3.4});
}

void drawGlyph(QPainter &p, Glyph g, const QColor &colour)
{
    Pen pen(p, colour);
    // There is no default: a Glyph without a case here would leave the image empty.
    switch (g) {
    case Glyph::About:
        pen.circle({12, 12}, 9);
        pen.dot({12, 7.6}, 1.35);
        pen.line(12, 11, 12, 16.8);
        break;
    case Glyph::Home:
        pen.poly({{3, 11.5}, {12, 3.8}, {21, 11.5}});
        pen.poly({{5.8, 9.5}, {5.8, 20}, {18.2, 20}, {18.2, 9.5}});
        pen.poly({{10, 20}, {10, 14.5}, {14, 14.5}, {14, 20}});
        break;
    case Glyph::Update:
        // The arcs run from 100 to 250 degrees and from 280 to 430, which is 70, leaving two equal
        // gaps of 30 degrees.
        arrowArc(pen, 100, 150);
        arrowArc(pen, 280, 150);
        break;
    case Glyph::Support:
        pen.path(shapes::suitPath(shapes::Suit::Hearts, {12, 12.6}, 15.5));
        break;
    case Glyph::Card: {
        // The rear card is tilted about its own centre, with the origin moved there first. The
        // restore has to come before the front card, which stands straight.
        p.save();
        p.translate(9, 12);
        p.rotate(-14);
        pen.rect(QRectF(-6, -8, 12, 16));
        p.restore();
        const QRectF front(9.5, 4, 12, 16.5);
        pen.clear(roundedRect(front, 1.5));
        pen.rect(front);
        pen.fill(shapes::suitPath(shapes::Suit::Hearts, front.center(), 6.5));
        break;
    }
    case Glyph::Coin:
        pen.circle({15, 9}, 6);
        pen.clear(circlePath({10, 14.5}, 7.2));
        pen.circle({10, 14.5}, 7.2);
        pen.circle({10, 14.5}, 4.2);
        break;
    case Glyph::Color: {
        QPainterPath palette;
        // One closed outline: each curve starts where the last one ended, and the final one
        // returns to (12, 3). Moving a shared point therefore reshapes two curves.
        palette.moveTo(12, 3);
        palette.cubicTo(4.5, 3, 2.5, 9.5, 3.2, 13.5);
        palette.cubicTo(4.2, 19.5, 9.5, 21.5, 13.5, 21);
        palette.cubicTo(16.5, 20.6, 15.5, 17.5, 14.2, 16.6);
        palette.cubicTo(12.8, 15.4, 14, 13.2, 16.5, 13.6);
        palette.cubicTo(19.5, 14.1, 21.2, 12.8, 21, 10.2);
        palette.cubicTo(20.6, 5.8, 16.8, 3, 12, 3);
        pen.path(palette);
        pen.dot({7.6, 10.5}, 1.5);
        pen.dot({10.5, 6.9}, 1.5);
        pen.dot({15.2, 7.3}, 1.5);
        pen.dot({8.2, 15.3}, 1.5);
        break;
    }
    case Glyph::DateTime:
        pen.rect(QRectF(2.8, 4.5, 14.5, 13.5));
        pen.line(2.8, 8.5, 17.3, 8.5);
        pen.line(6.5, 2.6, 6.5, 6);
        pen.line(13.5, 2.6, 13.5, 6);
        // The clock overlaps the calendar's lower right corner, so that corner is wiped before the
        // clock is drawn.
        pen.clear(circlePath({16.5, 16.5}, 5.6));
        pen.circle({16.5, 16.5}, 5.6);
        pen.poly({{16.5, 13.4}, {16.5, 16.5}, {18.7, 17.8}});
        break;
    case Glyph::Dice:
        pen.rect(QRectF(4, 4, 16, 16), 3.2);
        // Centres given in a unit square are spread over the 16-unit die and pushed slightly
        // outwards: 0.25 would land at 4 + 4 - 0.55 = 7.45, while 0.5 stays at 12.
        for (const QPointF &u : shapes::pipCentres(5))
            pen.dot(QPointF(4, 4) + u * 16 + (u - QPointF(0.5, 0.5)) * 2.2, 1.5);
        break;
    case Glyph::Number:
        pen.line(9.8, 3.5, 7.6, 20.5);
        pen.line(16.4, 3.5, 14.2, 20.5);
        pen.line(4.5, 8.8, 20, 8.8);
        pen.line(4, 15.2, 19.5, 15.2);
        break;
    case Glyph::Word:
        pen.poly({{2.8, 19}, {7.5, 5}, {12.2, 19}});
        pen.line(4.4, 14.3, 10.6, 14.3);
        pen.line(15, 10.5, 21, 10.5);
        pen.line(15, 14.7, 21, 14.7);
        pen.line(15, 19, 21, 19);
        break;
    case Glyph::List:
        for (qreal y : {6.0, 12.0, 18.0}) {
            pen.dot({4.8, y}, 1.5);
            pen.line(9, y, 20.5, y);
        }
        break;
    case Glyph::LoadFile:
        pen.poly({{3, 18.5}, {3, 5}, {9, 5}, {11, 7.2}, {18, 7.2}, {18, 10}});
        // A polyline does not close itself, so the first point is repeated at the end.
        pen.poly({{3, 18.5}, {6.5, 10.5}, {21.5, 10.5}, {18, 18.5}, {3, 18.5}});
        break;
    case Glyph::Paste:
        pen.rect(QRectF(4.5, 5, 15, 16.5));
        // The clip's area is cleared so that the sheet's top edge does not run through it.
        pen.clear(roundedRect(QRectF(8.5, 2.8, 7, 4.2), 1.2));
        pen.rect(QRectF(8.5, 2.8, 7, 4.2), 1.2);
        pen.line(8, 11.5, 16, 11.5);
        pen.line(8, 15, 16, 15);
        pen.line(8, 18.5, 13, 18.5);
        break;
    case Glyph::Copy: {
        pen.rect(QRectF(8.5, 3, 12, 14.5));
        const QRectF front(3.5, 7.5, 12, 14.5);
        pen.clear(roundedRect(front, 1.5));
        pen.rect(front);
        break;
    }
    case Glyph::Add:
        pen.line(12, 5, 12, 19);
        pen.line(5, 12, 19, 12);
        break;
    case Glyph::Remove:
        pen.line(5, 12, 19, 12);
        break;
    case Glyph::Rename:
        pen.poly({{5, 19}, {5.8, 15.2}, {15.8, 5.2}, {18.8, 8.2}, {8.8, 18.2}, {5, 19}});
        pen.line(13.6, 7.4, 16.6, 10.4);
        pen.line(12, 19.5, 20, 19.5);
        break;
    case Glyph::AddPicture:
    case Glyph::RemovePicture: {
        pen.rect(QRectF(2.5, 4, 15, 12.5));
        pen.poly({{2.5, 14.5}, {7, 10}, {10, 13}, {12.5, 10.5}, {17.5, 15.5}});
        pen.dot({12.8, 7.6}, 1.3);
        // The badge at the lower right is shared: its horizontal bar alone is a minus, and the
        // upright added for AddPicture makes it a plus.
        pen.clear(circlePath({17.5, 17.5}, 5));
        pen.circle({17.5, 17.5}, 5);
        pen.line(15, 17.5, 20, 17.5);
        if (g == Glyph::AddPicture)
            pen.line(17.5, 15, 17.5, 20);
        break;
    }
    }
}

} // namespace

QImage glyph(Glyph g, int size, const QColor &colour)
{
    if (size <= 0)
        return {};
    QImage image = shapes::blankImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 48 the factor is 2, so the 1.75-unit line comes out 3.5 pixels wide.
    p.scale(size / 24.0, size / 24.0);
    drawGlyph(p, g, colour);
    // Ended by hand, as the painter would otherwise still be active on the image while it is
    // converted.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
