#include "maker/ContributorPage.h"

#include "pageparts/PageUi.h"
#include "maker/MakerData.h"
#include "maker/MakerLogic.h"
#include "maker/MakerUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace maker {

using alearo::ui::named;
using alearo::ui::tahoma;

namespace {

// Makes a picture button in the state of "no contributor selected": disabled, with "-" as its
// link. nxContributorSelectCell returns the buttons to this same state before it reads a row.
vcl::TBitBtn *linkButton(const char *name, art::Mark mark, const QColor &colour)
{
    auto *button = named(new vcl::TBitBtn, name);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setProperty("picture", true);
    button->setGlyph(art::markTile(mark, colour, 32));
    button->setFixedSize(40, 40);
    button->setEnabled(false);
    button->HelpKeyword = QStringLiteral("-");
    return button;
}

} // namespace

ContributorPage::ContributorPage(alearo::PageContext context, vcl::TTabSheet *shtContrib)
    : QObject(shtContrib)
    , m_context(context)
    , m_sheet(shtContrib)
{
    // Both builders have to run before the layout and the connections, which use the pointers they
    // set; linkButtons() also returns plain copies of those pointers.
    buildDetails();
    buildGrid();
    Label27 = alearo::ui::label(QStringLiteral("Label27"), QStringLiteral("Contributor List :"), 13, true);
    btnHTSU = named(new vcl::TBitBtn(QStringLiteral("How to Support Us?")), "btnHTSU");
    btnHTSU->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnHTSU->setTone("green");
    btnHTSU->setFont(tahoma(13, true));

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnHTSU);
    auto *page = new QVBoxLayout(shtContrib);
    page->setContentsMargins(10, 10, 10, 10);
    page->setSpacing(8);
    page->addWidget(sPanel1);
    page->addWidget(Label27);
    page->addWidget(nxContributor, 1);
    page->addLayout(bottom);

    connect(nxContributor, &vcl::TNextGrid::selectCell, this,
            [this](int col, int row) { vcl::Application::run([=, this] { nxContributorSelectCell(col, row); }); });
    // Each connection captures its own button, so one handler serves them all and finds the link
    // in the button it is given.
    for (vcl::TBitBtn *button : linkButtons())
        connect(button, &QAbstractButton::clicked, this, vcl::guarded([this, button] { VisitURL22(button); }));
    connect(btnHTSU, &QAbstractButton::clicked, this, vcl::guarded([this] { btnHTSUClick(); }));
}

