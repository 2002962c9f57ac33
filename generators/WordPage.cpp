/*
 * Builds a page that holds a word list beside a picker and rolls one to five random lines of that
 * list into result labels. The list is filled from a text file or the clipboard. A click on
 * BitBtn5 copies the memo into LWord and starts tmrWord; each tick then draws from that copy into
 * the labels of the chosen count. The memo itself is changed by the roll only on the final tick,
 * and only with chkRCW checked.
 */
#include "generators/WordPage.h"

#include "pageparts/PageUi.h"
#include "pageparts/Roll.h"
#include "generators/WordLogic.h"
#include "platform/vcl/Application.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace alearo {

namespace {
constexpr int kMaxWords = 5;
// The smallest height a long word result shrinks to before it is elided.
constexpr int kWordFloorPixels = 15;
} // namespace

WordPage::WordPage(PageContext context, vcl::TTabSheet *shtWord)
    : QObject(shtWord)
    , m_context(context)
{
    // The builders run first because the layouts and connections below use the widgets they
    // create. The starting index of cmbWord is also set there, before its signal is connected, so
    // cmbWordChange does not run during construction.
    buildList();
    buildPicker();
    tmrWord = ui::rollTimer("tmrWord", this);

    // The list on the left and the picker on the right share their rows, so
    // the titles, the frames and the buttons below them line up.
    auto *tools = new QHBoxLayout;
    tools->setSpacing(6);
    tools->addWidget(wTXT);
    tools->addWidget(wCLIP);
    tools->addSpacing(8);
    tools->addWidget(WAREL);
    tools->addStretch(1);

    auto *page = new QGridLayout(shtWord);
    page->setContentsMargins(24, 20, 24, 24);
    page->setHorizontalSpacing(22);
    page->setVerticalSpacing(10);
    page->addWidget(lblWordList, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    page->addLayout(ui::countRow(lblWordCount, cmbWord), 0, 1);
    // The memo spans two rows, so it stands as tall as the result panel and the check box
    // together; row 1 takes the spare height.
    page->addWidget(lstWord, 1, 0, 2, 1);
    page->addWidget(pnlWord, 1, 1);
    page->addWidget(chkRCW, 2, 1);
    page->addLayout(tools, 3, 0);
    page->addWidget(BitBtn5, 3, 1, Qt::AlignHCenter);
    page->setRowStretch(1, 1);
    page->setColumnStretch(0, 5);
    page->setColumnStretch(1, 6);

    connect(wTXT, &QAbstractButton::clicked, this, vcl::guarded([this] { wTXTClick(); }));
    connect(wCLIP, &QAbstractButton::clicked, this, vcl::guarded([this] { wCLIPClick(); }));
    connect(cmbWord, &QComboBox::currentIndexChanged, this, vcl::guarded([this] { cmbWordChange(); }));
    connect(BitBtn5, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn5Click(); }));
    tmrWord->setOnTimer([this] { tmrWordTimer(); });
}

// The list: its title, the memo and the ways to fill it.
void WordPage::buildList()
{
    lblWordList = ui::label("lblWordList", QStringLiteral("Word List : "), 13, true);
    lstWord = ui::listMemo("lstWord", false);
    wTXT = ui::glyphButton("wTXT", art::Glyph::LoadFile, QStringLiteral("Load from Text File"));
    wCLIP = ui::glyphButton("wCLIP", art::Glyph::Paste, QStringLiteral("Paste from Clipboard"));
    WAREL = ui::named(new vcl::TCheckBox(QStringLiteral("Auto Remove Empty Lines")), "WAREL");
}

// The picker: how many words, the results and the roll.
void WordPage::buildPicker()
{
    lblWordCount = ui::label("lblWordCount", QStringLiteral("Number of Word : "), 13);
    cmbWord = ui::named(new vcl::TComboBox({QStringLiteral("1 Word"), QStringLiteral("2 Words"),
                                            QStringLiteral("3 Words"), QStringLiteral("4 Words"),
                                            QStringLiteral("5 Words")}),
                        "cmbWord");
    cmbWord->setCurrentIndex(0);
    pnlWord = ui::bevelPanel("pnlWord");
    pcWord = ui::named(new vcl::TPageControl(pnlWord), "pcWord");
    buildResults();
    chkRCW = ui::named(new vcl::TCheckBox(QStringLiteral("Remove Choosen Word(s) from List")), "chkRCW");
    BitBtn5 = ui::randomizeButton("BitBtn5", "dark");

    auto *panelLayout = new QVBoxLayout(pnlWord);
    panelLayout->addWidget(pcWord);
}

