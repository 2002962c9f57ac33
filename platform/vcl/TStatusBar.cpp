/*
 * Shows a row of text panels whose widths come from the longest text expected in each, so changing
 * a text doesn't shift its neighbours. Widths are worked out at construction and again when the
 * font or style changes.
 */
#include "platform/vcl/TStatusBar.h"

#include <QEvent>

namespace vcl {

TStatusBar::TStatusBar(const QStringList &longestTexts, QWidget *parent)
    : QStatusBar(parent)
    , m_longest(longestTexts)
{
    setSizeGripEnabled(false);
    for (int i = 0; i < longestTexts.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("panel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        const bool last = i == longestTexts.size() - 1;
        addPermanentWidget(panel, last ? 1 : 0);
        m_panels.push_back(panel);
    }
    fitPanels();
}

void TStatusBar::setPanelText(int index, const QString &text)
{
    // The index must be that of an existing panel. The panel isn't measured again for the new
    // text.
    m_panels.at(index)->setText(text);
}

void TStatusBar::changeEvent(QEvent *event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitPanels();
}

void TStatusBar::fitPanels()
{
    for (int i = 0; i < m_panels.size(); ++i) {
        QLabel *panel = m_panels[i];
        panel->ensurePolished(); // the style sheet's padding counts
        // The text, the label's own padding and a little air on either side.
        const QMargins margins = panel->contentsMargins();
        // A text 50 pixels wide with side margins of 4 and a label margin of 0 gives 50 + 8 + 16 =
        // 74.
        const int width = panel->fontMetrics().horizontalAdvance(m_longest[i]) + margins.left() + margins.right()
                          + 2 * panel->margin() + 16;
        // The last panel has the stretch and takes the spare room, so it gets a minimum; a fixed
        // width would stop it growing.
        if (i == m_panels.size() - 1)
            panel->setMinimumWidth(width);
        else
            panel->setFixedWidth(width);
    }
}

} // namespace vcl
