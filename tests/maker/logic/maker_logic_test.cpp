/*
 * Checks the maker's text rules and shipped rows by calling plain functions and comparing what
 * they return, with no window and no fake services. The first tests pin the bytes of the row files
 * and the rules for captions, links and the program's own row on small made-up input. The next
 * ones split the shipped rows at their tabs and check each field by its position, so the order of
 * the fields matters to both the data and the tests. The last ones compare the finished support
 * links with text built from the settings, then check the domains of those settings.
 */
#include "maker/MakerData.h"
#include "maker/MakerLogic.h"
#include "maker/MakerSettings.h"
#include "maker/SupportLinks.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

TEST(RowFiles, EightBitAndUtf16WithCrLfAfterEveryLine)
{
    // The tab stays inside its row, the empty line still gets a CR LF of its own, and the last
    // line needs two and three bytes in UTF-8.
    const QStringList lines = {QStringLiteral("a\tb"), QString(), QStringLiteral("Ø€")};
    EXPECT_EQ(maker::eightBitRowFile(lines), QByteArray("a\tb\r\n\r\n\xC3\x98\xE2\x82\xAC\r\n"));
    // The length is given because the literal holds zero bytes, at which a plain conversion would
    // stop. It adds up as 2 for the byte order mark, 10 for the first line (three characters and
    // CR LF, two bytes each), 4 for the empty line and 8 for the last. The literal is split after
    // the mark so that the letter a is not read as part of the hex escape.
    EXPECT_EQ(maker::utf16RowFile(lines),
              QByteArray("\xFF\xFE" "a\0\t\0b\0\r\0\n\0" "\r\0\n\0" "\xD8\0\xAC\x20\r\0\n\0", 2 + 10 + 4 + 8));
    // No lines give an empty 8-bit file, but the UTF-16 file still has its mark.
    EXPECT_EQ(maker::eightBitRowFile({}), QByteArray());
    EXPECT_EQ(maker::utf16RowFile({}), QByteArray("\xFF\xFE", 2));
}

