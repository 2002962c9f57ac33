/*
 * Drives the wallpaper rotation through its real buttons, interval field and timer, with fake
 * services and a scripted counter as the source of chance. Each generated picture has a width that
 * encodes its list position, so the bitmap handed to the fake desktop tells which picture was
 * picked. A click or tick makes the rotation pick a position, set that picture and keep the
 * position in the shared window values. The tests then read the fake desktop, those values and the
 * fake dialogs. Bitmap names are reused, so positions have to be read soon after each set.
 */
#include "pageparts/TextOpenDialog.h"
#include "platform/PacedDialogs.h"
#include "platform/vcl/Application.h"
#include "tests/fakes/FakeServices.h"
#include "tests/platform/imaging/PictureFixtures.h"
#include "wallpaper/WallRotation.h"

#include <QGridLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using alearo::WallRotation;

namespace {

// The rotation on a panel of its own, over a list of picture paths that
// stands for the thumbnail view.
class RotationTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, and the context, the rotation and the error
    // handler below are built from the ones above them, so the order matters.
    fakes::FakeServices services;
    // A nanosecond counter read at clicks 150 to 240 ms apart, as a person clicks.
    std::uint64_t now = 86'400'000'000'000;
    int reads = 0;
    // The step is 150 ms plus a remainder below 90 ms; the first read adds 157,654,321 ns. The
    // cast keeps the low 32 bits, which wrap about every 4.3 s. Start and steps are fixed, so a
    // run repeats the same values.
    alearo::Random random{[this] {
        now += 150'000'000 + (std::uint64_t(++reads) * 7'654'321) % 90'000'000;
        return std::uint32_t(now);
    }};
    alearo::WindowValues values;
    alearo::TextOpenDialog txtOD;
    platform::PictureClasses pictureClasses;
    alearo::PageContext context{services, random, [this] { return services.paths().tempDir(); },
                                values,   txtOD,  pictureClasses};
    QTemporaryDir dir;
    QStringList names;   // the file name each thumbnail records
    int selected = -1;
    QWidget panel;
    QGridLayout *grid = new QGridLayout(&panel);
    // The three callbacks give the number of thumbnails, the file name at a position and the
    // selected position. QStringList::value returns an empty string for a position out of range,
    // and -1 stands for no selection.
    WallRotation *rotation = new WallRotation(
        context, grid,
        {[this] { return int(names.size()); }, [this](int k) { return names.value(k); }, [this] { return selected; }});
    // Errors that reach the application's handler are collected instead of shown. The call hands
    // back the handler it replaces, which is kept for the destructor.
    vcl::Application::ErrorHandler previous = vcl::Application::setDefaultHandler(
        [this](const QString &message) { services.dialogsFake.errors << message; });

    // The handler installed above captures this fixture, so it must not stay installed after the
    // fixture is gone.
    ~RotationTest() override { vcl::Application::setDefaultHandler(std::move(previous)); }

    void category(int count)
    {
        // Picture i is 8 + i pixels wide, so position 3 gives a width of 11, and setPositions
        // subtracts the 8 again.
        names.clear();
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("p%1.png").arg(i);
            names << fixtures::write(dir, name, fixtures::encode(fixtures::quarters({8 + i, 8}), "png"));
        }
    }
    // The position of the picture each wallpaper came from, by its width,
    // read as each was set (the two bitmap names take turns).
    QList<int> positions;
    QList<int> setPositions()
    {
        // Only sets not yet decoded are read: with two positions known and three sets applied,
        // just applied[2] is opened. Older entries may name a bitmap that has since been
        // overwritten, so their positions must come from the stored list.
        while (positions.size() < services.desktopFake.applied.size())
            positions << QImage(services.desktopFake.applied[positions.size()].path, "BMP").width() - 8;
        return positions;
    }
    void click(QAbstractButton *button)
    {
        // The click is delivered before mouseClick returns, so the new bitmap can be decoded at
        // once, before a later set reuses its name.
        QTest::mouseClick(button, Qt::LeftButton);
        setPositions();
    }
};

} // namespace

TEST_F(RotationTest, ControlsStartAsTheTabShowsThem)
{
    EXPECT_EQ(rotation->cmbStyle->count(), 4);
    EXPECT_EQ(rotation->cmbStyle->currentText(), QStringLiteral("(Auto Select)"));
    EXPECT_EQ(rotation->BitBtn21->text(), QStringLiteral("RANDOMIZE"));
    EXPECT_EQ(rotation->SpeedButton1->text(), QStringLiteral("Auto Randomize : OFF"));
    EXPECT_FALSE(rotation->SpeedButton1->isChecked());
    EXPECT_EQ(rotation->spInterval->Value(), 15);
    EXPECT_EQ(rotation->WCTimer->Interval(), 15000);
    EXPECT_FALSE(rotation->WCTimer->Enabled());
    EXPECT_EQ(rotation->BitBtn14->text(), QStringLiteral("Send to Tray"));
    EXPECT_EQ(panel.findChild<QWidget *>(QStringLiteral("cmbStyle")), rotation->cmbStyle);
}

