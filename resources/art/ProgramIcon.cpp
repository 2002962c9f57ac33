/*
 * Draws the program's picture, a tilted card partly covered by a tilted die, on a 256-unit square.
 * programIcon makes the canvas and scales that square to the wanted size, and drawIcon paints from
 * back to front, so the order of its steps decides what covers what.
 */
#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QLinearGradient>
#include <QPainter>

namespace art {

namespace {

// A card with a heart leaning behind a die: the two things the program deals most.
void drawIcon(QPainter &p)
{
    const QColor outline(0x2A, 0x33, 0x44);

    p.save();
    // Moving before turning puts the card's centre at (100, 112) and tilts it about that point.
    // Everything up to restore is in card coordinates, with (0, 0) in the middle.
    p.translate(100, 112);
    p.rotate(-14);
    const QRectF card(-62, -88, 124, 176);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(card.translated(6, 8), 14, 14);
    p.setPen(QPen(outline, 6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC4, 0x12, 0x2A));
    p.drawPath(shapes::suitPath(shapes::Suit::Hearts, QPointF(0, -12), 78));
    p.drawPath(shapes::suitPath(shapes::Suit::Hearts, QPointF(-40, -62), 24));
    p.restore();

    p.save();
    p.translate(168, 166);
    p.rotate(12);
    const QRectF die(-62, -62, 124, 124);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawRoundedRect(die.translated(6, 9), 24, 24);
    QLinearGradient face(die.topLeft(), die.bottomRight());
    face.setColorAt(0.0, Qt::white);
    face.setColorAt(1.0, QColor(0xDD, 0xE3, 0xEE));
    p.setPen(QPen(outline, 6));
    p.setBrush(face);
    p.drawRoundedRect(die, 24, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x28, 0x55, 0x9C));
    // Spreads the pips a little around the die's centre: 0.25 becomes 0.22, 0.75 becomes 0.78, and
    // 0.5 stays.
    for (const QPointF &u : shapes::pipCentres(5))
        p.drawEllipse(die.topLeft() + QPointF(die.width() * (u.x() * 1.12 - 0.06),
                                              die.height() * (u.y() * 1.12 - 0.06)),
                      12, 12);
    p.restore();
}

} // namespace

QImage programIcon(int size)
{
    if (size <= 0)
        return {};
    QImage image = shapes::blankImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    drawIcon(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace art
