#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QVector>

namespace platform::imaging {

// A thumbnail view: pictures in a grid of GridWidth columns with silver
// borders, scrolled vertically. Each picture keeps a file name; a picture
// whose file could not be read shows a drawn placeholder.
class TImageEnMView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // The longer side of a stored thumbnail, in pixels.
    static constexpr int ThumbnailSize = 128;

    explicit TImageEnMView(QWidget *parent = nullptr);

    int GridWidth() const { return m_gridWidth; }
    void setGridWidth(int columns);
    QColor ThumbnailsBorderColor() const { return m_border; }

    void Clear();
    int ImageCount() const { return int(m_items.size()); }
    // Appends a picture whose thumbnail is made from the file before the
    // call returns; an unreadable file gets the placeholder. Never throws.
    // Returns the new picture's index.
    int AppendImage(const QString &path);
    // Appends a thumbnail made elsewhere (null for the placeholder) with its
    // file name already recorded. Transparency is dropped onto white.
    int appendThumbnail(const QImage &thumbnail, const QString &fileName);
    // Empty when `index` is out of range.
    QString ImageFileName(int index) const;
    void setImageFileName(int index, const QString &fileName);
    bool isPlaceholder(int index) const;
    // The stored thumbnail; null for the placeholder or out of range.
    QImage thumbnail(int index) const;

    // -1 when none.
    int SelectedImage() const { return m_selected; }
    void setSelectedImage(int index);
    // Removes the picture. When it was the selected one, the picture taking
    // its place is selected, or the new last one; none once the view is empty.
    void DeleteImage(int index);

    // Where picture `index` stands in the viewport, scrolled.
    QRect thumbnailRect(int index) const;
    int imageAt(const QPoint &viewportPoint) const;
    void ensureVisible(int index);

Q_SIGNALS:
    void OnDblClick();
    // Every key pressed, with the modifiers held; before OnKeyPress.
    void OnKeyDown(int key, Qt::KeyboardModifiers shift);
    // A key that types a character.
    void OnKeyPress(QChar character);
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Item
    {
        QImage thumbnail;      // null: placeholder
        QString fileName;
        mutable QPixmap drawn; // the thumbnail at its drawn size
    };

    int cellSize() const;
    void updateScrollRange();
    void paintItem(QPainter &painter, const Item &item, const QRect &cell, bool selected) const;
    void moveSelection(int key);

    QVector<Item> m_items;
    int m_gridWidth = 5;
    int m_selected = -1;
    QColor m_border = QColor(0xC0, 0xC0, 0xC0);   // silver
};

// The picture drawn for a file that could not be read, `size` square.
QImage placeholderPicture(int size);

} // namespace platform::imaging
