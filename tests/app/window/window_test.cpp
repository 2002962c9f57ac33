/*
 * Builds the whole main window on fake services, drives it with simulated clicks, direct handler
 * calls and hand-fired timers, then reads back widgets, recorded errors and files. Each test makes
 * its own `Window`; surroundings that must exist before the window starts go through the `prepare`
 * callback, the rest is changed afterwards through `w.services`. Timers advance with `fire()`, so
 * a roll completes without waiting for real time. Errors the program reports collect in
 * `dialogsFake.errors`, where tests compare their text or number.
 */
#include "app/Alearo_Main.h"
#include "generators/CardPage.h"
#include "generators/CoinPage.h"
#include "generators/DicePage.h"
#include "generators/DateTimePage.h"
#include "generators/NumberPage.h"
#include "generators/QuotePage.h"
#include "generators/RspPage.h"
#include "generators/WordPage.h"
#include "wallpaper/WallpaperPage.h"
#include "platform/vcl/Application.h"
#include "tests/fakes/FakeServices.h"
#include "tests/support/WindowHarness.h"
#include "tests/support/ZipBuilder.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using alearo::TfrmAlearo;

namespace {

// The harness receives one callback that combines both options. It holds `prepare` by reference,
// so it may be called only while the constructor runs: the argument is often a temporary that dies
// with the declaration.
struct Window : WindowHarness
{
    // `prepare` sets up the fake surroundings before the window is made.
    explicit Window(bool refuseRegistry = false, const std::function<void(fakes::FakeServices &)> &prepare = {})
        : WindowHarness([refuseRegistry, &prepare](fakes::FakeServices &s) {
            // Set before `prepare` runs, so a test's own setup has the last word on the registry.
            s.registryFake.refuse = refuseRegistry;
            if (prepare)
                prepare(s);
        })
    {
    }
};

// Reads the tab bar rather than the list of sheets, so a sheet whose tab is hidden does not appear
// in the result.
QStringList tabCaptions(const vcl::TPageControl *pages)
{
    QStringList captions;
    for (int i = 0; i < pages->tabBar()->count(); ++i)
        captions << pages->tabBar()->tabText(i);
    return captions;
}

} // namespace

TEST(MainWindow, StartsOnTheCardPageWithEveryDefault)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    EXPECT_EQ(f.windowTitle(), "Alearo");
    EXPECT_EQ(f.size(), QSize(835, 608));
    EXPECT_EQ(f.PC1->ActivePage(), f.shtCard);
    EXPECT_FALSE(f.PC1->tabBar()->isVisible());
    EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{f.spdCard});
    EXPECT_EQ(f.cardPage->pcCard->ActivePage(), f.cardPage->shtC[4]);
    EXPECT_EQ(f.dicePage->pcDice->ActivePage(), f.dicePage->shtD[1]);
    EXPECT_EQ(f.numberPage->pcNumber->ActivePage(), f.numberPage->shtN[0]);
    EXPECT_EQ(f.wordPage->pcWord->ActivePage(), f.wordPage->shtW[0]);
    EXPECT_FALSE(f.wordPage->pcWord->tabBar()->isVisible());
    EXPECT_EQ(tabCaptions(f.pcMore), QStringList({"Password", "Quote", "Rock, Scissor, Paper", "Wallpaper"}));
    EXPECT_EQ(f.pcMore->ActivePage(), f.shtQuote);
    // These two sheets belong to the page control but have no visible tab, which is why the four
    // captions above leave them out. They must also stay empty of widgets.
    for (const auto &[sheet, caption] : {std::pair{f.shtWheel, "Wheel of Decision"}, std::pair{f.shtBottle, "Spin The Bottle"}}) {
        EXPECT_TRUE(f.pcMore->sheets().contains(sheet));
        EXPECT_EQ(sheet->Caption(), caption);
        EXPECT_FALSE(sheet->TabVisible());
        EXPECT_TRUE(sheet->findChildren<QWidget *>().isEmpty());
    }
    EXPECT_TRUE(f.dateTimePage->lblDate->Caption().isEmpty());
    EXPECT_TRUE(f.dateTimePage->lblTime->Caption().isEmpty());
    EXPECT_EQ(f.title->Caption(), "Alearo");
    EXPECT_EQ(f.lu->Caption(), "2016.6");
    EXPECT_EQ(f.SB->panelText(0), "Memory Usage : 100%");
    EXPECT_EQ(f.SB->panelText(1), "Power : 100%");
    EXPECT_EQ(f.SB->panelText(2), "System Uptime : -");
    EXPECT_TRUE(f.Timer1->Enabled());
    EXPECT_TRUE(w.services.dialogsFake.errors.isEmpty()) << qPrintable(w.services.dialogsFake.errors.join('\n'));

    // The first activation painted every picture from what it holds.
    ASSERT_TRUE(f.activated());
    // `Tag` counts pictures from one and the image list from zero, so a card with Tag 1 must show
    // `draw(0)`.
    for (vcl::TImage *card : f.cardPage->allPictures())
        EXPECT_EQ(card->picture(), f.cardPage->ilCard.draw(card->Tag - 1)) << qPrintable(card->objectName());
    for (vcl::TImage *die : f.dicePage->allPictures())
        EXPECT_FALSE(die->picture().isNull()) << qPrintable(die->objectName());
    EXPECT_EQ(f.coinPage->imgCoin->picture(), f.coinPage->ilCoin.draw(0));
}

