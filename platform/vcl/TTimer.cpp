#include "platform/vcl/TTimer.h"

#include "platform/vcl/Application.h"

namespace vcl {

TTimer::TTimer(int interval, QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(interval);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] { fire(); });
}

void TTimer::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void TTimer::fire()
{
    if (m_onTimer)
        Application::run(m_onTimer);
}

} // namespace vcl
