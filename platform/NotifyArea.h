#pragma once

#include <QtGlobal>

#include <array>
#include <cstdint>
#include <functional>

class QIcon;
class QPoint;

namespace platform {

// The shell's notify record in its first, 88-byte form.
struct NotifyIconData
{
    std::uint32_t cbSize = 88;
    quintptr hWnd = 0;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    quintptr hIcon = 0;
    std::array<char, 64> szTip{};   // 8-bit text ending in a zero
};

// The notification area and the window hook of its owner form: the shell
// reports a mouse action on an icon by sending the icon's callback message,
// with the mouse message in lParam, to the window named in its record.
class NotifyArea
{
public:
    using WindowProc = std::function<std::intptr_t(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam)>;

    virtual ~NotifyArea() = default;
    // False where the desktop has no notification area at all.
    virtual bool available() = 0;
    // NIM_ADD 0, NIM_MODIFY 1, NIM_DELETE 2; true when the shell accepts.
    virtual bool shellNotifyIcon(std::uint32_t operation, const NotifyIconData &data) = 0;
    // The window's procedure, and its replacement (an empty one passes
    // nothing on). The shell's reports reach a window through its procedure.
    virtual WindowProc windowProc(quintptr window) = 0;
    virtual void setWindowProc(quintptr window, WindowProc proc) = 0;
    // An icon's handle for the record; a stock icon by its number.
    virtual quintptr iconHandle(const QIcon &icon) = 0;
    virtual quintptr loadStockIcon(int id) = 0;
    virtual void setForegroundWindow(quintptr window) = 0;
    virtual QPoint cursorPos() = 0;
};

} // namespace platform
