#pragma once

#include "app/TrayIconLogic.h"
#include "platform/NotifyArea.h"
#include "platform/vcl/TPopupMenu.h"

#include <QIcon>
#include <QObject>

#include <functional>

namespace alearo {

// One icon with a tip in the notification area on behalf of the form that
// owns it; mouse actions on it become its events. It hooks the owner form's
// window procedure to receive the shell's reports.
class TTrayIcon : public QObject
{
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *Sender)>;

    using Clock = std::function<qint64()>;   // milliseconds, never going back

    // `clock` times the reported presses; none: the system's monotonic clock.
    TTrayIcon(QObject *AOwner, platform::NotifyArea &notifyArea, Clock clock = {});
    ~TTrayIcon() override;

    const QIcon &Icon() const { return m_icon; }
    void setIcon(const QIcon &icon);
    const QString &Tip() const { return m_tip; }
    void setTip(const QString &tip);
    vcl::TPopupMenu *PopupMenu = nullptr;
    TNotifyEvent OnClick, OnDblClick, OnMouseDown, OnMouseMove, OnMouseUp;

    bool ShowIcon();
    bool HideIcon();

    int iconId() const { return FIconID; }
    quintptr ownerHandle() const { return FOwnerHandle; }

private:
    bool ShellNotify(std::uint32_t operation);
    std::intptr_t OwnerWndProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    void IconChanged(QObject *Sender);
    void popUpMenu();

    platform::NotifyArea &m_area;
    Clock m_clock;
    tray::ClickPairing m_pairing;
    platform::NotifyArea::WindowProc FOldWndProc;
    bool FWndProcInstance = false;
    quintptr FOwnerHandle = 0;
    int FIconID = 0;
    QWidget *m_owner = nullptr;
    QString m_tip;
    QIcon m_icon;
};

} // namespace alearo
