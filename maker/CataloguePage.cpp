#include "maker/CataloguePage.h"

#include "pageparts/PageUi.h"
#include "maker/MakerData.h"
#include "maker/MakerLogic.h"
#include "maker/MakerUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>

namespace maker {

using alearo::ui::named;
using alearo::ui::tahoma;
using vcl::TSortKind;

CataloguePage::CataloguePage(alearo::PageContext context, vcl::TTabSheet *shtMore)
    : QObject(shtMore)
    , m_context(context)
{
    // Pictures go in by index, because a row's ID cell is later used as the position in imgMore.
    for (int i = 0; i < art::softwareIconCount; ++i)
        imgMore.add(art::softwareIcon(i));
    buildDetails();
    buildGrid();
    // The memo belongs to the tab sheet but gets no place in the layout; it holds the rows that
    // loadCatalogue writes out.
    lstMore = ui::rowMemo("lstMore", catalogueRows());
    lstMore->setParent(shtMore);

    auto *page = new QVBoxLayout(shtMore);
    // The shown columns take 640 pixels; narrow margins keep the stars in view.
    page->setContentsMargins(6, 8, 6, 6);
    page->setSpacing(8);
    page->addWidget(grpDetails);
    page->addWidget(nxMore, 1);

    connect(nxMore, &vcl::TNextGrid::selectCell, this,
            [this](int col, int row) { vcl::Application::run([=, this] { nxMoreSelectCell(col, row); }); });
    connect(msDownload, &QAbstractButton::clicked, this, vcl::guarded([this] { msDownloadClick(); }));
    connect(chkShare, &QCheckBox::toggled, this, vcl::guarded([this] { chkShareClick(); }));
}

// The shown widths add up to 170 + 70 + 300 + 100 = 640 pixels. The three hidden columns carry the
// download link, the icon number and the share link for the handlers.
void CataloguePage::buildGrid()
{
    nxMore = ui::rowGrid("nxMore");
    nxMore->addTextColumn(QStringLiteral("nxSName"), QStringLiteral("Program Name"), 170, TSortKind::stCaseInsensitive);
    nxMore->addTextColumn(QStringLiteral("NxTextColumn2"), QStringLiteral("Version"), 70, TSortKind::stAlphabetic);
    nxMore->addTextColumn(QStringLiteral("NxTextColumn1"), QStringLiteral("Description"), 300, TSortKind::stAlphabetic);
    nxMore->addRateColumn(QStringLiteral("NxRateColumn1"), QStringLiteral("Rating"), 100, TSortKind::stNumeric, 5,
                          QStringLiteral("0"));
    const bool hidden = false;
    nxMore->addTextColumn(QStringLiteral("NxTextColumn3"), QStringLiteral("Download Link"), 120, TSortKind::stAlphabetic,
                          hidden);
    nxMore->addTextColumn(QStringLiteral("NxTextColumn4"), QStringLiteral("ID"), 80, TSortKind::stAlphabetic, hidden);
    nxMore->addTextColumn(QStringLiteral("NxTextColumn11"), QStringLiteral("Share Link"), 80, TSortKind::stAlphabetic,
                          hidden);
    nxMore->setStarPicture(art::ratingStar(12));
}

void CataloguePage::buildDetails()
{
    grpDetails = named(new vcl::TPanel, "grpDetails");
    grpDetails->setProperty("bevel", true);
    grpDetails->setFrameShape(QFrame::StyledPanel);
    grpDetails->setFixedHeight(108);

    imgPIcon = named(new vcl::TImage, "imgPIcon");
    imgPIcon->setTransparent(true);
    imgPIcon->setFixedSize(64, 64);
    lblPName = named(new vcl::TLabel, "lblPName");
    lblPName->setFont(tahoma(14, true));
    lblPDetails = named(new vcl::TLabel, "lblPDetails");
    lblPDetails->setFont(tahoma(12));
    lblPDetails->setWordWrap(true);
    lblPDetails->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    msDownload = named(new vcl::TBitBtn, "msDownload");
    msDownload->setToolButtonStyle(Qt::ToolButtonIconOnly);
    msDownload->setProperty("picture", true);
    msDownload->setGlyph(art::badge(QStringLiteral("DOWNLOAD"), QColor(0x36, 0x9E, 0x3C), {132, 34}, 13));
    msDownload->setHint(QString());
    chkShare = named(new vcl::TCheckBox(QStringLiteral("Share :)")), "chkShare");
    // Ticked before the constructor connects toggled, so chkShareClick does not run here; the
    // caption already fits the tick.
    chkShare->setChecked(true);
    chkShare->setFont(tahoma(12));
    chkShare->setCursor(Qt::PointingHandCursor);
    // An explicit hide keeps both hidden when the panel itself is shown, until nxMoreSelectCell
    // makes them visible.
    for (QWidget *hidden : {static_cast<QWidget *>(msDownload), static_cast<QWidget *>(chkShare)})
        hidden->hide();

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(lblPName);
    texts->addWidget(lblPDetails, 1);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(6);
    actions->addStretch(1);
    actions->addWidget(msDownload, 0, Qt::AlignHCenter);
    actions->addWidget(chkShare, 0, Qt::AlignHCenter);
    actions->addStretch(1);
    auto *row = new QHBoxLayout(grpDetails);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    row->addWidget(imgPIcon, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    row->addLayout(actions);
}

void CataloguePage::loadCatalogue(const QString &title)
{
    const QString path = m_context.GetTempDir() + QStringLiteral("more.txt");
    ui::saveRowFile(path, eightBitRowFile(lstMore->Lines()));
    nxMore->loadFromTextFile(path, u'\t', u'|', 0);
    QStringList names;
    for (int row = 0; row < nxMore->rowCount(); ++row)
        names << nxMore->cellText(nxSName, row);
    // The index counts rows in load order, so the row has to go before the sort moves any.
    if (const int own = ownRowIndex(names, title); own >= 0)
        nxMore->deleteRow(own);
    // Versions sort by date as plain text because they start with the year and pad months and days
    // with zeros: 2016.06.16 ranks above 2016.06, and that above 2016.05.21.
    nxMore->sortColumn(NxTextColumn2, false);
}

void CataloguePage::nxMoreSelectCell(int, int)
{
    imgPIcon->clear();
    const bool has = nxMore->selectedCount() > 0;
    for (QWidget *shown : std::initializer_list<QWidget *>{imgPIcon, lblPName, lblPDetails, msDownload})
        shown->setVisible(has);
    if (!has)
        return;
    const int r = nxMore->selectedRow();
    lblPName->setCaption(detailsCaption(nxMore->cellText(nxSName, r), nxMore->cellText(NxTextColumn2, r)));
    lblPDetails->setCaption(doubleAmpersands(nxMore->cellText(NxTextColumn1, r)));
    // The ID cell moves with its row, so the icon stays right after deletion and sorting: Brikko
    // Renamer has icon 2 wherever it stands. A number outside imgMore leaves the picture cleared
    // above.
    const int icon = nxMore->cellAsInteger(NxTextColumn4, r);
    if (icon >= 0 && icon < imgMore.count())
        imgPIcon->setPicture(imgMore.draw(icon));
    chkShare->setVisible(!nxMore->cellText(NxTextColumn11, r).isEmpty());
}

void CataloguePage::msDownloadClick()
{
    if (nxMore->selectedCount() == 0)
        return;
    const int r = nxMore->selectedRow();
    // isHidden() asks about the box itself, while isVisible() would also be false under a hidden
    // parent. The box keeps its tick while hidden, so for a row without a share link the hidden
    // state is what selects the download link.
    const QString link = chosenDownloadLink(nxMore->cellText(NxTextColumn3, r), nxMore->cellText(NxTextColumn11, r),
                                            !chkShare->isHidden(), chkShare->isChecked());
    m_context.services.shell().openUrl(link, 5);
}

void CataloguePage::chkShareClick()
{
    chkShare->setText(shareCaption(chkShare->isChecked()));
}

} // namespace maker
