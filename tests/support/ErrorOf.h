#pragma once

#include "platform/vcl/Exception.h"

#include <QString>

#include <functional>

namespace testsupport {

// The message of the vcl::Exception that `f` throws; empty when it throws none.
inline QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const vcl::Exception &e) {
        return e.message();
    }
    return {};
}

} // namespace testsupport
