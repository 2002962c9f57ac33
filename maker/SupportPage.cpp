#include "maker/SupportPage.h"

#include "generators/PageUi.h"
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

namespace {

const QString kAmountHint = QStringLiteral("You may change this Value into \"Larger\" or \"Smaller\" amount");
const QString kDonation = QStringLiteral("4. Make a Donation");
const QString kDonationHover = QStringLiteral("4. Make a Donation && \"Save us from Collapse\"");
const QString kDonationInfo = QStringLiteral(
    "Your Donation will be used to :\r\r1. Keep our Software Development going\r\r2. Buy our own Domain && Web "
    "Hosting\r( Currently We still using Subdomain && Free Webhosting\rwhich can be Suspended anytime )\r\r3. Save "
    "our Company from Collapse\r( Our funds was limited, and our Company will be Collapsed\rwhen We run out of "
    "Money, Sooner or Later )");

vcl::TLabel *wayLabel(const char *name, const QString &caption)
{
    return alearo::ui::label(QString::fromLatin1(name), caption, 13);
}

// A picture that opens a link: hand cursor, sized to its picture.
vcl::TImage *linkPicture(const char *name, const QImage &picture, const QString &link = {})
{
    auto *image = named(new vcl::TImage, name);
    image->setPicture(picture);
    image->setFixedSize(picture.size());
    image->setCursor(Qt::PointingHandCursor);
    image->HelpKeyword = link;
    return image;
}

vcl::TBitBtn *toneButton(const char *name, const QString &caption, const char *tone, int pixels)
{
    auto *button = named(new vcl::TBitBtn(caption), name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setTone(tone);
    button->setFont(tahoma(pixels, true));
    return button;
}

vcl::TEdit *walletEdit(const char *name, const QString &address)
{
    auto *edit = named(new vcl::TEdit, name);
    edit->setReadOnly(true);
    edit->setText(address);
    edit->setFont(tahoma(12));
    edit->setCursorPosition(0);
    return edit;
}

TIntEdit *amountEdit(const char *name)
{
    auto *edit = named(new TIntEdit, name);
    edit->setValue(5);
    edit->setToolTip(kAmountHint);
    edit->setFont(tahoma(13));
    edit->setFixedWidth(110);
    return edit;
}

vcl::TLabel *signUpLabel(const char *name, const QString &caption, const QString &link,
                         const QColor &colour = ui::kLinkBlue)
{
    auto *label = ui::linkLabel(name, caption, colour);
    label->HelpKeyword = link;
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// "Donation Amount ($) :" above its edit.
QBoxLayout *amountColumn(TIntEdit *edit)
{
    auto *column = new QVBoxLayout;
    column->addWidget(alearo::ui::label(QString(), QStringLiteral("Donation Amount ($) :"), 12, true));
    column->addWidget(edit);
    return column;
}

// A row in the middle of its tab with room on both sides.
QBoxLayout *centredRow(std::initializer_list<QLayoutItem *> items)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(30);
    row->addStretch(1);
    for (QLayoutItem *item : items)
        row->addItem(item);
    row->addStretch(1);
    return row;
}

QLayoutItem *item(QWidget *widget)
{
    return new QWidgetItem(widget);
}

// A donation tab: its content in the middle, its sign-up link at the bottom.
void fillTab(vcl::TTabSheet *sheet, QLayout *content, vcl::TLabel *signUp)
{
    auto *tab = new QVBoxLayout(sheet);
    tab->setContentsMargins(12, 8, 12, 6);
    tab->addStretch(1);
    tab->addLayout(content);
    tab->addStretch(1);
    if (signUp)
        tab->addWidget(signUp);
}

} // namespace

SupportPage::SupportPage(alearo::PageContext context, vcl::TTabSheet *shtSU)
    : QObject(shtSU)
    , m_context(context)
{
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
    rest->addWidget(sBitBtn1, 1, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);

    auto *page = new QVBoxLayout(shtSU);
    page->setContentsMargins(16, 10, 16, 10);
    page->setSpacing(7);
    page->addWidget(Label15);
    page->addLayout(share);
    page->addLayout(like);
    page->addWidget(Label9);
    page->addLayout(donation);
    page->addWidget(PageControl1, 1);
    page->addLayout(rest);
    connectHandlers();
}

void SupportPage::buildWays()
{
    Label15 = named(new vcl::TLabel(QStringLiteral("How to Support Us?")), "Label15");
    Label15->setFont(tahoma(17, true));
    Label15->setFontColor(ui::kGreenTone);
    Label15->setAlignment(Qt::AlignCenter);
    Label15->setCursor(Qt::PointingHandCursor);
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

void SupportPage::buildDonationTabs()
{
    PageControl1 = named(new vcl::TPageControl, "PageControl1");
    TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("Bitcoin, Litecoin, Dogecoin"));
    TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("CoinPayments"));
    TabSheet3 = PageControl1->addSheet(QStringLiteral("TabSheet3"), QStringLiteral("Payeer"));
    TabSheet4 = PageControl1->addSheet(QStringLiteral("TabSheet4"), QStringLiteral("Skrill"));
    TabSheet5 = PageControl1->addSheet(QStringLiteral("TabSheet5"), QStringLiteral("Other"));
    const QColor tabColours[] = {QColor(0xFF, 0x86, 0x0D), QColor(0x28, 0x55, 0x9C), ui::kPayeerBlue,
                                 QColor(0x86, 0x1F, 0x6E), ui::kGreenTone};
    for (const QColor &colour : tabColours)
        imgDonate.add(art::markTile(art::Mark::Coin, colour, 16));
    for (int i = 0; i < imgDonate.count(); ++i)
        PageControl1->tabBar()->setTabIcon(i, QIcon(QPixmap::fromImage(imgDonate.draw(i))));
    PageControl1->tabBar()->setProperty("compact", true);
    PageControl1->tabBar()->setFont(tahoma(11));
    buildCryptoTab();
    buildCoinPaymentsTab();
    buildPayeerTab();
    buildSkrillTab();
    buildOtherTab();
    PageControl1->setActivePage(TabSheet3);
}

