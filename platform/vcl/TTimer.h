#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace vcl {

// A window-message timer: Interval, Enabled, Tag and OnTimer. Enabling a
// running timer changes nothing; its pace goes on.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(int interval, QObject *parent = nullptr);

    int Interval() const { return m_timer.interval(); }
    void setInterval(int ms) { m_timer.setInterval(ms); }
    bool Enabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);

    // The handler runs under the application's guard.
    void setOnTimer(std::function<void()> handler) { m_onTimer = std::move(handler); }
    // Runs one tick now, as the timer would (tests drive rolls this way).
    void fire();

    int Tag = 0;

private:
    QTimer m_timer;
    std::function<void()> m_onTimer;
};

} // namespace vcl
