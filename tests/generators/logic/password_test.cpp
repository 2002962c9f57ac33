/*
 * Feeds chosen or repeatable random words into the password functions and checks what comes out. A
 * scripted list gives exact words, so both the result and the number of draws can be pinned; a
 * seeded engine serves where many draws are counted. The tests go from a number below a limit,
 * through the character table and the share of each ticked class, to the fairness of the shuffle.
 */
#include "generators/PasswordLogic.h"
#include "tests/support/PasswordClassCounts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace alearo;

namespace {

// Words handed out from a list, counting how many were asked for.
struct ScriptedWords
{
    std::vector<std::uint32_t> words;
    std::size_t taken = 0;
    // at() throws once the list is used up, so a draw beyond the script fails the test.
    std::uint32_t operator()() { return words.at(taken++); }
};

std::function<std::uint32_t()> secure(std::uint32_t seed)
{
    // The cast is needed because the result type of mt19937 may be wider than 32 bits.
    return [engine = std::mt19937(seed)]() mutable { return std::uint32_t(engine()); };
}

} // namespace

TEST(UnbiasedBelow, RejectsWordsFromTheBiasedTail)
{
    const struct
    {
        std::uint32_t n;
        std::vector<std::uint32_t> words;
        std::uint32_t result;
        std::size_t taken;
    } cases[] = {
        // 2^32 mod 10 = 6: the six top words would favour 0 to 5.
        {10, {0xFFFFFFFFu, 0xFFFFFFFAu, 0xFFFFFFF9u}, 9, 3},
        {3, {0xFFFFFFFFu, 0xFFFFFFFEu}, 2, 2},
        // Just over half the range: almost half of all words are the tail.
        {0x80000001u, {0x80000001u, 0xC0000000u, 0x80000000u}, 0x80000000u, 3},
        {0x80000001u, {5}, 5, 1},
        // A power of two has no tail.
        {8, {0xFFFFFFFFu}, 7, 1},
        {94, {12345}, 12345 % 94, 1},
        // Nothing to choose between: no word is taken.
        {1, {}, 0, 0},
        {0, {}, 0, 0},
    };
    for (const auto &c : cases) {
        // std::ref keeps the count in this object; with a copy, taken would stay 0 here.
        ScriptedWords script{c.words};
        const std::uint32_t got = unbiasedBelow(std::ref(script), c.n);
        EXPECT_EQ(got, c.result) << "n = " << c.n;
        EXPECT_EQ(script.taken, c.taken) << "n = " << c.n;
    }
}

TEST(PasswordTable, PrintableAsciiInItsOrder)
{
    const QString &table = passwordTable();
    ASSERT_EQ(table.size(), 94);
    EXPECT_EQ(table.left(10).toStdString(), "0123456789");
    EXPECT_EQ(table.mid(10, 26).toStdString(), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(table.mid(36, 26).toStdString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(table.mid(62).toStdString(), "~`!@#$%^&*()_+-=[]\\{}|;':\"<>?,./");
    std::set<char16_t> distinct;
    for (const QChar ch : table) {
        EXPECT_GE(ch.unicode(), 0x21);
        EXPECT_LE(ch.unicode(), 0x7E);
        distinct.insert(ch.unicode());
    }
    // The codes 0x21 to 0x7E are exactly 94, so 94 distinct characters among them means none is
    // missing.
    EXPECT_EQ(distinct.size(), 94u);
}

TEST(BuildPassword, TickedClassesShareTheLength)
{
    const PasswordClasses all{true, true, true, true};
    const struct
    {
        int length;
        PasswordClasses classes;
        const char *pattern;
        // Leftover places go to the earlier ticked classes: 10 over four classes is 2 each with 2
        // left, so digits and small letters get 3.
        PasswordClassCounts counts;
    } cases[] = {
        {8, all, "0aA?0aA?", {2, 2, 2, 2}},
        {4, all, "0aA?", {1, 1, 1, 1}},
        {10, all, "0aA?0aA?0a", {3, 3, 2, 2}},
        {7, {false, true, false, true}, "a?a?a?a", {0, 4, 0, 3}},
        {100, {false, false, true, false}, nullptr, {0, 0, 100, 0}},
        // Lengths outside 4 to 100 are brought to the nearer limit.
        {2, {true, false, false, false}, nullptr, {4, 0, 0, 0}},
        {150, {true, true, false, false}, nullptr, {50, 50, 0, 0}},
    };
    for (const auto &c : cases) {
        const auto password = buildPassword(c.length, c.classes, secure(std::uint32_t(c.length)));
        ASSERT_TRUE(password) << c.length;
        EXPECT_EQ(countPasswordClasses(*password), c.counts) << password->toStdString();
        if (c.pattern) {
            EXPECT_EQ(passwordPattern(c.length, c.classes).toStdString(), c.pattern);
        }
    }
}

TEST(BuildPassword, NothingTickedBuildsNothing)
{
    bool drawn = false;
    const auto result = buildPassword(8, {false, false, false, false}, [&drawn] {
        drawn = true;
        return 0u;
    });
    EXPECT_FALSE(result);
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(passwordPattern(8, {false, false, false, false}).isEmpty());
    // The default classes do build a password in the next test, so here it is the null word source
    // that yields nothing.
    EXPECT_FALSE(buildPassword(8, {}, nullptr));
}

TEST(BuildPassword, EveryCharacterOfAClassCanComeUp)
{
    // Catches a class slice cut one short at either end.
    std::set<QChar> seen;
    auto words = secure(7);
    // One password has 25 characters of each class, too few for 26 letters, so the words must run
    // on from call to call. 200 passwords give 5000 per class, about 156 for each of the 32 signs.
    for (int i = 0; i < 200; ++i) {
        const QString password = buildPassword(100, {}, words).value();
        seen.insert(password.begin(), password.end());
    }
    EXPECT_EQ(seen.size(), 94u);
}

TEST(ShuffleStringTest, EveryOrderEquallyOften)
{
    auto words = secure(1);
    std::map<QString, int> counts;
    constexpr int Shuffles = 60000;
    for (int i = 0; i < Shuffles; ++i)
        ++counts[ShuffleString(QStringLiteral("abc"), words)];
    ASSERT_EQ(counts.size(), 6u);
    // Each order should come 10000 times, give or take 500. Swapping every place with any of the
    // three would make 27 equal paths, which 6 does not divide: some orders would come near 8900
    // times, others near 11100.
    for (const auto &[order, n] : counts)
        EXPECT_NEAR(n, Shuffles / 6, Shuffles / 6 * 0.05) << order.toStdString();
}

TEST(ShuffleStringTest, ShortTextsComeBackWithoutADraw)
{
    ScriptedWords none{{}};
    EXPECT_TRUE(ShuffleString(QString(), std::ref(none)).isEmpty());
    EXPECT_EQ(ShuffleString(QStringLiteral("x"), std::ref(none)).toStdString(), "x");
    EXPECT_EQ(none.taken, 0u);
}
