/*
 * Keeps one notification-area icon for a form and turns the shell's messages about it into handler
 * calls. The constructor hooks the form's window procedure and the destructor puts the old one
 * back. A message with the icon's own number goes through the click pairing and then eventFor,
 * which picks the handler to call; other messages go on to the previous procedure. Showing,
 * changing and hiding the icon share one path, ShellNotify.
 */
#include "app/TrayIcon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include <chrono>

namespace alearo {

namespace {
// A steady clock, so that setting the system time cannot create or break a double click.
qint64 monotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

TTrayIcon::TTrayIcon(QObject *AOwner, platform::NotifyArea &notifyArea, Clock clock)
    : QObject(AOwner)
    , m_area(notifyArea)
    , m_clock(clock ? std::move(clock) : Clock(monotonicMilliseconds))
{
    // An owner that is no top-level window gets no hook: the handle and the icon number stay 0,
    // and the destructor has no procedure to restore.
    auto *form = qobject_cast<QWidget *>(AOwner);
    if (!form || !form->isWindow())
        return;
    m_owner = form;
    FOwnerHandle = quintptr(form->winId());
    FOldWndProc = m_area.windowProc(FOwnerHandle);
    m_area.setWindowProc(FOwnerHandle, [this](std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
        return OwnerWndProc(message, wParam, lParam);
    });
    FWndProcInstance = true;
    // This object is already a child of the form, so it counts itself: the first icon gets number
    // 1, the second 2.
    FIconID = tray::iconNumber(true, int(form->findChildren<TTrayIcon *>(Qt::FindDirectChildrenOnly).size()));
}

TTrayIcon::~TTrayIcon()
{
    // The icon goes first, then the hook, whose lambda holds this object and must not outlive it.
    ShellNotify(tray::NIM_DELETE);
    if (FWndProcInstance)
        m_area.setWindowProc(FOwnerHandle, FOldWndProc);
}

void TTrayIcon::setIcon(const QIcon &icon)
{
    m_icon = icon;
    IconChanged(this);
}

void TTrayIcon::setTip(const QString &tip)
{
    m_tip = tip;
    ShellNotify(tray::NIM_MODIFY);
}

void TTrayIcon::IconChanged(QObject *)
{
    ShellNotify(tray::NIM_MODIFY);
}

bool TTrayIcon::ShowIcon()
{
    return ShellNotify(tray::NIM_ADD);
}

bool TTrayIcon::HideIcon()
{
    return ShellNotify(tray::NIM_DELETE);
}

bool TTrayIcon::ShellNotify(std::uint32_t operation)
{
    // The record is built afresh for each operation. With no icon set the handle is 0, and
    // notifyRecord uses the stock icon instead.
    const quintptr ownIcon = m_icon.isNull() ? 0 : m_area.iconHandle(m_icon);
    const platform::NotifyIconData data =
        tray::notifyRecord(FOwnerHandle, FIconID, ownIcon, m_area.loadStockIcon(tray::IDI_WINLOGO), m_tip);
    return m_area.shellNotifyIcon(operation, data);
}

std::intptr_t TTrayIcon::OwnerWndProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (message != tray::callbackMessage(FIconID))
        return FOldWndProc ? FOldWndProc(message, wParam, lParam) : 0;
    // Pairing comes before eventFor, because it may turn a second press into a double click.
    lParam = m_pairing.report(lParam, m_clock(), QGuiApplication::styleHints()->mouseDoubleClickInterval());
    tray::Handlers handlers;
    handlers.onClick = bool(OnClick);
    handlers.onDblClick = bool(OnDblClick);
    handlers.onMouseDown = bool(OnMouseDown);
    handlers.onMouseMove = bool(OnMouseMove);
    handlers.onMouseUp = bool(OnMouseUp);
    handlers.menu = PopupMenu && PopupMenu->AutoPopup;
    // eventFor names an event only if its handler is set, so these calls never meet an empty
    // function or a null menu.
    switch (tray::eventFor(lParam, handlers)) {
    case tray::Event::Click: OnClick(this); break;
    case tray::Event::DblClick: OnDblClick(this); break;
    case tray::Event::MouseDown: OnMouseDown(this); break;
    case tray::Event::MouseMove: OnMouseMove(this); break;
    case tray::Event::MouseUp: OnMouseUp(this); break;
    case tray::Event::Menu: popUpMenu(); break;
    case tray::Event::None: break;
    }
    return 0;
}

void TTrayIcon::popUpMenu()
{
    // Windows closes a notification-area menu on a click elsewhere only if its owner is in the
    // foreground.
    m_area.setForegroundWindow(FOwnerHandle);
    QCoreApplication::processEvents();
    PopupMenu->PopupComponent = m_owner;
    PopupMenu->exec(m_area.cursorPos());
    QCoreApplication::processEvents();
}

} // namespace alearo
