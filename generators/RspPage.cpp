#include "generators/RspPage.h"

#include "generators/ColorLogic.h"
#include "pageparts/PageUi.h"
#include "generators/RspLogic.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <optional>
#include <utility>

namespace alearo {

namespace {

constexpr int kPictureSize = 161;
// Width of the gap between the two sides, where the reset button stands.
constexpr int kMiddleWidth = 170;
constexpr int kSideMargin = 16;
// What the statistics group's frame and padding take from its side margins.
constexpr int kGroupInset = 7;

QColor colourOf(quint32 value)
{
    const RgbChannels c = channelsOf(value);
    return QColor(c.red, c.green, c.blue);
}

vcl::TLabel *counterOf(RspResult result, vcl::TLabel *win, vcl::TLabel *lose, vcl::TLabel *draw)
{
    switch (result) {
    case RspResult::Win:
        return win;
    case RspResult::Lose:
        return lose;
    case RspResult::Draw:
        break;
    }
    return draw;
}

// Labels inside the statistics group keep their clicks, so only the group's
// free area counts as a click on the group.
vcl::TLabel *groupLabel(const char *name, const QString &caption, bool bold = false)
{
    vcl::TLabel *l = ui::label(name, caption, 13, bold);
    l->setAttribute(Qt::WA_NoMousePropagation);
    return l;
}

} // namespace

RspPage::RspPage(PageContext context, vcl::TTabSheet *shtRPS)
    : QObject(shtRPS)
    , m_context(context)
{
    rsp1 = ui::named(new vcl::TImage, "rsp1");
    rsp2 = ui::named(new vcl::TImage, "rsp2");
    lblrps1 = ui::label("lblrps1", QStringLiteral("-"), 40, true);
    lblrps2 = ui::label("lblrps2", QStringLiteral("-"), 40, true);
    sBitBtn9 = ui::randomizeButton("sBitBtn9", "header");
    tmrRSP = ui::rollTimer("tmrRSP", this);
    QWidget *arena = buildArena();
    buildStatistics();

    auto *page = new QVBoxLayout(shtRPS);
    page->setContentsMargins(24, 18, 24, 18);
    page->setSpacing(0);
    page->addWidget(arena, 1);
    page->addSpacing(14);
    page->addWidget(sBitBtn9, 0, Qt::AlignHCenter);
    page->addSpacing(14);
    page->addWidget(GroupBox11);

    connect(sBitBtn9, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn9Click(); }));
    connect(GroupBox11, &vcl::TGroupBox::clicked, this, vcl::guarded([this] { RefreshRSP(); }));
    connect(BitBtn7, &QAbstractButton::clicked, this, vcl::guarded([this] { BitBtn7Click(); }));
    tmrRSP->setOnTimer([this] { tmrRSPTimer(); });
}

// Both sides share one grid shape with the statistics below, so each side's
// counts stand under its picture and the reset button under the gap between.
QGridLayout *RspPage::sideGrid(QWidget *owner, int inset)
{
    auto *grid = new QGridLayout(owner);
    grid->setContentsMargins(kSideMargin - inset, 0, kSideMargin - inset, 0);
    grid->setHorizontalSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, kMiddleWidth);
    grid->setColumnStretch(2, 1);
    return grid;
}

// The two sides, each picture over its result word.
QWidget *RspPage::buildArena()
{
    auto *arena = new QFrame;
    arena->setObjectName(QStringLiteral("rspArena"));
    arena->setProperty("bevel", true);
    arena->setFrameShape(QFrame::StyledPanel);

    QGridLayout *grid = sideGrid(arena, 0);
    grid->setContentsMargins(grid->contentsMargins().left(), 18, grid->contentsMargins().right(), 10);
    grid->setVerticalSpacing(8);
    int column = 0;
    for (auto [picture, word] : {std::pair{rsp1, lblrps1}, std::pair{rsp2, lblrps2}}) {
        picture->setFixedSize(kPictureSize, kPictureSize);
        word->setAlignment(Qt::AlignCenter);
        // The words come and go with every game; the pictures stay put.
        QSizePolicy policy = word->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        word->setSizePolicy(policy);
        word->hide();
        grid->addWidget(picture, 0, column, Qt::AlignHCenter | Qt::AlignBottom);
        grid->addWidget(word, 1, column, Qt::AlignHCenter | Qt::AlignTop);
        column += 2;
    }
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    return arena;
}