TEST_F(RotationTest, RandomizeNeverRepeatsThePositionAndKeepsItAsAnIndex)
{
    category(5);
    // Forty picks among five pictures are enough to meet each position, and the scripted counter
    // keeps the outcome the same from run to run.
    for (int i = 0; i < 40; ++i)
        click(rotation->BitBtn21);
    const QList<int> positions = setPositions();
    ASSERT_EQ(positions.size(), 40);
    for (int i = 1; i < positions.size(); ++i)
        EXPECT_NE(positions[i], positions[i - 1]);
    EXPECT_EQ(std::set<int>(positions.begin(), positions.end()).size(), 5u);
    EXPECT_EQ(values.LastWallpaper, positions.last());

    // Another category keeps the index: with two pictures the first pick is 0
    // unless the index is 0.
    const int last = values.LastWallpaper;
    // With a kept index of 4 the three clicks give 0, 1, 0; with a kept index of 0 they give 1, 0,
    // 1. mid(40) skips the clicks made on the first category.
    category(2);
    click(rotation->BitBtn21);
    click(rotation->BitBtn21);
    click(rotation->BitBtn21);
    EXPECT_EQ(setPositions().mid(40), (QList<int>{last != 0 ? 0 : 1, last != 0 ? 1 : 0, last != 0 ? 0 : 1}));
}

TEST_F(RotationTest, SmallEmptyAndLoadingCategories)
{
    category(1);
    click(rotation->BitBtn21);
    click(rotation->BitBtn21); // the only picture again, no endless draw
    EXPECT_EQ(setPositions(), (QList<int>{0, 0}));

    // With no pictures the click sets nothing, leaves the index alone and shows no message.
    names.clear();
    values.LastWallpaper = 3;
    click(rotation->BitBtn21);
    EXPECT_EQ(services.desktopFake.applied.size(), 2);
    EXPECT_EQ(values.LastWallpaper, 3);
    EXPECT_TRUE(services.dialogsFake.informations.isEmpty());

    // A load has appended a third picture but not named it yet.
    category(3);
    // The count still says three, but position 2 has an empty name. The picks alternate strictly
    // between 0 and 1, as with two pictures, so the unnamed one is left out of the choice.
    names[2].clear();
    values.LastWallpaper = 0;
    for (int i = 0; i < 4; ++i)
        click(rotation->BitBtn21);
    EXPECT_EQ(setPositions().mid(2), (QList<int>{1, 0, 1, 0}));
}

TEST_F(RotationTest, DoubleClickSetsTheSelectedPictureAndTheNextPickAvoidsIt)
{
    category(4);
    selected = 2;
    rotation->WPListDblClick();
    EXPECT_EQ(values.LastWallpaper, 2);
    EXPECT_EQ(setPositions().first(), 2);
    for (int i = 0; i < 10; ++i) {
        // RandomWall stores its own pick, so the index is put back to 2 before each round;
        // otherwise only the first round would have to avoid 2.
        values.LastWallpaper = 2;
        rotation->RandomWall();
        EXPECT_NE(setPositions().last(), 2);
    }

    // With nothing selected the double click still stores the selection, -1, but sets no
    // wallpaper.
    selected = -1;
    const auto before = services.desktopFake.applied.size();
    rotation->WPListDblClick();
    EXPECT_EQ(values.LastWallpaper, -1);
    EXPECT_EQ(services.desktopFake.applied.size(), before);
}

