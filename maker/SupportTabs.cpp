// The donation tabs of the "Support Us!" page.

#include "maker/SupportPage.h"

#include "pageparts/PageUi.h"
#include "maker/MakerSettings.h"
#include "maker/MakerUi.h"
#include "maker/SupportLinks.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace maker {

using alearo::ui::named;
using alearo::ui::tahoma;
using ui::linkPicture;
using ui::toneButton;

namespace {

const QString kAmountHint = QStringLiteral("You may change this Value into \"Larger\" or \"Smaller\" amount");

// Read-only still lets the user select and copy the text, and the Copy handlers read the address
// back from this field.
vcl::TEdit *walletEdit(const char *name, const QString &address)
{
    auto *edit = named(new vcl::TEdit, name);
    edit->setReadOnly(true);
    edit->setText(address);
    edit->setFont(tahoma(12));
    // Must follow setText, which leaves the cursor at the end; a long address in a narrow field
    // would then show its tail instead of its start.
    edit->setCursorPosition(0);
    return edit;
}

// Starts at 5, the same amount donate falls back to when the field is empty or zero; change both
// together.
TIntEdit *amountEdit(const char *name)
{
    auto *edit = named(new TIntEdit, name);
    edit->setValue(5);
    edit->setToolTip(kAmountHint);
    edit->setFont(tahoma(13));
    edit->setFixedWidth(110);
    return edit;
}

// Adds the address that linkLabel leaves out. The label opens it only because connectHandlers
// lists it among the labels for VisitURL32.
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
    // The column has no parent yet; the row it is added to takes it over.
    auto *column = new QVBoxLayout;
    column->addWidget(alearo::ui::label(QString(), QStringLiteral("Donation Amount ($) :"), 12, true));
    column->addWidget(edit);
    return column;
}

// A row in the middle of its tab with room on both sides.
QBoxLayout *centredRow(std::initializer_list<QLayoutItem *> items)
{
    // The equal stretches at both ends share the spare width, which keeps the items in the middle
    // at any window size.
    auto *row = new QHBoxLayout;
    row->setSpacing(30);
    row->addStretch(1);
    // addItem accepts wrapped widgets and whole layouts alike, and the row then owns the items.
    // The widgets inside get their parent later, when fillTab adds the row to the layout of a
    // sheet.
    for (QLayoutItem *item : items)
        row->addItem(item);
    row->addStretch(1);
    return row;
}

// Wraps a widget so that it can stand in one list with layouts. The wrapper does not own the
// widget; deleting it leaves the widget alive.
QLayoutItem *item(QWidget *widget)
{
    return new QWidgetItem(widget);
}

// A donation tab: its content in the middle, its sign-up link at the bottom.
void fillTab(vcl::TTabSheet *sheet, QLayout *content, vcl::TLabel *signUp)
{
    // Equal stretches above and below centre the content, and the sign-up link, added after the
    // second one, stays at the bottom edge.
    auto *tab = new QVBoxLayout(sheet);
    tab->setContentsMargins(12, 8, 12, 6);
    tab->addStretch(1);
    tab->addLayout(content);
    tab->addStretch(1);
    // A null label is allowed and leaves the bottom empty, as on the "Other" tab.
    if (signUp)
        tab->addWidget(signUp);
}

} // namespace