TEST(MainWindow, RecordsWhereTheProgramLives)
{
    Window w;
    // The fake keys its values by the pair of registry path and value name. The assertion after
    // the lookup stops the test before a missing entry is dereferenced.
    const auto value = w.services.registryFake.values.find({QStringLiteral("Software\\Qelvar"), QStringLiteral("56")});
    ASSERT_NE(value, w.services.registryFake.values.end());
    EXPECT_EQ(value->second, w.services.paths().executablePath());
    EXPECT_TRUE(w.frm->GetTempDir().endsWith(u'/'));
}

TEST(MainWindow, ARefusedRegistryIsReportedOnceAndEveryPageWorks)
{
    Window w(true);
    // Comparing the whole list fails on a second report as well as on a missing one.
    EXPECT_EQ(w.services.dialogsFake.errors, QStringList{"Error creating system registry entry"});
    TfrmAlearo &f = *w.frm;
    EXPECT_EQ(f.pcMore->tabBar()->count(), 4) << "the steps before the failing one ran";
    f.dicePage->BitBtn3Click();
    // Twenty-five ticks are enough to end a roll, after which the timer must have switched itself
    // off.
    for (int i = 0; i < 25; ++i)
        f.dicePage->tmrDice->fire();
    EXPECT_FALSE(f.dicePage->tmrDice->Enabled());
}

TEST(MainWindow, TheFirstActivationRunsOnceOnly)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    vcl::TImage *die = f.dicePage->pictures(2)[0];
    const QImage before = die->picture();
    die->Tag = 6; // a repeated activation would paint this face

    // Another window has to take the activation first; otherwise the main window would never lose
    // it and there would be nothing to repeat. Minimising and hiding then cover two further ways
    // of coming back.
    QDialog dialog;
    dialog.show();
    // Activation arrives asynchronously from the window system. Closing the dialog without this
    // wait could end the test's detour before the main window was ever deactivated.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.close();
    f.showMinimized();
    f.showNormal();
    f.hide();
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(die->picture(), before);
}

