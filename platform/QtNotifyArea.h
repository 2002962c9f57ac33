#pragma once

#include "platform/NotifyArea.h"

#include <QHash>
#include <QIcon>
#include <QObject>

#include <map>
#include <utility>

class QSystemTrayIcon;

namespace platform {

// The notification area through QSystemTrayIcon: Qt's activation reasons
// become the shell's mouse reports, sent to the owner window's procedure.
// Qt reports a double click of the left button only; one of another button
// comes as two presses, which the icon's owner pairs.
class QtNotifyArea : public QObject, public NotifyArea
{
    Q_OBJECT
public:
    QtNotifyArea();
    ~QtNotifyArea() override;

    bool available() override;
    bool shellNotifyIcon(std::uint32_t operation, const NotifyIconData &data) override;
    WindowProc windowProc(quintptr window) override;
    void setWindowProc(quintptr window, WindowProc proc) override;
    quintptr iconHandle(const QIcon &icon) override;
    quintptr loadStockIcon(int id) override;
    void setForegroundWindow(quintptr window) override;
    QPoint cursorPos() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update(QSystemTrayIcon &tray, const NotifyIconData &data);
    void report(quintptr window, std::uint32_t id, std::uint32_t message, std::initializer_list<int> mouse);

    using Key = std::pair<quintptr, std::uint32_t>;
    // Owned pointers: NimDelete hides an icon and frees it later, and the destructor deletes those
    // left.
    std::map<Key, QSystemTrayIcon *> m_icons;
    QHash<quintptr, WindowProc> m_procs;
    // Turns a record's hIcon back into an icon; a handle once given stays valid as long as this
    // object.
    QHash<quintptr, QIcon> m_iconHandles;
};

} // namespace platform
