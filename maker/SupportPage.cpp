/*
 * Builds the support page and answers its clicks. The constructor creates the controls, then the
 * donation tabs, places both in layouts and connects the handlers last; the control pointers have
 * no value before their build step, so this order must hold. Most clicks open the address stored
 * in the sender's HelpKeyword through the shell service. The two donations with an amount compose
 * their address at the click, and the remaining handlers copy a wallet address, show a dialog or
 * signal the window.
 */
#include "maker/SupportPage.h"

#include "pageparts/PageUi.h"
#include "maker/MakerSettings.h"
#include "maker/MakerUi.h"
#include "maker/SupportLinks.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>

namespace maker {

using alearo::ui::named;
using alearo::ui::tahoma;
using ui::linkPicture;
using ui::toneButton;

namespace {

const QString kDonation = QStringLiteral("4. Make a Donation");
// Replaces kDonation while the mouse is over the label. By the VCL caption convention a doubled
// ampersand stands for one visible ampersand.
const QString kDonationHover = QStringLiteral("4. Make a Donation && \"Save us from Collapse\"");
// Each \r is a line break and a pair leaves an empty line. btnDInfoClick passes the text through
// labelText before showing it.
const QString kDonationInfo = QStringLiteral(
    "Your Donation will be used to :\r\r1. Keep our Software Development going\r\r2. Buy our own Domain && Web "
    "Hosting\r( Currently We still using Subdomain && Free Webhosting\rwhich can be Suspended anytime )\r\r3. Save "
    "our Company from Collapse\r( Our funds was limited, and our Company will be Collapsed\rwhen We run out of "
    "Money, Sooner or Later )");

vcl::TLabel *wayLabel(const char *name, const QString &caption)
{
    return alearo::ui::label(QString::fromLatin1(name), caption, 13);
}

} // namespace

// The sheet is the QObject parent, so this object, with its connections and event filter, is
// deleted along with the sheet.
SupportPage::SupportPage(alearo::PageContext context, vcl::TTabSheet *shtSU)
    : QObject(shtSU)
    , m_context(context)
{
    // Both builders must run before the layouts below, which read the pointers they fill in.
    buildWays();
    buildDonationTabs();

    auto *share = new QHBoxLayout;
    share->setSpacing(8);
    share->addWidget(Label7);
    share->addWidget(Image2);
    share->addWidget(Image5);
    share->addStretch(1);
    auto *like = new QHBoxLayout;
    like->setSpacing(8);
    like->addWidget(Label8);
    like->addWidget(Image4);
    like->addStretch(1);
    auto *donation = new QHBoxLayout;
    donation->setSpacing(6);
    donation->addWidget(Label11);
    donation->addWidget(btnDInfo);
    donation->addStretch(1);
    auto *fanpage = new QHBoxLayout;
    fanpage->setSpacing(8);
    fanpage->addWidget(Label12);
    fanpage->addWidget(Image3);
    fanpage->addStretch(1);
    auto *rest = new QGridLayout;
    rest->setVerticalSpacing(6);
    rest->addLayout(fanpage, 0, 0);
    rest->addWidget(Label13, 1, 0);
    rest->addWidget(Label14, 2, 0);
    // The button starts at row 1, column 1 and spans two rows, so it is centred vertically beside
    // Label13 and Label14.
    rest->addWidget(sBitBtn1, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);

    // Installing this layout on the sheet is what gives the widgets a parent: those in the nested
    // rows become children of the sheet as each row is added.
    auto *page = new QVBoxLayout(shtSU);
    page->setContentsMargins(16, 10, 16, 10);
    page->setSpacing(7);
    page->addWidget(Label15);
    page->addLayout(share);
    page->addLayout(like);
    page->addWidget(Label9);
    page->addLayout(donation);
    // Only the tabs have a stretch factor, so they take the spare height when the window grows.
    page->addWidget(PageControl1, 1);
    page->addLayout(rest);
    connectHandlers();
}

// Creates the controls of the numbered ways but places none of them; the constructor does that.
// The tabs under way 4 come from buildDonationTabs.
void SupportPage::buildWays()
{
    Label15 = named(new vcl::TLabel(QStringLiteral("How to Support Us?")), "Label15");
    Label15->setFont(tahoma(17, true));
    Label15->setFontColor(ui::kGreenTone);
    Label15->setAlignment(Qt::AlignCenter);
    Label15->setCursor(Qt::PointingHandCursor);
    // The heading is a link too: VisitURL opens this address when it is clicked.
    Label15->HelpKeyword = links::shortLink(QStringLiteral("/support-us"));

    Label7 = wayLabel("Label7", QStringLiteral("1. Promote Our Software on \"Facebook\" or \"Twitter\""));
    Image2 = linkPicture("Image2", art::badge(QStringLiteral("Share"), QColor(0x3B, 0x59, 0x98), {70, 24}, 12),
                         links::facebookShare());
    Image5 = linkPicture("Image5", art::badge(QStringLiteral("Tweet"), QColor(0x1D, 0x9B, 0xD1), {70, 24}, 12),
                         links::twitterShare());
    Label8 = wayLabel("Label8", QStringLiteral("2. Like Our Software on \"AlternativeTo\""));
    Image4 = linkPicture("Image4", art::badge(QStringLiteral("Like"), QColor(0x1F, 0x6F, 0xB5), {70, 24}, 12),
                         links::alternativeToSearch());
    Label9 = wayLabel("Label9", QStringLiteral("3. Review Our Software on your \"Blog or Website\""));
    Label11 = named(new vcl::TLabel(kDonation), "Label11");
    Label11->setFont(tahoma(13, true));
    Label11->setFontColor(ui::kGreenTone);
    // Without tracking, Qt reports mouse moves just while a button is held, and the hover caption
    // would not appear on plain pointing. The event filter then hands those moves to this object.
    Label11->setMouseTracking(true);
    Label11->installEventFilter(this);
    btnDInfo = named(new vcl::TBitBtn, "btnDInfo");
    btnDInfo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnDInfo->setProperty("picture", true);
    btnDInfo->setGlyph(art::markTile(art::Mark::Info, QColor(0x28, 0x55, 0x9C), 18));
    btnDInfo->setFixedSize(24, 24);
    Label12 = wayLabel("Label12", QStringLiteral("5. Subscribe to Our \"Facebook Fanpage\""));
    Image3 = linkPicture("Image3", art::badge(QStringLiteral("Fanpage"), QColor(0x3B, 0x59, 0x98), {80, 24}, 12),
                         facebookPage());
    Label13 = wayLabel("Label13", QStringLiteral("6. Share Our Software to Your Friends"));
    Label14 = wayLabel("Label14", QStringLiteral("7. Keep using Our Software"));
    sBitBtn1 = toneButton("sBitBtn1", QStringLiteral("Contributor List"), "green", 13);
}

// Needs every control from buildWays and buildDonationTabs, since connecting reads the pointers at
// once. A new link control must be added to one of these loops, or its click does nothing.
void SupportPage::connectHandlers()
{
    connect(Label15, &vcl::TLabel::clicked, this, vcl::guarded([this] { VisitURL(Label15); }));
    // The loop variable is captured by value, so each connection keeps its own sender after the
    // loop ends.
    for (vcl::TImage *picture : {Image2, Image5, Image3})
        connect(picture, &vcl::TImage::clicked, this, vcl::guarded([this, picture] { VisitURL32(picture); }));
    for (vcl::TLabel *label : {Label19, Label21, Label22, Label26})
        connect(label, &vcl::TLabel::clicked, this, vcl::guarded([this, label] { VisitURL32(label); }));
    for (vcl::TBitBtn *button : {sBitBtn2, don5, don10, sBitBtn3, sBitBtn4, sBitBtn5, sBitBtn6})
        connect(button, &QAbstractButton::clicked, this, vcl::guarded([this, button] { VisitURL2(button); }));
    // Kept out of the picture loop because its handler passes show command 5, where VisitURL32
    // passes 1.
    connect(Image4, &vcl::TImage::clicked, this, vcl::guarded([this] { BClick22222(Image4); }));
    // These two pictures hold no address of their own; their handlers make one from the amount
    // field.
    connect(imgCP, &vcl::TImage::clicked, this, vcl::guarded([this] { imgCPClick2(); }));
    connect(btnSkrill, &vcl::TImage::clicked, this, vcl::guarded([this] { btnSkrillClick2(); }));
    connect(subBTC, &QAbstractButton::clicked, this, vcl::guarded([this] { subBTCClick222(); }));
    connect(subLTC, &QAbstractButton::clicked, this, vcl::guarded([this] { subLTCClick222(); }));
    connect(subDOGE, &QAbstractButton::clicked, this, vcl::guarded([this] { subDOGEClick222(); }));
    connect(btnDInfo, &QAbstractButton::clicked, this, vcl::guarded([this] { btnDInfoClick(); }));
    connect(Image7, &vcl::TImage::clicked, this, vcl::guarded([this] { DonateTri2(); }));
    // The page does not know the contributor page, so it just emits the signal and leaves the
    // switch to the window.
    connect(sBitBtn1, &QAbstractButton::clicked, this, [this] { Q_EMIT contributorListWanted(); });
}

// The single way out to the shell for all links of the page; the show command is handed on
// unchanged.
void SupportPage::open(const QString &link, int showCommand)
{
    m_context.services.shell().openUrl(link, showCommand);
}

// The address is read at the moment of the click, so a HelpKeyword changed later takes effect
// without reconnecting.
void SupportPage::VisitURL(vcl::Props *Sender)
{
    open(Sender->HelpKeyword, 1);
}

void SupportPage::VisitURL32(vcl::Props *Sender)
{
    open(Sender->HelpKeyword, 1);
}

void SupportPage::VisitURL2(vcl::Props *Sender)
{
    open(Sender->HelpKeyword, 1);
}

void SupportPage::BClick22222(vcl::Props *Sender)
{
    open(Sender->HelpKeyword, 5);
}

// Takes the link builder as a plain function pointer, so a free function fits but a capturing
// lambda does not.
void SupportPage::donate(TIntEdit *amount, QString (*link)(const QString &))
{
    // Value gives 0 both for "0" and for text that is no number, so an empty field is set to 5,
    // the user sees the 5, and the link is built with "5". A field holding "25" is left alone and
    // the link gets "25".
    if (amount->Value() == 0)
        amount->setValue(5);
    open(link(amount->text()), 5);
}

void SupportPage::imgCPClick2()
{
    donate(amCP, links::coinPaymentsDonation);
}

void SupportPage::btnSkrillClick2()
{
    donate(amSkrill, links::skrillDonation);
}

// Copies what the field shows, so the field and the clipboard cannot differ. The Litecoin and
// Dogecoin handlers do the same with their own fields.
void SupportPage::subBTCClick222()
{
    QGuiApplication::clipboard()->setText(suBTC->text());
}

void SupportPage::subLTCClick222()
{
    QGuiApplication::clipboard()->setText(suLTC->text());
}

void SupportPage::subDOGEClick222()
{
    QGuiApplication::clipboard()->setText(suDOGE->text());
}

void SupportPage::btnDInfoClick()
{
    m_context.services.dialogs().information(vcl::labelText(kDonationInfo));
}

void SupportPage::DonateTri2()
{
    // The result of the input box is dropped: the box serves to show the number in a field, and
    // editing it there changes nothing.
    m_context.services.dialogs().inputBox(
        QStringLiteral("Support Us"),
        QStringLiteral("If you live in \"Indonesia\" and want to support our Software Development.\r\rYou can send a "
                       "Donation to Our \"Tri\" Modem Number :"),
        modemNumber());
}

// Runs for each move over the label, setting the same caption again until Label11MouseLeave
// restores the short one.
void SupportPage::Label11MouseMove()
{
    Label11->setCaption(kDonationHover);
}

void SupportPage::Label11MouseLeave()
{
    Label11->setCaption(kDonation);
}

bool SupportPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label11 && event->type() == QEvent::MouseMove)
        vcl::Application::run([this] { Label11MouseMove(); });
    else if (watched == Label11 && event->type() == QEvent::Leave)
        vcl::Application::run([this] { Label11MouseLeave(); });
    // The base class returns false, so the label still receives the event after the caption
    // change; returning true would swallow it.
    return QObject::eventFilter(watched, event);
}

} // namespace maker