TEST(SideMenu, EachButtonShowsItsPageAndStaysTheOnlyOneDown)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    // The Card button comes last because the window opens on the Card page: placed first, its
    // click would pass even if it did nothing.
    const std::pair<vcl::TBitBtn *, vcl::TTabSheet *> table[] = {
        {f.spdSupport, f.shtSU}, {f.spdCoin, f.shtCoin},     {f.spdColor, f.shtColor}, {f.spdDT, f.shtDT},
        {f.spdDice, f.shtDice},  {f.spdNumber, f.shtNumber}, {f.spdWord, f.shtWord},   {f.spdList, f.shtList},
        {f.spdMore, f.MoreRandom}, {f.sbMore, f.shtMore},    {f.spdCard, f.shtCard},
    };
    for (const auto &[button, page] : table) {
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(f.PC1->ActivePage(), page) << qPrintable(button->objectName());
        EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{button});
        QTest::mouseClick(button, Qt::LeftButton); // already down: stays down
        EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{button});
        EXPECT_FALSE(f.PC1->tabBar()->isVisible());
    }
}

TEST(SideMenu, TheMoreRandomPageKeepsTheTabChosenLast)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    QTest::mouseClick(f.spdMore, Qt::LeftButton);
    // Index 3 is the position in the tab bar: Password 0, Quote 1, Rock, Scissor, Paper 2,
    // Wallpaper 3.
    f.pcMore->tabBar()->setCurrentIndex(3);
    EXPECT_EQ(f.pcMore->ActivePage(), f.shtWall);
    QTest::mouseClick(f.spdCard, Qt::LeftButton);
    QTest::mouseClick(f.spdMore, Qt::LeftButton);
    EXPECT_EQ(f.PC1->ActivePage(), f.MoreRandom);
    EXPECT_EQ(f.pcMore->ActivePage(), f.shtWall);
}

TEST(SideMenu, OnlyDateTimeAndSupportShowHints)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    const QString support = f.spdSupport->Hint();
    EXPECT_EQ(support, QStringLiteral("We need you Support to\r          \"Stay Alive\""));
    // The length guards the exact spacing: 22 characters before the carriage return, the return
    // itself, 10 spaces and 12 for the quoted words make 45.
    EXPECT_EQ(support.size(), 45);
    EXPECT_EQ(f.spdDT->Hint(), "COMING SOON");
    for (vcl::TBitBtn *b : {f.spdCard, f.spdCoin, f.spdColor, f.spdDice, f.spdNumber, f.spdWord, f.spdList, f.spdMore,
                            f.sbMore})
        EXPECT_TRUE(b->toolTip().isEmpty()) << qPrintable(b->objectName());
    EXPECT_EQ(f.btnAbout->Hint(), "About");
    EXPECT_EQ(f.btnHome->Hint(), "Visit Homepage");
    EXPECT_EQ(f.btnUpdate->Hint(), "Update Checker");
}

TEST(StatusBar, ShowsTheReadingsOfEachTick)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    // Remembered before the first tick, because the ticks refresh the other three panels and must
    // leave this one alone.
    const QString address = f.SB->panelText(3);
    struct Case { std::uint32_t load; std::uint8_t battery; std::uint32_t ticks; const char *memory, *power, *uptime; };
    // Ticks are milliseconds, and the remainder below a second is dropped: 93784500 is 86400000
    // for a day, 7200000 for two hours, 180000 for three minutes and 4500, shown as 4 seconds. The
    // last row uses the largest 32-bit value, 4294967 whole seconds, to catch signed or
    // overflowing arithmetic. A battery reading of 255 must appear as 100%, not as 255%.
    const Case cases[] = {
        {43, 255, 93784500, "Memory Usage : 43%", "Power : 100%",
         "System Uptime : 1 Day(s) 2 Hour(s) 3 Minute(s) 4 Second(s)"},
        {100, 57, 0, "Memory Usage : 100%", "Power : 57%", "System Uptime : 0 Day(s) 0 Hour(s) 0 Minute(s) 0 Second(s)"},
        {0, 100, 4294967295u, "Memory Usage : 0%", "Power : 100%",
         "System Uptime : 49 Day(s) 17 Hour(s) 2 Minute(s) 47 Second(s)"},
    };
    for (const Case &c : cases) {
        w.services.systemInfoFake.load = c.load;
        w.services.systemInfoFake.battery = c.battery;
        w.services.systemInfoFake.ticks = c.ticks;
        f.Timer1->fire();
        EXPECT_EQ(f.SB->panelText(0), c.memory);
        EXPECT_EQ(f.SB->panelText(1), c.power);
        EXPECT_EQ(f.SB->panelText(2), c.uptime);
        EXPECT_EQ(f.SB->panelText(3), address);
    }
}

