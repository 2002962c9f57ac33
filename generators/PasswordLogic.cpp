/*
 * Turns 32-bit random words into a password in stages: a pattern of class placeholders fixes how
 * many characters each ticked class gets, each placeholder is replaced by a character drawn from
 * its class, and a final shuffle breaks up the repeating class order. Both drawing stages go
 * through unbiasedBelow, so the number of words used can vary. The class slices index straight
 * into the table string, so the two must change together.
 */
#include "generators/PasswordLogic.h"

#include <algorithm>
#include <array>

namespace alearo {

namespace {

struct ClassSlice
{
    QChar placeholder;
    int first; // table index of the class's first character
    int count;
};

constexpr int ClassCount = 4;

const std::array<ClassSlice, ClassCount> &classSlices()
{
    static const std::array<ClassSlice, ClassCount> slices{{
        {QLatin1Char('0'), 0, 10},
        {QLatin1Char('a'), 10, 26},
        {QLatin1Char('A'), 36, 26},
        {QLatin1Char('?'), 62, 32},
    }};
    return slices;
}

std::array<bool, ClassCount> ticked(PasswordClasses classes)
{
    return {classes.number, classes.lower, classes.upper, classes.special};
}

} // namespace

std::uint32_t unbiasedBelow(const std::function<std::uint32_t()> &next, std::uint32_t n)
{
    if (n <= 1)
        return 0;
    // 2^32 mod n words at the top would make the low results come up once
    // more often than the rest.
    const std::uint32_t tail = (0u - n) % n;
    // For n = 10 the tail is 6 and last is 4294967289, which leaves 4294967290 accepted words, an
    // exact multiple of 10.
    const std::uint32_t last = 0xFFFFFFFFu - tail;
    for (;;) {
        const std::uint32_t word = next();
        if (word <= last)
            return word % n;
    }
}

const QString &passwordTable()
{
    static const QString table = QStringLiteral(
        "0123456789"
        "abcdefghijklmnopqrstuvwxyz"
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "~`!@#$%^&*()_+-=[]\\{}|;':\"<>?,./");
    return table;
}

QString passwordPattern(int length, PasswordClasses classes)
{
    const auto flags = ticked(classes);
    // With no class ticked the loop below would append nothing and never end.
    if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; }))
        return {};
    QString pattern;
    pattern.reserve(std::max(length, 0));
    while (pattern.size() < length) {
        // The length is tested here too, so the last round can stop partway: digits, lower and
        // upper case at length 8 give "0aA0aA0a".
        for (int c = 0; c < ClassCount && pattern.size() < length; ++c) {
            if (flags[c])
                pattern.append(classSlices()[c].placeholder);
        }
    }
    return pattern;
}

QString ShuffleString(const QString &text, const std::function<std::uint32_t()> &next)
{
    QString shuffled = text;
    // Position i may draw itself; excluding that case would make some orders impossible.
    for (qsizetype i = shuffled.size() - 1; i >= 1; --i) {
        const auto j = static_cast<qsizetype>(unbiasedBelow(next, static_cast<std::uint32_t>(i + 1)));
        if (j != i)
            std::swap(shuffled[i], shuffled[j]);
    }
    return shuffled;
}

std::optional<QString> buildPassword(int length, PasswordClasses classes,
                                     const std::function<std::uint32_t()> &next)
{
    if (!next)
        return std::nullopt;
    // The minimum length equals the class count, so even the shortest pattern holds every ticked
    // class.
    QString password = passwordPattern(std::clamp(length, PasswordMinLength, PasswordMaxLength), classes);
    if (password.isEmpty())
        return std::nullopt;
    const QString &table = passwordTable();
    for (QChar &position : password) {
        for (const ClassSlice &slice : classSlices()) {
            if (position == slice.placeholder) {
                // For "?" a draw of 31 gives 62 + 31 = 93, the table's last character.
                const auto index = slice.first + static_cast<int>(unbiasedBelow(next, static_cast<std::uint32_t>(slice.count)));
                position = table.at(index);
                break;
            }
        }
    }
    return ShuffleString(password, next);
}

} // namespace alearo
