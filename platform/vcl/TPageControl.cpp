/*
 * Shows one page at a time below a row of tabs, and lets a page be active while its tab is hidden.
 * The stack holds the sheets and decides the active page; the tab bar numbers only the visible
 * ones, and m_tabSheets turns a tab number back into a sheet. Adding a sheet or changing a tab's
 * visibility refills the bar, with m_rebuilding muting its signal.
 */
#include "platform/vcl/TPageControl.h"

#include <QVBoxLayout>

namespace vcl {

// Made without a parent; the stack becomes the parent when addSheet adds the sheet.
TTabSheet::TTabSheet(TPageControl *owner, const QString &caption)
    : QWidget(nullptr)
    , m_owner(owner)
    , m_caption(caption)
{
}

void TTabSheet::setTabVisible(bool visible)
{
    if (m_tabVisible == visible)
        return;
    m_tabVisible = visible;
    m_owner->rebuildTabs();
}

TPageControl::TPageControl(QWidget *parent)
    : QWidget(parent)
    , m_tabs(new QTabBar(this))
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) {
        if (m_rebuilding || tab < 0 || tab >= m_tabSheets.size())
            return;
        m_stack->setCurrentWidget(m_tabSheets[tab]);
        Q_EMIT changed();
    });
}

TTabSheet *TPageControl::addSheet(const QString &objectName, const QString &caption)
{
    auto *sheet = new TTabSheet(this, caption);
    sheet->setObjectName(objectName);
    m_sheets.push_back(sheet);
    m_stack->addWidget(sheet);
    rebuildTabs();
    return sheet;
}

TTabSheet *TPageControl::ActivePage() const
{
    return static_cast<TTabSheet *>(m_stack->currentWidget());
}

void TPageControl::setActivePage(TTabSheet *sheet)
{
    if (!sheet || !m_sheets.contains(sheet))
        return;
    m_stack->setCurrentWidget(sheet);
    // Muted so that a page change made by code doesn't emit changed.
    m_rebuilding = true;
    m_tabs->setCurrentIndex(int(m_tabSheets.indexOf(sheet)));
    m_rebuilding = false;
}

void TPageControl::setActivePageIndex(int index)
{
    if (index >= 0 && index < m_sheets.size())
        setActivePage(m_sheets[index]);
}

void TPageControl::rebuildTabs()
{
    // Removing and adding tabs moves the bar's current tab, which would switch the page without
    // this flag.
    m_rebuilding = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_tabSheets.clear();
    for (TTabSheet *sheet : std::as_const(m_sheets)) {
        if (!sheet->TabVisible())
            continue;
        m_tabs->addTab(sheet->Caption());
        // With sheets A, B and C and B hidden, tab 1 stands for C.
        m_tabSheets.push_back(sheet);
    }
    m_tabs->setVisible(!m_tabSheets.isEmpty());
    m_tabs->setCurrentIndex(int(m_tabSheets.indexOf(ActivePage())));
    m_rebuilding = false;
}

} // namespace vcl
