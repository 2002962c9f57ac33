/*
 * Paints small pictures in code instead of loading them: numbered software icons, a rating star,
 * text badges, marked tiles and a cube with question marks. The five public functions each hand a
 * drawing lambda to painted, which makes the transparent canvas, sets the grid and converts the
 * result. softwareIcon goes one step further: it looks up its mark in kMarks, draws the program
 * icon, a glyph or one of drawMark's outlines, and sends the picture through onGround to replace
 * transparency with a ground colour. Nothing is cached, so each call paints anew.
 */
#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace art {

namespace {

// softwareIcon takes the entry at index modulo the table's length, so the eight colours repeat:
// index 9 gets entry 1. Adding or removing a colour therefore shifts the tiles of later icons too.
const QColor kTiles[] = {
    QColor(0x28, 0x55, 0x9C), QColor(0x36, 0x9E, 0x3C), QColor(0xD9, 0x7A, 0x1E), QColor(0x8E, 0x44, 0xAD),
    QColor(0xC0, 0x39, 0x2B), QColor(0x16, 0x8A, 0x9A), QColor(0x5D, 0x6D, 0x7E), QColor(0xB8, 0x86, 0x0B),
};

QPen linePen(const QColor &colour, qreal width = 1.9)
{
    // The width is in the painter's current units, so it grows with the grid's scale: 1.9 units on
    // softwareIcon's 32/24 scale come out about 2.5 pixels wide. The round cap also matters for
    // drawPoint, which leaves a round dot as wide as the pen.
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QPainterPath starPath(const QPointF &c, qreal outer, qreal inner)
{
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting at -90, which is straight up because y grows
        // downwards. Even corners lie on the outer radius and odd ones on the inner: i = 0 gives
        // (c.x, c.y - outer), and i = 1 lies at -54 degrees on the inner radius.
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        const qreal r = i % 2 ? inner : outer;
        const QPointF p = c + QPointF(qCos(a), qSin(a)) * r;
        if (i == 0)
            star.moveTo(p);
        else
            star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

// The white marks of the icons that no glyph draws, on a 24-unit grid.
void drawMark(QPainter &p, int mark)
{
    const QColor ink = Qt::white;
    // These marks are white outlines with no fill, so the tile's colour shows through them. Pen
    // and brush are set here because softwareIcon leaves the painter with no pen and the tile's
    // brush.
    p.setPen(linePen(ink));
    p.setBrush(Qt::NoBrush);
    // The numbers are the kMarks entries less 100, so a case and its table entry have to change
    // together. A number without a case draws nothing and leaves a plain tile.
    switch (mark) {
    case 0: // clock
        p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
        p.drawPolyline(QPolygonF({{12, 6.5}, {12, 12}, {16, 14.5}}));
        break;
    case 1: // speaker, muted
        p.drawPolygon(QPolygonF({{4, 9.5}, {8, 9.5}, {12.5, 5.5}, {12.5, 18.5}, {8, 14.5}, {4, 14.5}}));
        p.drawLine(QPointF(15.5, 9), QPointF(21, 15));
        p.drawLine(QPointF(21, 9), QPointF(15.5, 15));
        break;
    case 2: // ring of shortcuts
        // Six small circles, 60 degrees apart, with their centres 7.5 units from the middle of the
        // grid. The first lies at (19.5, 12).
        for (int i = 0; i < 6; ++i) {
            const qreal a = qDegreesToRadians(i * 60.0);
            p.drawEllipse(QPointF(12 + 7.5 * qCos(a), 12 + 7.5 * qSin(a)), 2.2, 2.2);
        }
        break;
    case 3: // picture with hills and sun
        p.drawRoundedRect(QRectF(3, 5, 18, 14), 1.5, 1.5);
        p.drawPolyline(QPolygonF({{3.5, 17}, {9, 11}, {13, 15}, {16, 12.5}, {20.5, 17}}));
        p.drawEllipse(QPointF(16.5, 8.8), 1.6, 1.6);
        break;
    case 4: // bar chart
        p.drawLine(QPointF(3.5, 20), QPointF(20.5, 20));
        p.drawRect(QRectF(5.5, 12, 3, 8));
        p.drawRect(QRectF(10.5, 6, 3, 14));
        p.drawRect(QRectF(15.5, 9.5, 3, 10.5));
        break;
    case 5: // camera
        p.drawRoundedRect(QRectF(3, 7.5, 18, 12), 2, 2);
        p.drawPolyline(QPolygonF({{8, 7.5}, {9.5, 4.8}, {14.5, 4.8}, {16, 7.5}}));
        p.drawEllipse(QPointF(12, 13.5), 3.6, 3.6);
        break;
    case 6: // key
        p.drawEllipse(QPointF(7.5, 12), 4, 4);
        p.drawPolyline(QPolygonF({{11.5, 12}, {21, 12}, {21, 15.5}}));
        p.drawLine(QPointF(17.5, 12), QPointF(17.5, 15));
        break;
    case 7: // star
        // The centre lies below 12 because a five-pointed star reaches further up than down: its
        // tip is at 12.6 - 9 = 3.6, while its lower points end near 19.9.
        p.drawPath(starPath({12, 12.6}, 9, 3.8));
        break;
    // The braces give the path its own scope; without them the later case labels would jump past
    // its initialisation, which C++ does not allow.
    case 8: { // cloud
        QPainterPath cloud;
        cloud.moveTo(6.5, 18);
        cloud.cubicTo(2, 18, 2, 11.5, 6.5, 11.5);
        cloud.cubicTo(7, 6, 14.5, 5, 16, 10);
        cloud.cubicTo(21.5, 9.5, 22.5, 18, 17, 18);
        cloud.closeSubpath();
        p.drawPath(cloud);
        break;
    }
    case 9: // keyboard
        p.drawRoundedRect(QRectF(2.5, 6.5, 19, 11), 1.5, 1.5);
        for (qreal x : {6.0, 9.5, 13.0, 16.5})
            p.drawPoint(QPointF(x + 0.5, 10));
        p.drawLine(QPointF(8, 14), QPointF(16, 14));
        break;
    case 10: // microphone
        p.drawRoundedRect(QRectF(9, 3.5, 6, 11), 3, 3);
        // Qt takes arc angles in sixteenths of a degree, anticlockwise from three o'clock. 200 to
        // 340 degrees passes through the bottom, giving the cup under the capsule; its lowest
        // point, 7 + 10.5 = 17.5, is where the stem begins.
        p.drawArc(QRectF(6, 7, 12, 10.5), 200 * 16, 140 * 16);
        p.drawLine(QPointF(12, 17.5), QPointF(12, 20.5));
        p.drawLine(QPointF(8.5, 20.5), QPointF(15.5, 20.5));
        break;
    default:
        break;
    }
}

// The mark of each catalogue icon: a glyph, or one of drawMark's (as 100 + n).
constexpr int kMarks[] = {
    -1,                               // the program's own picture
    int(Glyph::Paste), int(Glyph::Word), 100, int(Glyph::List), int(Glyph::LoadFile), 101,
    int(Glyph::DateTime), 102, int(Glyph::Color), 103, 104, 105, 106, int(Glyph::Coin),
    int(Glyph::Copy), int(Glyph::Number), 107, 108, 109, 110, int(Glyph::Card),
};

// Keys out a drawing onto a ground colour: every pixel becomes either the
// ground exactly or opaque (edges blended onto white), so a picture shown
// with its ground taken out keeps no coloured fringe on a white page.
QImage onGround(const QImage &drawing, QRgb ground)
{
    // The result has no alpha channel, so the ground colour alone tells which pixels were
    // transparent.
    QImage out(drawing.size(), QImage::Format_RGB32);
    const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            const int a = qAlpha(c);
            // Less than half covered counts as ground. A black edge pixel of alpha 127 vanishes,
            // while one of alpha 128 stays as grey 127, since (0 * 128 + 255 * 127) / 255 = 127.
            if (a < 128) {
                out.setPixel(x, y, ground);
                continue;
            }
            auto blend = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
            QRgb shown = qRgb(blend(qRed(c)), blend(qGreen(c)), blend(qBlue(c)));
            // The comparison leaves out the alpha byte. Flipping the lowest bit of blue changes
            // the colour by a single step, yet keeps a drawn pixel from being taken for ground.
            if ((shown & 0xFFFFFF) == (ground & 0xFFFFFF))
                shown ^= 1; // never the ground colour itself
            out.setPixel(x, y, shown);
        }
    return out;
}

// A transparent picture of `size`, drawn by `draw` on a grid of `units`
// across (0: in pixels); an empty size gives a null image.
template <typename Draw>
QImage painted(QSize size, qreal units, Draw draw)
{
    if (size.isEmpty())
        return {};
    QImage image = shapes::blankImage(size.width(), size.height());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Both axes take the scale from the width, so shapes keep their proportions and a picture that
    // is not square has more or fewer units down than across. With 48 pixels and 24 units, one
    // unit is 2 pixels.
    if (units > 0)
        p.scale(size.width() / units, size.width() / units);
    draw(p);
    // The painter has to finish before the image is converted and returned. The conversion turns
    // the premultiplied canvas into plain ARGB32.
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QFont badgeFont(int pixels)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size keeps the text independent of the screen's DPI but still follows the painter's
    // scale: 26 on questionCube's grid of 100 is 13 pixels when the cube is 50 wide.
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

} // namespace

QImage softwareIcon(int index)
{
    // An index outside the catalogue gives a null image. The check guards the kMarks lookup below,
    // so softwareIconCount must not exceed that table's length.
    if (index < 0 || index >= softwareIconCount)
        return {};
    // Negative means the program icon, below 100 a Glyph value, and from 100 on a drawMark number.
    // Index 3 holds 100, so it gets mark 0, the clock. Glyph values have to stay below 100 for
    // this split to work.
    const int mark = kMarks[index];
    const QImage drawing = painted({48, 48}, 0, [&](QPainter &p) {
        if (mark < 0) {
            p.drawImage(QRect(2, 2, 44, 44), programIcon(44));
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(kTiles[index % std::size(kTiles)]);
        p.drawRoundedRect(QRectF(3, 3, 42, 42), 9, 9);
        if (mark < 100) {
            p.drawImage(QRect(8, 8, 32, 32), glyph(static_cast<Glyph>(mark), 32, Qt::white));
            return;
        }
        // Moves first, then scales, so that the 24-unit grid covers the 32 pixels from 8 to 40,
        // the same square a glyph fills.
        p.translate(8, 8);
        p.scale(32 / 24.0, 32 / 24.0);
        drawMark(p, mark - 100);
    });
    return onGround(drawing, kFuchsia);
}

QImage ratingStar(int size)
{
    return painted({size, size}, 24, [](QPainter &p) {
        p.setPen(linePen(QColor(0xC8, 0x8A, 0x00), 1.2));
        p.setBrush(QColor(0xFF, 0xC1, 0x2E));
        p.drawPath(starPath({12, 12.8}, 10.5, 4.6));
    });
}

QImage badge(const QString &text, const QColor &fill, QSize size, int pixels)
{
    return painted(size, 0, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        // Half a pixel is taken off each side so that the antialiased edge stays inside the image.
        // The text below gets 4 more pixels of room left and right and wraps within that.
        const QRectF area = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
        p.drawRoundedRect(area, 5, 5);
        p.setPen(Qt::white);
        p.setFont(badgeFont(pixels));
        p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text);
    });
}

QImage markTile(Mark mark, const QColor &fill, int size)
{
    return painted({size, size}, 24, [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 5, 5);
        p.setPen(linePen(Qt::white, 2));
        p.setBrush(Qt::NoBrush);
        // The tile is already painted here, so a mark without a case would show as a bare tile.
        switch (mark) {
        case Mark::Web:
            p.drawEllipse(QPointF(12, 12), 8, 8);
            p.drawEllipse(QPointF(12, 12), 3.5, 8);
            p.drawLine(QPointF(4, 12), QPointF(20, 12));
            break;
        case Mark::People:
            p.drawEllipse(QPointF(12, 8.5), 3.2, 3.2);
            p.drawArc(QRectF(5.5, 13, 13, 10), 0, 180 * 16);
            break;
        case Mark::Bubble: {
            QPainterPath bubble;
            bubble.addRoundedRect(QRectF(4, 5, 16, 11), 4, 4);
            p.drawPath(bubble);
            p.drawPolyline(QPolygonF({{8, 16}, {7, 20}, {12, 16}}));
            break;
        }
        case Mark::Plus:
            p.drawLine(QPointF(12, 6), QPointF(12, 18));
            p.drawLine(QPointF(6, 12), QPointF(18, 12));
            break;
        case Mark::Share:
            p.drawEllipse(QPointF(7, 12), 2.3, 2.3);
            p.drawEllipse(QPointF(17, 7), 2.3, 2.3);
            p.drawEllipse(QPointF(17, 17), 2.3, 2.3);
            p.drawLine(QPointF(9, 11), QPointF(15, 8));
            p.drawLine(QPointF(9, 13), QPointF(15, 16));
            break;
        case Mark::Coin:
            p.drawEllipse(QPointF(12, 12), 7.5, 7.5);
            p.drawLine(QPointF(12, 7.5), QPointF(12, 16.5));
            break;
        case Mark::Info:
            p.drawEllipse(QPointF(12, 12), 8, 8);
            p.drawPoint(QPointF(12, 8));
            p.drawLine(QPointF(12, 11), QPointF(12, 16.5));
            break;
        case Mark::Download:
            p.drawLine(QPointF(12, 4.5), QPointF(12, 15));
            p.drawPolyline(QPolygonF({{7.5, 10.5}, {12, 15}, {16.5, 10.5}}));
            p.drawLine(QPointF(5.5, 19), QPointF(18.5, 19));
            break;
        }
    });
}

