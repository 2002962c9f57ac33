/*
 * Clicks through the support page and compares what it hands to the shell, the dialogs and the
 * clipboard with exact strings. Opened addresses are recorded by the fake shell together with a
 * command number. Many controls sit on the inner tabs of PageControl1, so a test brings the right
 * tab to the front before clicking. For donations the page first settles the amount in the edit
 * and then builds the address from it.
 */
#include "maker/MakerSettings.h"
#include "maker/SupportLinks.h"
#include "maker/SupportPage.h"
#include "tests/support/PageHarness.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using maker::SupportPage;


namespace {

struct Support : PageHarness<SupportPage>
{
    SupportPage &p = *page;
    // Returned by reference, so that a test can clear the record between clicks.
    QStringList &opened() { return services.shellFake.opened; }
};

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

QString link(const QString &address, int command)
{
    return address + u'|' + QString::number(command);
}

} // namespace

TEST(SupportPage, EveryFixedLinkOpensItsAddress)
{
    Support s;
    using namespace maker;
    // The number is the command passed along with the address. Of these links only the search page
    // uses 5.
    const std::pair<QWidget *, QString> fixed[] = {
        {s.p.Label15, link(QStringLiteral("https://go.qelvar.example/support-us"), 1)},
        {s.p.Image2, link(links::facebookShare(), 1)},
        {s.p.Image5, link(links::twitterShare(), 1)},
        {s.p.Image4, link(QStringLiteral("https://alternativeto.example/browse/search/?p=1&q=qelvar"), 5)},
        {s.p.Image3, link(facebookPage(), 1)},
        {s.p.Label19, link(walletSignUp() + QStringLiteral("?r=") + walletReferralId(), 1)},
        {s.p.Label21, link(coinPaymentsBase() + QStringLiteral("/index.php?ref=") + merchantId(), 1)},
        {s.p.Label22, link(payeerBase() + QStringLiteral("/?partner=") + partnerId(), 1)},
        {s.p.Label26, link(skrillBase() + QStringLiteral("/signup?rid=") + skrillReferralId(), 1)},
    };
    for (const auto &[control, expected] : fixed) {
        // First the outer sheet comes to the front, then the inner tab that holds the control. A
        // control outside the inner tabs matches none of them and leaves the current tab as it is.
        s.PageHarness::pages->setActivePage(s.sheet);
        for (vcl::TTabSheet *tab : s.p.PageControl1->sheets())
            if (tab->isAncestorOf(control))
                s.p.PageControl1->setActivePage(tab);
        // Cleared for each control, so the check below also fails if one click opens two
        // addresses.
        s.opened().clear();
        click(control);
        EXPECT_EQ(s.opened(), QStringList{expected})
            << control->objectName().toStdString() << ": " << s.opened().join(u' ').toStdString();
    }
}

TEST(SupportPage, ThePayeerButtonsOpenTheirFixedLinks)
{
    Support s;
    // The buttons stand in the order of the amounts below, so sBitBtn2 belongs to 1 and sBitBtn6
    // to 100. No tab is selected first, because the Payeer tab is the one in front at the start.
    for (vcl::TBitBtn *b : {s.p.sBitBtn2, s.p.don5, s.p.don10, s.p.sBitBtn3, s.p.sBitBtn4, s.p.sBitBtn5, s.p.sBitBtn6})
        click(b);
    QStringList expected;
    for (int amount : {1, 5, 10, 20, 30, 50, 100})
        expected << QStringLiteral("https://go.qelvar.example/payeer-donate%1|1").arg(amount);
    EXPECT_EQ(s.opened(), expected);
    EXPECT_EQ(s.p.don10->text(), "$10");
    EXPECT_EQ(s.p.amCP->text(), "5") << "no amount edit is involved";
    EXPECT_EQ(s.p.PageControl1->ActivePage(), s.p.TabSheet3) << "the donation tabs open on Payeer";
}

