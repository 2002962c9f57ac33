#pragma once

#include "platform/vcl/Controls.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVector>
#include <QWidget>

namespace vcl {

class TPageControl;

class TTabSheet : public QWidget, public Props
{
    Q_OBJECT
public:
    TTabSheet(TPageControl *owner, const QString &caption);
    QString Caption() const { return m_caption; }
    TPageControl *PageControl() const { return m_owner; }
    bool TabVisible() const { return m_tabVisible; }
    void setTabVisible(bool visible);

private:
    TPageControl *m_owner;
    QString m_caption;
    bool m_tabVisible = true;
};

// Pages with tabs that can be hidden; code can make any page the active one,
// whether its tab shows or not.
class TPageControl : public QWidget, public Props
{
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);

    TTabSheet *addSheet(const QString &objectName, const QString &caption);
    const QVector<TTabSheet *> &sheets() const { return m_sheets; }

    TTabSheet *ActivePage() const;
    void setActivePage(TTabSheet *sheet);
    int ActivePageIndex() const { return m_stack->currentIndex(); }
    void setActivePageIndex(int index);

    QTabBar *tabBar() const { return m_tabs; }

Q_SIGNALS:
    void changed();

private:
    friend class TTabSheet;
    void rebuildTabs();

    QTabBar *m_tabs;
    QStackedWidget *m_stack;
    QVector<TTabSheet *> m_sheets;
    QVector<TTabSheet *> m_tabSheets; // sheet of each shown tab
    bool m_rebuilding = false;
};

} // namespace vcl