void ContributorPage::buildDetails()
{
    sPanel1 = named(new vcl::TPanel, "sPanel1");
    sPanel1->setProperty("bevel", true);
    sPanel1->setFrameShape(QFrame::StyledPanel);
    CName = alearo::ui::label(QStringLiteral("CName"), QStringLiteral("Contributor Name :"), 12, true);
    lblCName = alearo::ui::label(QStringLiteral("lblCName"), QStringLiteral("-"), 13, true);
    lblCName->setFontColor(QColor(0, 0, 255));
    Label28 = alearo::ui::label(QStringLiteral("Label28"), QStringLiteral("Contribution : "), 12, true);
    mContribution = named(new vcl::TMemo, "mContribution");
    mContribution->setReadOnly(true);
    mContribution->setFont(tahoma(12));
    mContribution->setFixedHeight(48);
    mContribution->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    cHome = linkButton("cHome", art::Mark::Web, QColor(0x28, 0x55, 0x9C));
    cFB = linkButton("cFB", art::Mark::People, QColor(0x3B, 0x59, 0x98));
    cTwitter = linkButton("cTwitter", art::Mark::Bubble, QColor(0x1D, 0x9B, 0xD1));
    cGPlus = linkButton("cGPlus", art::Mark::Plus, QColor(0xC6, 0x3D, 0x2D));
    // The memo is a child of the panel but is not added to its layout; it keeps the rows for
    // sBitBtn1Click.
    mContributor = ui::rowMemo("mContributor", contributorRows());
    mContributor->setParent(sPanel1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // linkButtons() reads the four members, so this loop must come after their creation above.
    for (vcl::TBitBtn *button : linkButtons())
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *grid = new QGridLayout(sPanel1);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(CName, 0, 0);
    grid->addWidget(lblCName, 0, 1);
    grid->addWidget(Label28, 1, 0, Qt::AlignTop);
    grid->addWidget(mContribution, 1, 1);
    grid->addLayout(buttons, 2, 1);
    grid->setColumnStretch(1, 1);
}

void ContributorPage::buildGrid()
{
    nxContributor = ui::rowGrid("nxContributor");
    // The order here is that of the Column enum and of the fields in contributorRows(); a column
    // moved in one place must move in all three. Contribution is not shown in the grid because its
    // text appears in mContribution.
    const struct { const char *name, *header; int width; bool shown; } columns[] = {
        {"NxTextColumn5", "Name", 150, true},         {"NxTextColumn6", "Website", 120, true},
        {"NxTextColumn7", "Facebook", 110, true},     {"NxTextColumn8", "Twitter", 110, true},
        {"NxTextColumn9", "Google Plus", 110, true},  {"NxTextColumn10", "Contribution", 75, false},
    };
    for (const auto &c : columns)
        nxContributor->addTextColumn(QString::fromLatin1(c.name), QString::fromLatin1(c.header), c.width,
                                     vcl::TSortKind::stAlphabetic, c.shown);
}

// The page is brought to the front on each call, but the file is written and loaded only while the
// grid is empty. A load that yields no rows is therefore tried again on the next call.
void ContributorPage::sBitBtn1Click()
{
    m_sheet->PageControl()->setActivePage(m_sheet);
    if (nxContributor->rowCount() > 0)
        return;
    const QString path = m_context.GetTempDir() + QStringLiteral("Contributor.txt");
    // Written as UTF-16, so that names in Latin, Greek, Cyrillic and Japanese script reach the
    // grid whatever the system's 8-bit encoding is.
    ui::saveRowFile(path, utf16RowFile(mContributor->Lines()));
    nxContributor->loadFromTextFile(path, u'\t', u'|', 0);
}

// Resets the name, the text and the links first, so that without a selection nothing of the
// previous contributor remains. The cell arguments are ignored; the row comes from the grid's
// selection.
void ContributorPage::nxContributorSelectCell(int, int)
{
    lblCName->setCaption(QString());
    mContribution->setPlainText(QString());
    for (vcl::TBitBtn *button : linkButtons())
        button->HelpKeyword = QStringLiteral("-");
    if (nxContributor->selectedCount() > 0) {
        const int r = nxContributor->selectedRow();
        lblCName->setCaption(throughEightBit(nxContributor->cellText(NxTextColumn5, r)));
        cHome->HelpKeyword = throughEightBit(nxContributor->cellText(NxTextColumn6, r));
        cFB->HelpKeyword = throughEightBit(nxContributor->cellText(NxTextColumn7, r));
        cTwitter->HelpKeyword = throughEightBit(nxContributor->cellText(NxTextColumn8, r));
        cGPlus->HelpKeyword = throughEightBit(nxContributor->cellText(NxTextColumn9, r));
        mContribution->setPlainText(nxContributor->cellText(NxTextColumn10, r));
    }
    // Runs after the links are settled, for both cases. A row with only a Facebook page enables
    // cFB and leaves the other three disabled; with no selection all four are disabled.
    for (vcl::TBitBtn *button : linkButtons())
        button->setEnabled(hasContributorLink(button->HelpKeyword));
}

// Does not test the link itself: a button holding "-" is disabled and so cannot be clicked.
void ContributorPage::VisitURL22(vcl::TBitBtn *Sender)
{
    m_context.services.shell().openUrl(Sender->HelpKeyword, 1);
}

// The page does not reach for the support page itself; whoever is connected to the signal does the
// switching.
void ContributorPage::btnHTSUClick()
{
    Q_EMIT supportPageWanted();
}

} // namespace maker
