/*
 * Fills the whole panel with one flat colour, picked anew from SkinData at each paint, so a stored
 * colour can stay unseen.
 */
#include "platform/vcl/TsPanel.h"

#include <QPainter>

namespace vcl {

TsPanel::TsPanel(QWidget *parent)
    : TPanel(parent)
{
}

void TsPanel::setColor(const QColor &colour)
{
    m_color = colour;
    update();
}

QColor TsPanel::shownColor() const
{
    return SkinData.CustomColor ? m_color : QColor(0x28, 0x55, 0x9C);
}

void TsPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), shownColor());
}

} // namespace vcl
