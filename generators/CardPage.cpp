#include "generators/CardPage.h"

#include "generators/CardLogic.h"
#include "generators/PageUi.h"
#include "generators/Roll.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>

namespace alearo {

namespace {
// Tags at start: sub-pages of one to four cards show the aces, five cards a royal run.
const int kStartCards[5][5] = {{1}, {1, 14}, {1, 14, 27}, {1, 14, 27, 40}, {10, 11, 12, 13, 1}};
const char *const kLetters = "ABCDE";
} // namespace

CardPage::CardPage(PageContext context, vcl::TTabSheet *shtCard)
    : QObject(shtCard)
    , ilCard(73, 98, Qt::white)
    , m_context(context)
{
    for (int card = 1; card <= kDeckSize; ++card)
        ilCard.add(art::cardFace(card));

    Label1 = ui::label("Label1", QStringLiteral("Number of Card : "), 13);
    cmbCard = ui::named(new vcl::TComboBox({QStringLiteral("1 Card"), QStringLiteral("2 Cards"),
                                            QStringLiteral("3 Cards"), QStringLiteral("4 Cards"),
                                            QStringLiteral("5 Cards")}),
                        "cmbCard");
    cmbCard->setItemIndex(4);
    Panel1 = ui::bevelPanel("Panel1");
    pcCard = ui::named(new vcl::TPageControl(Panel1), "pcCard");
    buildCards();
    tmrCard = ui::rollTimer("tmrCard", this);
    BitBtn4 = ui::randomizeButton("BitBtn4", "header");

    auto *panelLayout = new QVBoxLayout(Panel1);
    panelLayout->addWidget(pcCard);
    auto *page = new QVBoxLayout(shtCard);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addLayout(ui::countRow(Label1, cmbCard));
    page->addWidget(Panel1, 1);
    page->addWidget(BitBtn4, 0, Qt::AlignHCenter);

    connect(cmbCard, &QComboBox::currentIndexChanged, this, vcl::guarded([this] { cmbCardChange(); }));
    connect(BitBtn4, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn4Click(); }));
    tmrCard->setOnTimer([this] { tmrCardTimer(); });
}

void CardPage::buildCards()
{
    for (int count = 1; count <= 5; ++count) {
        const QString caption = count == 1 ? QStringLiteral("1 Card") : QStringLiteral("%1 Cards").arg(count);
        vcl::TTabSheet *sheet = pcCard->addSheet(QStringLiteral("shtC%1").arg(count), caption);
        shtC << sheet;
        auto *row = new QHBoxLayout(sheet);
        row->setSpacing(14);
        row->addStretch(1);
        for (int i = 0; i < count; ++i) {
            auto *picture = new vcl::TImage(sheet);
            picture->setObjectName(count == 1 ? QStringLiteral("imgC1")
                                              : QStringLiteral("imgC%1%2").arg(count).arg(QChar::fromLatin1(kLetters[i])));
            picture->setFixedSize(ilCard.width(), ilCard.height());
            picture->Tag = kStartCards[count - 1][i];
            row->addWidget(picture);
            m_pictures[count - 1] << picture;
        }
        row->addStretch(1);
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
    picture->setPicture(ilCard.draw(picture->Tag - 1));
}

void CardPage::cmbCardChange()
{
    const int index = cmbCard->ItemIndex();
    if (index >= 0 && index < shtC.size())
        pcCard->setActivePage(shtC[index]);
}

void CardPage::BitBtn4Click()
{
    lstCard = freshDeck();
    ui::startRoll(*tmrCard);
}

void CardPage::tmrCardTimer()
{
    const int count = cmbCard->ItemIndex() + 1;
    const QVector<int> cards = dealTick(lstCard, count, isLastTick(tmrCard->Tag), m_context.random);
    const QVector<vcl::TImage *> &pictures = m_pictures[count - 1];
    for (int i = 0; i < count; ++i)
        pictures[i]->Tag = cards[i];
    for (vcl::TImage *picture : pictures)
        TagToCard(picture);
    ui::countRollTick(*tmrCard);
}

} // namespace alearo
