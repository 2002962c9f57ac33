/*
 * Runs programs through QProcess and sends method calls over the session bus, blocking the caller
 * until an answer or a time-out. Failures come back as values: run() fills its Result step by
 * step, so an early return leaves the later fields at their defaults. No state is kept between
 * calls.
 */
#include "platform/CommandRunner.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

namespace platform {

namespace {

class ProcessRunner : public CommandRunner
{
public:
    Result run(const QString &program, const QStringList &arguments, int timeoutMs) override
    {
        Result result;
        const QString found = QStandardPaths::findExecutable(program);
        if (found.isEmpty())
            return result;
        QProcess process;
        process.setProgram(found);
        process.setArguments(arguments);
        // A program that reads its standard input gets end of file at once instead of waiting for
        // input.
        process.setStandardInputFile(QProcess::nullDevice());
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start();
        if (!process.waitForStarted(timeoutMs))
            return result;
        result.started = true;
        // This wait has the full time-out again, so a call can block for about twice timeoutMs,
        // plus a second after the kill.
        if (!process.waitForFinished(timeoutMs)) {
            result.timedOut = true;
            process.kill();
            process.waitForFinished(1000);
            return result;
        }
        // A crashed program gives -1, so ok() is false whatever exitCode() holds.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.output = process.readAllStandardOutput();
        result.errors = process.readAllStandardError();
        return result;
    }

    bool exists(const QString &program) override { return !QStandardPaths::findExecutable(program).isEmpty(); }

    BusReply call(const BusCall &call, int timeoutMs) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The default reply says NoBus, which keeps a missing bus apart from a call that failed.
        if (!bus.isConnected())
            return {};
        QDBusMessage message = QDBusMessage::createMethodCall(call.service, call.path, call.interface, call.method);
        QVariantList arguments;
        for (const QString &argument : call.arguments)
            arguments << argument;
        message.setArguments(arguments);
        const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            return {BusResult::Answered, {}, {}};
        return {BusResult::Failed, reply.errorName(), reply.errorMessage()};
    }
};

} // namespace

std::unique_ptr<CommandRunner> makeProcessRunner()
{
    return std::make_unique<ProcessRunner>();
}

} // namespace platform
