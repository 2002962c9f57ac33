#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace vcl {

// A window-message timer: Interval, Enabled, Tag and OnTimer. Enabling a
// running timer changes nothing; its pace goes on. An interval of 0 never
// fires although the timer stays enabled; a new interval restarts the wait.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(int interval, QObject *parent = nullptr);

    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether ticks come: enabled with an interval above 0.
    bool ticking() const { return m_timer.isActive(); }
    // Milliseconds to the next tick, -1 when none comes.
    int remainingTime() const { return m_timer.remainingTime(); }

    // The handler runs under the application's guard.
    void setOnTimer(std::function<void()> handler) { m_onTimer = std::move(handler); }
    // Runs one tick now, as the timer would (tests drive rolls this way).
    void fire();
    // Whether the handler of some timer is running at this moment.
    static bool handlerRunning();

    int Tag = 0;

private:
    void update();

    QTimer m_timer;
    int m_interval;
    bool m_enabled = false;
    std::function<void()> m_onTimer;
};

} // namespace vcl
