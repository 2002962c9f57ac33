/*
 * Shows one picture centred in a widget, and keeps lists of equally sized pictures that are
 * flattened onto a background colour. The widget cuts out the key colour when a picture is set,
 * and painting works from that stored copy. A list looks a picture up by pixel ratio and index,
 * and asks its source for it when the cache has none.
 */
#include "platform/vcl/TImage.h"

#include "platform/vcl/Exception.h"

#include <QMouseEvent>
#include <QPainter>

namespace vcl {

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
}

void TImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    // The flag is read here and not while painting, so it must be set before the picture it is
    // meant for.
    if (m_transparent && !m_picture.isNull()) {
        const QRgb key = m_picture.pixel(0, m_picture.height() - 1);
        m_picture = m_picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < m_picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
            // Alpha is masked out of the comparison: with a key of FFFF00FF, a pixel of 80FF00FF
            // matches too and becomes fully transparent.
            for (int x = 0; x < m_picture.width(); ++x)
                if ((line[x] & 0xFFFFFFu) == (key & 0xFFFFFFu))
                    line[x] = 0;
        }
    }
    repaint();
}

void TImage::clear()
{
    m_picture = QImage();
    repaint();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    QSize size = m_picture.deviceIndependentSize().toSize();
    // A 100x50 picture in a 60x60 widget becomes 60x30 and is drawn at (0, 15).
    if (m_stretch)
        size.scale(this->size(), Qt::KeepAspectRatio);
    p.setRenderHint(QPainter::SmoothPixmapTransform, m_stretch);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    p.drawImage(target, m_picture);
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

TImageList::TImageList(int width, int height, QColor bkColor)
    : m_width(width)
    , m_height(height)
    , m_bkColor(bkColor)
{
}

TImageList::TImageList(int width, int height, QColor bkColor, int count, Source source)
    : m_width(width)
    , m_height(height)
    , m_bkColor(bkColor)
    , m_count(count)
    , m_source(std::move(source))
{
}

void TImageList::add(const QImage &picture)
{
    m_drawn[{picture.devicePixelRatio(), m_count++}] = picture;
}

const QImage &TImageList::picture(int index, qreal dpr) const
{
    auto found = m_drawn.find({dpr, index});
    if (found == m_drawn.end() && !m_source)
        found = m_drawn.find({1.0, index}); // an added picture serves every ratio
    if (found == m_drawn.end())
        found = m_drawn.emplace(std::make_pair(dpr, index), m_source ? m_source(index, dpr) : QImage()).first;
    return found->second;
}

QImage TImageList::draw(int index, qreal dpr) const
{
    if (index < 0 || index >= m_count)
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
    // A 16 pixel wide list at ratio 1.5 gives 24 device pixels; the ratio is set before the
    // painter opens, so drawing uses logical coordinates.
    QImage bitmap(qRound(m_width * dpr), qRound(m_height * dpr), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(dpr);
    bitmap.fill(m_bkColor);
    QPainter p(&bitmap);
    p.drawImage(QPointF(0, 0), picture(index, dpr));
    return bitmap;
}

} // namespace vcl
