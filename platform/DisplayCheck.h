#pragma once

// Whether the window can be shown at all, asked before the application is
// made: Qt ends the program with an abort when its platform plugin cannot
// reach the display, which a user reads as a crash.

#include <QString>

#include <optional>

struct _XDisplay;

namespace platform {

// Opens once every X11 or Wayland display Qt would try (the -platform
// argument, else QT_QPA_PLATFORM, else WAYLAND_DISPLAY and DISPLAY), until
// one opens. Other platforms (offscreen, vnc, ...) are taken as reachable.
//
// An X display that opened stays open until release(): an X server whose
// last client leaves resets, and while it resets it refuses the connection
// Qt makes next.
class DisplayCheck
{
public:
    DisplayCheck(int argc, const char *const *argv);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // Why no window can be shown, in words for one line on the terminal, or
    // nothing when it can: "no graphical display (DISPLAY is not set)" when
    // DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are all empty, else
    // "cannot open the graphical display (...)" naming each display tried.
    const std::optional<QString> &problem() const { return m_problem; }

    // Closes what the check holds open, once Qt has its own connection.
    void release();

private:
    std::optional<QString> m_problem;
    _XDisplay *m_x11 = nullptr;
};

} // namespace platform
