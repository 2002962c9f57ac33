#pragma once

#include "platform/vcl/Controls.h"

#include <QColor>

namespace vcl {

struct TSkinData
{
    // When set, the panel shows its own Color in place of its skin section's.
    bool CustomColor = false;
};

// A skinned panel. Its skin section names the colour the skin gives it; the
// only section in use, "DRAGBAR", is the header blue.
class TsPanel : public TPanel
{
    Q_OBJECT
public:
    explicit TsPanel(QWidget *parent = nullptr);
    TSkinData SkinData;
    QColor Color() const { return m_color; }
    void setColor(const QColor &colour);
    // What the panel shows now.
    QColor shownColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
};

} // namespace vcl
