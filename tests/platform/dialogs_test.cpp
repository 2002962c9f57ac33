#include "platform/FileDialogFit.h"
#include "platform/PacedDialogs.h"
#include "platform/Services.h"
#include "platform/imaging/TOpenImageEnDialog.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TTimer.h"
#include "tests/fakes/FakeServices.h"
#include "tests/support/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Handles events until `done` holds, for five seconds at most; whether it holds.
bool handleEventsUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer limit(5000);
    while (!done() && !limit.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

} // namespace

// The real open dialog hands back a name typed without its extension as
// typed, so the caller can give it the default extension; a dialog that
// insisted on an existing file would refuse "words" for words.txt.
TEST(QtDialogs, TheOpenDialogReturnsANameAsTyped)
{
    QTemporaryDir dir;
    const QString typed = dir.filePath(QStringLiteral("words"));
    auto services = platform::makeLinuxServices();
    bool typedIn = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        typedIn = true;
        QMetaObject::invokeMethod(dialog, "accept");
    });
    // Whatever is still open then (a "file not found" box, the dialog) is
    // closed, so a refusal fails the test instead of waiting for a person.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(500);
    const QString chosen =
        services->dialogs().openFileName(QStringLiteral("Load from File"), QStringLiteral("Text File (*.txt)|*.txt"),
                                         QStringLiteral("TXT"));
    EXPECT_TRUE(typedIn);
    EXPECT_EQ(chosen, typed);
}

namespace {

// Runs `open` with a step inside the real dialog: the step is told the
// folder the dialog opened in and leaves it (accepting or rejecting).
struct DialogStep
{
    std::function<void(QFileDialog &)> act;
    QString openedIn;
};

void runInside(DialogStep &step, const std::function<void()> &open)
{
    QTimer::singleShot(0, [&step] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        step.openedIn = dialog->directory().absolutePath();
        step.act(*dialog);
    });
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(2000);
    open();
}

// Leaves the dialog in `folder` without choosing anything.
std::function<void(QFileDialog &)> cancelIn(const QString &folder)
{
    return [folder](QFileDialog &dialog) {
        dialog.setDirectory(folder);
        QMetaObject::invokeMethod(&dialog, "reject");
    };
}

std::function<void(QFileDialog &)> choose(const QString &file)
{
    return [file](QFileDialog &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(file);
        QMetaObject::invokeMethod(&dialog, "accept");
    };
}

// A home folder of the test's own for the dialogs' first opening.
class DialogFolders : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        platform::forgetDialogFolders();
    }
    void TearDown() override
    {
        qputenv("HOME", savedHome);
        platform::forgetDialogFolders();
    }
    QString folder(const QString &name) const
    {
        QDir().mkpath(home.filePath(name));
        return home.filePath(name);
    }

    QTemporaryDir home;
    QByteArray savedHome;
    std::unique_ptr<platform::Services> services = platform::makeLinuxServices();
};

} // namespace

// Not the current folder (a source tree when started from a build): the
// home folder, and then wherever the dialog was left, chosen or not.
TEST_F(DialogFolders, TheListDialogOpensAtHomeAndThenWhereItWasLeft)
{
    const auto openList = [this] {
        services->dialogs().openFileName(QStringLiteral("Load from File"), QStringLiteral("Text File (*.txt)|*.txt"),
                                         QStringLiteral("TXT"));
    };
    const QString lists = folder(QStringLiteral("lists"));
    const QString words = fixtures::writeFile(folder(QStringLiteral("more lists")) + QStringLiteral("/words.txt"), "a\n");
    const struct
    {
        std::function<void(QFileDialog &)> act;
        QString expected;
    } runs[] = {
        {cancelIn(lists), home.path()},
        {choose(words), lists},
        {cancelIn(home.path()), QFileInfo(words).absolutePath()},
        {cancelIn(home.path()), home.path()},
    };
    for (const auto &run : runs) {
        DialogStep step{run.act, {}};
        runInside(step, openList);
        EXPECT_EQ(step.openedIn, run.expected);
    }
    // A folder that has gone since sends the dialog home again.
    auto elsewhere = std::make_unique<QTemporaryDir>();
    DialogStep leave{cancelIn(elsewhere->path()), {}};
    runInside(leave, openList);
    elsewhere.reset();
    DialogStep again{cancelIn(home.path()), {}};
    runInside(again, openList);
    EXPECT_EQ(again.openedIn, home.path());
}

