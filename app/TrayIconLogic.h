#pragma once

#include "platform/NotifyArea.h"

#include <QString>

#include <cstdint>

namespace alearo::tray {

inline constexpr std::uint32_t NIM_ADD = 0, NIM_MODIFY = 1, NIM_DELETE = 2;
inline constexpr std::uint32_t NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4;
inline constexpr std::uint32_t WM_USER = 1024;
inline constexpr int IDI_WINLOGO = 32517;
inline constexpr int kMaxTip = 63;

// The icon's number: how many tray icons its owner form holds, this one
// included; 0 when the owner is not a form.
int iconNumber(bool ownerIsForm, int trayIconsOfForm);

// The message the shell sends the owner window for this icon.
std::uint32_t callbackMessage(int iconId);

// The tip as the record holds it: 8-bit text of at most 63 characters
// (cut there, never split inside a character) with its terminating zero.
std::array<char, 64> tipField(const QString &tip);

// The record for one shell call. `ownIcon` is the component's icon handle,
// 0 when its icon is empty; the stock icon takes its place then.
platform::NotifyIconData notifyRecord(quintptr ownerHandle, int iconId, quintptr ownIcon, quintptr stockIcon,
                                      const QString &tip);

// What one reported mouse message does.
enum class Event { None, Click, DblClick, MouseDown, MouseMove, MouseUp, Menu };

struct Handlers
{
    bool onClick = false, onDblClick = false, onMouseDown = false, onMouseMove = false, onMouseUp = false;
    bool menu = false;   // a PopupMenu is set and pops up by itself
};

// The event a callback message's lParam fires: at most one, and only one
// whose handler is set.
Event eventFor(std::intptr_t lParam, const Handlers &handlers);

// A desktop may report each press of a double click as a press of its own
// (Qt does for every button but the left, and some trays for that one too).
// The second press of a button within the double-click interval of its first
// becomes that button's double click, as the shell reports it: press,
// release, double click, release. A third press starts over.
class ClickPairing
{
public:
    // The mouse message to dispatch for the one reported at `now`; times and
    // the interval in milliseconds.
    std::intptr_t report(std::intptr_t lParam, qint64 now, int interval);

private:
    std::intptr_t m_press = 0;   // the last press still unpaired, 0 for none
    qint64 m_pressedAt = 0;
};

} // namespace alearo::tray