TEST(SupportPage, DonationsCarryTheAmountAsTypedOrFive)
{
    struct Case { const char *typed, *sent; };
    // A readable amount is sent as typed, so "007" keeps its zeros and "-5" its sign. Text that
    // reads as zero, cannot be read or exceeds 32 bits is replaced by 5, while 2147483647 still
    // fits.
    const Case cases[] = {{"007", "007"}, {"-5", "-5"}, {"+10", "+10"}, {"250", "250"}, {"", "5"}, {"0", "5"},
                          {"abc", "5"},   {"12 ", "5"}, {"9999999999", "5"}, {"2147483647", "2147483647"}};
    for (const Case &c : cases) {
        // A new page for each case starts with an empty record of opened addresses.
        Support s;
        s.p.amCP->setText(QString::fromLatin1(c.typed));
        s.p.amSkrill->setText(QString::fromLatin1(c.typed));
        s.p.PageControl1->setActivePage(s.p.TabSheet2);
        click(s.p.imgCP);
        // The replacement also appears in the edit, so the user sees the amount that was sent.
        EXPECT_EQ(s.p.amCP->text(), c.sent);
        s.p.PageControl1->setActivePage(s.p.TabSheet4);
        click(s.p.btnSkrill);
        EXPECT_EQ(s.p.amSkrill->text(), c.sent);
        const QString amount = QString::fromLatin1(c.sent);
        EXPECT_EQ(s.opened(), QStringList({link(maker::links::coinPaymentsDonation(amount), 5),
                                           link(maker::links::skrillDonation(amount), 5)}))
            << '"' << c.typed << "\" " << s.opened().join(u' ').toStdString();
    }
}

TEST(SupportPage, TheDonationLineChangesWhileTheMouseIsOverIt)
{
    Support s;
    EXPECT_EQ(s.p.Label11->text(), "4. Make a Donation");
    // The events are sent straight to the label, so the result does not depend on where the
    // pointer really is.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, {}, {});
    QCoreApplication::sendEvent(s.p.Label11, &move);
    EXPECT_EQ(s.p.Label11->text(), "4. Make a Donation & \"Save us from Collapse\"");
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(s.p.Label11, &leave);
    EXPECT_EQ(s.p.Label11->text(), "4. Make a Donation");
}

TEST(SupportPage, TheInformationAndTheModemNumber)
{
    Support s;
    click(s.p.btnDInfo);
    EXPECT_EQ(s.services.dialogsFake.informations,
              QStringList{QStringLiteral(
                  "Your Donation will be used to :\r\r1. Keep our Software Development going\r\r2. Buy our own Domain & "
                  "Web Hosting\r( Currently We still using Subdomain & Free Webhosting\rwhich can be Suspended anytime "
                  ")\r\r3. Save our Company from Collapse\r( Our funds was limited, and our Company will be Collapsed\r"
                  "when We run out of Money, Sooner or Later )")});

    s.p.PageControl1->setActivePage(s.p.TabSheet5);
    // Only the first click gets an answer. The second must still offer the original number, which
    // shows that text typed into the box is not kept.
    s.services.dialogsFake.inputAnswers = {QStringLiteral("changed")};
    click(s.p.Image7);
    click(s.p.Image7);
    // The fake joins title, prompt and offered value with bars, so the modem number comes last.
    const QString asked = QStringLiteral("Support Us|If you live in \"Indonesia\" and want to support our Software "
                                         "Development.\r\rYou can send a Donation to Our \"Tri\" Modem Number :|")
                          + maker::modemNumber();
    EXPECT_EQ(s.services.dialogsFake.inputs, QStringList({asked, asked}));
}

TEST(SupportPage, CopyPutsTheWholeAddressOnTheClipboard)
{
    Support s;
    s.p.PageControl1->setActivePage(s.p.TabSheet1);
    QClipboard *clipboard = QGuiApplication::clipboard();
    const std::pair<vcl::TBitBtn *, QString> copies[] = {{s.p.subBTC, maker::bitcoinAddress()},
                                                         {s.p.subLTC, maker::litecoinAddress()},
                                                         {s.p.subDOGE, maker::dogecoinAddress()}};
    for (const auto &[button, address] : copies) {
        // Reset for each button, so an address left by the previous one cannot pass the check.
        clipboard->setText(QStringLiteral("before"));
        // Three characters are selected beforehand. A copy that took only the selection would put
        // those three on the clipboard and not the whole address.
        s.p.suBTC->setSelection(2, 3);
        click(button);
        EXPECT_EQ(clipboard->text(), address) << button->objectName().toStdString();
    }
    EXPECT_TRUE(s.p.suBTC->isReadOnly());
}

TEST(SupportPage, ContributorListAsksForTheContributorPage)
{
    Support s;
    QSignalSpy wanted(s.page, &SupportPage::contributorListWanted);
    click(s.p.sBitBtn1);
    EXPECT_EQ(wanted.count(), 1);
    QStringList tabs;
    // The texts are read from the tab bar, so both the captions and their order are checked.
    for (int i = 0; i < s.p.PageControl1->tabBar()->count(); ++i)
        tabs << s.p.PageControl1->tabBar()->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Bitcoin, Litecoin, Dogecoin", "CoinPayments", "Payeer", "Skrill", "Other"}));
    EXPECT_EQ(s.p.amCP->toolTip(), "You may change this Value into \"Larger\" or \"Smaller\" amount");
}
