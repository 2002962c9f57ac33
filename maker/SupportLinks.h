#pragma once

// The links of the support page and the about box, built on the maker's
// settings with their fixed paths and query keys.

#include <QString>

namespace maker::links {

// The short-link base followed by a fixed path ("/home", "/support-us",
// "/payeer-donate5", ...).
QString shortLink(const QString &path);

QString facebookShare();
QString twitterShare();
QString alternativeToSearch();
QString walletSignUpLink();
QString coinPaymentsSignUp();
QString payeerSignUp();
QString skrillSignUp();

// The donation links with an amount, taken as its text unchanged.
QString coinPaymentsDonation(const QString &amount);
QString skrillDonation(const QString &amount);

} // namespace maker::links