void RspPage::buildStatistics()
{
    GroupBox11 = ui::named(new vcl::TGroupBox(QStringLiteral(" Statistics ")), "GroupBox11");
    Label46 = groupLabel("Label46", QStringLiteral(".: Left Side :."), true);
    Label47 = groupLabel("Label47", QStringLiteral(".: Right Side :."), true);
    Label48 = groupLabel("Label48", QStringLiteral("Win "));
    Label49 = groupLabel("Label49", QStringLiteral("Lose"));
    Label50 = groupLabel("Label50", QStringLiteral("Draw"));
    Label54 = groupLabel("Label54", QStringLiteral("Win "));
    Label55 = groupLabel("Label55", QStringLiteral("Lose"));
    Label56 = groupLabel("Label56", QStringLiteral("Draw"));
    LWin = groupLabel("LWin", QStringLiteral(": -"));
    LLose = groupLabel("LLose", QStringLiteral(": -"));
    LDraw = groupLabel("LDraw", QStringLiteral(": -"));
    RWin = groupLabel("RWin", QStringLiteral(": -"));
    RLose = groupLabel("RLose", QStringLiteral(": -"));
    RDraw = groupLabel("RDraw", QStringLiteral(": -"));
    BitBtn7 = ui::plainButton("BitBtn7", QStringLiteral("Reset Statistics"));
    BitBtn7->setFixedWidth(kMiddleWidth - 16);

    auto side = [](vcl::TLabel *heading, std::initializer_list<std::pair<vcl::TLabel *, vcl::TLabel *>> rows) {
        auto *column = new QGridLayout;
        column->setHorizontalSpacing(12);
        column->setVerticalSpacing(4);
        column->addWidget(heading, 0, 0, 1, 2, Qt::AlignHCenter);
        column->setRowMinimumHeight(0, 26);
        int line = 1;
        for (const auto &[word, count] : rows) {
            count->setMinimumWidth(48);
            column->addWidget(word, line, 0);
            column->addWidget(count, line, 1);
            ++line;
        }
        return column;
    };
    // The group's frame and padding sit inside it, so its grid starts further in.
    QGridLayout *grid = sideGrid(GroupBox11, kGroupInset);
    grid->setContentsMargins(grid->contentsMargins().left(), 6, grid->contentsMargins().right(), 4);
    grid->addLayout(side(Label46, {{Label48, LWin}, {Label49, LLose}, {Label50, LDraw}}), 0, 0, Qt::AlignHCenter);
    grid->addWidget(BitBtn7, 0, 1, Qt::AlignCenter);
    grid->addLayout(side(Label47, {{Label54, RWin}, {Label55, RLose}, {Label56, RDraw}}), 0, 2, Qt::AlignHCenter);
}

void RspPage::writePicture(const std::unique_ptr<vcl::TResourceStream> &stream, const char *resource,
                           const QString &fileName)
{
    // Without its stream the window's start stopped early; say which one is missing.
    if (!stream)
        throw vcl::Exception(QStringLiteral("Resource %1 not found").arg(QLatin1String(resource)));
    stream->saveToFile(m_folder + fileName);
}

void RspPage::sBitBtn9Click()
{
    lblrps1->hide();
    lblrps2->hide();
    ui::startRoll(*tmrRSP);
    try {
        // The game's ticks read the pictures back from where this start wrote them.
        m_folder = m_context.GetTempDir();
        writePicture(m_context.values.RockStream, "Rock", QStringLiteral("Rock.jpg"));
        writePicture(m_context.values.ScissorStream, "Scissor", QStringLiteral("Scissor.jpg"));
        writePicture(m_context.values.PaperStream, "Paper", QStringLiteral("Paper.jpg"));
    } catch (...) {
        // A game whose pictures are not in place does not run.
        tmrRSP->setEnabled(false);
        throw;
    }
}

void RspPage::tmrRSPTimer()
{
    m_context.random.randomize();
    rsp1->Tag = m_context.random.range(1, 4);
    rsp2->Tag = m_context.random.range(1, 4);
    if (m_folder.isEmpty())
        m_folder = m_context.GetTempDir();
    const QString &folder = m_folder;
    try {
        rsp1->setPicture(m_context.pictureClasses.load(folder + rspPictureFile(rsp1->Tag)));
        rsp2->setPicture(m_context.pictureClasses.load(folder + rspPictureFile(rsp2->Tag)));
    } catch (...) {
        // One message for a game that cannot go on, not one every 20 ms.
        tmrRSP->setEnabled(false);
        throw;
    }
    if (!ui::countRollTick(*tmrRSP))
        return;

    const std::optional<RspOutcome> outcome = judgeRsp(rsp1->Tag, rsp2->Tag);
    lblrps1->setCaption(outcome->leftWord);
    lblrps2->setCaption(outcome->rightWord);
    ++counterOf(outcome->left, LWin, LLose, LDraw)->HelpContext;
    ++counterOf(outcome->right, RWin, RLose, RDraw)->HelpContext;
    for (vcl::TLabel *word : {lblrps1, lblrps2}) {
        word->setFontColor(colourOf(rspResultColor(word->Caption())));
        word->show();
    }
    RefreshRSP();
}

void RspPage::RefreshRSP()
{
    for (vcl::TLabel *counter : {LWin, LLose, LDraw, RWin, RLose, RDraw})
        counter->setCaption(rspCounterCaption(counter->HelpContext));
}

void RspPage::BitBtn7Click()
{
    for (vcl::TLabel *counter : {LWin, LLose, LDraw, RWin, RLose, RDraw})
        counter->HelpContext = 0;
    RefreshRSP();
}

} // namespace alearo
