/*
 * Draws one to four whole numbers between two bounds and shows them in large labels while a timer
 * runs. The button starts the timer; each tick reads the count and both bounds again, draws a
 * fresh set and writes it to the labels of that count's sheet, and the set of the last tick stays
 * as the result. Sheets and label lists are both found at count less one, which equals the combo's
 * index.
 */
#include "generators/NumberPage.h"

#include "generators/NumberLogic.h"
#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace alearo {

namespace {
// Captions shown before the first draw, read by position, so there must be one for each label of
// the largest sheet. The sheet for three numbers opens with 5, 23 and 11.
const char *const kStartNumbers[] = {"5", "23", "11", "16"};
constexpr int kResultGap = 48;
constexpr int kResultFloorPixels = 40;
} // namespace

NumberPage::NumberPage(PageContext context, vcl::TTabSheet *shtNumber)
    : QObject(shtNumber)
    , m_context(context)
{
    Label3 = ui::label("Label3", QStringLiteral("Number of Number : "), 13);
    cmbNumber = ui::named(new vcl::TComboBox({QStringLiteral("1 Number"), QStringLiteral("2 Numbers"),
                                              QStringLiteral("3 Numbers"), QStringLiteral("4 Numbers")}),
                          "cmbNumber");
    // Must name the same count as the sheet opened by hideCountTabs, here one number.
    cmbNumber->setCurrentIndex(0);
    Label4 = ui::label("Label4", QStringLiteral("Random from :"), 13);
    NMin = ui::named(new vcl::TSpinEdit(0, 9999, 0), "NMin");
    Label5 = ui::label("Label5", QStringLiteral("to"), 13);
    Label5->setAlignment(Qt::AlignCenter);
    NMax = ui::named(new vcl::TSpinEdit(0, 99999, 99999), "NMax");
    for (vcl::TSpinEdit *bound : {NMin, NMax})
        bound->setFixedWidth(110);
    Panel4 = ui::bevelPanel("Panel4");
    pcNumber = ui::named(new vcl::TPageControl(Panel4), "pcNumber");
    buildResults();
    tmrNumber = ui::rollTimer("tmrNumber", this);
    BitBtn2 = ui::randomizeButton("BitBtn2", "dark");

    // The titles in one column, so the count list and the lower bound start
    // at the same place.
    cmbNumber->setMinimumWidth(140);
    auto *top = new QGridLayout;
    top->setVerticalSpacing(10);
    top->addWidget(Label3, 0, 0);
    top->addWidget(cmbNumber, 0, 1, 1, 3, Qt::AlignLeft);
    top->addWidget(Label4, 1, 0);
    top->addWidget(NMin, 1, 1);
    top->addWidget(Label5, 1, 2);
    top->addWidget(NMax, 1, 3);
    // Column 4 holds no widget; it takes the spare width, so the four used columns stay together
    // at the left.
    top->setColumnStretch(4, 1);
    (new QVBoxLayout(Panel4))->addWidget(pcNumber);
    ui::countPageLayout(shtNumber, top, Panel4, BitBtn2);

    connect(cmbNumber, &QComboBox::currentIndexChanged, this, vcl::guarded([this] { cmbNumberChange(); }));
    connect(BitBtn2, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn2Click(); }));
    tmrNumber->setOnTimer([this] { tmrNumberTimer(); });
}

void NumberPage::buildResults()
{
    shtN = ui::addCountSheets(*pcNumber, "shtN", 4, QStringLiteral("Number"), QStringLiteral("Numbers"));
    for (int count = 1; count <= 4; ++count) {
        auto *grid = new QGridLayout(shtN[count - 1]);
        // Side by side, two results always stand a clear gap apart, and a
        // result too wide for its half shrinks rather than touch its neighbour.
        grid->setHorizontalSpacing(kResultGap);
        // One or two results have the full width of the sheet to themselves; three or four stand
        // in two columns and start smaller.
        const int pixels = count <= 2 ? 93 : 80;
        // With four numbers, i from 0 to 3 gives the cells (0,0), (0,1), (1,0) and (1,1) as row
        // and column.
        for (int i = 0; i < count; ++i) {
            vcl::TLabel *result =
                ui::label(ui::resultName("lblN", count, i), QString::fromLatin1(kStartNumbers[i]), pixels);
            result->setAlignment(Qt::AlignCenter);
            result->setFontColor(ui::kHeaderColour);
            result->setFitToWidth(kResultFloorPixels);
            // Two numbers stand in two lines; three put the last across the bottom.
            if (count <= 2)
                grid->addWidget(result, i, 0);
            else if (count == 3 && i == 2)
                grid->addWidget(result, 1, 0, 1, 2);
            else
                grid->addWidget(result, i / 2, i % 2);
            // Appended in drawing order, which lets the tick pair numbers[i] with labels[i].
            m_results[count - 1] << result;
        }
    }
}

void NumberPage::cmbNumberChange()
{
    ui::showCountSheet(*pcNumber, shtN, cmbNumber->currentIndex());
}

void NumberPage::BitBtn2Click()
{
    ui::startRoll(*tmrNumber);
}

void NumberPage::tmrNumberTimer()
{
    const int count = cmbNumber->currentIndex() + 1;
    // The bounds go in as typed, without a check of their order, because drawNumbers sorts them:
    // 50 and 20 draw from 20 to 50.
    const QVector<int> numbers = drawNumbers(NMin->Value(), NMax->Value(), count, m_context.random);
    const QVector<vcl::TLabel *> &labels = m_results[count - 1];
    for (int i = 0; i < count; ++i)
        labels[i]->setCaption(QString::number(numbers[i]));
    // The labels are painted only after all captions are set, and at once rather than on a later
    // pass of the event loop, so the numbers of one tick appear together.
    for (vcl::TLabel *label : labels)
        label->repaint();
    ui::countRollTick(*tmrNumber);
}

void NumberPage::hideCountTabs()
{
    ui::hideTabs(*pcNumber, shtN[0]);
}

} // namespace alearo
