#pragma once

#include "platform/CommandRunner.h"
#include "platform/Desktop.h"

#include <QStringList>

#include <deque>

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
    bool ignoresUnchanged = true;

    Outcome applyWallpaper(const QString &bitmapPath, platform::WallpaperDisplay display) override
    {
        applied.append({bitmapPath, display});
        return outcome;
    }
    bool ignoresUnchangedSetting() override { return ignoresUnchanged; }
};

// Records every command as one list (program first) and answers from a script.
class FakeCommandRunner : public platform::CommandRunner
{
public:
    QList<QStringList> commands;
    QList<BusCall> busCalls;
    QStringList missing;                 // programs that do not exist
    std::deque<Result> answers;          // an empty deque answers "ran, exit 0"
    BusResult busAnswer = BusResult::Answered;

    Result run(const QString &program, const QStringList &arguments, int) override
    {
        if (missing.contains(program))
            return {};
        commands.append(QStringList{program} + arguments);
        if (answers.empty())
            return {true, false, 0, {}};
        Result answer = answers.front();
        answers.pop_front();
        return answer;
    }
    bool exists(const QString &program) override { return !missing.contains(program); }
    BusResult call(const BusCall &call, int) override
    {
        busCalls.append(call);
        return busAnswer;
    }
};

} // namespace fakes
