/*
 * Throws one to four dice and animates the throw with a timer. The button starts the timer; each
 * tick draws new faces, stores them in the pictures' Tags and paints from those Tags, until the
 * tick counter stops the timer. Each dice count has its own sheet and its own pictures, both found
 * at count less one, which is also the combo's index, so these three must stay in step.
 */
#include "generators/DicePage.h"

#include "generators/DiceLogic.h"
#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>

namespace alearo {

// The image list counts from 0 and the die faces from 1, so index 0 asks for face 1 and index 5
// for face 6.
DicePage::DicePage(PageContext context, vcl::TTabSheet *shtDice)
    : QObject(shtDice)
    , ilDice(98, 102, QColor(0xFF, 0x00, 0xFF), 6, [](int index, qreal dpr) { return art::dieFace(index + 1, dpr); })
    , m_context(context)
{
    Label10 = ui::label("Label10", QStringLiteral("Number of Dice : "), 13);
    cmbDice = ui::named(new vcl::TComboBox({QStringLiteral("1 Dice"), QStringLiteral("2 Dices"),
                                            QStringLiteral("3 Dices"), QStringLiteral("4 Dices")}),
                        "cmbDice");
    // Index 1 is two dice, the sheet that hideCountTabs opens. It is set before the signal is
    // connected, so cmbDiceChange does not run while pcDice is still unbuilt.
    cmbDice->setCurrentIndex(1);
    Panel3 = ui::bevelPanel("Panel3");
    pcDice = ui::named(new vcl::TPageControl(Panel3), "pcDice");
    buildDice();
    tmrDice = ui::rollTimer("tmrDice", this);
    BitBtn3 = ui::randomizeButton("BitBtn3", "dark");

    (new QVBoxLayout(Panel3))->addWidget(pcDice);
    ui::countPageLayout(shtDice, ui::countRow(Label10, cmbDice), Panel3, BitBtn3);

    connect(cmbDice, &QComboBox::currentIndexChanged, this, vcl::guarded([this] { cmbDiceChange(); }));
    connect(BitBtn3, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn3Click(); }));
    tmrDice->setOnTimer([this] { tmrDiceTimer(); });
}

void DicePage::buildDice()
{
    shtD = ui::addCountSheets(*pcDice, "shtD", 4, QStringLiteral("Dice"), QStringLiteral("Dices"));
    for (int count = 1; count <= 4; ++count) {
        m_pictures[count - 1] = ui::addPictureRow(shtD[count - 1], "imgD", count, QSize(100, 100), 18);
        for (int i = 0; i < count; ++i) {
            vcl::TImage *picture = m_pictures[count - 1][i];
            picture->setStretch(true);
            picture->setTransparent(true);
            // Until the first throw the Tag gives each die its place as its face, so the four-dice
            // sheet starts with 1, 2, 3, 4.
            picture->Tag = i + 1;
        }
    }
}

QVector<vcl::TImage *> DicePage::allPictures() const
{
    QVector<vcl::TImage *> all;
    for (const auto &pictures : m_pictures)
        all << pictures;
    return all;
}

void DicePage::TagToDice(vcl::TImage *picture)
{
    picture->setPicture(ilDice.draw(picture->Tag - 1, picture->devicePixelRatioF()));
}

void DicePage::cmbDiceChange()
{
    ui::showCountSheet(*pcDice, shtD, cmbDice->currentIndex());
}

void DicePage::BitBtn3Click()
{
    ui::startRoll(*tmrDice);
}

void DicePage::tmrDiceTimer()
{
    // Read again on each tick, so a new choice in the middle of a roll moves the throw to the
    // sheet now shown.
    const int count = cmbDice->currentIndex() + 1;
    const QVector<int> faces = throwDice(count, m_context.random);
    const QVector<vcl::TImage *> &pictures = m_pictures[count - 1];
    for (int i = 0; i < count; ++i)
        pictures[i]->Tag = faces[i];
    for (vcl::TImage *picture : pictures)
        TagToDice(picture);
    ui::countRollTick(*tmrDice);
}

void DicePage::hideCountTabs()
{
    ui::hideTabs(*pcDice, shtD[1]);
}

void DicePage::showStartPictures()
{
    for (vcl::TImage *die : allPictures())
        TagToDice(die);
}

} // namespace alearo
