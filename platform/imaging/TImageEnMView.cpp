/*
 * Shows pictures as a grid of square cells that scrolls vertically. Painting, hit testing and
 * scrolling all take their geometry from cellSize() and the scroll bar's value, so they agree on
 * where a picture stands. Changes to the list or the column count recompute the scroll range and
 * ask for a repaint. Mouse and keyboard both select through setSelectedImage, which checks the
 * index, scrolls to the picture and announces the change.
 */
#include "platform/imaging/TImageEnMView.h"

#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

#include <algorithm>

namespace platform::imaging {

namespace {

const QColor kSelection(0x28, 0x55, 0x9C);
constexpr int kCellMargin = 4;     // between a cell's edge and its frame
constexpr int kInnerMargin = 4;    // between the frame and the picture

} // namespace

QImage placeholderPicture(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF2, 0xF2));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A framed landscape, crossed out.
    const QRectF frame(s * 0.2, s * 0.26, s * 0.6, s * 0.48);
    // Lines scale with the picture but never get thinner than a pixel: at size 128 the pen is
    // about 2.7 wide, at size 24 it is 1.
    p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), qMax(1.0, s / 48)));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    QPainterPath hills;
    hills.moveTo(frame.left(), frame.bottom());
    hills.lineTo(frame.left() + frame.width() * 0.35, frame.top() + frame.height() * 0.45);
    hills.lineTo(frame.left() + frame.width() * 0.55, frame.top() + frame.height() * 0.7);
    hills.lineTo(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.5);
    hills.lineTo(frame.right(), frame.bottom());
    hills.closeSubpath();
    p.setBrush(QColor(0xD0, 0xD0, 0xD0));
    p.drawPath(hills);
    p.drawEllipse(QPointF(frame.left() + frame.width() * 0.75, frame.top() + frame.height() * 0.25), s * 0.05,
                  s * 0.05);
    p.setPen(QPen(QColor(0xC8, 0x3C, 0x3C), qMax(2.0, s / 24), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(frame.topLeft() + QPointF(-s * 0.04, -s * 0.04), frame.bottomRight() + QPointF(s * 0.04, s * 0.04));
    return image;
}

TImageEnMView::TImageEnMView(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so the columns keep their width while pictures arrive.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(true);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Base);
}

void TImageEnMView::setGridWidth(int columns)
{
    // At least one column, since the cell size, rows and positions are all divided by this number.
    m_gridWidth = std::max(1, columns);
    updateScrollRange();
    viewport()->update();
}

void TImageEnMView::Clear()
{
    m_items.clear();
    // The selection is dropped here without a selectionChanged signal.
    m_selected = -1;
    updateScrollRange();
    viewport()->update();
}

int TImageEnMView::AppendImage(const QString &path)
{
    QImage thumbnail;
    try {
        thumbnail = readThumbnail(path, QSize(ThumbnailSize, ThumbnailSize));
    } catch (const vcl::Exception &) {
        // The placeholder says it all; the caller hears nothing.
    }
    // After a failed read the thumbnail is still null, which marks the item as a placeholder. The
    // file name stays empty until setImageFileName gives one.
    return appendThumbnail(thumbnail, QString());
}

