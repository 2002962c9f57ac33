#pragma once

#include "platform/CommandRunner.h"
#include "platform/Desktop.h"

#include <QStringList>

#include <deque>
#include <functional>

namespace fakes {

// Records each wallpaper the program applies.
class FakeDesktop : public platform::Desktop
{
public:
    struct Applied
    {
        QString path;
        platform::WallpaperDisplay display;
    };
    QList<Applied> applied;
    Outcome outcome = Outcome::Applied;
    QString reason;  // given with a Refused outcome
    bool ignoresUnchanged = true;

    Result applyWallpaper(const QString &bitmapPath, platform::WallpaperDisplay display) override
    {
        applied.append({bitmapPath, display});
        return {outcome, outcome == Outcome::Refused ? reason : QString()};
    }
    bool ignoresUnchangedSetting() override { return ignoresUnchanged; }
    QString name() const override { return QStringLiteral("Fake"); }
};

// Records every command as one list (program first) and answers from a script.
class FakeCommandRunner : public platform::CommandRunner
{
public:
    QList<QStringList> commands;
    QList<BusCall> busCalls;
    QStringList missing;                 // programs that do not exist
    std::deque<Result> answers;          // an empty deque answers "ran, exit 0"
    BusReply busAnswer{BusResult::Answered, {}, {}};
    // Called with each command that runs, before it answers: what the real
    // tool would leave behind.
    std::function<void(const QStringList &)> sideEffect;

    Result run(const QString &program, const QStringList &arguments, int) override
    {
        if (missing.contains(program))
            return {};
        commands.append(QStringList{program} + arguments);
        if (sideEffect)
            sideEffect(commands.last());
        if (answers.empty())
            return {true, false, 0, {}, {}};
        Result answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool exists(const QString &program) override { return !missing.contains(program); }
    BusReply call(const BusCall &call, int) override
    {
        busCalls.append(call);
        return busAnswer;
    }
};

} // namespace fakes
