/*
 * Checks how drawWords picks lines out of a working list. Its flag marks the final tick: earlier
 * ticks only read the list, while the final one deals lines by position, takes them out of the
 * working list and, when a second list is passed, out of that one too. The random numbers come
 * from a counter, so a run repeats exactly.
 */
#include "pageparts/Random.h"
#include "generators/WordLogic.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstdint>

using namespace alearo;

namespace {

struct CountingSource
{
    std::uint32_t next = 0;
    std::uint32_t operator()() { return next++; }
};

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QString::number(i));
    return lines;
}

} // namespace

TEST(WordPicker, EnoughLines)
{
    EXPECT_TRUE(enoughLinesForWords(5, 5));
    EXPECT_TRUE(enoughLinesForWords(300, 1));
    EXPECT_FALSE(enoughLinesForWords(2, 3));
    EXPECT_FALSE(enoughLinesForWords(0, 1));
}

TEST(WordPicker, EarlierTicksLeaveBothListsAlone)
{
    Random rng{CountingSource{}};
    const QStringList list = numberedLines(3);
    QStringList working = list;
    QStringList user = list;
    for (int tick = 0; tick < 24; ++tick) {
        // The user list is passed although the flag is false, so the flag alone has to hold the
        // removal back. Only membership is checked, so one tick may repeat a line.
        const QStringList words = drawWords(rng, working, 3, false, &user);
        ASSERT_EQ(words.size(), 3);
        for (const QString &w : words)
            EXPECT_TRUE(list.contains(w));
    }
    EXPECT_EQ(working, list);
    EXPECT_EQ(user, list);
}

TEST(WordPicker, FinalTickDealsDifferentLinesAndRemovesThemWhenAsked)
{
    for (const bool removeFromUser : {false, true}) {
        for (int n = 1; n <= 5; ++n) {
            Random rng{CountingSource{std::uint32_t(n)}};
            // Two equal texts: lines are told apart by position, so both can
            // come out.
            QStringList list = numberedLines(7);
            // The equal texts are neighbours, so the lists compared below match whichever of the
            // two positions was dealt.
            list[6] = list[5];
            QStringList working = list;
            QStringList user = list;

            const QStringList words = drawWords(rng, working, n, true, removeFromUser ? &user : nullptr);

            ASSERT_EQ(words.size(), n);
            // Each word strikes one occurrence from a fresh copy: "5" is listed twice, so two
            // draws of it pass and a third would fail. What remains also fixes the order the
            // working list must keep.
            QStringList rest = list;
            for (const QString &w : words)
                ASSERT_TRUE(rest.removeOne(w)) << "drawn twice or unknown: " << w.toStdString();
            EXPECT_EQ(working, rest);
            EXPECT_EQ(user, removeFromUser ? rest : list);
        }
    }
}

TEST(WordPicker, ExactlyNLinesAreAllDealt)
{
    Random rng{CountingSource{}};
    const QStringList list{QStringLiteral(""), QStringLiteral("b"), QStringLiteral("c")};
    QStringList working = list;
    QStringList user = list;
    QStringList words = drawWords(rng, working, 3, true, &user);
    // The order of dealing is random; sorting brings it back to that of the list, which is written
    // in ascending order.
    words.sort();
    EXPECT_EQ(words, list); // a blank line is an entry like any other
    EXPECT_TRUE(working.isEmpty());
    EXPECT_TRUE(user.isEmpty());
}

TEST(WordPicker, EveryLineReachesEveryLabel)
{
    constexpr int Lines = 300;
    constexpr int Words = 5;
    Random rng{CountingSource{}};
    const QStringList list = numberedLines(Lines);
    QSet<QString> seen[Words];
    // A final draw removes lines, so each roll starts from a fresh copy. With 20000 rolls over 300
    // lines, an even draw gives each label each line about 67 times, so a line that is missing
    // points to a skewed draw.
    for (int roll = 0; roll < 20000; ++roll) {
        QStringList working = list;
        const QStringList words = drawWords(rng, working, Words, true);
        for (int label = 0; label < Words; ++label)
            seen[label].insert(words.at(label));
    }
    for (int label = 0; label < Words; ++label)
        EXPECT_EQ(seen[label].size(), Lines) << "label " << label;
}

TEST(WordPicker, StopsWhenTheWorkingCopyRunsOut)
{
    // The memo may have been edited after the copy was taken.
    Random rng{CountingSource{}};
    // Three words are asked for and one is held, so one comes back. The user list lacks that line,
    // and its removal there has to cope with finding nothing.
    QStringList working{QStringLiteral("only")};
    QStringList user;
    EXPECT_EQ(drawWords(rng, working, 3, true, &user), QStringList{QStringLiteral("only")});
    EXPECT_TRUE(working.isEmpty());
}