int TImageEnMView::appendThumbnail(const QImage &thumbnail, const QString &fileName)
{
    QImage opaque = thumbnail;
    if (opaque.hasAlphaChannel()) {
        // The view shows no transparency: a transparent part is white.
        opaque = QImage(thumbnail.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        // The temporary painter ends with this statement, so nothing is still painting on the
        // image when it is stored.
        QPainter(&opaque).drawImage(0, 0, thumbnail);
    }
    m_items.append(Item{opaque, fileName, {}});
    updateScrollRange();
    const int index = ImageCount() - 1;
    viewport()->update(thumbnailRect(index));
    return index;
}

QString TImageEnMView::ImageFileName(int index) const
{
    return index >= 0 && index < ImageCount() ? m_items[index].fileName : QString();
}

void TImageEnMView::setImageFileName(int index, const QString &fileName)
{
    if (index >= 0 && index < ImageCount())
        m_items[index].fileName = fileName;
}

QImage TImageEnMView::thumbnail(int index) const
{
    return index >= 0 && index < ImageCount() ? m_items[index].thumbnail : QImage();
}

bool TImageEnMView::isPlaceholder(int index) const
{
    return index >= 0 && index < ImageCount() && m_items[index].thumbnail.isNull();
}

void TImageEnMView::setSelectedImage(int index)
{
    // An index out of range means no selection, so passing -1 clears it. Choosing the picture
    // already selected does nothing and emits nothing.
    const int selected = index >= 0 && index < ImageCount() ? index : -1;
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (selected >= 0)
        ensureVisible(selected);
    viewport()->update();
    Q_EMIT selectionChanged(selected);
}

void TImageEnMView::DeleteImage(int index)
{
    if (index < 0 || index >= ImageCount())
        return;
    m_items.removeAt(index);
    // ImageCount() is already the reduced count here. With five pictures, deleting 1 while 3 is
    // selected moves the selection to 2; deleting 4 while it is selected gives 3; deleting the
    // only picture gives -1.
    int selected = m_selected;
    if (selected > index)
        --selected;
    else if (selected == index)
        selected = std::min(index, ImageCount() - 1);
    // After deleting the selected picture 2 of five, index 2 is selected again but names another
    // picture. setSelectedImage would return early on equal numbers, and -2 equals none it can
    // produce.
    m_selected = -2;   // so the change is always announced
    updateScrollRange();
    setSelectedImage(selected);
    viewport()->update();
}

int TImageEnMView::cellSize() const
{
    // Rounded down: a viewport 643 wide with 5 columns gives cells of 128 and leaves 3 pixels free
    // at the right. The minimum of 1 keeps later divisions from dividing by zero.
    return std::max(1, viewport()->width() / m_gridWidth);
}

QRect TImageEnMView::thumbnailRect(int index) const
{
    const int cell = cellSize();
    // With 5 columns, cells of 128 and a scroll value of 100, index 7 is column 2 of row 1 and
    // stands at x 256, y 28.
    return {(index % m_gridWidth) * cell, (index / m_gridWidth) * cell - verticalScrollBar()->value(), cell, cell};
}

int TImageEnMView::imageAt(const QPoint &point) const
{
    const int cell = cellSize();
    const int column = point.x() / cell;
    // The sign is tested by itself because -3 / 128 rounds to column 0. The free strip right of
    // the last column is refused too.
    if (point.x() < 0 || column >= m_gridWidth)
        return -1;
    const int y = point.y() + verticalScrollBar()->value();
    if (y < 0)
        return -1;
    const int index = (y / cell) * m_gridWidth + column;
    // The last row may have empty cells, and the space below it has none at all; both give -1.
    return index < ImageCount() ? index : -1;
}

void TImageEnMView::ensureVisible(int index)
{
    // Scrolls by the least that is needed. In a viewport 300 high, a cell from 256 to 383 moves
    // the bar by 383 - 300 + 1 = 84, which puts its last pixel row at 299.
    const QRect rect = thumbnailRect(index);
    QScrollBar *bar = verticalScrollBar();
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + rect.bottom() - viewport()->height() + 1);
}

void TImageEnMView::updateScrollRange()
{
    const int cell = cellSize();
    // Rounded up so that a partly filled row counts: 11 pictures in 5 columns make 15 / 5 = 3
    // rows.
    const int rows = (ImageCount() + m_gridWidth - 1) / m_gridWidth;
    QScrollBar *bar = verticalScrollBar();
    bar->setRange(0, std::max(0, rows * cell - viewport()->height()));
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(std::max(1, cell / 4));
}

