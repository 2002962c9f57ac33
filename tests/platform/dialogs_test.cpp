#include "platform/PacedDialogs.h"
#include "platform/Services.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TTimer.h"
#include "tests/fakes/FakeServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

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
