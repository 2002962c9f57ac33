/*
 * Assembles link texts from bases and ids, which are asked of the settings functions at each call,
 * and from fixed paths and query strings. Nothing is opened or remembered here: the caller stores
 * the text in a control or opens it at once. Only the shared short link passes through
 * `percentEncoded`; other inserted values are joined as they come.
 */
#include "maker/SupportLinks.h"

#include "maker/MakerSettings.h"

#include <QUrl>

namespace maker::links {

namespace {

QString percentEncoded(const QString &text)
{
    // The encoded form is pure ASCII, so Latin-1 loses nothing. "a/b?c" becomes "a%2Fb%3Fc" and
    // stays one query value.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

QString shortLink(const QString &path)
{
    // No separator is added, so `path` brings its own leading slash.
    return shortLinkBase() + path;
}

QString facebookShare()
{
    return facebookBase() + QStringLiteral("/sharer.php?u=") + percentEncoded(shareShortLink())
           + QStringLiteral("&t=Download%20FREE%20Software");
}

QString twitterShare()
{
    return twitterBase() + QStringLiteral("/home?status=Download%20FREE%20Software%20at%20")
           + percentEncoded(shareShortLink());
}

QString alternativeToSearch()
{
    return alternativeToBase() + QStringLiteral("/browse/search/?p=1&q=qelvar");
}

QString walletSignUpLink()
{
    return walletSignUp() + QStringLiteral("?r=") + walletReferralId();
}

QString coinPaymentsSignUp()
{
    return coinPaymentsBase() + QStringLiteral("/index.php?ref=") + merchantId();
}

QString payeerSignUp()
{
    return payeerBase() + QStringLiteral("/?partner=") + partnerId();
}

QString skrillSignUp()
{
    return skrillBase() + QStringLiteral("/signup?rid=") + skrillReferralId();
}

QString coinPaymentsDonation(const QString &amount)
{
    // Joined with + because `QString::arg` could take the "%20" in these literals for a place
    // marker.
    return coinPaymentsBase() + QStringLiteral("/index.php?cmd=_donate&reset=1&merchant=") + merchantId()
           + QStringLiteral("&item_name=Donation%20for%20%22Qelvar%20Software%22%20Development&currency=USD&amountf=")
           + amount + QStringLiteral("&allow_amount=1&want_shipping=0&allow_extra=1");
}

QString skrillDonation(const QString &amount)
{
    return skrillBase() + QStringLiteral("/app/payment.pl?pay_to_email=") + payeeEmail()
           + QStringLiteral("&status_url=") + payeeEmail() + QStringLiteral("&language=EN&amount=") + amount
           + QStringLiteral("&currency=USD&detail1_description=Donation for Qelvar&detail1_text=Your%20donation"
                            "%20are%20greatly%20appreciated%20%26%20It%20will%20Keep%20our%20Software%20Development"
                            "%20going%2C%20Help%20Our%20Company%20to%20Grow%20%26%20Save%20it%20from%20Collapse%21");
}

} // namespace maker::links