QImage questionCube(int size)
{
    return painted({size, size}, 100, [](QPainter &p) {
        // Corners of the three visible faces on a grid of 100. The faces share these points, so
        // moving one keeps them joined; the question marks' places further down are separate
        // numbers and have to be moved by hand.
        const QPointF top(50, 10), left(12, 30), right(88, 30), centre(50, 50), bottom(50, 92), leftLow(12, 72),
            rightLow(88, 72);
        const QColor outline(0x8A, 0x62, 0x00);
        p.setPen(linePen(outline, 2.2));
        p.setBrush(QColor(0xFF, 0xE0, 0x4D));
        p.drawPolygon(QPolygonF({top, right, centre, left}));
        p.setBrush(QColor(0xF5, 0xC4, 0x18));
        p.drawPolygon(QPolygonF({left, centre, bottom, leftLow}));
        p.setBrush(QColor(0xE0, 0xA8, 0x00));
        p.drawPolygon(QPolygonF({centre, right, rightLow, bottom}));
        p.setFont(badgeFont(26));
        p.setPen(QColor(0x6B, 0x4A, 0x00));
        // The shear makes each question mark follow its face. The left face's upper edge falls 20
        // units over 38, close to 0.5; the right one rises by as much, hence -0.5, and the top
        // face's mark stays upright.
        const struct { QPointF at; qreal shear; } faces[] = {{{31, 62}, 0.5}, {{69, 62}, -0.5}, {{50, 31}, 0.0}};
        for (const auto &face : faces) {
            // Saving and restoring keeps one face's shift and shear from adding to the next. The
            // shift comes before the shear, so the letter is slanted about its own centre.
            p.save();
            p.translate(face.at);
            p.shear(0, face.shear);
            p.drawText(QRectF(-12, -16, 24, 32), Qt::AlignCenter, QStringLiteral("?"));
            p.restore();
        }
    });
}

} // namespace art