TEST_F(RotationTest, AFailedSetKeepsThePickOutOfMemoryButNotTheDoubleClick)
{
    category(3);
    values.LastWallpaper = 1;
    // The last position is 1, so the pick must be 0 or 2. Both files are gone, which makes the set
    // fail whichever one is drawn.
    QFile::remove(names[0]);
    QFile::remove(names[2]);
    click(rotation->BitBtn21);
    ASSERT_EQ(services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(services.dialogsFake.errors[0].startsWith(QStringLiteral("Cannot load picture")));
    // A random pick is stored only once its set has succeeded, so the index is still 1.
    EXPECT_EQ(values.LastWallpaper, 1);

    selected = 0;
    // Called directly, the handler runs outside event delivery, so run passes its error to the
    // default handler. The index is 0 afterwards although the set failed, because a double click
    // stores it before setting.
    vcl::Application::run([&] { rotation->WPListDblClick(); });
    EXPECT_EQ(services.dialogsFake.errors.size(), 2);
    EXPECT_EQ(values.LastWallpaper, 0);
}

TEST_F(RotationTest, AutoRandomizeAndTheInterval)
{
    category(3);
    click(rotation->SpeedButton1);
    EXPECT_TRUE(rotation->SpeedButton1->isChecked());
    EXPECT_EQ(rotation->SpeedButton1->text(), QStringLiteral("Auto Randomize : ON"));
    EXPECT_TRUE(rotation->SpeedButton1->styleSheet().contains(QStringLiteral("#008000")));
    EXPECT_TRUE(rotation->WCTimer->ticking());
    EXPECT_TRUE(services.desktopFake.applied.isEmpty()); // the first change comes one interval later
    // Fires the tick by hand, so the test need not wait out the 15 s.
    rotation->WCTimer->fire();
    EXPECT_EQ(services.desktopFake.applied.size(), 1);

    // Erasing "15" from the end applies each step: 1 s, then no ticks.
    rotation->spInterval->setText(QStringLiteral("1"));
    EXPECT_EQ(rotation->WCTimer->Interval(), 1000);
    rotation->spInterval->setText(QString());
    EXPECT_EQ(rotation->WCTimer->Interval(), 0);
    // An interval of 0 leaves the timer enabled but not ticking, so Enabled follows the button
    // while ticking also needs a positive interval.
    EXPECT_TRUE(rotation->WCTimer->Enabled());
    EXPECT_FALSE(rotation->WCTimer->ticking());
    EXPECT_EQ(rotation->SpeedButton1->text(), QStringLiteral("Auto Randomize : ON"));

    // A new interval starts the wait from the edit.
    rotation->spInterval->setText(QStringLiteral("7"));
    // The full wait is 7000 ms; the 50 ms of slack covers the time between the edit and this read.
    EXPECT_GT(rotation->WCTimer->remainingTime(), 6950);
    rotation->spInterval->setText(QStringLiteral("-"));
    EXPECT_EQ(rotation->WCTimer->Interval(), 0);
    rotation->spInterval->setText(QStringLiteral("-30"));
    EXPECT_EQ(rotation->WCTimer->Interval(), 0);
    rotation->spInterval->setText(QStringLiteral("5000"));
    EXPECT_EQ(rotation->WCTimer->Interval(), 5000000);

    const int last = values.LastWallpaper;
    click(rotation->SpeedButton1);
    EXPECT_FALSE(rotation->WCTimer->Enabled());
    EXPECT_EQ(rotation->SpeedButton1->text(), QStringLiteral("Auto Randomize : OFF"));
    EXPECT_TRUE(rotation->SpeedButton1->styleSheet().contains(QStringLiteral("#ff0000")));
    // Switching off only stops the timer: it picks nothing, so the index is the one the fired tick
    // left.
    EXPECT_EQ(values.LastWallpaper, last);
}

TEST_F(RotationTest, AutoRandomizeTicksOnItsOwn)
{
    category(3);
    rotation->spInterval->setText(QStringLiteral("1"));
    click(rotation->SpeedButton1);
    // Here the real timer runs: the first tick is due after 1 s, and qWaitFor keeps the event loop
    // going for up to 3 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return services.desktopFake.applied.size() >= 1; }, 3000));
}

// A category with a damaged picture, rotating: the box a tick raised stays up
// while the wallpaper goes on changing under it, the ticks that meet the
// damaged picture meanwhile add no second box, and after OK the next one
// that meets it says so again.
TEST_F(RotationTest, TicksGoOnUnderTheBoxATickRaised)
{
    category(3);
    QByteArray damaged = fixtures::encode(fixtures::quarters({64, 48}), "jpg");
    damaged.truncate(damaged.size() / 3);
    names[0] = fixtures::write(dir, QStringLiteral("damaged.jpg"), damaged);
    platform::PacedDialogs dialogs(services.dialogsFake);
    // Errors now pass through the paced dialogs, which hold back a second box while one is open,
    // instead of going straight into the fake's list.
    vcl::Application::setDefaultHandler([&](const QString &m) { dialogs.error(m); });
    int open = 0, mostOpen = 0;
    qsizetype fewestSetsUnder = 1000;
    // Runs while a box is up. qWaitFor processes events, so ticks go on inside it, and a box
    // raised by one of them would enter here again and bring open to 2. Only the outermost box
    // waits for three more sets.
    services.dialogsFake.whileShown = [&](const QString &) {
        mostOpen = std::max(mostOpen, ++open);
        if (open == 1) {
            const qsizetype from = services.desktopFake.applied.size();
            (void)QTest::qWaitFor([&] { return services.desktopFake.applied.size() >= from + 3; }, 5000);
            fewestSetsUnder = std::min(fewestSetsUnder, services.desktopFake.applied.size() - from);
        }
        --open;
    };
    // The interval field counts whole seconds, so the 10 ms are set on the timer itself.
    rotation->WCTimer->setInterval(10);
    click(rotation->SpeedButton1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return services.dialogsFake.errors.size() >= 3; }, 10000));
    // Stops the ticks first, then drops the callback, which refers to local variables of this
    // test.
    click(rotation->SpeedButton1);
    services.dialogsFake.whileShown = nullptr;

    EXPECT_EQ(mostOpen, 1);
    EXPECT_GE(fewestSetsUnder, 3);
    for (const QString &error : services.dialogsFake.errors)
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot load picture \"") + names[0])) << error.toStdString();
}

TEST_F(RotationTest, SendToTrayAsksTheWindow)
{
    int asked = 0;
    // The lambda runs directly within the click, so the count can be read right after it.
    QObject::connect(rotation, &WallRotation::sendToTray, [&] { ++asked; });
    click(rotation->BitBtn14);
    EXPECT_EQ(asked, 1);
}