void WordPage::buildResults()
{
    // One sheet per count, with as many labels as its count: 15 labels in all. A count's sheet and
    // labels sit at count - 1, so "3 Words" is combo index 2, shtW[2] and m_results[2].
    shtW = ui::addCountSheets(*pcWord, "shtW", kMaxWords, QStringLiteral("Word"), QStringLiteral("Words"));
    for (int count = 1; count <= kMaxWords; ++count) {
        auto *column = new QVBoxLayout(shtW[count - 1]);
        column->setSpacing(6);
        column->addStretch(1);
        for (int i = 0; i < count; ++i) {
            vcl::TLabel *result = ui::label(ui::resultName("lblW", count, i), QStringLiteral("-"), 27);
            result->setAlignment(Qt::AlignCenter);
            result->setFontColor(ui::kHeaderColour);
            // A long line shrinks, then loses its middle, instead of being cut
            // at both ends; its tool tip holds it whole.
            result->setFitToWidth(kWordFloorPixels);
            column->addWidget(result);
            m_results[count - 1] << result;
        }
        column->addStretch(1);
    }
}

// WAREL is read at the moment of loading; checking it later leaves the lines already in the memo
// alone.
void WordPage::wTXTClick()
{
    loadListFromFile(m_context.services.dialogs(), m_context.txtOD, *lstWord, WAREL->isChecked());
}

void WordPage::wCLIPClick()
{
    loadListFromClipboard(*lstWord, WAREL->isChecked());
}

// Resets the labels of every sheet, not just the visible one, so no sheet comes up with words from
// an earlier roll.
void WordPage::cmbWordChange()
{
    for (const QVector<vcl::TLabel *> &labels : m_results) {
        for (vcl::TLabel *label : labels)
            label->setCaption(QStringLiteral("-"));
    }
    ui::showCountSheet(*pcWord, shtW, cmbWord->currentIndex());
}

void WordPage::BitBtn5Click()
{
    // The copy is taken anew for each roll, since a final tick removes its picks from LWord even
    // when the memo keeps them.
    LWord = lstWord->Lines();
    ui::startRoll(*tmrWord);
}

void WordPage::tmrWordTimer()
{
    const int count = cmbWord->currentIndex() + 1;
    // Checked on each tick against the memo, not the copy, so shortening the list during a roll
    // can stop it. A combo without a selection has index -1 and gives count 0; the range test
    // keeps m_results[count - 1] within bounds.
    if (count < 1 || count > kMaxWords || !enoughLinesForWords(lstWord->LineCount(), count)) {
        tmrWord->setEnabled(false);
        return;
    }
    // Decided before drawing: earlier ticks leave LWord whole, so two labels may briefly show the
    // same line.
    const bool finalTick = isLastTick(tmrWord->Tag);
    const bool takeFromList = finalTick && chkRCW->isChecked();
    // The memo's lines are read only when the chosen ones leave it.
    QStringList lines = takeFromList ? lstWord->Lines() : QStringList();
    const QStringList words = drawWords(m_context.random, LWord, count, finalTick, takeFromList ? &lines : nullptr);
    const QVector<vcl::TLabel *> &labels = m_results[count - 1];
    for (qsizetype i = 0; i < words.size(); ++i)
        labels[i]->setCaption(words[i]);
    // repaint() draws at once instead of waiting for the event loop, so the words are visible
    // before a long memo is refilled.
    for (vcl::TLabel *label : labels)
        label->repaint();
    if (takeFromList) {
        const RepaintSuspended suspended(*lstWord);
        lstWord->setLines(lines);
    }
    ui::countRollTick(*tmrWord);
}

void WordPage::hideCountTabs()
{
    ui::hideTabs(*pcWord, shtW[0]);
}

} // namespace alearo
