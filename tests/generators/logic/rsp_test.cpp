/*
 * Checks the rock, paper, scissors verdict and the captions, colours and picture names that go
 * with it. Two choices from 1 to 3 go into the judge, which gives back a word and a result for
 * each side, or nothing when a choice is out of range. A caption selects a colour value, which is
 * then split into red, green and blue.
 */
#include "generators/ColorLogic.h"
#include "generators/RspLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

using namespace alearo;

TEST(RspJudge, EveryCell)
{
    constexpr int Rock = 1, Paper = 2, Scissor = 3;
    const struct
    {
        // All nine pairs are listed, and the two sides mirror each other: a win on one side is a
        // loss on the other, and a draw is shared.
        int left, right;
        const char *leftWord, *rightWord;
        RspResult leftCounter, rightCounter;
    } cases[] = {
        {Rock, Rock, "DRAW", "DRAW", RspResult::Draw, RspResult::Draw},
        {Rock, Paper, "LOSE", "WIN", RspResult::Lose, RspResult::Win},
        {Rock, Scissor, "WIN", "LOSE", RspResult::Win, RspResult::Lose},
        {Paper, Rock, "WIN", "LOSE", RspResult::Win, RspResult::Lose},
        {Paper, Paper, "DRAW", "DRAW", RspResult::Draw, RspResult::Draw},
        {Paper, Scissor, "LOSE", "WIN", RspResult::Lose, RspResult::Win},
        {Scissor, Rock, "LOSE", "WIN", RspResult::Lose, RspResult::Win},
        {Scissor, Paper, "WIN", "LOSE", RspResult::Win, RspResult::Lose},
        {Scissor, Scissor, "DRAW", "DRAW", RspResult::Draw, RspResult::Draw},
    };
    for (const auto &c : cases) {
        const auto outcome = judgeRsp(c.left, c.right);
        // The members below are read through the result, so an empty one has to stop the test
        // here.
        ASSERT_TRUE(outcome) << c.left << " vs " << c.right;
        EXPECT_EQ(outcome->leftWord.toStdString(), c.leftWord) << c.left << " vs " << c.right;
        EXPECT_EQ(outcome->rightWord.toStdString(), c.rightWord) << c.left << " vs " << c.right;
        EXPECT_EQ(outcome->left, c.leftCounter) << c.left << " vs " << c.right;
        EXPECT_EQ(outcome->right, c.rightCounter) << c.left << " vs " << c.right;
    }
}

TEST(RspJudge, ChoicesOutsideOneToThreeGiveNothing)
{
    // One choice out of range is enough: here the left one is too low, below the right one is too
    // high.
    EXPECT_FALSE(judgeRsp(0, 1));
    EXPECT_FALSE(judgeRsp(2, 4));
}

TEST(RspResultColor, ByCaption)
{
    const struct
    {
        const char *caption;
        // Red sits in the lowest byte and blue in the third: 32768 is 128 * 256, so green 128, and
        // 16711680 is 255 * 65536, so blue 255.
        quint32 value;
        int r, g, b;
    } cases[] = {
        {"WIN", 32768, 0, 128, 0},
        {"LOSE", 255, 255, 0, 0},
        {"DRAW", 16711680, 0, 0, 255},
        {"-", 16711680, 0, 0, 255},
    };
    for (const auto &c : cases) {
        const quint32 value = rspResultColor(QString::fromLatin1(c.caption));
        EXPECT_EQ(value, c.value) << c.caption;
        const RgbChannels rgb = channelsOf(value);
        EXPECT_EQ(std::tie(rgb.red, rgb.green, rgb.blue), std::tie(c.r, c.g, c.b)) << c.caption;
    }
}

TEST(RspCaptions, CountersAndPictureFiles)
{
    EXPECT_EQ(rspCounterCaption(0).toStdString(), ": 0");
    EXPECT_EQ(rspCounterCaption(1234).toStdString(), ": 1234");
    EXPECT_EQ(rspPictureFile(1).toStdString(), "Rock.jpg");
    EXPECT_EQ(rspPictureFile(2).toStdString(), "Paper.jpg");
    EXPECT_EQ(rspPictureFile(3).toStdString(), "Scissor.jpg");
    EXPECT_TRUE(rspPictureFile(0).isEmpty());
}
