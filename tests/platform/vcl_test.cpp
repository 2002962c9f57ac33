/*
 * Checks the small control library: where errors from handlers end up, how captions, hints and
 * texts are changed for display, how pages and tabs relate, and when timers tick. Errors pass from
 * a throwing handler to one default handler shared by the program, which the tests replace for
 * their duration. Several controls keep the text they were given apart from the text they show,
 * and both sides are compared. The timer tests wait in real time and need a running event loop.
 */
#include "platform/vcl/Application.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/TPageControl.h"
#include "platform/vcl/TResourceStream.h"
#include "platform/vcl/TTimer.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// Collects the messages that would otherwise go to the default handler. That handler is shared by
// the whole program and points into this object, so the destructor must clear it; a later error
// would write into a destroyed list.
struct HandlerCapture
{
    QStringList shown;
    HandlerCapture()
    {
        vcl::Application::setDefaultHandler([this](const QString &message) { shown << message; });
    }
    ~HandlerCapture() { vcl::Application::setDefaultHandler({}); }
};
} // namespace

TEST(Application, AnErrorInAHandlerReachesTheDefaultHandlerAndTheProgramRunsOn)
{
    HandlerCapture capture;
    vcl::TBitBtn button(QStringLiteral("Go"));
    int runs = 0;
    // The wrapper catches the exception before it can travel through Qt's signal code, which is
    // not made to carry one.
    QObject::connect(&button, &QAbstractButton::clicked, &button, vcl::guarded([&] {
        ++runs;
        throw vcl::Exception(QStringLiteral("Cannot open clipboard"));
    }));
    button.click();
    button.click();
    EXPECT_EQ(runs, 2);
    // The same message twice: equal errors in a row are not merged, and the first one does not
    // disconnect the handler.
    EXPECT_EQ(capture.shown, QStringList({"Cannot open clipboard", "Cannot open clipboard"}));

    vcl::TTimer timer(20);
    // An exception from outside the library is caught as well, and its what() text becomes the
    // message. fire() runs the handler at once, so the timer need not be enabled.
    timer.setOnTimer([] { throw std::runtime_error("disk full"); });
    timer.fire();
    EXPECT_EQ(capture.shown.last(), "disk full");
}

TEST(Application, NotifyCatchesWhatAnEventHandlerThrows)
{
    HandlerCapture capture;
    struct Thrower : QObject
    {
        // Nothing is wrapped here, so the exception leaves event() and can only be caught in the
        // application object's notify, through which sendEvent passes.
        bool event(QEvent *) override { throw vcl::Exception(QStringLiteral("boom")); }
    } thrower;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&thrower, &event);
    EXPECT_EQ(capture.shown, QStringList{"boom"});
}

TEST(Controls, LabelsShowOneAmpersandForTwo)
{
    struct Case { const char *caption, *shown; };
    // Read from the left, a pair gives one ampersand and a single one is dropped as the shortcut
    // mark: in "a&&&b" the first two make & and the third belongs to b.
    const Case cases[] = {{"Tom && Jerry", "Tom & Jerry"}, {"&File", "File"}, {"a&&&b", "a&b"}, {"plain", "plain"}};
    for (const Case &c : cases) {
        vcl::TLabel label(QString::fromLatin1(c.caption));
        EXPECT_EQ(label.text(), QString::fromLatin1(c.shown)) << c.caption;
        EXPECT_EQ(label.Caption(), QString::fromLatin1(c.caption));
    }
}

TEST(Controls, AHintWithACarriageReturnShowsOnTwoLines)
{
    vcl::TBitBtn button;
    button.setHint(QStringLiteral("one\rtwo"));
    EXPECT_EQ(button.Hint(), "one\rtwo");
    EXPECT_EQ(button.toolTip(), "one\ntwo");
}

TEST(Controls, BoxTextsBreakTheirLinesAtEveryCarriageReturn)
{
    struct Case { const char *text, *shown; };
    // A carriage return followed by a line feed is one break, not two, while two carriage returns
    // keep the empty line between them.
    const Case cases[] = {{"a\r\rb", "a\n\nb"}, {"a\r\nb", "a\nb"}, {"a\nb", "a\nb"}, {"\r", "\n"}, {"ab", "ab"}};
    for (const Case &c : cases)
        EXPECT_EQ(vcl::shownLineBreaks(QString::fromLatin1(c.text)), c.shown) << c.text;
}

