#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace alearo {

// `next` hands out uniform 32-bit words from the system's cryptographic
// source, which the platform layer provides.

// A uniform draw from 0 to n - 1 (0 for n of 0 or 1, with nothing drawn).
// Words from the top end that would favour the low results are thrown away
// and drawn again.
std::uint32_t unbiasedBelow(const std::function<std::uint32_t()> &next, std::uint32_t n);

// The 94 printable ASCII characters in the order a drawn index reads them:
// digits (0-9), lower case (10-35), upper case (36-61), specials (62-93).
const QString &passwordTable();

constexpr int PasswordMinLength = 4;
constexpr int PasswordMaxLength = 100;

struct PasswordClasses
{
    bool number = true;
    bool lower = true;
    bool upper = true;
    bool special = true;
};

// One placeholder a position: "0", "a", "A" and "?" of the ticked classes in
// that order, repeated and cut at the length. Empty with no class ticked.
QString passwordPattern(int length, PasswordClasses classes);

// The same characters in a new order, every order equally likely.
QString ShuffleString(const QString &text, const std::function<std::uint32_t()> &next);

// A password of `length` characters (brought into 4 to 100), every ticked
// class present and sharing the length as evenly as it allows, the order
// drawn at the end. Nothing when no class is ticked or there is no source.
std::optional<QString> buildPassword(int length, PasswordClasses classes,
                                     const std::function<std::uint32_t()> &next);

} // namespace alearo
