#pragma once

#include "generators/Random.h"
#include "platform/Services.h"

#include <QString>

#include <functional>

namespace alearo {

// What a page takes from the main window: the platform, the shared generator
// and the window's temporary-folder function.
struct PageContext
{
    platform::Services &services;
    Random &random;
    std::function<QString()> GetTempDir;
};

} // namespace alearo
