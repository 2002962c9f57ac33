#include "resources/art/Artwork.h"
#include "resources/art/Shapes.h"

#include <QPainter>
#include <QRadialGradient>

namespace art {

namespace {

// The die is painted antialiased on a transparent layer and only then laid on
// the key colour: a pixel that the die covers at least half becomes fully opaque
// in the die's own colour, any other pixel becomes the key. Blending the edge
// with fuchsia would leave a pink seam once the key is made transparent.
QImage onKey(const QImage &layer)
{
    QImage out(layer.size(), QImage::Format_RGB32);
    out.setDevicePixelRatio(layer.devicePixelRatio());
    for (int y = 0; y < layer.height(); ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const int a = qAlpha(src[x]);
            if (a < 128) {
                dst[x] = dieKey;
                continue;
            }
            dst[x] = qRgb(qRed(src[x]) * 255 / a, qGreen(src[x]) * 255 / a, qBlue(src[x]) * 255 / a);
        }
    }
    return out;
}

} // namespace

QImage dieFace(int pips, qreal dpr)
{
    if (pips < 1 || pips > 6)
        return {};
    QImage layer = shapes::blankImage(dieSize.width(), dieSize.height(), dpr);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF face(4.5, 4.5, 86.0, 86.0);
    const qreal radius = 16.0;

    // The die's lower sides, seen just below and to the right of its face, stand
    // in for a shadow: they are opaque, so they survive the keying.
    p.setPen(QPen(QColor(0x86, 0x86, 0x8C), 1.5));
    p.setBrush(QColor(0xC9, 0xCA, 0xD0));
    p.drawRoundedRect(face.translated(3.0, 6.0), radius, radius);

    QRadialGradient shine(face.center() - QPointF(14, 16), face.width() * 0.8);
    shine.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    shine.setColorAt(0.7, QColor(0xF7, 0xF7, 0xF8));
    shine.setColorAt(1.0, QColor(0xE4, 0xE5, 0xE9));
    p.setBrush(shine);
    p.setPen(QPen(QColor(0x7A, 0x7A, 0x80), 1.5));
    p.drawRoundedRect(face, radius, radius);

    // The single pip is drawn larger, as on most dice.
    const qreal pipRadius = pips == 1 ? 10.5 : 8.0;
    // Pips sit a little further out than the quarter lines, as on real dice.
    const qreal reach = face.width() * 0.28;
    for (const QPointF &unit : shapes::pipCentres(pips)) {
        const QPointF at = face.center() + (unit - QPointF(0.5, 0.5)) * 4 * reach;
        QRadialGradient hollow(at + QPointF(1.5, 2.0), pipRadius * 1.2);
        hollow.setColorAt(0.0, QColor(0x3A, 0x3A, 0x42));
        hollow.setColorAt(1.0, QColor(0x10, 0x10, 0x14));
        p.setPen(Qt::NoPen);
        p.setBrush(hollow);
        p.drawEllipse(at, pipRadius, pipRadius);
    }
    p.end();
    return onKey(layer);
}

} // namespace art