// Creates the sheets first, since each tab builder installs a layout on its own sheet. The
// constructor must call this before it places PageControl1 and before connectHandlers reads the
// payment controls.
void SupportPage::buildDonationTabs()
{
    PageControl1 = named(new vcl::TPageControl, "PageControl1");
    TabSheet1 = PageControl1->addSheet(QStringLiteral("TabSheet1"), QStringLiteral("Bitcoin, Litecoin, Dogecoin"));
    TabSheet2 = PageControl1->addSheet(QStringLiteral("TabSheet2"), QStringLiteral("CoinPayments"));
    TabSheet3 = PageControl1->addSheet(QStringLiteral("TabSheet3"), QStringLiteral("Payeer"));
    TabSheet4 = PageControl1->addSheet(QStringLiteral("TabSheet4"), QStringLiteral("Skrill"));
    TabSheet5 = PageControl1->addSheet(QStringLiteral("TabSheet5"), QStringLiteral("Other"));
    // Colours belong to tabs by position: index 2, the Payeer blue, is for TabSheet3. A tab
    // inserted in the middle needs its colour at the same place here.
    const QColor tabColours[] = {QColor(0xFF, 0x86, 0x0D), QColor(0x28, 0x55, 0x9C), ui::kPayeerBlue,
                                 QColor(0x86, 0x1F, 0x6E), ui::kGreenTone};
    for (const QColor &colour : tabColours)
        imgDonate.add(art::markTile(art::Mark::Coin, colour, 16));
    // The loop runs over the pictures, not the sheets, so a tab added without a colour gets no
    // icon.
    for (int i = 0; i < imgDonate.count(); ++i)
        PageControl1->tabBar()->setTabIcon(i, QIcon(QPixmap::fromImage(imgDonate.draw(i))));
    PageControl1->tabBar()->setProperty("compact", true);
    PageControl1->tabBar()->setFont(tahoma(11));
    buildCryptoTab();
    buildCoinPaymentsTab();
    buildPayeerTab();
    buildSkrillTab();
    buildOtherTab();
    // The Payeer tab is the one in front at the start, although it stands third.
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

    // The table copies the pointers, so the fields and buttons must exist before it is made. Each
    // row ties a caption to its field and its Copy button.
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
        // The row number advances only in this last call, after all three cells are placed:
        // Bitcoin fills columns 0 to 2 of row 0, then Litecoin starts at row 1.
        grid->addWidget(r.copy, row++, 2);
    }
    // Just the address column grows with the window; captions and Copy buttons keep their width.
    grid->setColumnStretch(1, 1);
    // Laid out by hand instead of with fillTab, because this grid starts at the top and uses the
    // full width rather than being centred.
    auto *tab = new QVBoxLayout(TabSheet1);
    tab->setContentsMargins(12, 8, 12, 6);
    tab->addLayout(grid);
    tab->addStretch(1);
    tab->addWidget(Label19);
}

void SupportPage::buildCoinPaymentsTab()
{
    // No link is given, because imgCPClick2 builds the address from the amount in amCP.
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
    // Holds the addresses of the member pointers, not their values, since the buttons do not exist
    // yet; the loop below stores each new button through them.
    const struct { vcl::TBitBtn **button; const char *name; int amount; } amounts[] = {
        {&sBitBtn2, "sBitBtn2", 1}, {&don5, "don5", 5},         {&don10, "don10", 10},    {&sBitBtn3, "sBitBtn3", 20},
        {&sBitBtn4, "sBitBtn4", 30}, {&sBitBtn5, "sBitBtn5", 50}, {&sBitBtn6, "sBitBtn6", 100},
    };
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(5);
    buttons->addStretch(1);
    // One number gives both the caption and the path: 20 becomes "$20" and "/payeer-donate20". An
    // amount added here needs a short link of that name, and its button must join the VisitURL2
    // loop in connectHandlers.
    for (const auto &a : amounts) {
        *a.button = toneButton(a.name, QStringLiteral("$%1").arg(a.amount), "payeer", 12);
        (*a.button)->HelpKeyword = links::shortLink(QStringLiteral("/payeer-donate%1").arg(a.amount));
        buttons->addWidget(*a.button);
    }
    // Decoration only: it has no address, no hand cursor and no click connection, unlike the
    // pictures made by linkPicture.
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

// Works like the CoinPayments tab with the two sides swapped: the amount stands left of the
// picture, and btnSkrillClick2 reads it at the click.
void SupportPage::buildSkrillTab()
{
    amSkrill = amountEdit("amSkrill");
    btnSkrill = linkPicture("btnSkrill", art::badge(QStringLiteral("Skrill"), QColor(0x86, 0x1F, 0x6E), {120, 40}, 17));
    Label26 = signUpLabel("Label26", QStringLiteral("Don't have Skrill Account? Click Here!"), links::skrillSignUp());
    fillTab(TabSheet4, centredRow({amountColumn(amSkrill), item(btnSkrill)}), Label26);
}

// Image7 carries no address because its click opens a dialog, in DonateTri2. There is no account
// to sign up for, hence the null label.
void SupportPage::buildOtherTab()
{
    Image7 = linkPicture("Image7", art::badge(QStringLiteral("Donate by \"Tri\" Modem Credit"), ui::kGreenTone,
                                              {230, 44}, 13));
    fillTab(TabSheet5, centredRow({item(Image7)}), nullptr);
}

} // namespace maker
