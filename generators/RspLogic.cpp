/*
 * Judges one round of the game and supplies the words, colours, counter captions and picture names
 * that go with it. It holds no state; choices come in as plain integers and are checked before
 * they are compared.
 */
#include "generators/RspLogic.h"

namespace alearo {

namespace {

bool validChoice(int choice)
{
    return choice >= static_cast<int>(RspChoice::Rock) && choice <= static_cast<int>(RspChoice::Scissor);
}

} // namespace

QString rspWord(RspResult result)
{
    switch (result) {
    case RspResult::Win:
        return QStringLiteral("WIN");
    case RspResult::Lose:
        return QStringLiteral("LOSE");
    case RspResult::Draw:
        break;
    }
    // Placed after the switch so that every path returns a word.
    return QStringLiteral("DRAW");
}

std::optional<RspOutcome> judgeRsp(int leftChoice, int rightChoice)
{
    if (!validChoice(leftChoice) || !validChoice(rightChoice))
        return std::nullopt;
    // Equal choices keep this value. Rock against scissor gives (1 - 3 + 3) % 3 = 1, a win; rock
    // against paper gives 2, a loss. Adding 3 keeps the remainder from going negative.
    RspResult left = RspResult::Draw;
    // With rock 1, paper 2 and scissor 3, each choice beats the one just
    // below it, counting round: paper beats rock, scissor paper, rock scissor.
    if (leftChoice != rightChoice)
        left = (leftChoice - rightChoice + 3) % 3 == 1 ? RspResult::Win : RspResult::Lose;
    const RspResult right = left == RspResult::Win ? RspResult::Lose
        : left == RspResult::Lose                  ? RspResult::Win
                                                   : RspResult::Draw;
    return RspOutcome{left, right, rspWord(left), rspWord(right)};
}

quint32 rspResultColor(const QString &caption)
{
    // The comparison is exact, so these words must stay the same as those from rspWord.
    if (caption == QLatin1String("WIN"))
        return 32768;
    if (caption == QLatin1String("LOSE"))
        return 255;
    return 16711680;
}

QString rspCounterCaption(int count)
{
    return QStringLiteral(": ") + QString::number(count);
}

QString rspPictureFile(int choice)
{
    switch (choice) {
    case static_cast<int>(RspChoice::Rock):
        return QStringLiteral("Rock.jpg");
    case static_cast<int>(RspChoice::Paper):
        return QStringLiteral("Paper.jpg");
    case static_cast<int>(RspChoice::Scissor):
        return QStringLiteral("Scissor.jpg");
    default:
        return {};
    }
}

} // namespace alearo
