// The frame of the main window: header, side menu, pages and status bar.

#include "app/Alearo_Main.h"

#include "app/StatusLogic.h"

#include "generators/CardPage.h"
#include "generators/CoinPage.h"
#include "generators/ColorPage.h"
#include "generators/DateTimePage.h"
#include "generators/DicePage.h"
#include "generators/ListPage.h"
#include "generators/NumberPage.h"
#include "generators/PasswordPage.h"
#include "generators/QuotePage.h"
#include "generators/RspPage.h"
#include "generators/WordPage.h"
#include "wallpaper/WallRotation.h"
#include "wallpaper/WallpaperPage.h"
#include "pageparts/PageUi.h"
#include "maker/CataloguePage.h"
#include "maker/ContributorPage.h"
#include "maker/MakerSettings.h"
#include "maker/SupportLinks.h"
#include "maker/SupportPage.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QStackedLayout>

namespace alearo {

namespace {

// The line is made without a parent; it gets one when buildSideMenu adds it to a layout that
// belongs to ScrollBox2, and Qt then frees it with that panel.
QFrame *separator()
{
    auto *line = new QFrame;
    line->setObjectName(QStringLiteral("menuSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    return line;
}

} // namespace

// Builds the band at the top and must run before the other build steps: buildPages connects
// btnHome and btnAbout, and buildStatusBar puts Image1 in the window's layout. Three parts are
// read again later: the caption of title goes to the catalogue page, the caption of lu to the
// update dialog, and the brush colour of back to that dialog's header panels.
void TfrmAlearo::buildHeader()
{
    Image1 = ui::named(new vcl::TPanel(this), "Image1");
    Image1->setFixedHeight(70);
    back = ui::named(new vcl::TShape(Image1), "back");
    back->setBrushColor(ui::kHeaderColour);
    back->setPenColor(ui::kHeaderColour);

    Icon = ui::named(new vcl::TImage, "Icon");
    Icon->setFixedSize(52, 52);
    Icon->setStretch(true);
    // The picture is requested at 104, twice the 52 pixels of its box, and the stretch setting
    // fits it to the box.
    Icon->setPicture(art::programIcon(104));

    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(26);
    comic.setBold(true);
    title = ui::named(new vcl::TLabel(QStringLiteral("Alearo")), "title");
    title->setFont(comic);
    cpr = ui::named(new vcl::TLabel(maker::notice()), "cpr");
    comic.setPixelSize(11);
    comic.setBold(false);
    cpr->setFont(comic);
    // This text does more than decorate: btnUpdateClick trims it and shows it as the current
    // version in the update dialog, so a release has to change it here.
    lu = ui::named(new vcl::TLabel(QStringLiteral("2016.6")), "lu");
    lu->setFont(ui::tahoma(11, true));
    for (vcl::TLabel *text : {title, cpr, lu})
        text->setFontColor(Qt::white);

    // Makes an icon-only button as a child of Image1 but connects nothing. The update button is
    // connected just below, while About and Home are connected in buildPages, where the support
    // page that opens the home page is created.
    auto headerButton = [this](const char *name, art::Glyph glyph, const QString &hint) {
        auto *button = ui::named(new vcl::TBitBtn, name);
        button->setProperty("header", true);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setGlyph(ui::glyphImage(glyph, 20, Qt::white));
        button->setFixedSize(34, 34);
        button->setHint(hint);
        button->setParent(Image1);
        return button;
    };
    btnAbout = headerButton("btnAbout", art::Glyph::About, QStringLiteral("About"));
    btnHome = headerButton("btnHome", art::Glyph::Home, QStringLiteral("Visit Homepage"));
    btnHome->HelpKeyword = maker::links::shortLink(QStringLiteral("/home"));
    btnUpdate = headerButton("btnUpdate", art::Glyph::Update, QStringLiteral("Update Checker"));
    connect(btnUpdate, &QAbstractButton::clicked, this, vcl::guarded([this] { btnUpdateClick(); }));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    texts->addStretch(1);
    texts->addWidget(title);
    texts->addWidget(cpr);
    texts->addStretch(1);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(10);
    row->addWidget(Icon);
    row->addLayout(texts);
    row->addStretch(1);
    row->addWidget(lu, 0, Qt::AlignVCenter);
    row->addSpacing(8);
    for (vcl::TBitBtn *button : {btnAbout, btnHome, btnUpdate})
        row->addWidget(button);
    auto *content = new QWidget;
    content->setLayout(row);
    // StackAll keeps both layers visible at once; the default mode would show just the current
    // one. The coloured shape fills the header and the row of texts and buttons lies over it,
    // which is why content is raised at the end. Without that order the shape could cover the
    // buttons.
    auto *layers = new QStackedLayout(Image1);
    layers->setStackingMode(QStackedLayout::StackAll);
    layers->addWidget(content);
    layers->addWidget(back);
    content->raise();
}

// Builds the column of page buttons. Each button carries a page number in its Tag, and a click
// hands the button to MenuSelect, which looks the number up in pageOf. A new button therefore
// needs three entries that agree: its tag here, a case in pageOf, and a place in menuButtons, or
// it would stay checked after another one is chosen.
void TfrmAlearo::buildSideMenu()
{
    ScrollBox2 = ui::named(new vcl::TPanel(this), "ScrollBox2");
    ScrollBox2->setFixedWidth(184);

    // The glyph counts just for buttons with a picture; for the two text-only buttons the value
    // passed has no effect.
    auto menuButton = [this](const char *name, const QString &caption, int tag, art::Glyph glyph, bool picture) {
        auto *button = ui::named(new vcl::TBitBtn(caption, ScrollBox2), name);
        button->Tag = tag;
        button->setProperty("menu", true);
        // A click on a checkable button toggles it before the clicked signal arrives. MenuSelect
        // then sets the state of the whole group, so a second click on the current button leaves
        // it checked.
        button->setCheckable(true);
        if (picture) {
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setGlyph(ui::glyphImage(glyph, 28, ui::kHeaderColour));
        } else {
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        connect(button, &QAbstractButton::clicked, this, vcl::guarded([this, button] { MenuSelect(button); }));
        return button;
    };
    spdSupport = menuButton("spdSupport", QStringLiteral("Support Us! "), 10, art::Glyph::Support, true);
    spdCard = menuButton("spdCard", QStringLiteral("Card"), 1, art::Glyph::Card, true);
    spdCoin = menuButton("spdCoin", QStringLiteral("Coin"), 2, art::Glyph::Coin, true);
    spdColor = menuButton("spdColor", QStringLiteral("Color"), 9, art::Glyph::Color, true);
    spdDT = menuButton("spdDT", QStringLiteral("DateTime"), 8, art::Glyph::DateTime, true);
    spdDice = menuButton("spdDice", QStringLiteral("Dice"), 3, art::Glyph::Dice, true);
    spdNumber = menuButton("spdNumber", QStringLiteral("Number"), 5, art::Glyph::Number, true);
    spdWord = menuButton("spdWord", QStringLiteral("Word"), 6, art::Glyph::Word, true);
    spdList = menuButton("spdList", QStringLiteral("List"), 7, art::Glyph::List, true);
    spdMore = menuButton("spdMore", QStringLiteral("MORE "), 100, art::Glyph::List, false);
    sbMore = menuButton("sbMore", QStringLiteral("MORE Software "), 11, art::Glyph::List, false);
    spdDT->setHint(QStringLiteral("COMING SOON"));
    // Checks the button that belongs to shtCard, the sheet FormCreate passes to hideTabs.
    // setChecked does not emit clicked, so MenuSelect is not called here, where PC1 and its sheets
    // do not exist yet.
    spdCard->setChecked(true);

    spdSupport->setFont(ui::tahoma(14, true, true));
    // The widths fit together: two squares of 79 and the gap of 6 make 164, the width of the wide
    // buttons, and the margins of 10 on both sides bring that to the 184 of ScrollBox2. Change one
    // and the others have to follow.
    spdSupport->setFixedSize(164, 66);
    // Replaces the glyph set by menuButton with a slightly larger one in red.
    spdSupport->setGlyph(ui::glyphImage(art::Glyph::Support, 30, QColor(0xD0, 0x3B, 0x3B)));
    for (vcl::TBitBtn *wide : {spdMore, sbMore}) {
        wide->setFont(ui::tahoma(13, true, true));
        wide->setFixedSize(164, 34);
    }

    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    const QList<vcl::TBitBtn *> squares = {spdCard, spdCoin, spdColor, spdDT, spdDice, spdNumber, spdWord, spdList};
    // Fills two columns row by row. spdDice at index 4 lands in row 2, column 0, and spdNumber at
    // index 5 beside it, so the order of the list is the order on screen.
    for (int i = 0; i < squares.size(); ++i) {
        squares[i]->setFont(ui::tahoma(12, false));
        squares[i]->setFixedSize(79, 70);
        grid->addWidget(squares[i], i / 2, i % 2);
    }

    auto *column = new QVBoxLayout(ScrollBox2);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(spdSupport);
    column->addWidget(separator());
    column->addLayout(grid);
    column->addWidget(spdMore);
    column->addWidget(separator());
    column->addWidget(sbMore);
    column->addStretch(1);

    // The Tab key follows this list and not the grid: spdDT and spdColor come after spdList
    // although they stand in the second row. Each pass links one neighbouring pair, so the loop
    // starts at 1.
    const QList<QWidget *> focusOrder = {spdCard, spdCoin, spdDice, spdNumber, spdWord, spdList,
                                         spdDT, spdColor, spdMore, spdSupport, sbMore};
    for (int i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
    // The window opens with the focus on the page shown, not on the header.
    spdCard->setFocus();
}

// Makes the sheets first, then the page objects that are given them. All pages receive the same
// m_context and so share the window's services, random source and values. It needs the header
// buttons to exist, because the last lines connect them.
void TfrmAlearo::buildPages()
{
    PC1 = ui::named(new vcl::TPageControl(this), "PC1");
    shtCard = PC1->addSheet(QStringLiteral("shtCard"), QStringLiteral("Card"));
    shtCoin = PC1->addSheet(QStringLiteral("shtCoin"), QStringLiteral("Coin"));
    shtDice = PC1->addSheet(QStringLiteral("shtDice"), QStringLiteral("Dice"));
    shtNumber = PC1->addSheet(QStringLiteral("shtNumber"), QStringLiteral("Number"));
    shtWord = PC1->addSheet(QStringLiteral("shtWord"), QStringLiteral("Word"));
    shtList = PC1->addSheet(QStringLiteral("shtList"), QStringLiteral("List"));
    shtSU = PC1->addSheet(QStringLiteral("shtSU"), QStringLiteral("Support Us!"));
    shtMore = PC1->addSheet(QStringLiteral("shtMore"), QStringLiteral("More Software"));
    MoreRandom = PC1->addSheet(QStringLiteral("MoreRandom"), QStringLiteral("More Random"));
    shtContrib = PC1->addSheet(QStringLiteral("shtContrib"), QStringLiteral("Contributor"));
    shtDT = PC1->addSheet(QStringLiteral("shtDT"), QStringLiteral("Date Time"));
    shtColor = PC1->addSheet(QStringLiteral("shtColor"), QStringLiteral("Color"));

    // A second page control nested in the MoreRandom sheet; the layout below makes it fill that
    // sheet inside a margin of 8.
    pcMore = ui::named(new vcl::TPageControl(MoreRandom), "pcMore");
    shtPWD = pcMore->addSheet(QStringLiteral("shtPWD"), QStringLiteral("Password"));
    shtQuote = pcMore->addSheet(QStringLiteral("shtQuote"), QStringLiteral("Quote"));
    shtRPS = pcMore->addSheet(QStringLiteral("shtRPS"), QStringLiteral("Rock, Scissor, Paper"));
    shtWall = pcMore->addSheet(QStringLiteral("shtWall"), QStringLiteral("Wallpaper"));
    shtWheel = pcMore->addSheet(QStringLiteral("shtWheel"), QStringLiteral("Wheel of Decision"));
    shtBottle = pcMore->addSheet(QStringLiteral("shtBottle"), QStringLiteral("Spin The Bottle"));
    for (vcl::TTabSheet *sheet : {shtWheel, shtBottle})
        sheet->setTabVisible(false);
    // The window opens with these three tabs hidden; creation shows them.
    for (vcl::TTabSheet *sheet : {shtPWD, shtRPS, shtQuote})
        sheet->setTabVisible(false);
    // Quote is the sheet in front when MoreRandom is opened for the first time, which fits
    // MenuSelect loading the quotes for tag 100.
    pcMore->setActivePage(shtQuote);
    auto *more = new QVBoxLayout(MoreRandom);
    more->setContentsMargins(8, 8, 8, 8);
    more->addWidget(pcMore);

    cardPage = new CardPage(m_context, shtCard);
    coinPage = new CoinPage(m_context, shtCoin);
    dicePage = new DicePage(m_context, shtDice);
    numberPage = new NumberPage(m_context, shtNumber);
    wordPage = new WordPage(m_context, shtWord);
    listPage = new ListPage(m_context, shtList);
    dateTimePage = new DateTimePage(m_context, shtDT);
    colorPage = new ColorPage(m_context, shtColor);
    passwordPage = new PasswordPage(m_context, shtPWD);
    quotePage = new QuotePage(m_context, shtQuote);
    wallpaperPage = new WallpaperPage(m_context, shtWall);
    // The rotation takes a reference to the wallpaper page, so that page has to be created first.
    wallRotation = new WallRotation(m_context, *wallpaperPage);
    connect(wallRotation, &WallRotation::sendToTray, this, vcl::guarded([this] { BitBtn14Click(); }));
    rspPage = new RspPage(m_context, shtRPS);
    supportPage = new maker::SupportPage(m_context, shtSU);
    cataloguePage = new maker::CataloguePage(m_context, shtMore);
    contributorPage = new maker::ContributorPage(m_context, shtContrib);
    // The two pages lead to each other; the side-menu buttons stay as they are.
    connect(supportPage, &maker::SupportPage::contributorListWanted, this,
            vcl::guarded([this] { contributorPage->sBitBtn1Click(); }));
    // shtContrib has no number in pageOf, so no side-menu button leads to it; the way there and
    // back runs through the two pages' signals.
    connect(contributorPage, &maker::ContributorPage::supportPageWanted, this, [this] { PC1->setActivePage(shtSU); });
    // The button itself is passed on, with the address that buildHeader stored in its HelpKeyword.
    connect(btnHome, &QAbstractButton::clicked, this, vcl::guarded([this] { supportPage->VisitURL(btnHome); }));
    connect(btnAbout, &QAbstractButton::clicked, this, vcl::guarded([this] { btnAboutClick(); }));
}

// Creates the status bar and its timer, then lays out the whole window. It has to come after the
// other three parts are built, since it places Image1, ScrollBox2 and PC1.
void TfrmAlearo::buildStatusBar()
{
    // The widest of each panel's texts: a full memory and battery, and an
    // uptime with two digits in every field.
    const QStringList longest = {memoryUsageText(100), powerText(100),
                                 uptimeText(FormatUptime(48u * 86400000u + 86399000u)), maker::homePage()};
    // The uptime sample is 4,147,200,000 + 86,399,000 = 4,233,599,000 ms, that is 48 days, 23
    // hours, 59 minutes and 59 seconds. It stays below the 32-bit limit of 4,294,967,295; the same
    // time of day after 49 days would wrap round to a small number and measure too short a text.
    SB = ui::named(new vcl::TStatusBar(longest, this), "SB");
    // Panel numbers follow the order of the list above: memory, power, uptime, home page. These
    // starting texts stand until the timer first fires.
    SB->setPanelText(0, QStringLiteral("Memory Usage : 100%"));
    SB->setPanelText(1, QStringLiteral("Power : 100%"));
    SB->setPanelText(2, QStringLiteral("System Uptime : -"));
    SB->setPanelText(3, maker::homePage());
    Timer1 = ui::named(new vcl::TTimer(1000, this), "Timer1");
    // The handler is set before the timer is enabled, so no tick can find it empty.
    Timer1->setOnTimer([this] { Timer1Timer(); });
    Timer1->setEnabled(true);

    auto *middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    middle->addWidget(ScrollBox2);
    // The stretch of 1 gives PC1 whatever the menu leaves: 835 - 184 = 651 pixels of the window's
    // fixed width.
    middle->addWidget(PC1, 1);
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    window->setSpacing(0);
    window->addWidget(Image1);
    window->addLayout(middle, 1);
    window->addWidget(SB);
}

} // namespace alearo