TEST(CatalogueRules, TheOwnRowIsTheLastExactMatch)
{
    const QString title = QStringLiteral("Alearo");
    struct Case { QStringList names; int index; };
    // A name matches only with the same case and no extra space. With matches at 0 and 2 the
    // answer is 2, and -1 means that no row matches.
    const Case cases[] = {
        {{"One", "Two"}, -1},
        {{"alearo", "ALEARO", "Alearo "}, -1},
        {{"One", "Alearo", "Two"}, 1},
        {{"Alearo", "One", "Alearo", "Two"}, 2},
        {{}, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(maker::ownRowIndex(c.names, title), c.index) << c.names.join(u',').toStdString();
}

TEST(CatalogueRules, DetailsTextsAndTheChosenLink)
{
    EXPECT_EQ(maker::detailsCaption(QStringLiteral("Fold & Print"), QStringLiteral("2014.08")), "Fold && Print 2014.08");
    // Each ampersand is doubled on its own, so a pair that is already doubled becomes four.
    EXPECT_EQ(maker::doubleAmpersands(QStringLiteral("a && b & c")), "a &&&& b && c");
    EXPECT_EQ(maker::shareCaption(true), "Share :)");
    EXPECT_EQ(maker::shareCaption(false), "Share :(");
    struct Case { bool shown, ticked; const char *link; };
    // The share link needs both: a box that is ticked but hidden still gives the plain link.
    const Case cases[] = {{true, true, "share"}, {true, false, "dl"}, {false, true, "dl"}, {false, false, "dl"}};
    for (const Case &c : cases)
        EXPECT_EQ(maker::chosenDownloadLink(QStringLiteral("dl"), QStringLiteral("share"), c.shown, c.ticked), c.link)
            << c.shown << c.ticked;
    // Only a lone dash means no link. Even an empty text counts as one.
    EXPECT_FALSE(maker::hasContributorLink(QStringLiteral("-")));
    for (const char *link : {"", " -", "--", "https://x.example/"})
        EXPECT_TRUE(maker::hasContributorLink(QString::fromLatin1(link))) << '"' << link << '"';
}

TEST(ShippedRows, TheCatalogueHas22RowsOfSevenFieldsWithItsOwnRow)
{
    const QStringList rows = maker::catalogueRows();
    ASSERT_EQ(rows.size(), 22);
    QSet<int> icons;
    int own = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(u'\t');
        // Stops the test before the indexes up to f[6] below could run past a short row.
        ASSERT_EQ(f.size(), 7) << row.toStdString();
        for (const QString &field : f)
            EXPECT_FALSE(field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n'));
        own += f[0] == QStringLiteral("Alearo");
        // Year and month, with an optional day, all at fixed widths. This keeps the order of the
        // texts the same as the order of the dates, which a sort by text relies on.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}\\.\\d{2}(\\.\\d{2})?$")).match(f[1]).hasMatch()) << f[1].toStdString();
        bool ok = false;
        // toInt also gives 0 for text that is no number, so ok tells a real rating of 0 from a bad
        // field.
        const int rating = f[3].toInt(&ok);
        EXPECT_TRUE(ok && rating >= 0 && rating <= 5);
        EXPECT_TRUE(f[4].startsWith(maker::shortLinkBase() + u'/'));
        icons << f[5].toInt();
        EXPECT_TRUE(f[6].isEmpty() || QUrl(f[6]).isValid());
    }
    EXPECT_EQ(own, 1);
    // 22 different icon numbers with 21 as the highest are exactly 0 to 21, as long as none is
    // negative, so no two rows share a picture.
    EXPECT_EQ(icons.size(), 22);
    EXPECT_EQ(*std::max_element(icons.begin(), icons.end()), 21);
}

TEST(ShippedRows, SevenContributorsInSeveralScripts)
{
    const QStringList rows = maker::contributorRows();
    ASSERT_EQ(rows.size(), 7);
    QSet<QChar::Script> scripts;
    for (const QString &row : rows) {
        const QStringList f = row.split(u'\t');
        ASSERT_EQ(f.size(), 6) << row.toStdString();
        // Fields 1 to 4 are links, and a dash stands in a field without one.
        for (int link = 1; link <= 4; ++link)
            EXPECT_TRUE(f[link] == QStringLiteral("-") || f[link].startsWith(QStringLiteral("https://")));
        // Spaces and punctuation belong to no single script, so only the letters of the name
        // count.
        for (const QChar c : f[0])
            if (c.isLetter())
                scripts << c.script();
    }
    for (QChar::Script s : {QChar::Script_Latin, QChar::Script_Cyrillic, QChar::Script_Greek, QChar::Script_Han})
        EXPECT_TRUE(scripts.contains(s)) << s;
}

TEST(SupportLinks, EachLinkIsBuiltOnItsSetting)
{
    using namespace maker;
    EXPECT_EQ(links::shortLink(QStringLiteral("/home")), shortLinkBase() + "/home");
    // The address travels inside a query, so its colon and slashes are percent-encoded. It is
    // spelled out here and has to change together with the setting.
    EXPECT_EQ(links::facebookShare(), facebookBase() + "/sharer.php?u=https%3A%2F%2Fgo.qelvar.example%2Falearo"
                                                       "&t=Download%20FREE%20Software");
    EXPECT_EQ(links::twitterShare(),
              twitterBase() + "/home?status=Download%20FREE%20Software%20at%20https%3A%2F%2Fgo.qelvar.example%2Falearo");
    EXPECT_EQ(links::alternativeToSearch(), alternativeToBase() + "/browse/search/?p=1&q=qelvar");
    EXPECT_EQ(links::walletSignUpLink(), walletSignUp() + "?r=" + walletReferralId());
    EXPECT_EQ(links::coinPaymentsSignUp(), coinPaymentsBase() + "/index.php?ref=" + merchantId());
    EXPECT_EQ(links::payeerSignUp(), payeerBase() + "/?partner=" + partnerId());
    EXPECT_EQ(links::skrillSignUp(), skrillBase() + "/signup?rid=" + skrillReferralId());
    // The amount goes into the link as the text it was given: 007 keeps its zeros, and +10 below
    // keeps its sign.
    EXPECT_EQ(links::coinPaymentsDonation(QStringLiteral("007")),
              coinPaymentsBase() + "/index.php?cmd=_donate&reset=1&merchant=" + merchantId()
                  + "&item_name=Donation%20for%20%22Qelvar%20Software%22%20Development&currency=USD&amountf=007"
                    "&allow_amount=1&want_shipping=0&allow_extra=1");
    EXPECT_EQ(links::skrillDonation(QStringLiteral("+10")),
              skrillBase() + "/app/payment.pl?pay_to_email=" + payeeEmail() + "&status_url=" + payeeEmail()
                  + "&language=EN&amount=+10&currency=USD&detail1_description=Donation for Qelvar&detail1_text=Your"
                    "%20donation%20are%20greatly%20appreciated%20%26%20It%20will%20Keep%20our%20Software%20"
                    "Development%20going%2C%20Help%20Our%20Company%20to%20Grow%20%26%20Save%20it%20from%20Collapse%21");
}

TEST(MakerSettings, EveryAddressIsAnExampleDomain)
{
    using namespace maker;
    const QString addresses[] = {homePage(), shortLinkBase(), shareShortLink(), facebookBase(), twitterBase(),
                                 alternativeToBase(), coinPaymentsBase(), payeerBase(), skrillBase(), walletSignUp(),
                                 facebookPage(), forumPage(), quoterySite(), brainyQuoteSite()};
    for (const QString &address : addresses) {
        const QUrl url(address);
        EXPECT_EQ(url.scheme(), "https") << address.toStdString();
        // The host is tested rather than the whole address, because a path may follow it.
        EXPECT_TRUE(url.host().endsWith(QStringLiteral(".example"))) << address.toStdString();
    }
    EXPECT_TRUE(payeeEmail().endsWith(QStringLiteral(".example")));
}
