#pragma once

#include <QString>

// The maker's own addresses, ids and notices, kept in one place. Every value
// is the maker's to change; the paths and query keys built on them are fixed
// (SupportLinks.h).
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

// The maker's account at a link-shortening service: "/home", "/support-us"
// and the donation paths follow it.
inline QString shortLinkBase()
{
    return QStringLiteral("https://go.qelvar.example");
}

// The program's own short link, shared on the social pages.
inline QString shareShortLink()
{
    return QStringLiteral("https://go.qelvar.example/alearo");
}

inline QString facebookBase() { return QStringLiteral("https://www.facebook.example"); }
inline QString twitterBase() { return QStringLiteral("https://twitter.example"); }
inline QString alternativeToBase() { return QStringLiteral("https://alternativeto.example"); }
inline QString coinPaymentsBase() { return QStringLiteral("https://www.coinpayments.example"); }
inline QString payeerBase() { return QStringLiteral("https://payeer.example"); }
inline QString skrillBase() { return QStringLiteral("https://www.skrill.example"); }
// The sign-up page of the crypto-currency wallet service.
inline QString walletSignUp() { return QStringLiteral("https://wallet.example/signup"); }

inline QString facebookPage() { return QStringLiteral("https://www.facebook.example/qelvar"); }
inline QString forumPage() { return QStringLiteral("https://forum.qelvar.example/"); }
inline QString quoterySite() { return QStringLiteral("https://quotery.example/"); }
inline QString brainyQuoteSite() { return QStringLiteral("https://www.brainyquote.example/"); }

inline QString merchantId() { return QStringLiteral("7c1f0e9a4b2d83f6a5e0c9d1b7a3f2e4"); }
inline QString partnerId() { return QStringLiteral("2184507"); }
inline QString walletReferralId() { return QStringLiteral("qelvar42"); }
inline QString skrillReferralId() { return QStringLiteral("58301946"); }
inline QString payeeEmail() { return QStringLiteral("donate@qelvar.example"); }

// Invented wallet texts: they have the look of addresses and belong to no one.
inline QString bitcoinAddress() { return QStringLiteral("1QeLvarExampLeWa11etAddre55NotRea1"); }
inline QString litecoinAddress() { return QStringLiteral("LQeLvarExampLeWa11etAddre55NotRea1"); }
inline QString dogecoinAddress() { return QStringLiteral("DQeLvarExampLeWa11etAddre55NotRea1"); }
inline QString modemNumber() { return QStringLiteral("0899-0000-0000"); }

// Where the about box's share pictures point: the maker's page, and a
// Facebook share and a Twitter status recommending the free software.
inline QString aboutFacebookShare()
{
    return facebookBase() + QStringLiteral("/sharer.php?u=https%3A%2F%2Fgo.qelvar.example%2Ffree");
}
inline QString aboutTwitterStatus()
{
    return twitterBase()
           + QStringLiteral("/home?status=Free%20Software%20from%20Qelvar%20https%3A%2F%2Fgo.qelvar.example%2Ffree");
}

} // namespace maker
