#include "platform/vcl/TStatusBar.h"

namespace vcl {

TStatusBar::TStatusBar(const QVector<int> &panelWidths, QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < panelWidths.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(panelWidths[i]);
        const bool last = i == panelWidths.size() - 1;
        addPermanentWidget(panel, last ? 1 : 0);
        m_panels.push_back(panel);
    }
}

void TStatusBar::setPanelText(int index, const QString &text)
{
    m_panels.at(index)->setText(text);
}

} // namespace vcl