TEST(MainWindow, ARockScissorPaperGamePlaysFromTheWindowsOwnPictures)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    f.rspPage->sBitBtn9Click();
    for (int i = 0; i < 25; ++i)
        f.rspPage->tmrRSP->fire();
    EXPECT_TRUE(w.services.dialogsFake.errors.isEmpty()) << qPrintable(w.services.dialogsFake.errors.join('\n'));
    EXPECT_EQ(f.rspPage->rsp1->picture().size(), QSize(161, 161));
    // The game runs without its page being opened, so plain `isVisible()` would be false.
    // `isVisibleTo` asks whether the label would show if its sheet did.
    EXPECT_TRUE(f.rspPage->lblrps1->isVisibleTo(f.shtRPS));
    for (const char *file : {"Rock.jpg", "Paper.jpg", "Scissor.jpg"})
        EXPECT_TRUE(QFile::exists(f.GetTempDir() + QLatin1String(file))) << file;
}

namespace {

// Counts the paints a widget receives.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A filter sees the event before the widget does, so this counts deliveries, including
        // those caused by an immediate repaint.
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event continue to the widget; true would swallow the paint.
        return false;
    }
};

} // namespace

// A roll runs its ticks back to back on the window's thread; each result must
// be on screen before the next tick, not when the event loop gets to it.
TEST(MainWindow, EveryRollTickPaintsItsResultAtOnce)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    f.wordPage->lstWord->setLines({QStringLiteral("alpha"), QStringLiteral("beta")});
    // One row per widget to watch. Coin and date-time appear twice because a single timer updates
    // two results there, and each must be painted.
    struct Roll
    {
        vcl::TTabSheet *page;
        QWidget *result;
        vcl::TTimer *timer;
        std::function<void()> start;
    };
    const Roll rolls[] = {
        {f.shtCard, f.cardPage->pictures(5)[0], f.cardPage->tmrCard, [&] { f.cardPage->BitBtn4Click(); }},
        {f.shtCoin, f.coinPage->lblCoin, f.coinPage->tmrCoin, [&] { f.coinPage->BitBtn1Click(); }},
        {f.shtCoin, f.coinPage->imgCoin, f.coinPage->tmrCoin, [&] { f.coinPage->BitBtn1Click(); }},
        {f.shtDice, f.dicePage->pictures(2)[1], f.dicePage->tmrDice, [&] { f.dicePage->BitBtn3Click(); }},
        {f.shtNumber, f.numberPage->results(1)[0], f.numberPage->tmrNumber, [&] { f.numberPage->BitBtn2Click(); }},
        {f.shtWord, f.wordPage->results(1)[0], f.wordPage->tmrWord, [&] { f.wordPage->BitBtn5Click(); }},
        {f.shtDT, f.dateTimePage->lblDate, f.dateTimePage->tmrDT, [&] { f.dateTimePage->sBitBtn8Click(); }},
        {f.shtDT, f.dateTimePage->lblTime, f.dateTimePage->tmrDT, [&] { f.dateTimePage->sBitBtn8Click(); }},
    };
    for (const Roll &roll : rolls) {
        SCOPED_TRACE(roll.result->objectName().toStdString());
        // A widget on a hidden page gets no paint events, so its page has to be in front before
        // counting starts.
        f.PC1->setActivePage(roll.page);
        // Lets the paints caused by the page change happen now, ahead of the roll.
        QCoreApplication::processEvents();
        roll.start();
        PaintCounter counter;
        roll.result->installEventFilter(&counter);
        // The event loop does not run between `fire()` and the check. A repaint merely scheduled
        // with `update()` would therefore leave the count unchanged; the result must be painted
        // inside the tick.
        for (int tick = 1; tick <= 3; ++tick) {
            const int before = counter.paints;
            roll.timer->fire();
            EXPECT_GT(counter.paints, before) << "tick " << tick;
        }
        roll.result->removeEventFilter(&counter);
        // Three ticks do not finish the roll, so it is stopped here. The next row may use the same
        // timer and should start from rest.
        roll.timer->setEnabled(false);
    }
}

