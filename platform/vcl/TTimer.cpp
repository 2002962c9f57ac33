#include "platform/vcl/TTimer.h"

#include "platform/vcl/Application.h"

#include <QScopeGuard>

namespace vcl {

namespace {
int handlersRunning = 0;
} // namespace

TTimer::TTimer(int interval, QObject *parent)
    : QObject(parent)
    , m_interval(interval)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { fire(); });
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    update();
}

void TTimer::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    update();
}

// QTimer fires on every pass of the event loop at 0 ms; a window timer of 0
// ms is never made.
void TTimer::update()
{
    m_timer.stop();
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
}

void TTimer::fire()
{
    if (!m_onTimer)
        return;
    ++handlersRunning;
    const auto done = qScopeGuard([] { --handlersRunning; });
    Application::run(m_onTimer);
}

bool TTimer::handlerRunning()
{
    return handlersRunning > 0;
}

} // namespace vcl
