/*
 * Builds the card tab and runs its deal. The button refills the deck and starts the timer; each
 * tick then draws cards for the selected count, writes them into the picture Tags and repaints
 * that row. A picture's Tag holds its card number, 1 to 52, and painting reads nothing else, so
 * Tags are set before TagToCard runs. The combo box index, shtC and m_pictures run in parallel,
 * with index 0 standing for one card.
 */
#include "generators/CardPage.h"

#include "generators/CardLogic.h"
#include "pageparts/PageUi.h"
#include "pageparts/Roll.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>

namespace alearo {

namespace {
// Tags at start: sub-pages of one to four cards show the aces, five cards a royal run.
const int kStartCards[5][5] = {{1}, {1, 14}, {1, 14, 27}, {1, 14, 27, 40}, {10, 11, 12, 13, 1}};
} // namespace

CardPage::CardPage(PageContext context, vcl::TTabSheet *shtCard)
    : QObject(shtCard)
    , ilCard(73, 98, Qt::white, kDeckSize, [](int index, qreal dpr) { return art::cardFace(index + 1, dpr); })
    , m_context(context)
{
    Label1 = ui::label("Label1", QStringLiteral("Number of Card : "), 13);
    cmbCard = ui::named(new vcl::TComboBox({QStringLiteral("1 Card"), QStringLiteral("2 Cards"),
                                            QStringLiteral("3 Cards"), QStringLiteral("4 Cards"),
                                            QStringLiteral("5 Cards")}),
                        "cmbCard");
    // Index 4 is five cards. The change signal is connected further down, so this does not call
    // cmbCardChange while pcCard is still unset.
    cmbCard->setCurrentIndex(4);
    Panel1 = ui::bevelPanel("Panel1");
    pcCard = ui::named(new vcl::TPageControl(Panel1), "pcCard");
    buildCards();
    tmrCard = ui::rollTimer("tmrCard", this);
    BitBtn4 = ui::randomizeButton("BitBtn4", "header");

    (new QVBoxLayout(Panel1))->addWidget(pcCard);
    ui::countPageLayout(shtCard, ui::countRow(Label1, cmbCard), Panel1, BitBtn4);

    connect(cmbCard, &QComboBox::currentIndexChanged, this, vcl::guarded([this] { cmbCardChange(); }));
    connect(BitBtn4, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn4Click(); }));
    tmrCard->setOnTimer([this] { tmrCardTimer(); });
}

void CardPage::buildCards()
{
    shtC = ui::addCountSheets(*pcCard, "shtC", 5, QStringLiteral("Card"), QStringLiteral("Cards"));
    for (int count = 1; count <= 5; ++count) {
        m_pictures[count - 1] = ui::addPictureRow(shtC[count - 1], "imgC", count, QSize(ilCard.width(), ilCard.height()), 14);
        for (int i = 0; i < count; ++i)
            m_pictures[count - 1][i]->Tag = kStartCards[count - 1][i];
    }
}

QVector<vcl::TImage *> CardPage::allPictures() const
{
    QVector<vcl::TImage *> all;
    for (const auto &pictures : m_pictures)
        all << pictures;
    return all;
}

void CardPage::TagToCard(vcl::TImage *picture)
{
    // Tags count from 1 and the image list from 0: Tag 14 asks for index 13, which the list's
    // callback turns back into face 14.
    picture->setPicture(ilCard.draw(picture->Tag - 1, picture->devicePixelRatioF()));
}

void CardPage::cmbCardChange()
{
    ui::showCountSheet(*pcCard, shtC, cmbCard->currentIndex());
}

void CardPage::BitBtn4Click()
{
    // The last tick of a roll can take cards out of lstCard, so each roll starts from a full deck.
    lstCard = freshDeck();
    ui::startRoll(*tmrCard);
}

void CardPage::tmrCardTimer()
{
    // Read anew on each tick, so the deal follows the combo box even if it changes during a roll.
    const int count = cmbCard->currentIndex() + 1;
    const QVector<int> cards = dealTick(lstCard, count, isLastTick(tmrCard->Tag), m_context.random);
    const QVector<vcl::TImage *> &pictures = m_pictures[count - 1];
    for (int i = 0; i < count; ++i)
        pictures[i]->Tag = cards[i];
    for (vcl::TImage *picture : pictures)
        TagToCard(picture);
    ui::countRollTick(*tmrCard);
}

void CardPage::hideCountTabs()
{
    // shtC[4] is the five-card sheet, in step with the index the constructor gives cmbCard.
    ui::hideTabs(*pcCard, shtC[4]);
}

void CardPage::showStartPictures()
{
    for (vcl::TImage *card : allPictures())
        TagToCard(card);
}

} // namespace alearo