// The window registers the JPEG decoder for "JPG": a damaged hand picture is
// reported with the decoder's own reason.
TEST(MainWindow, AGamesPicturesAreReadByTheRegisteredJpegDecoder)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    f.rspPage->sBitBtn9Click();
    const QByteArray rock = f.values().RockStream->bytes();
    // All three files are damaged so that the outcome does not depend on which hand the tick
    // shows. This happens after the click that starts the game and before the first tick, which
    // reads the pictures from disk.
    for (const char *file : {"Rock.jpg", "Paper.jpg", "Scissor.jpg"}) {
        QFile picture(f.GetTempDir() + QLatin1String(file));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Keeps the first third, enough for the decoder to begin and then run out of data. The
        // file is closed when `picture` leaves scope, so the bytes are on disk before the tick.
        picture.write(rock.left(rock.size() / 3));
    }
    f.rspPage->tmrRSP->fire();
    // Asserted rather than expected, since the next line indexes the list.
    ASSERT_EQ(w.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(w.services.dialogsFake.errors[0].contains(QLatin1String("Corrupt JPEG data")))
        << qPrintable(w.services.dialogsFake.errors[0]);
}

TEST(SideMenu, MoreShowsItsPageThenLoadsTheQuotesOnce)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    // The archive is written after the window exists, so the quotes can only have come from the
    // click, not from start-up.
    const QString archive = w.services.paths().programDir() + QStringLiteral("Quote.db");
    QDir().mkpath(w.services.paths().programDir());
    // Line ends are removed, the tab inside a quote is kept, and the final line break must not
    // produce an empty third quote.
    testzip::write(archive, testzip::build({{"Quote.txt", "First\tOne\r\nSecond\r\n"}}));

    QTest::mouseClick(f.spdMore, Qt::LeftButton);
    EXPECT_EQ(f.PC1->ActivePage(), f.MoreRandom);
    EXPECT_EQ(*f.values().Quotes, QStringList({"First\tOne", "Second"}));
    EXPECT_EQ(f.quotePage->cmbFont->count(), QFontDatabase::families().size());
    EXPECT_TRUE(f.quotePage->QWB->HTMLCode().isEmpty());
    QTest::mouseClick(f.quotePage->sBitBtn10, Qt::LeftButton);
    const QString shown = f.quotePage->QWB->HTMLCode();
    // The view starts blank and the first press moves on to index 1, the second quote.
    EXPECT_TRUE(shown.contains(u"<h2>Second</h2>"));

    // A reload would now yield the single quote "Changed", so finding the old list after the
    // second visit proves that the archive was read once.
    testzip::write(archive, testzip::build({{"Quote.txt", "Changed\r\n"}}));
    QTest::mouseClick(f.spdCard, Qt::LeftButton);
    QTest::mouseClick(f.spdMore, Qt::LeftButton);
    EXPECT_EQ(*f.values().Quotes, QStringList({"First\tOne", "Second"}));
    EXPECT_EQ(f.quotePage->rndQuote->HelpContext, 1);
    EXPECT_EQ(f.quotePage->QWB->HTMLCode(), shown);
    EXPECT_TRUE(w.services.dialogsFake.errors.isEmpty()) << qPrintable(w.services.dialogsFake.errors.join('\n'));
}

