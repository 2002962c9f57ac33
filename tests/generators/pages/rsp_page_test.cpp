/*
 * Drives the rock-paper-scissors page with simulated clicks and hand-fired timer ticks, then
 * checks its labels, pictures, counters and temporary files. RspHarness builds the page on fake
 * services and opens the picture streams a test asks for. A click on sBitBtn9 writes the three
 * JPEG files to the temporary folder and starts the timer; the ticks draw a choice per side and
 * load its picture from there, and the 25th judges the game and stops the timer. Tests read
 * choices from Tag and counts from HelpContext.
 */
#include "generators/RspLogic.h"
#include "generators/RspPage.h"
#include "platform/PictureClasses.h"
#include "platform/imaging/Jpeg.h"
#include "platform/vcl/Application.h"
#include "tests/support/PageHarness.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

using namespace alearo;

namespace {

// The page as the main window holds it: built first, its picture streams
// opened afterwards (Rock, Paper, Scissor), or not at all when `open` leaves
// one out.
struct RspHarness : PageHarness<RspPage>
{
    // Binding the reference here relies on the base class having built the page already, which
    // holds because bases are initialised before members.
    RspPage &p = *page;

    // The default opens all three streams. A test that leaves a name out gets a page whose start
    // fails on that resource.
    explicit RspHarness(QStringList open = {"Rock", "Paper", "Scissor"})
    {
        pictureClasses.registerFileFormat(QStringLiteral("JPG"), QStringLiteral("JPEG Image"),
                                          platform::imaging::loadJpegFile);
        if (open.contains("Rock"))
            values.RockStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Rock"));
        if (open.contains("Paper"))
            values.PaperStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Paper"));
        if (open.contains("Scissor"))
            values.ScissorStream = std::make_unique<vcl::TResourceStream>(QStringLiteral("Scissor"));
    }

    QString temp(const QString &name) const { return services.pathsFake.temp() + name; }
    QStringList errors() const { return services.dialogsFake.errors; }

