/*
 * Builds the coin tab and runs its toss. The button starts the timer, and each tick tosses anew
 * and shows the face under a masked caption; the tick that ends the roll names the face and adds
 * one to its counter. The tossed face lives in lblCoin's Tag as 1 or 2, and the running totals
 * live in the HelpContext of ctHead and ctTail, with the captions as mere copies. Resetting
 * therefore has to clear both the numbers and the captions.
 */
#include "generators/CoinPage.h"

#include "generators/CoinLogic.h"
#include "pageparts/PageUi.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"

#include <QBoxLayout>
#include <QStackedLayout>

namespace alearo {

CoinPage::CoinPage(PageContext context, vcl::TTabSheet *shtCoin)
    : QObject(shtCoin)
    , ilCoin(120, 118, Qt::white, 2, [](int index, qreal dpr) { return art::coinFace(index == 0, dpr); })
    , m_context(context)
{
    Panel2 = ui::bevelPanel("Panel2");
    imgCoin = ui::named(new vcl::TImage, "imgCoin");
    imgCoin->setFixedSize(185, 118);
    lblCoin = ui::label("lblCoin", QStringLiteral("HEAD"), 16, true);
    lblCoin->setAlignment(Qt::AlignCenter);
    lblCoin->setFontColor(QColor(0, 128, 0));

    // Each counter takes one filled shape for its title and one outlined shape for its number,
    // both in the same tone so that they read as one block.
    auto makeShape = [](const char *name, bool filled) {
        auto *shape = ui::named(new vcl::TShape, name);
        shape->setFilled(filled);
        shape->setBrushColor(ui::kDarkTone);
        shape->setPenColor(ui::kDarkTone);
        return shape;
    };
    Shape1 = makeShape("Shape1", true);
    Shape2 = makeShape("Shape2", false);
    Shape3 = makeShape("Shape3", true);
    Shape4 = makeShape("Shape4", false);
    Label59 = ui::label("Label59", QStringLiteral("HEAD"), 13, true);
    Label63 = ui::label("Label63", QStringLiteral("TAIL"), 13, true);
    ctHead = ui::label("ctHead", QStringLiteral("0"), 18, true);
    ctTail = ui::label("ctTail", QStringLiteral("0"), 18, true);
    for (vcl::TLabel *title : {Label59, Label63})
        title->setFontColor(Qt::white);
    for (vcl::TLabel *count : {ctHead, ctTail})
        count->setFontColor(ui::kDarkTone);

    BitBtn1 = ui::randomizeButton("BitBtn1", "dark");
    Button1 = ui::plainButton("Button1", QStringLiteral("Reset Statistics"));
    Button1->setMinimumWidth(220);
    tmrCoin = ui::rollTimer("tmrCoin", this);

    auto *counters = new QHBoxLayout;
    counters->addStretch(1);
    counters->addWidget(counterBox(Shape1, Label59, Shape2, ctHead));
    counters->addSpacing(24);
    counters->addWidget(counterBox(Shape3, Label63, Shape4, ctTail));
    counters->addStretch(1);

    auto *panel = new QVBoxLayout(Panel2);
    panel->setContentsMargins(16, 24, 16, 24);
    panel->setSpacing(12);
    panel->addStretch(1);
    panel->addWidget(imgCoin, 0, Qt::AlignHCenter);
    panel->addWidget(lblCoin);
    panel->addSpacing(8);
    panel->addLayout(counters);
    panel->addStretch(1);

    auto *page = new QVBoxLayout(shtCoin);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(10);
    page->addWidget(Panel2, 1);
    page->addSpacing(6);
    page->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    page->addWidget(Button1, 0, Qt::AlignHCenter);

    connect(BitBtn1, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn1Click(); }));
    connect(Button1, &QAbstractButton::clicked, this, vcl::guarded([this] { Button1Click(); }));
    tmrCoin->setOnTimer([this] { tmrCoinTimer(); });
}

// A title on a filled box above its count in an outlined box.
QWidget *CoinPage::counterBox(vcl::TShape *titleBox, vcl::TLabel *title, vcl::TShape *countBox, vcl::TLabel *count)
{
    // Created without a parent: the box is adopted by Panel2 once the counters layout is added to
    // that panel's layout.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The layout is set on the shape itself, so the label becomes its child and is drawn over it.
    // Both shapes are 120 wide and the column has no spacing, so the 26 high title sits flush on
    // the 40 high count.
    auto stack = [](vcl::TShape *shape, vcl::TLabel *label, int height) {
        shape->setFixedSize(120, height);
        auto *layer = new QStackedLayout(shape);
        layer->setStackingMode(QStackedLayout::StackAll);
        label->setAlignment(Qt::AlignCenter);
        layer->addWidget(label);
        return shape;
    };
    column->addWidget(stack(titleBox, title, 26));
    column->addWidget(stack(countBox, count, 40));
    return box;
}

void CoinPage::showHead()
{
    // Paints index 0, the head, without touching lblCoin's Tag or the counters.
    imgCoin->setPicture(ilCoin.draw(0, imgCoin->devicePixelRatioF()));
}

void CoinPage::BitBtn1Click()
{
    ui::startRoll(*tmrCoin);
}

void CoinPage::tmrCoinTimer()
{
    // Face 1 or 2 becomes image index 0 or 1 below, the order the image list was set up with.
    lblCoin->Tag = tossCoin(m_context.random);
    lblCoin->setCaption(QStringLiteral("????"));
    imgCoin->setPicture(ilCoin.draw(lblCoin->Tag - 1, imgCoin->devicePixelRatioF()));
    // Paints the mask at once instead of waiting for the event loop, as the caption may be
    // replaced a few lines on.
    lblCoin->repaint();
    if (!ui::countRollTick(*tmrCoin))
        return;
    // Reached only on the tick that ends the roll, so a roll counts once: ticks of 1, 2, 2, 1 add
    // a single head.
    vcl::TLabel *counter = lblCoin->Tag == Head ? ctHead : ctTail;
    lblCoin->setCaption(coinWord(lblCoin->Tag));
    ++counter->HelpContext;
    ctHead->setCaption(QString::number(ctHead->HelpContext));
    ctTail->setCaption(QString::number(ctTail->HelpContext));
}

void CoinPage::Button1Click()
{
    // The timer is left alone, so a roll still under way finishes and counts from zero.
    ctHead->HelpContext = 0;
    ctTail->HelpContext = 0;
    ctHead->setCaption(QStringLiteral("0"));
    ctTail->setCaption(QStringLiteral("0"));
}

} // namespace alearo