TEST(SideMenu, AMissingQuoteArchiveIsReportedAtEveryMoreWithThePageShown)
{
    Window w;
    TfrmAlearo &f = *w.frm;
    const QString message = QStringLiteral("Cannot open the archive \"%1Quote.db\": the file does not exist.")
                                .arg(w.services.paths().programDir());
    // A failed load does not count as done: the next click tries again and adds its own report,
    // giving one error, then two. The page must open regardless.
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(f.spdMore, Qt::LeftButton);
        EXPECT_EQ(w.services.dialogsFake.errors.size(), click);
        EXPECT_EQ(w.services.dialogsFake.errors.last(), message);
        EXPECT_EQ(f.PC1->ActivePage(), f.MoreRandom);
        EXPECT_EQ(w.downButtons(), QList<vcl::TBitBtn *>{f.spdMore});
    }
    // The failed attempt must not leave a newly created file behind, which would change the error
    // on the next click.
    EXPECT_FALSE(QFile::exists(w.services.paths().programDir() + QStringLiteral("Quote.db")));
    // The other pages go on as before.
    QTest::mouseClick(f.spdDice, Qt::LeftButton);
    f.dicePage->BitBtn3Click();
    for (int i = 0; i < 25; ++i)
        f.dicePage->tmrDice->fire();
    EXPECT_FALSE(f.dicePage->tmrDice->Enabled());
    // Still the two from the clicks above, so the dice roll added none.
    EXPECT_EQ(w.services.dialogsFake.errors.size(), 2);
}

TEST(MainWindow, StartLoadsTheFirstWallpaperCategoryAndTheViewTakesDrops)
{
    // Declared before the window because the setup callback fills it by reference and the checks
    // below read it.
    QString picture;
    // The category files must be on disk before the window is made, since the first category is
    // loaded during start-up.
    Window w(false, [&](fakes::FakeServices &services) {
        const QString folder = services.paths().dataDir() + QStringLiteral("WallCat/");
        QDir().mkpath(folder);
        picture = services.pathsFake.root.path() + QStringLiteral("/p.png");
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(picture);
        // Written in reverse alphabetical order, so "Alps" being selected shows that the list is
        // sorted and not left in creation order.
        for (const char *name : {"Beach.dat", "Alps.dat"}) {
            QFile file(folder + QString::fromLatin1(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            // A category file holds picture paths, one to a line; both categories name the same
            // picture.
            file.write(picture.toUtf8() + "\r\n");
        }
    });
    alearo::WallpaperPage &page = *w.frm->wallpaperPage;
    EXPECT_EQ(page.cmbCat->count(), 2);
    EXPECT_EQ(page.cmbCat->currentText(), QStringLiteral("Alps"));
    EXPECT_EQ(page.WPList->ImageFileName(0), picture);
    // In a Qt scroll area the viewport receives the drops, so the flag is checked there.
    EXPECT_TRUE(page.WPList->viewport()->acceptDrops());
    EXPECT_EQ(page.WallDrop->Target(), page.WPList);

    // A cancelled input box gives the focus back without a new activation.
    page.cmbCat->setCurrentIndex(1);
    // Qt emits `activated` for a user's choice but not for `setCurrentIndex`, so the test sends it
    // by hand.
    Q_EMIT page.cmbCat->activated(1);
    QTest::mouseClick(page.ctAdd, Qt::LeftButton);
    EXPECT_EQ(w.services.dialogsFake.inputs.size(), 1);
    w.frm->activateWindow();
    QCoreApplication::processEvents();
    // Running the start-up load again would have put the selection back to "Alps".
    EXPECT_EQ(page.cmbCat->currentText(), QStringLiteral("Beach"));
}
