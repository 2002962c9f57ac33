#pragma once

#include "platform/FileRegistry.h"
#include "platform/PrivateFolder.h"
#include "platform/Services.h"

namespace platform {

// "$XDG_CONFIG_HOME/Alearo/", "~/.config/Alearo/" by default.
QString configFolder();

} // namespace platform
