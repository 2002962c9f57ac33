#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace alearo {

// A side's choice as its picture's Tag holds it.
enum class RspChoice { Rock = 1, Paper = 2, Scissor = 3 };

// Also names the counter of the side that rises.
enum class RspResult { Win, Lose, Draw };

struct RspOutcome
{
    RspResult left;
    RspResult right;
    QString leftWord;  // "WIN", "LOSE" or "DRAW"
    QString rightWord;
};

QString rspWord(RspResult result);

// Rock beats scissor, scissor beats paper, paper beats rock; equal choices
// draw. Choices outside 1 to 3 give nothing.
std::optional<RspOutcome> judgeRsp(int leftChoice, int rightChoice);

// The result label's colour value for its caption (red in the lowest byte):
// "WIN" 32768 (green 128), "LOSE" 255 (red), anything else 16711680 (blue).
// channelsOf() in ColorLogic.h splits it for a QColor.
quint32 rspResultColor(const QString &caption);

// A counter label's caption: ": " and the count.
QString rspCounterCaption(int count);

// The picture file of a choice inside the temporary folder: "Rock.jpg",
// "Paper.jpg", "Scissor.jpg"; empty outside 1 to 3.
QString rspPictureFile(int choice);

} // namespace alearo
