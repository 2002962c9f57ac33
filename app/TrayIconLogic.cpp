/*
 * Holds the tray icon's decisions apart from any window: numbering, the record for the shell, and
 * the choice of event for a mouse message. Only ClickPairing keeps state between calls; the other
 * functions work from their arguments alone. A report should pass through ClickPairing first and
 * then eventFor.
 */
#include "app/TrayIconLogic.h"

namespace alearo::tray {

namespace {

enum Mouse : std::intptr_t {
    // The values count up from 512, so each button has down, up and double click in a row: left
    // 513 to 515, right 516 to 518, middle 519 to 521.
    WM_MOUSEMOVE = 512, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
    WM_RBUTTONDBLCLK, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK,
};

// A mouse-down handler wins over a click handler; with both set, a press is reported as MouseDown
// alone.
Event press(const Handlers &h)
{
    if (h.onMouseDown)
        return Event::MouseDown;
    return h.onClick ? Event::Click : Event::None;
}

} // namespace

int iconNumber(bool ownerIsForm, int trayIconsOfForm)
{
    return ownerIsForm ? trayIconsOfForm : 0;
}

std::uint32_t callbackMessage(int iconId)
{
    return WM_USER + std::uint32_t(iconId);
}

std::array<char, 64> tipField(const QString &tip)
{
    // Starts as all zeros, so the bytes after the text end it.
    std::array<char, 64> field{};
    QString cut = tip.left(kMaxTip);
    // A cut through a surrogate pair would leave half a character, so that half is dropped. The
    // loop below then removes whole characters until the UTF-8 form fits, as letters beyond ASCII
    // take two or more bytes.
    if (cut.size() == kMaxTip && cut.back().isHighSurrogate())
        cut.chop(1);
    QByteArray bytes = cut.toUtf8();
    while (bytes.size() > kMaxTip) {
        cut.chop(cut.size() >= 2 && cut.at(cut.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = cut.toUtf8();
    }
    std::copy(bytes.cbegin(), bytes.cend(), field.begin());
    return field;
}

platform::NotifyIconData notifyRecord(quintptr ownerHandle, int iconId, quintptr ownIcon, quintptr stockIcon,
                                      const QString &tip)
{
    platform::NotifyIconData data;
    data.hWnd = ownerHandle;
    data.uID = std::uint32_t(iconId);
    data.uFlags = NIF_MESSAGE | NIF_ICON;
    data.uCallbackMessage = callbackMessage(iconId);
    data.hIcon = ownIcon != 0 ? ownIcon : stockIcon;
    if (!tip.isEmpty()) {
        data.uFlags |= NIF_TIP;
        data.szTip = tipField(tip);
    }
    return data;
}

std::intptr_t ClickPairing::report(std::intptr_t lParam, qint64 now, int interval)
{
    switch (lParam) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // With an interval of 500, left presses at 1000 and 1300 give 513 and then 513 + 2 = 515,
        // the double click. Clearing m_press makes a third press at 1400 count as a new first one.
        // Presses exactly 500 apart, or of different buttons, do not pair.
        if (lParam == m_press && now - m_pressedAt < interval) {
            m_press = 0;
            return lParam + (WM_LBUTTONDBLCLK - WM_LBUTTONDOWN);
        }
        m_press = lParam;
        m_pressedAt = now;
        return lParam;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        // The shell reported the double click itself, so the remembered press is used up.
        m_press = 0;
        return lParam;
    default:
        return lParam;
    }
}

Event eventFor(std::intptr_t lParam, const Handlers &h)
{
    switch (lParam) {
    case WM_MOUSEMOVE:
        return h.onMouseMove ? Event::MouseMove : Event::None;
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return press(h);
    case WM_RBUTTONDOWN:
        // With a menu, the right press opens it and neither press handler is called.
        return h.menu ? Event::Menu : press(h);
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return h.onMouseUp ? Event::MouseUp : Event::None;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return h.onDblClick ? Event::DblClick : Event::None;
    default:
        return Event::None;
    }
}

} // namespace alearo::tray
