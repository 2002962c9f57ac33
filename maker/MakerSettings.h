#pragma once

#include <QString>

// The maker's own addresses and notices, kept in one place.
namespace maker {

inline QString homePage()
{
    return QStringLiteral("https://qelvar.example/");
}

inline QString notice()
{
    return QStringLiteral("Random results on demand. Copyright \u00A9 Qelvar, free to use and share.");
}

} // namespace maker
