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

// The update servers' base addresses, without a trailing "/". The first and
// the third no longer answer; the second is the one every check asks.
inline QString updateServer1()
{
    return QStringLiteral("http://update1.qelvar.example");
}

inline QString updateServer2()
{
    return QStringLiteral("https://update.qelvar.example");
}

inline QString updateServer3()
{
    return QStringLiteral("http://update3.qelvar.example");
}

} // namespace maker