TEST(TPageControl, HiddenTabsStillLetCodeChooseThePage)
{
    vcl::TPageControl pages;
    vcl::TTabSheet *a = pages.addSheet(QStringLiteral("a"), QStringLiteral("A"));
    vcl::TTabSheet *b = pages.addSheet(QStringLiteral("b"), QStringLiteral("B"));
    vcl::TTabSheet *c = pages.addSheet(QStringLiteral("c"), QStringLiteral("C"));
    pages.show();
    EXPECT_EQ(pages.tabBar()->count(), 3);
    for (vcl::TTabSheet *sheet : {a, b, c})
        sheet->setTabVisible(false);
    EXPECT_FALSE(pages.tabBar()->isVisible());
    pages.setActivePage(c);
    EXPECT_EQ(pages.ActivePage(), c);
    b->setTabVisible(true);
    EXPECT_EQ(pages.ActivePage(), c) << "showing a tab does not change the page";
    EXPECT_EQ(pages.tabBar()->count(), 1);
    // The bar holds only visible tabs, so index 0 is b here although it is the second sheet. It is
    // the bar's current index already, so setting it signals no change and the page stays c.
    pages.tabBar()->setCurrentIndex(0);
    EXPECT_EQ(pages.ActivePage(), c) << "the only tab is current already";
    c->setTabVisible(true);
    // Now b and c are both on the bar with c current, so index 0 is a real change and brings up b.
    pages.tabBar()->setCurrentIndex(0);
    EXPECT_EQ(pages.ActivePage(), b);
}

TEST(TTimer, EnablingARunningTimerKeepsItsPace)
{
    // A restart would put the next tick a whole interval away again.
    vcl::TTimer timer(1000);
    int ticks = 0;
    timer.setOnTimer([&ticks] { ++ticks; });
    timer.setEnabled(true);
    QTest::qWait(600);
    timer.setEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    // By now 1250 ms have passed, which is one tick at 1000. Had the second call at 600 restarted
    // the wait, the tick would be due at 1600 and the count would be 0.
    QTest::qWait(650);
    EXPECT_EQ(ticks, 1);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

TEST(TTimer, IntervalZeroNeverTicksAndANewIntervalRestartsTheWait)
{
    int ticks = 0;
    vcl::TTimer timer(0);
    timer.setOnTimer([&] { ++ticks; });
    timer.setEnabled(true);
    QTest::qWait(30);
    EXPECT_TRUE(timer.Enabled());
    // Enabled and ticking are two things: a zero interval keeps the timer enabled but stops it,
    // where a plain QTimer would fire on every pass of the event loop.
    EXPECT_FALSE(timer.ticking());
    EXPECT_EQ(ticks, 0);

    timer.setInterval(15000);
    EXPECT_TRUE(timer.ticking());
    QTest::qWait(60);
    const int waited = timer.remainingTime();
    timer.setInterval(15000); // the same interval keeps the wait
    // A restart would lift the remaining time back to nearly 15000, above the value read after the
    // 60 ms wait.
    EXPECT_LE(timer.remainingTime(), waited);
    timer.setInterval(7000);
    EXPECT_GT(timer.remainingTime(), 6950);
    timer.setInterval(0);
    EXPECT_TRUE(timer.Enabled());
    // -1 is what QTimer reports when it is not running.
    EXPECT_EQ(timer.remainingTime(), -1);
}

TEST(TResourceStream, FindsAnyLetterCaseAndNamesWhatIsMissing)
{
    EXPECT_GT(vcl::TResourceStream(QStringLiteral("Rock")).size(), 0);
    EXPECT_EQ(vcl::TResourceStream(QStringLiteral("scissor")).bytes(),
              vcl::TResourceStream(QStringLiteral("SCISSOR")).bytes());
    try {
        vcl::TResourceStream missing(QStringLiteral("Lizard"));
        // Reached only if the constructor did not throw.
        FAIL();
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), "Resource Lizard not found");
    }
}

TEST(Controls, AMemoCountsTheLinesItReads)
{
    vcl::TMemo memo;
    // No lines and one empty line must stay apart, and so must "a" with and without an empty line
    // after it.
    const QStringList cases[] = {{}, {"a"}, {"a", ""}, {""}, {"", "", "b"}, {"x", "y", "z"}};
    for (const QStringList &lines : cases) {
        memo.setLines(lines);
        EXPECT_EQ(memo.Lines(), lines) << qPrintable(lines.join('|'));
        EXPECT_EQ(memo.LineCount(), lines.size()) << qPrintable(lines.join('|'));
    }
    // A closing line break ends the second line and does not begin a third.
    memo.setPlainText(QStringLiteral("one\ntwo\n"));
    EXPECT_EQ(memo.LineCount(), 2);
}
