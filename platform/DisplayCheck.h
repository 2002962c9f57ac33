#pragma once

// Whether the window can be shown at all, asked before the application is
// made: Qt ends the program with an abort when its platform plugin cannot
// reach the display, which a user reads as a crash.

#include <QString>

#include <optional>

namespace platform {

// Why no window can be shown, in words for one line on the terminal, or
// nothing when it can. With no display named at all (DISPLAY, WAYLAND_DISPLAY
// and QT_QPA_PLATFORM empty) that is "no graphical display (DISPLAY is not
// set)". Otherwise every X11 or Wayland display Qt would try (the -platform
// argument, else QT_QPA_PLATFORM, else WAYLAND_DISPLAY and DISPLAY) is
// opened once; when none opens, "cannot open the graphical display (...)"
// names each of them. Other platforms (offscreen, vnc, ...) are taken as
// reachable.
std::optional<QString> graphicalDisplayProblem(int argc, const char *const *argv);

} // namespace platform
