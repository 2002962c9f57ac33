#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>

// Shapes that several pictures share: the card faces, the program icon and the
// glyphs draw the same suits, and the die faces and glyphs the same pips.
namespace art::shapes {

enum class Suit { Clubs, Spades, Hearts, Diamonds };

bool isRed(Suit suit);

// The suit's outline, centred on centre and height tall; its width follows the
// suit's own proportions.
QPainterPath suitPath(Suit suit, const QPointF &centre, qreal height);

// Overlapping single-outline shapes as one path that fills their union. Qt's own
// union turns curves into coarse polygons, so the parts are only turned the same
// way round and filled by winding.
QPainterPath merged(const QList<QPainterPath> &parts);

// Pip centres of a die face on a unit square (0..1 both ways), the usual layout.
QList<QPointF> pipCentres(int pips);

// An empty image of the given size, ready for antialiased painting.
// A transparent image of width x height logical pixels at the given device
// pixel ratio; painters on it draw in logical pixels.
QImage blankImage(int width, int height, qreal dpr = 1);

} // namespace art::shapes
