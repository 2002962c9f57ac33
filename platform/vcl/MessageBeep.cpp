/*
 * Sends beeps to an installed handler, or to Qt's own beep while the handler is empty; the shared
 * handler has no lock.
 */
#include "platform/vcl/MessageBeep.h"

#include <QApplication>

namespace vcl {

namespace {
std::function<void(unsigned)> &beepHandler()
{
    static std::function<void(unsigned)> handler;
    return handler;
}
} // namespace

void MessageBeep(unsigned type)
{
    if (beepHandler())
        beepHandler()(type);
    else
        QApplication::beep();
}

void setMessageBeepHandler(std::function<void(unsigned type)> handler)
{
    beepHandler() = std::move(handler);
}

} // namespace vcl