void TImageEnMView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const int cell = cellSize();
    const int top = verticalScrollBar()->value() + event->rect().top();
    const int bottom = verticalScrollBar()->value() + event->rect().bottom();
    // Only the rows that the exposed area touches are painted. With 5 columns and cells of 128,
    // content from 300 to 420 touches rows 2 and 3, hence items 10 to 19, cut at the last picture.
    const int first = std::max(0, top / cell) * m_gridWidth;
    const int last = std::min(ImageCount() - 1, (bottom / cell + 1) * m_gridWidth - 1);
    for (int i = first; i <= last; ++i)
        paintItem(painter, m_items[i], thumbnailRect(i), i == m_selected);
}

void TImageEnMView::paintItem(QPainter &painter, const Item &item, const QRect &cell, bool selected) const
{
    // The extra pixel at the right and bottom allows for drawRect, whose outline falls one pixel
    // beyond the rectangle there. A cell of 128 gives a frame of 119 and an inner area of 111.
    const QRect frame = cell.adjusted(kCellMargin, kCellMargin, -kCellMargin - 1, -kCellMargin - 1);
    const QRect inner = frame.adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
    if (selected)
        painter.fillRect(frame, QColor(0xDC, 0xE6, 0xF4));
    painter.setPen(selected ? QPen(kSelection, 2) : QPen(m_border));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    if (inner.width() <= 0 || inner.height() <= 0)
        return;
    const QSize box = inner.size() - QSize(2, 2);
    // Scaling with kept proportions fills the box in at least one direction, so a pixmap that
    // matches in neither was made for another cell size. It is then made again from the stored
    // thumbnail, not from the old pixmap, so quality is not lost by repeated scaling.
    if (item.drawn.isNull() || (item.drawn.width() != box.width() && item.drawn.height() != box.height())) {
        const QImage source = item.thumbnail.isNull() ? placeholderPicture(ThumbnailSize) : item.thumbnail;
        item.drawn = QPixmap::fromImage(source.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QRect picture(QPoint(), item.drawn.size());
    picture.moveCenter(inner.center());
    painter.drawPixmap(picture.topLeft(), item.drawn);
    // The inner border, round the picture itself.
    painter.setPen(m_border);
    painter.drawRect(picture.adjusted(-1, -1, 0, 0));
}

void TImageEnMView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the cell size and so the height of all rows, not just the visible part.
    updateScrollRange();
}

void TImageEnMView::scrollContentsBy(int, int)
{
    // Positions are worked out from the scroll bar while painting, so a full repaint takes the
    // place of shifting pixels.
    viewport()->update();
}

void TImageEnMView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // A click on empty space gives -1 and so clears the selection.
    if (event->button() == Qt::LeftButton)
        setSelectedImage(imageAt(event->position().toPoint()));
    event->accept();
}

void TImageEnMView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Selected before the signal, so a handler can read SelectedImage(); it is -1 when the
        // double click hit empty space.
        setSelectedImage(imageAt(event->position().toPoint()));
        Q_EMIT OnDblClick();
    }
    event->accept();
}

void TImageEnMView::keyPressEvent(QKeyEvent *event)
{
    // The order matters to handlers: OnKeyDown still sees the old selection, and OnKeyPress sees
    // the one after the move.
    Q_EMIT OnKeyDown(event->key(), event->modifiers());
    moveSelection(event->key());
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        Q_EMIT OnKeyPress(text.at(0));
    event->accept();
}

void TImageEnMView::moveSelection(int key)
{
    if (ImageCount() == 0)
        return;
    const int current = m_selected;
    int next = current;
    switch (key) {
    case Qt::Key_Left: next = current - 1; break;
    case Qt::Key_Right: next = current + 1; break;
    case Qt::Key_Up: next = current - m_gridWidth; break;
    case Qt::Key_Down: next = current < 0 ? 0 : current + m_gridWidth; break;
    case Qt::Key_Home: next = 0; break;
    case Qt::Key_End: next = ImageCount() - 1; break;
    default: return;
    }
    // With nothing selected, each of these keys starts at the first picture. A step that leaves
    // the list is ignored: among 12 pictures in 5 columns, Down from 8 would be 13, so 8 stays
    // selected.
    if (current < 0)
        next = 0;
    if (next >= 0 && next < ImageCount())
        setSelectedImage(next);
}

} // namespace platform::imaging
