#pragma once

#include "platform/FileRegistry.h"
#include "platform/PrivateFolder.h"
#include "platform/Services.h"

namespace platform {

// "$XDG_CONFIG_HOME/Alearo/", "~/.config/Alearo/" by default.
QString configFolder();

// Whether the environment names a display or a platform for Qt to show the
// window on (DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, set and not empty).
// Without one Qt would abort the program.
bool hasGraphicalDisplay();

} // namespace platform