void SupportPage::buildCryptoTab()
{
    suBTC = walletEdit("suBTC", bitcoinAddress());
    suLTC = walletEdit("suLTC", litecoinAddress());
    suDOGE = walletEdit("suDOGE", dogecoinAddress());
    subBTC = alearo::ui::plainButton("subBTC", QStringLiteral("Copy"));
    subLTC = alearo::ui::plainButton("subLTC", QStringLiteral("Copy"));
    subDOGE = alearo::ui::plainButton("subDOGE", QStringLiteral("Copy"));
    Label19 = signUpLabel("Label19", QStringLiteral("Don't have Bitcoin, Litecoin or Dogecoin Wallet? Click Here!"),
                          links::walletSignUpLink());

    const struct { const char *caption; QColor colour; vcl::TEdit *edit; vcl::TBitBtn *copy; } rows[] = {
        {"Bitcoin :", QColor(255, 134, 13), suBTC, subBTC},
        {"Litecoin :", QColor(128, 128, 128), suLTC, subLTC},
        {"Dogecoin :", QColor(128, 128, 0), suDOGE, subDOGE},
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    int row = 0;
    for (const auto &r : rows) {
        auto *caption = alearo::ui::label(QString(), QString::fromLatin1(r.caption), 12, true);
        caption->setFontColor(r.colour);
        grid->addWidget(caption, row, 0);
        grid->addWidget(r.edit, row, 1);
        grid->addWidget(r.copy, row++, 2);
    }
    grid->setColumnStretch(1, 1);
    auto *tab = new QVBoxLayout(TabSheet1);
    tab->setContentsMargins(12, 8, 12, 6);
    tab->addLayout(grid);
    tab->addStretch(1);
    tab->addWidget(Label19);
}

void SupportPage::buildCoinPaymentsTab()
{
    imgCP = linkPicture("imgCP", art::badge(QStringLiteral("CoinPayments"), QColor(0x28, 0x55, 0x9C), {150, 40}, 15));
    amCP = amountEdit("amCP");
    Label21 = signUpLabel("Label21", QStringLiteral("Don't have CoinPayments Account? Click Here!"),
                          links::coinPaymentsSignUp());
    fillTab(TabSheet2, centredRow({item(imgCP), amountColumn(amCP)}), Label21);
}

void SupportPage::buildPayeerTab()
{
    auto line = [](const QString &text) {
        auto *label = alearo::ui::label(QString(), text, 12, true);
        label->setFontColor(ui::kPayeerBlue);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    const struct { vcl::TBitBtn **button; const char *name; int amount; } amounts[] = {
        {&sBitBtn2, "sBitBtn2", 1}, {&don5, "don5", 5},         {&don10, "don10", 10},    {&sBitBtn3, "sBitBtn3", 20},
        {&sBitBtn4, "sBitBtn4", 30}, {&sBitBtn5, "sBitBtn5", 50}, {&sBitBtn6, "sBitBtn6", 100},
    };
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch(1);
    for (const auto &a : amounts) {
        *a.button = toneButton(a.name, QStringLiteral("$%1").arg(a.amount), "payeer", 12);
        (*a.button)->HelpKeyword = links::shortLink(QStringLiteral("/payeer-donate%1").arg(a.amount));
        buttons->addWidget(*a.button);
    }
    payeerLogo = named(new vcl::TImage, "payeerLogo");
    payeerLogo->setPicture(art::badge(QStringLiteral("PAYEER"), ui::kPayeerBlue, {76, 26}, 12));
    payeerLogo->setFixedSize(76, 26);
    buttons->addSpacing(8);
    buttons->addWidget(payeerLogo);
    buttons->addStretch(1);
    Label22 = signUpLabel("Label22", QStringLiteral("Don't have Payeer Account? Click Here!"), links::payeerSignUp(),
                          ui::kPayeerBlue);
    auto *tab = new QVBoxLayout(TabSheet3);
    tab->setContentsMargins(12, 8, 12, 6);
    tab->setSpacing(4);
    tab->addWidget(line(QStringLiteral("If you like Our Software && find it useful, Please consider")));
    tab->addWidget(line(QStringLiteral("Making a Donation to \"Keep Our Software Development going\"")));
    tab->addStretch(1);
    tab->addLayout(buttons);
    tab->addStretch(1);
    tab->addWidget(Label22);
}

void SupportPage::buildSkrillTab()
{
    amSkrill = amountEdit("amSkrill");
    btnSkrill = linkPicture("btnSkrill", art::badge(QStringLiteral("Skrill"), QColor(0x86, 0x1F, 0x6E), {120, 40}, 17));
    Label26 = signUpLabel("Label26", QStringLiteral("Don't have Skrill Account? Click Here!"), links::skrillSignUp());
    fillTab(TabSheet4, centredRow({amountColumn(amSkrill), item(btnSkrill)}), Label26);
}

void SupportPage::buildOtherTab()
{
    Image7 = linkPicture("Image7", art::badge(QStringLiteral("Donate by \"Tri\" Modem Credit"), ui::kGreenTone,
                                              {230, 44}, 13));
    fillTab(TabSheet5, centredRow({item(Image7)}), nullptr);
}

void SupportPage::connectHandlers()
{
    connect(Label15, &vcl::TLabel::clicked, this, vcl::guarded([this] { VisitURL(Label15); }));
    for (vcl::TImage *picture : {Image2, Image5, Image3})
        connect(picture, &vcl::TImage::clicked, this, vcl::guarded([this, picture] { VisitURL32(picture); }));
    for (vcl::TLabel *label : {Label19, Label21, Label22, Label26})
        connect(label, &vcl::TLabel::clicked, this, vcl::guarded([this, label] { VisitURL32(label); }));
    for (vcl::TBitBtn *button : {sBitBtn2, don5, don10, sBitBtn3, sBitBtn4, sBitBtn5, sBitBtn6})
        connect(button, &QAbstractButton::clicked, this, vcl::guarded([this, button] { VisitURL2(button); }));
    connect(Image4, &vcl::TImage::clicked, this, vcl::guarded([this] { BClick22222(Image4); }));
    connect(imgCP, &vcl::TImage::clicked, this, vcl::guarded([this] { imgCPClick2(); }));
    connect(btnSkrill, &vcl::TImage::clicked, this, vcl::guarded([this] { btnSkrillClick2(); }));
    connect(subBTC, &QAbstractButton::clicked, this, vcl::guarded([this] { subBTCClick222(); }));
    connect(subLTC, &QAbstractButton::clicked, this, vcl::guarded([this] { subLTCClick222(); }));
    connect(subDOGE, &QAbstractButton::clicked, this, vcl::guarded([this] { subDOGEClick222(); }));
    connect(btnDInfo, &QAbstractButton::clicked, this, vcl::guarded([this] { btnDInfoClick(); }));
    connect(Image7, &vcl::TImage::clicked, this, vcl::guarded([this] { DonateTri2(); }));
    connect(sBitBtn1, &QAbstractButton::clicked, this, [this] { Q_EMIT contributorListWanted(); });
}

void SupportPage::open(const QString &link, int showCommand)
{
    m_context.services.shell().openUrl(link, showCommand);
}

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

void SupportPage::donate(TIntEdit *amount, QString (*link)(const QString &))
{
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
    m_context.services.dialogs().inputBox(
        QStringLiteral("Support Us"),
        QStringLiteral("If you live in \"Indonesia\" and want to support our Software Development.\r\rYou can send a "
                       "Donation to Our \"Tri\" Modem Number :"),
        modemNumber());
}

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
    return QObject::eventFilter(watched, event);
}

} // namespace maker
