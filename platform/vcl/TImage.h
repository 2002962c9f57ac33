#pragma once

#include "platform/vcl/Controls.h"

#include <QImage>
#include <QVector>
#include <QWidget>

namespace vcl {

// A picture control. Tag holds what the picture shows (a card, a face, a choice).
class TImage : public QWidget, public Props
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // Sets the picture and repaints at once, so every tick of a roll is seen.
    void setPicture(const QImage &picture);
    void clear();

    // Scale the picture to fit, keeping its proportions.
    void setStretch(bool stretch) { m_stretch = stretch; }
    // The picture's key colour (its lower-left pixel, as drawn) shows through.
    void setTransparent(bool transparent) { m_transparent = transparent; }

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
    bool m_transparent = false;
};

// A list of pictures of one size drawn onto a background colour.
class TImageList
{
public:
    TImageList(int width, int height, QColor bkColor);
    void add(const QImage &picture);
    int count() const { return m_pictures.size(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // A bitmap of the list's size with picture `index` drawn onto it.
    QImage draw(int index) const;

private:
    int m_width;
    int m_height;
    QColor m_bkColor;
    QVector<QImage> m_pictures;
};

} // namespace vcl
