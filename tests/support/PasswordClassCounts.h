#pragma once

// How many characters of each class a password holds, by their place in the
// password table.

#include "generators/PasswordLogic.h"

#include <gtest/gtest.h>

struct PasswordClassCounts
{
    int number = 0, lower = 0, upper = 0, special = 0;
    bool operator==(const PasswordClassCounts &) const = default;
};

inline PasswordClassCounts countPasswordClasses(const QString &password)
{
    PasswordClassCounts counts;
    for (const QChar ch : password) {
        const int i = int(alearo::passwordTable().indexOf(ch));
        EXPECT_GE(i, 0) << "not in the table: " << int(ch.unicode());
        (i < 10 ? counts.number : i < 36 ? counts.lower : i < 62 ? counts.upper : counts.special)++;
    }
    return counts;
}