// The pictures folder, where there is one, and each dialog keeps its own place.
TEST_F(DialogFolders, ThePictureDialogOpensInThePicturesFolderOrAtHome)
{
    const auto openPictures = [this] {
        services->dialogs().openFileNames(QStringLiteral("Browse Picture"), QStringLiteral("All Files (*.*)|*.*"), true);
    };
    DialogStep first{cancelIn(home.path()), {}};
    runInside(first, openPictures);
    EXPECT_EQ(first.openedIn, home.path()) << "no pictures folder yet";

    platform::forgetDialogFolders();
    const QString pictures = folder(QStringLiteral("Pictures"));
    const QString holiday = fixtures::writeFile(folder(QStringLiteral("Pictures/holiday")) + QStringLiteral("/sea.png"), "");
    DialogStep inPictures{choose(holiday), {}};
    runInside(inPictures, openPictures);
    EXPECT_EQ(inPictures.openedIn, pictures);
    DialogStep back{cancelIn(home.path()), {}};
    runInside(back, openPictures);
    EXPECT_EQ(back.openedIn, QFileInfo(holiday).absolutePath());

    DialogStep list{cancelIn(home.path()), {}};
    runInside(list, [this] {
        services->dialogs().openFileName(QStringLiteral("Load from File"), QStringLiteral("Text File (*.txt)|*.txt"),
                                         QStringLiteral("TXT"));
    });
    EXPECT_EQ(list.openedIn, home.path()) << "the list dialog has a place of its own";
}

// The picture dialog opens on the entry of every picture there is a reader
// for, so a WebP shows beside a JPEG; a name longer than the list is
// shortened within it, not cut off at its edge.
TEST_F(DialogFolders, ThePictureDialogShowsEveryReadablePictureAndKeepsNamesInside)
{
    const QString pictures = folder(QStringLiteral("Pictures"));
    const QString longName = QStringLiteral("A walk along the beach on the last evening of the summer holiday, with the "
                                            "whole family and the dog, just before the rain came.jpg");
    for (const QString &name : {QStringLiteral("sunset.webp"), QStringLiteral("meadow.jpg"), longName,
                                QStringLiteral("notes.txt")})
        fixtures::writeFile(pictures + u'/' + name, "");
    QString filter;
    QStringList shown;
    bool inside = false;
    DialogStep step{[&](QFileDialog &dialog) {
                        filter = dialog.selectedNameFilter();
                        dialog.setViewMode(QFileDialog::List);
                        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
                        ASSERT_NE(list, nullptr);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) >= 3; }, 5000));
                        QCoreApplication::processEvents();
                        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
                            const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
                            shown << index.data().toString();
                            if (index.data().toString() == longName)
                                inside = list->visualRect(index).right() < list->viewport()->width();
                        }
                        QMetaObject::invokeMethod(&dialog, "reject");
                    },
                    {}};
    runInside(step, [this] {
        services->dialogs().openFileNames(QStringLiteral("Browse Picture"),
                                          platform::imaging::TOpenImageEnDialog::Filter(), true);
    });
    EXPECT_TRUE(filter.startsWith(QStringLiteral("All Pictures ("))) << filter.toStdString();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{longName, QStringLiteral("meadow.jpg"), QStringLiteral("sunset.webp")}));
    EXPECT_TRUE(inside) << "the long name runs past the list's edge";
}

