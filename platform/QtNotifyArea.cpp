#include "platform/QtNotifyArea.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QWidget>

namespace platform {

namespace {

enum : std::uint32_t { NimAdd = 0, NimModify = 1, NimDelete = 2 };
enum : std::uint32_t { NifMessage = 1, NifIcon = 2, NifTip = 4 };
enum : int {
    WmLButtonDown = 513, WmLButtonUp = 514, WmLButtonDblClk = 515,
    WmRButtonDown = 516, WmRButtonUp = 517, WmMButtonDown = 519, WmMButtonUp = 520,
};

QString tipOf(const NotifyIconData &data)
{
    // The length stops at the array's 64 bytes, so a tip without a closing zero is not read past
    // its end.
    return QString::fromUtf8(data.szTip.data(), qsizetype(qstrnlen(data.szTip.data(), data.szTip.size())));
}

} // namespace

QtNotifyArea::QtNotifyArea()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

// Qt's own window for an icon in an XEmbed tray takes the second press of a
// quick double click as a double click, which it reports for the left button
// alone; the right and middle buttons' second press is handed back to it as
// the press it was, so that it is reported like the first. The report may
// remove the icon and its window with it, so the double click, which that
// window has no use for, goes no further.
bool QtNotifyArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick || !watched->inherits("QSystemTrayIconSys"))
        return QObject::eventFilter(watched, event);
    const auto *click = static_cast<QMouseEvent *>(event);
    if (click->button() != Qt::RightButton && click->button() != Qt::MiddleButton)
        return false;
    QMouseEvent press(QEvent::MouseButtonPress, click->position(), click->scenePosition(), click->globalPosition(),
                      click->button(), click->buttons(), click->modifiers(), click->pointingDevice());
    QCoreApplication::sendEvent(watched, &press);
    event->accept();
    return true;
}

QtNotifyArea::~QtNotifyArea()
{
    for (auto &[key, tray] : m_icons)
        delete tray;
}

bool QtNotifyArea::available()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool QtNotifyArea::shellNotifyIcon(std::uint32_t operation, const NotifyIconData &data)
{
    const Key key{data.hWnd, data.uID};
    const auto found = m_icons.find(key);
    switch (operation) {
    case NimAdd: {
        // A pair that is already present is refused, not updated; changes go through NimModify.
        if (found != m_icons.end() || data.hWnd == 0 || !available())
            return false;
        auto *tray = new QSystemTrayIcon;
        m_icons[key] = tray;
        update(*tray, data);
        if (data.uFlags & NifMessage) {
            // The handler runs long after the record is gone, so it captures copies, fixed at the
            // moment of the add.
            const quintptr window = data.hWnd;
            const std::uint32_t id = data.uID, message = data.uCallbackMessage;
            connect(tray, &QSystemTrayIcon::activated, this, [=, this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                case QSystemTrayIcon::Trigger: report(window, id, message, {WmLButtonDown, WmLButtonUp}); break;
                case QSystemTrayIcon::DoubleClick: report(window, id, message, {WmLButtonDblClk, WmLButtonUp}); break;
                case QSystemTrayIcon::Context: report(window, id, message, {WmRButtonDown, WmRButtonUp}); break;
                case QSystemTrayIcon::MiddleClick: report(window, id, message, {WmMButtonDown, WmMButtonUp}); break;
                case QSystemTrayIcon::Unknown: break;
                }
            });
        }
        tray->show();
        return true;
    }
    case NimModify:
        if (found == m_icons.end())
            return false;
        update(*found->second, data);
        return true;
    case NimDelete:
        if (found == m_icons.end())
            return false;
        // A report being delivered may remove the icon that sent it.
        found->second->hide();
        // deleteLater waits for the event loop, so the tray object outlives a signal it is still
        // emitting. Erasing it now lets the same pair be added again at once.
        found->second->deleteLater();
        m_icons.erase(found);
        return true;
    default:
        return false;
    }
}

void QtNotifyArea::update(QSystemTrayIcon &tray, const NotifyIconData &data)
{
    // Only fields whose flag is set are used, so a modify can change the tip and keep the icon. An
    // unknown handle gives a null icon.
    if (data.uFlags & NifIcon)
        tray.setIcon(m_iconHandles.value(data.hIcon));
    if (data.uFlags & NifTip)
        tray.setToolTip(tipOf(data));
}

void QtNotifyArea::report(quintptr window, std::uint32_t id, std::uint32_t message, std::initializer_list<int> mouse)
{
    for (int lParam : mouse) {
        // Looked up each time: a report may change the window's procedure.
        const WindowProc proc = m_procs.value(window);
        // Calls a copy, so the procedure may replace or remove itself while it runs. The icon's id
        // goes in wParam, the mouse message in lParam.
        if (proc)
            proc(message, id, lParam);
    }
}

NotifyArea::WindowProc QtNotifyArea::windowProc(quintptr window)
{
    return m_procs.value(window);
}

void QtNotifyArea::setWindowProc(quintptr window, WindowProc proc)
{
    if (proc)
        m_procs.insert(window, std::move(proc));
    else
        m_procs.remove(window);
}

quintptr QtNotifyArea::iconHandle(const QIcon &icon)
{
    if (icon.isNull())
        return 0;
    // Copies of an unchanged icon share one cache key and so one handle. The icon is stored
    // because the key alone cannot be turned back into it; 0 is kept for no icon.
    const auto handle = quintptr(icon.cacheKey());
    m_iconHandles.insert(handle, icon);
    return handle;
}

quintptr QtNotifyArea::loadStockIcon(int)
{
    return iconHandle(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon));
}

void QtNotifyArea::setForegroundWindow(quintptr window)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // internalWinId gives 0 for a widget without a native window, where winId would create one
        // just to compare it.
        if (widget->internalWinId() == window) {
            widget->raise();
            widget->activateWindow();
        }
    }
}

QPoint QtNotifyArea::cursorPos()
{
    return QCursor::pos();
}

} // namespace platform
