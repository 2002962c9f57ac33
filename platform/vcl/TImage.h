#pragma once

#include "platform/vcl/Controls.h"

#include <QImage>
#include <QVector>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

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

// A list of pictures of one size drawn onto a background colour. Pictures
// may be added whole, or come from a source that draws picture `index` at a
// device pixel ratio: the list then draws each picture the first time it is
// asked for at that ratio, so no picture is made before it is shown.
class TImageList
{
public:
    using Source = std::function<QImage(int index, qreal dpr)>;

    TImageList(int width, int height, QColor bkColor);
    TImageList(int width, int height, QColor bkColor, int count, Source source);
    void add(const QImage &picture);
    int count() const { return m_count; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    // A bitmap of the list's size (in logical pixels, at `dpr`) with picture
    // `index` drawn onto it.
    QImage draw(int index, qreal dpr = 1) const;

private:
    const QImage &picture(int index, qreal dpr) const;

    int m_width;
    int m_height;
    QColor m_bkColor;
    int m_count = 0;
    Source m_source;
    mutable std::map<std::pair<qreal, int>, QImage> m_drawn;
};

} // namespace vcl
