/*
 * Drives the about box with mouse clicks and reads back what the fake services recorded. Each test
 * builds its own services before the box, which takes them in its constructor, so no record
 * carries over between tests. Links and share pictures end up in the fake shell's list of opened
 * addresses, and the donation picture ends up in the fake dialogs' list of inputs. The caption
 * test needs no clicks and never shows the box.
 */
#include "maker/Alearo_About.h"
#include "maker/MakerSettings.h"
#include "tests/fakes/FakeServices.h"

#include <QTest>

#include <gtest/gtest.h>

using maker::TfrmAlearoAbout;

namespace {

void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

} // namespace

TEST(AboutBox, EachLinkLabelOpensTheTextItShows)
{
    fakes::FakeServices services;
    TfrmAlearoAbout box(services);
    box.show();
    EXPECT_EQ(box.windowTitle(), "Alearo");
    EXPECT_EQ(box.PageControl1->ActivePage(), box.TabSheet1);
    const std::pair<vcl::TLabel *, QString> links[] = {
        {box.Label7, maker::homePage()},      {box.Label10, maker::facebookPage()},
        {box.Label5, maker::forumPage()},     {box.Label11, maker::quoterySite()},
        {box.Label13, maker::brainyQuoteSite()},
    };
    QStringList expected;
    for (const auto &[label, address] : links) {
        // Label11 and Label13 sit on the second tab, which has to be in front before they can be
        // clicked like a visible label.
        box.PageControl1->setActivePage(label == box.Label11 || label == box.Label13 ? box.TabSheet2 : box.TabSheet1);
        EXPECT_EQ(label->text(), address);
        click(label);
        expected << address + QStringLiteral("|5");
    }
    // Comparing the whole list also proves the order and that each click opened one address, no
    // more.
    EXPECT_EQ(services.shellFake.opened, expected);
}

TEST(AboutBox, CaptionsAndTexts)
{
    fakes::FakeServices services;
    TfrmAlearoAbout box(services);
    // The runs of spaces before the colons are part of the captions and are compared exactly.
    const std::pair<vcl::TLabel *, const char *> captions[] = {
        {box.Label1, "Alearo"},
        {box.Label2, "Last Updated : June 2016"},
        {box.Label6, "Homepage        :"},
        {box.Label9, "Fanpage            :"},
        {box.Label8, "Forum                :"},
        {box.Label3, "Quotery           :"},
        {box.Label12, "BrainyQuote    :"},
    };
    for (const auto &[label, caption] : captions)
        EXPECT_EQ(label->Caption(), caption) << label->objectName().toStdString();
    EXPECT_EQ(box.Label4->Caption(), maker::notice());
    EXPECT_EQ(box.TabSheet1->Caption(), "About Us");
    EXPECT_EQ(box.TabSheet2->Caption(), "Credits");
    EXPECT_EQ(box.Button1->text(), "Close");
    EXPECT_EQ(box.Shape1->brushColor(), QColor(0x28, 0x55, 0x9C));
}

TEST(AboutBox, TheDonationBoxShowsTheAddressWhateverItReturns)
{
    fakes::FakeServices services;
    TfrmAlearoAbout box(services);
    box.show();
    // One answer is queued for two clicks, so the first box returns changed text and the second
    // its initial text. Both must ask with the same address, which shows that the typed text is
    // not kept for the next time.
    services.dialogsFake.inputAnswers = {QStringLiteral("typed over")};
    click(box.Image2);
    click(box.Image2); // cancelled: the fake returns the initial text
    const QString asked = QStringLiteral("Support Us|If you want to support our Software Development, you can send "
                                         "a Donation to Our BitCoin Address\r\rThanks!|")
                          + maker::bitcoinAddress();
    EXPECT_EQ(services.dialogsFake.inputs, QStringList({asked, asked}));
    EXPECT_TRUE(services.shellFake.opened.isEmpty());
}

TEST(AboutBox, TheSharePicturesOpenTheirLinksAndCloseEndsTheBox)
{
    fakes::FakeServices services;
    TfrmAlearoAbout box(services);
    box.show();
    // The order of the pictures is the order of the expected links. The first opens the same page
    // as Label10.
    for (vcl::TImage *picture : {box.FB28, box.Image3, box.Image4})
        click(picture);
    EXPECT_EQ(services.shellFake.opened,
              QStringList({maker::facebookPage() + "|5", maker::aboutFacebookShare() + "|5",
                           maker::aboutTwitterStatus() + "|5"}));
    click(box.Button1);
    EXPECT_FALSE(box.isVisible());
}