// A timer whose every tick raises the same message, and whose first tick also
// fails: each box comes up once the tick has returned, the timer goes on
// ticking under it, and the lasting message never stands twice at once but
// comes back once its box is closed.
TEST(PacedDialogs, ATicksMessageWaitsForTheTickAndNeverHoldsUpTheTimer)
{
    fakes::FakeDialogs shown;
    platform::PacedDialogs dialogs(shown);
    const auto previous = vcl::Application::setDefaultHandler([&](const QString &m) { dialogs.error(m); });
    vcl::TTimer timer(5);
    int ticks = 0;
    bool shownInsideATick = false;
    timer.setOnTimer([&] {
        ++ticks;
        const auto before = shown.informations.size();
        dialogs.information(QStringLiteral("lasting"));
        shownInsideATick |= shown.informations.size() != before;
        if (ticks == 1)
            throw vcl::Exception(QStringLiteral("once"));
    });
    QMap<QString, int> open;
    int mostOfOneText = 0;
    QList<int> ticksUnderABox;
    shown.whileShown = [&](const QString &text) {
        mostOfOneText = std::max(mostOfOneText, ++open[text]);
        if (open[text] > 1) { // stacked on its twin: closed at once, the test fails
            --open[text];
            return;
        }
        const int from = ticks;
        handleEventsUntil([&] { return ticks >= from + 3; });
        ticksUnderABox << ticks - from;
        --open[text];
    };
    timer.setEnabled(true);
    EXPECT_TRUE(handleEventsUntil([&] { return shown.informations.size() >= 2; }));
    timer.setEnabled(false);
    vcl::Application::setDefaultHandler(previous);

    EXPECT_FALSE(shownInsideATick);
    EXPECT_EQ(shown.errors, QStringList{QStringLiteral("once")});
    EXPECT_EQ(mostOfOneText, 1);
    ASSERT_GE(ticksUnderABox.size(), 3);
    for (int under : ticksUnderABox)
        EXPECT_GE(under, 3);

    // Away from a timer a box is up before the call returns, as it always was.
    shown.whileShown = nullptr;
    dialogs.plain(QStringLiteral("now"));
    EXPECT_EQ(shown.plains, QStringList{QStringLiteral("now")});
}

// The same with the program's own message boxes: the box a tick raised lets
// the timer run while it is up, stands alone, and comes again after OK.
TEST(QtDialogs, TheBoxATickRaisesLetsTheTimerRunAndStandsAlone)
{
    auto services = platform::makeLinuxServices();
    const auto previous =
        vcl::Application::setDefaultHandler([&](const QString &m) { services->dialogs().error(m); });
    vcl::TTimer timer(5);
    int ticks = 0;
    timer.setOnTimer([&] {
        ++ticks;
        throw vcl::Exception(QStringLiteral("The bitmap cannot be written."));
    });
    const auto boxesUp = [] {
        QList<QMessageBox *> boxes;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
                boxes << box;
        return boxes;
    };
    int boxesSeen = 0, mostAtOnce = 0, ticksAtOpen = 0, fewestTicksUnder = 1000;
    bool wasUp = false;
    QDeadlineTimer giveUp;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        const QList<QMessageBox *> boxes = boxesUp();
        mostAtOnce = std::max(mostAtOnce, int(boxes.size()));
        const bool up = !boxes.isEmpty();
        if (up && !wasUp) {
            ++boxesSeen;
            ticksAtOpen = ticks;
            giveUp.setRemainingTime(3000);
        }
        wasUp = up;
        // OK after five ticks under the box; a box that holds up the timer is
        // answered all the same after a while, so the test ends and fails.
        if (up && (ticks - ticksAtOpen >= 5 || giveUp.hasExpired())) {
            fewestTicksUnder = std::min(fewestTicksUnder, ticks - ticksAtOpen);
            if (boxesSeen >= 2)
                timer.setEnabled(false);
            boxes.first()->button(QMessageBox::Ok)->click();
            wasUp = false;
        }
    });
    look.start(10);
    timer.setEnabled(true);
    EXPECT_TRUE(handleEventsUntil([&] { return boxesSeen >= 2 && !timer.Enabled() && boxesUp().isEmpty(); }));
    timer.setEnabled(false);
    vcl::Application::setDefaultHandler(previous);
    EXPECT_EQ(mostAtOnce, 1);
    EXPECT_GE(fewestTicksUnder, 5);
}