    // Fires the timer by hand, so no test waits for the real 20 ms interval. It hides the base
    // harness's tick, which takes the timer as an argument.
    void tick(int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            p.tmrRSP->fire();
    }
    // Plays one whole game: the click resets the roll and 25 ticks carry it to its verdict.
    void game()
    {
        QTest::mouseClick(p.sBitBtn9, Qt::LeftButton);
        tick(25);
    }
    // Left side first, then right, each as win, lose, draw; captions() keeps this order.
    QList<vcl::TLabel *> counters() const { return {p.LWin, p.LLose, p.LDraw, p.RWin, p.RLose, p.RDraw}; }
    QStringList captions() const
    {
        QStringList out;
        for (vcl::TLabel *counter : counters())
            out << counter->Caption();
        return out;
    }
    // Makes the next reseeds give `seed`, and tells what a tick then draws.
    std::pair<int, int> nextDraw(std::uint32_t seed)
    {
        // A step of 0 freezes the fake counter, so however often the page reseeds it gets the same
        // seed and draws the same pair.
        services.systemInfoFake.counterStep = 0;
        services.systemInfoFake.counter = seed;
        Random replay;
        replay.setSeed(seed);
        // The left choice has to be drawn first, as the page does it, or the two values would be
        // swapped. The upper bound 4 is exclusive: choices run from 1 to 3.
        const int left = replay.range(1, 4);
        return {left, replay.range(1, 4)};
    }
};

// The six counters before any count has been shown, as opposed to counts that are shown and happen
// to be zero.
const QStringList kDashes(6, QStringLiteral(": -"));
const QStringList kZeros(6, QStringLiteral(": 0"));

// Truncating removes the whole JPEG, so no valid header is left in front of the text. A failed
// ASSERT leaves just this helper, and the calling test runs on.
void damage(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no picture");
}

// A file that cannot be opened reads as empty, so comparing it with a picture's bytes fails the
// test instead of stopping it.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The verdict's colour is read from the palette's WindowText role, the one a label paints its text
// with.
QColor fontColour(const vcl::TLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

TEST(RspPage, StartsWithEmptyPicturesHiddenWordsAndDashes)
{
    RspHarness h;
    // The pictures are looked up by object name, so this also fails if one is renamed. The ASSERT
    // guards the dereferences below it.
    for (const char *name : {"rsp1", "rsp2"}) {
        auto *picture = h.sheet->findChild<vcl::TImage *>(name);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_EQ(picture->size(), QSize(161, 161));
        EXPECT_TRUE(picture->picture().isNull());
    }
    for (vcl::TLabel *word : {h.p.lblrps1, h.p.lblrps2}) {
        EXPECT_EQ(word->Caption(), "-");
        EXPECT_FALSE(word->isVisible());
        EXPECT_TRUE(word->font().bold());
        EXPECT_EQ(word->font().pixelSize(), 40);
        EXPECT_EQ(word->alignment(), Qt::AlignCenter);
    }
    EXPECT_EQ(h.captions(), kDashes);
    EXPECT_EQ(h.p.GroupBox11->title(), " Statistics ");
    EXPECT_EQ(h.p.Label46->Caption(), ".: Left Side :.");
    EXPECT_EQ(h.p.Label47->Caption(), ".: Right Side :.");
    EXPECT_EQ(h.p.Label48->Caption(), "Win ");
    EXPECT_EQ(h.p.Label56->Caption(), "Draw");
    EXPECT_EQ(h.p.sBitBtn9->text(), "RANDOMIZE");
    EXPECT_EQ(h.p.BitBtn7->text(), "Reset Statistics");
    EXPECT_EQ(h.p.tmrRSP->Interval(), 20);
    EXPECT_FALSE(h.p.tmrRSP->Enabled());
}

// The labels lie on top of the group box, and a click on one of them must not count as a click on
// the box behind it.
TEST(RspPage, AClickOnTheGroupsFreeAreaShowsTheCountsButNotOneOnItsLabels)
{
    RspHarness h;
    for (vcl::TLabel *label : {h.p.Label46, h.p.Label49, h.p.LWin, h.p.RDraw})
        QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(h.captions(), kDashes);

    // Scans the box at half its height in steps of 4 pixels for a point no child covers. A null
    // QPoint means "not found yet"; x starts at 2, so a point that was found cannot be mistaken
    // for (0, 0).
    QPoint freeSpot;
    for (int x = 2; x < h.p.GroupBox11->width() && freeSpot.isNull(); x += 4)
        if (!h.p.GroupBox11->childAt(x, h.p.GroupBox11->height() / 2))
            freeSpot = QPoint(x, h.p.GroupBox11->height() / 2);
    ASSERT_FALSE(freeSpot.isNull());
    QTest::mouseClick(h.p.GroupBox11, Qt::LeftButton, {}, freeSpot);
    EXPECT_EQ(h.captions(), kZeros);
    EXPECT_TRUE(h.errors().isEmpty());
}

TEST(RspPage, ResetDuringARollShowsZerosAndTheRollCountsFromThere)
{
    RspHarness h;
    // Four finished games put something in the counters, so that the zeros after the reset prove
    // it cleared them.
    for (int i = 0; i < 4; ++i)
        h.game();
    QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
    h.tick(10);
    QTest::mouseClick(h.p.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(h.captions(), kZeros);
    EXPECT_TRUE(h.p.tmrRSP->Enabled());
    // 10 ticks before the reset and 15 after it make the usual 25: the reset neither stops the
    // roll nor restarts its tick count.
    h.tick(15);
    EXPECT_FALSE(h.p.tmrRSP->Enabled());
    int left = 0, right = 0;
    for (vcl::TLabel *counter : {h.p.LWin, h.p.LLose, h.p.LDraw})
        left += counter->HelpContext;
    for (vcl::TLabel *counter : {h.p.RWin, h.p.RLose, h.p.RDraw})
        right += counter->HelpContext;
    // The interrupted game is still judged, and it adds one result to each side's fresh counters.
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST(RspPage, EveryGameIsJudgedOnceAndBothSidesAgree)
{
    RspHarness h;
    const std::map<QString, QColor> colours{
        {"WIN", QColor(0, 128, 0)}, {"LOSE", QColor(255, 0, 0)}, {"DRAW", QColor(0, 0, 255)}};
    // The expected images are decoded straight from the resources, so a choice that shows the
    // wrong picture is caught. The keys are the choice numbers the page keeps in Tag.
    std::map<int, QImage> pictureOf;
    for (const auto &[choice, resource] : {std::pair{1, "Rock"}, std::pair{2, "Paper"}, std::pair{3, "Scissor"}})
        pictureOf[choice] = platform::imaging::decodeJpeg(vcl::TResourceStream(QString::fromLatin1(resource)).bytes());
    std::set<int> leftChoices, rightChoices;

    for (int game = 1; game <= 60; ++game) {
        SCOPED_TRACE(game);
        QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
        // One tick short of the end the words must still be hidden, also in later games, where the
        // previous verdict was on show.
        h.tick(24);
        EXPECT_FALSE(h.p.lblrps1->isVisible());
        EXPECT_FALSE(h.p.lblrps2->isVisible());
        EXPECT_TRUE(h.p.tmrRSP->Enabled());
        h.tick(1);
        EXPECT_FALSE(h.p.tmrRSP->Enabled());
        EXPECT_EQ(h.p.tmrRSP->Tag, 25);

        const int left = h.p.rsp1->Tag, right = h.p.rsp2->Tag;
        leftChoices.insert(left);
        rightChoices.insert(right);
        EXPECT_EQ(h.p.rsp1->picture(), pictureOf[left]);
        EXPECT_EQ(h.p.rsp2->picture(), pictureOf[right]);
        // The page's words are compared with the rule function itself. The ASSERT comes first
        // because the result is dereferenced afterwards.
        const auto outcome = judgeRsp(left, right);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(h.p.lblrps1->Caption(), outcome->leftWord);
        EXPECT_EQ(h.p.lblrps2->Caption(), outcome->rightWord);
        for (vcl::TLabel *word : {h.p.lblrps1, h.p.lblrps2}) {
            EXPECT_TRUE(word->isVisible());
            EXPECT_EQ(fontColour(word), colours.at(word->Caption())) << word->Caption().toStdString();
        }

        // The counts add up over the games, so a total equal to the game number shows that no game
        // was missed or counted twice.
        EXPECT_EQ(h.p.LWin->HelpContext + h.p.LLose->HelpContext + h.p.LDraw->HelpContext, game);
        EXPECT_EQ(h.p.RWin->HelpContext + h.p.RLose->HelpContext + h.p.RDraw->HelpContext, game);
        // Both sides describe the same game: draws match, and one side's wins are the other's
        // losses.
        EXPECT_EQ(h.p.LDraw->HelpContext, h.p.RDraw->HelpContext);
        EXPECT_EQ(h.p.LWin->HelpContext, h.p.RLose->HelpContext);
        EXPECT_EQ(h.p.LLose->HelpContext, h.p.RWin->HelpContext);
        for (vcl::TLabel *counter : h.counters())
            EXPECT_EQ(counter->Caption(), ": " + QString::number(counter->HelpContext));
    }
    EXPECT_EQ(leftChoices, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(rightChoices, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(h.errors().isEmpty());
}

TEST(RspPage, EveryStartWritesTheThreePicturesAnew)
{
    RspHarness h;
    const QStringList names{"Rock.jpg", "Scissor.jpg", "Paper.jpg"};
    // Building the page must not write anything; the files appear with the click, before the first
    // tick.
    for (const QString &name : names)
        EXPECT_FALSE(QFile::exists(h.temp(name)));
    QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
    EXPECT_EQ(contentOf(h.temp("Rock.jpg")), h.values.RockStream->bytes());
    EXPECT_EQ(contentOf(h.temp("Scissor.jpg")), h.values.ScissorStream->bytes());
    EXPECT_EQ(contentOf(h.temp("Paper.jpg")), h.values.PaperStream->bytes());

    h.tick(25);
    // If the next start reused the files on disk, its roll would run into the damaged ones and
    // report an error.
    for (const QString &name : names)
        damage(h.temp(name));
    h.game();
    EXPECT_EQ(contentOf(h.temp("Paper.jpg")), h.values.PaperStream->bytes());
    EXPECT_TRUE(h.errors().isEmpty());
}

TEST(RspPage, ADamagedPictureStopsTheGameWithOneMessageAndCountsNothing)
{
    RspHarness h;
    std::uint32_t seed = 1;
    auto [left, right] = h.nextDraw(seed);
    // The two choices must differ. With equal ones both sides would load the damaged file, and the
    // left picture would fail before the right one was reached. The last call leaves the fake
    // counter at the seed that was found.
    while (left == right)
        std::tie(left, right) = h.nextDraw(++seed);

    QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
    // The frozen counter makes these three ticks draw the same pair as the fourth, so the file
    // damaged next is the one the fourth tick loads on the right.
    h.tick(3);
    const QString broken = h.temp(rspPictureFile(right));
    damage(broken);
    h.tick(1);
    ASSERT_EQ(h.errors().size(), 1);
    EXPECT_TRUE(h.errors()[0].startsWith(QStringLiteral("Cannot load picture \"%1\": ").arg(broken)))
        << h.errors()[0].toStdString();
    EXPECT_EQ(h.p.tmrRSP->Tag, 3) << "the tick whose right picture failed is not counted";
    EXPECT_FALSE(h.p.tmrRSP->Enabled());
    // Both choices are already stored when the right picture fails, although the tick itself is
    // not counted.
    EXPECT_EQ(h.p.rsp1->Tag, left);
    EXPECT_EQ(h.p.rsp2->Tag, right);
    EXPECT_EQ(h.captions(), kDashes);

    // The next game writes the pictures again and runs to its end.
    h.services.systemInfoFake.counterStep = 7919;
    h.game();
    // Still the one message from before: the click replaced the damaged file before a tick could
    // load it.
    EXPECT_EQ(h.errors().size(), 1);
    EXPECT_TRUE(h.p.lblrps1->isVisible());
    EXPECT_EQ(h.p.LWin->HelpContext + h.p.LLose->HelpContext + h.p.LDraw->HelpContext, 1);
}

// The pictures are written in the order Rock, Scissor, Paper, and the start stops at the first
// missing stream. With Rock alone open, Rock.jpg is written and Scissor is the one reported; files
// already written stay.
TEST(RspPage, AGameWithoutItsPicturesDoesNotStart)
{
    const struct
    {
        QStringList open;
        const char *error;
        QStringList written;
    } cases[] = {
        {{}, "Resource Rock not found", {}},
        {{"Rock"}, "Resource Scissor not found", {"Rock.jpg"}},
        {{"Rock", "Scissor"}, "Resource Paper not found", {"Rock.jpg", "Scissor.jpg"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        RspHarness h(c.open);
        QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
        EXPECT_EQ(h.errors(), QStringList{c.error});
        EXPECT_FALSE(h.p.tmrRSP->Enabled());
        for (const QString name : {"Rock.jpg", "Scissor.jpg", "Paper.jpg"})
            EXPECT_EQ(QFile::exists(h.temp(name)), c.written.contains(name)) << name.toStdString();
    }
}

TEST(RspPage, APictureThatCannotBeWrittenNamesItsFile)
{
    RspHarness h;
    // A folder with the picture's name makes opening the file for writing fail, whatever rights
    // the user has.
    ASSERT_TRUE(QDir().mkpath(h.temp("Scissor.jpg")));
    QTest::mouseClick(h.p.sBitBtn9, Qt::LeftButton);
    ASSERT_EQ(h.errors().size(), 1);
    EXPECT_TRUE(h.errors()[0].contains(h.temp("Scissor.jpg"))) << h.errors()[0].toStdString();
    EXPECT_FALSE(h.p.tmrRSP->Enabled());
    EXPECT_FALSE(h.p.lblrps1->isVisible());
}
