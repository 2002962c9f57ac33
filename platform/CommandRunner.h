#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

// Starts programs with argument lists (never through a shell) and makes
// session-bus calls, each with a time-out. The desktop service goes through
// it, so tests check the exact commands with a fake.
class CommandRunner
{
public:
    struct Result
    {
        bool started = false;   // false: the program is missing or cannot run
        bool timedOut = false;  // killed after the time-out
        int exitCode = -1;
        QByteArray output;      // standard output
        QByteArray errors;      // standard error
        bool ok() const { return started && !timedOut && exitCode == 0; }
    };
    // One method call with string arguments on the session bus.
    struct BusCall
    {
        QString service, path, interface, method;
        QStringList arguments;
    };
    enum class BusResult { Answered, Failed, NoBus };
    struct BusReply
    {
        BusResult result = BusResult::NoBus;
        // For Failed: the bus's error, e.g. "org.freedesktop.DBus.Error.ServiceUnknown".
        QString errorName, errorMessage;
    };

    virtual ~CommandRunner() = default;
    virtual Result run(const QString &program, const QStringList &arguments, int timeoutMs) = 0;
    // Whether `program` is found on the search path.
    virtual bool exists(const QString &program) = 0;
    virtual BusReply call(const BusCall &call, int timeoutMs) = 0;
};

std::unique_ptr<CommandRunner> makeProcessRunner();

} // namespace platform
