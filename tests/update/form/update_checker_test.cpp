/*
 * Runs the update checker form against a local HTTP server and fake services, and checks its
 * labels, buttons, messages and opened links. The fixture routes a reply for server two and clicks
 * the check button; the form's download goes through a fake that records it and hands it to the
 * real downloader. A check runs to its end inside the click, so the tests read the labels straight
 * afterwards. Replies are ini text whose section matches the form's Tag, compared with the version
 * in its current-version label.
 */
#include "maker/MakerSettings.h"
#include "platform/Internet.h"
#include "tests/fakes/FakeServices.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Watchdog.h"
#include "update/UpdateChecker_Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <memory>

using alearo::TfrmUCheck;

namespace {

// The text of the message box; the result label shows only its first sentence.
const QString kFailed =
    QStringLiteral("Update Check failed!\r\rPlease check your Internet Connection or Choose another Server!");
const QString kNewer = QStringLiteral("NEW Updates Available, Click here to Download!");
const QString kSame = QStringLiteral("NO Updates Available");
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 128, 0);

// A temporary folder the system refuses.
class RefusedPaths : public fakes::FakePaths
{
public:
    // Throwing here makes a check fail while it prepares, before any download starts.
    QString tempDir() override { throw vcl::Exception(QStringLiteral("The temporary folder cannot be used")); }
};

class Services : public fakes::FakeServices
{
public:
    RefusedPaths refusedPaths;
    bool refuseTemp = false;
    // The flag is read on each call, so a test can refuse the folder after the form has been
    // built.
    platform::Paths &paths() override { return refuseTemp ? refusedPaths : pathsFake; }
};

// What the result labels show.
struct Shown
{
    QString latest, result;
    QColor colour;
    Qt::CursorShape cursor;
    // The address a click would open, read from the label's HelpKeyword. It can be empty even
    // while the cursor is a hand.
    QString link;
    bool operator==(const Shown &) const = default;
};

// GoogleTest prints both sides of a failed comparison with this operator; without it a mismatch
// would show as raw bytes.
std::ostream &operator<<(std::ostream &out, const Shown &s)
{
    return out << '{' << s.latest.toStdString() << " | " << s.result.toStdString() << " | "
               << s.colour.name().toStdString() << " | cursor " << s.cursor << " | " << s.link.toStdString() << '}';
}

// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

struct Checker : ::testing::Test
{
    // Members are destroyed in reverse order, so the form goes first, while the services,
    // downloader and server it works with still exist.
    LocalHttpServer server;
    Services services;
    std::unique_ptr<platform::Internet> internet;
    std::unique_ptr<TfrmUCheck> form;

    // The program's own downloads, through the fake that records them. Short
    // time-outs by default, so a server that never answers ends a check soon.
    void useInternet(const platform::DownloadLimits &limits)
    {
        // The old downloader is destroyed by this assignment, so the limits must not be changed
        // while a check is running. The lambdas below reach the downloader through the fixture and
        // so use the current one.
        internet = platform::makeLinuxInternet(limits);
        services.internetFake.fetch = [this](const QString &url, const QString &file) {
            return internet->download(url, file);
        };
        // Without this the form's abort would reach only the fake, and the real transfer would go
        // on waiting.
        services.internetFake.onAbort = [this] { internet->abort(); };
    }

    void SetUp() override
    {
        // Keeps requests to the local server direct even when the environment names a proxy.
        qputenv("no_proxy", "127.0.0.1");
        useInternet({2'000, 1'500, 1 << 20});
        form = std::make_unique<TfrmUCheck>(
            services, nullptr,
            TfrmUCheck::Servers{server.base() + QStringLiteral("/one"), server.base() + QStringLiteral("/two"),
                                server.base() + QStringLiteral("/three")});
        // The section of the reply that belongs to this program: [56] is read, while a reply with
        // only [57] counts as a failed check.
        form->Tag = 56;
        // The version each reply is compared with. It is set here so that the expected results do
        // not depend on the real program version.
        form->lblCurrent->setCaption(QStringLiteral("2016.6"));
        form->show();
    }

    // Only server two gets a route, and a later call replaces the earlier reply.
    void serve(const LocalHttpServer::Reply &reply) { server.route(QStringLiteral("/two/update.php"), reply); }
    // The click returns once the check has ended, whether by a reply, a time-out or Esc.
    void check() { form->BitBtn1->click(); }
    // Where the form keeps the downloaded reply. Tests plant a file here, or look for one, to see
    // whether an old reply was left alone or removed.
    QString updateIni() const { return services.pathsFake.temp() + QStringLiteral("update.ini"); }
    void clearDialogs()
    {
        services.dialogsFake.errors.clear();
        services.dialogsFake.plains.clear();
    }

    Shown shown() const
    {
        return {form->lblLatest->Caption(), form->lblRes->Caption(),
                form->lblRes->palette().color(QPalette::WindowText), form->lblRes->cursor().shape(),
                form->lblRes->HelpKeyword};
    }
    // Clicks the result label and returns what it opened.
    QStringList clickResult()
    {
        // Emptied first, so that the list holds only what this click opens.
        services.shellFake.opened.clear();
        QTest::mouseClick(form->lblRes, Qt::LeftButton);
        return services.shellFake.opened;
    }
};

// The labels after a failed check on a fresh form. After an earlier newer result the cursor can
// differ, as one of the tests below shows.
const Shown failed{QStringLiteral("-"), QStringLiteral("Update Check failed!"), kRed, Qt::ArrowCursor, QString()};

} // namespace

TEST_F(Checker, OpensWithTheRunningVersionAndServerTwo)
{
    EXPECT_EQ(form->windowTitle(), "Update Checker");
    EXPECT_EQ(form->Label1->Caption(), "CURRENT VERSION");
    EXPECT_EQ(form->Label2->Caption(), "LATEST VERSION");
    EXPECT_EQ(form->GroupBox1->title(), " Server ");
    EXPECT_EQ(form->BitBtn1->text(), "Check for Update");
    EXPECT_EQ(form->lblLatest->Caption(), "-");
    // The result label stays hidden until a check has ended, though it already holds its "-".
    EXPECT_FALSE(form->lblRes->isVisible());
    EXPECT_EQ(form->lblRes->Caption(), "-");

    // The button captioned 3 is the member srv4. Servers 1 and 3 start disabled and say so in
    // their hints, which leaves server 2 as the one that is down.
    struct Button
    {
        vcl::TBitBtn *button;
        const char *caption;
        bool enabled, down;
        QString hint;
    } buttons[] = {
        {form->srv1, "1", false, false, QStringLiteral("Server 1 : ") + server.base() + QStringLiteral("/one (DEAD)")},
        {form->srv2, "2", true, true, QStringLiteral("Server 2 : ") + server.base() + QStringLiteral("/two")},
        {form->srv4, "3", false, false,
         QStringLiteral("Server 3 : ") + server.base() + QStringLiteral("/three (DEAD)")},
    };
    for (const Button &b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->isEnabled(), b.enabled) << b.caption;
        EXPECT_EQ(b.button->isChecked(), b.down) << b.caption;
        EXPECT_EQ(b.button->Hint(), b.hint);
    }
    EXPECT_EQ(form->updateUrl(), server.base() + QStringLiteral("/two/update.php"));

}

// The mouse goes to whatever lies on top where it points, so each click and
// hint is asked of the widget found there, not of the button itself.
TEST_F(Checker, TheServerButtonsTakeTheMouse)
{
    // As if servers 1 and 3 answered again.
    form->srv1->setEnabled(true);
    form->srv4->setEnabled(true);
    const std::pair<vcl::TBitBtn *, const char *> buttons[] = {
        {form->srv1, "/one"}, {form->srv4, "/three"}, {form->srv2, "/two"},
        // Clicking the button that is down keeps it down and sets the same address.
        {form->srv2, "/two"}};
    for (const auto &[button, path] : buttons) {
        // childAt() takes a point in the form's coordinates, so the button's centre is mapped
        // there first and later mapped back into the widget that was found.
        const QPoint middle = button->mapTo(form.get(), button->rect().center());
        QWidget *top = form->childAt(middle);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top, button) << "on top of " << button->objectName().toStdString() << ": "
                               << top->objectName().toStdString();
        // Sent by hand, because a real tooltip appears only after the mouse has rested for a
        // while.
        QHelpEvent help(QEvent::ToolTip, top->mapFrom(form.get(), middle), form->mapToGlobal(middle));
        QApplication::sendEvent(top, &help);
        EXPECT_EQ(QToolTip::text(), button->Hint());
        QToolTip::hideText();
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(form.get(), middle));
        EXPECT_TRUE(button->isChecked()) << path;
        // Each click sets the address at once: "/one" gives the server's base followed by
        // "/one/update.php".
        EXPECT_EQ(form->updateUrl(), server.base() + QString::fromLatin1(path) + QStringLiteral("/update.php"));
    }
}

// While the reply is awaited the program goes on: every window repaints, the
// cursor shows it is busy, a second click starts no second check, and Esc
// closes the checker, ending the transfer and the check with it.
TEST_F(Checker, APendingCheckKeepsWindowsLiveAndEscEndsIt)
{
    // Only Esc can end this check: a check that runs on past it fails here.
    useInternet({3'600'000, 3'600'000, 1 << 20});
    // check() blocks this thread, so if Esc failed to end it no expectation below would be
    // reached. The watchdog runs on a thread of its own and can still end the program.
    const Watchdog watchdog(std::chrono::seconds(30), "a check that Esc should have ended");
    // The last value makes the reply silent: the connection is accepted and nothing is ever sent.
    serve({200, {}, {}, true, true});
    QWidget other;   // as the main window behind the checker
    other.resize(100, 100);
    other.show();
    // One counter watches a separate window and the other a label inside the checker, since either
    // could freeze while the other still repaints.
    const PaintCounter otherPaints(&other), formPaints(form->lblCurrent);

    bool escSent = false;
    Qt::CursorShape busy = Qt::ArrowCursor;
    QTimer ticker;
    int ticks = 0;
    // These ticks come while check() below is still waiting, so they arrive only if the wait keeps
    // the event loop running. At 5 ms a tick, the 100th comes after about half a second, and Esc
    // also waits for a connection and for two paints of each widget.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        other.update();
        form->lblCurrent->update();
        // Esc comes well into the wait, once the transfer itself has nothing
        // left to wake up for.
        if (escSent || ++ticks < 100 || server.connections() == 0 || otherPaints.paints < 2 || formPaints.paints < 2)
            return;
        // The override cursor has to be read here, during the wait, because it is gone once the
        // check ends.
        if (const QCursor *cursor = QApplication::overrideCursor())
            busy = cursor->shape();
        // A second click in the middle of the wait; the single recorded download below shows that
        // it started nothing.
        check();
        // Set before the key is sent, so that a tick arriving while the key is handled does not
        // send it again.
        escSent = true;
        QTest::keyClick(form->BitBtn1, Qt::Key_Escape);
    });
    ticker.start(5);
    // Returns only after the ticker has sent Esc, so the expectations below see the state after
    // the abort.
    check();
    ticker.stop();

    EXPECT_TRUE(escSent);
    EXPECT_EQ(busy, Qt::BusyCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(services.internetFake.downloads.size(), 1);
    // Closed, the checker shows no result and no message.
    EXPECT_FALSE(form->lblRes->isVisible());
    EXPECT_EQ(form->lblLatest->Caption(), "-");
    EXPECT_TRUE(services.dialogsFake.errors.isEmpty());
    EXPECT_TRUE(services.dialogsFake.plains.isEmpty());
    // The server notices the closed connection on its own thread, a little after the form has let
    // go of it, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([this] { return server.closedConnections() == 1; }, 5'000));
}

// Built without explicit servers, the form takes its addresses from the maker settings. No check
// is started, so nothing is asked of the real servers.
TEST(CheckerSettings, AsksTheSecondServerOverHttps)
{
    fakes::FakeServices services;
    TfrmUCheck form(services);
    EXPECT_EQ(form.srv2->HelpKeyword, maker::updateServer2());
    EXPECT_TRUE(maker::updateServer2().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(form.updateUrl(), maker::updateServer2() + QStringLiteral("/update.php"));
    EXPECT_EQ(form.srv1->Hint(), QStringLiteral("Server 1 : ") + maker::updateServer1() + QStringLiteral(" (DEAD)"));
    EXPECT_EQ(form.srv4->Hint(), QStringLiteral("Server 3 : ") + maker::updateServer3() + QStringLiteral(" (DEAD)"));
}

TEST_F(Checker, EachReplyGivesItsResult)
{
    const QString link = QStringLiteral("http://dl.example/alearo.zip");
    const Shown newer{QStringLiteral("2016.6.1"), kNewer, kGreen, Qt::PointingHandCursor, link};
    // The reply for this case does carry a link, but the form keeps a link only for a newer
    // version.
    const Shown same{QStringLiteral("2016.6"), kSame, kBlue, Qt::ArrowCursor, QString()};
    // The address before the filler is 22 characters long, so 978 letters bring the whole link to
    // exactly 1000, which must come through uncut.
    const QString link1000 = QStringLiteral("http://dl.example/get?") + QString(1000 - 22, u'a');
    // An encoder writes the byte order mark only at the start of its output, so each of the two is
    // used for one reply.
    QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder utf16be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    // A local file the redirect points at: were it followed, it would read as newer.
    QTemporaryDir local;
    const QString localIni = local.filePath(QStringLiteral("update.ini"));
    QFile localFile(localIni);
    ASSERT_TRUE(localFile.open(QIODevice::WriteOnly));
    localFile.write("[56]\nVersion=2099\n");
    localFile.close();
    // Versions are compared as numbers, part by part, over the first three parts. 2016.10 is newer
    // than 2016.6 because 10 > 6, although as text it would sort lower. 2016.6.0.1 equals 2016.6
    // because the fourth part does not count. An empty version gives no update rather than a
    // failure.
    struct Case
    {
        const char *name;
        LocalHttpServer::Reply reply;
        // A newer version shows the hand cursor even when its link is missing or points to a local
        // file; in both cases the kept link is empty and a click opens nothing.
        Shown shown;
        QStringList opened;   // by a click on the result
        // Filled for the failed checks only: no section 56, a 404, a body 18 bytes over the cap of
        // 1048576, a time-out and a redirect to a file. The 404 and oversized bodies hold version
        // 2099, so using them by mistake would show as newer.
        QStringList errors;
    } cases[] = {
        {"newer with a link", LocalHttpServer::ini("[56]\r\nVersion=2016.6.1\r\nDLink=" + link.toLatin1() + "\r\n"),
         newer, {link + QStringLiteral("|5")}, {}},
        {"the same version", LocalHttpServer::ini("[56]\nVersion=2016.6\nDLink=http://dl.example/old.zip\n"), same,
         {}, {}},
        {"a fourth part", LocalHttpServer::ini("[56]\nVersion=2016.6.0.1\nDLink=http://dl.example/x.zip\n"),
         {QStringLiteral("2016.6.0.1"), kSame, kBlue, Qt::ArrowCursor, QString()}, {}, {}},
        {"numbers, not text", LocalHttpServer::ini("[56]\nVersion=2016.10\n"),
         {QStringLiteral("2016.10"), kNewer, kGreen, Qt::PointingHandCursor, QString()}, {}, {}},
        {"an empty version", LocalHttpServer::ini("[56]\nVersion=\n"),
         {QString(), kSame, kBlue, Qt::ArrowCursor, QString()}, {}, {}},
        {"only other products", LocalHttpServer::ini("[57]\nVersion=2099\nDLink=http://dl.example/other\n"), failed,
         {}, {kFailed}},
        {"newer without a link", LocalHttpServer::ini("[56]\nVersion=2017\n"),
         {QStringLiteral("2017"), kNewer, kGreen, Qt::PointingHandCursor, QString()}, {}, {}},
        {"newer with a local link", LocalHttpServer::ini("[56]\nVersion=2017\nDLink=file:///usr/bin/xterm\n"),
         {QStringLiteral("2017"), kNewer, kGreen, Qt::PointingHandCursor, QString()}, {}, {}},
        {"not found", {404, "[56]\nVersion=2099\n", {}, true, false}, failed, {}, {kFailed}},
        {"over the size cap", LocalHttpServer::ini("[56]\nVersion=2099\n" + QByteArray(1 << 20, ';')), failed, {},
         {kFailed}},
        {"a server that never answers", {200, {}, {}, true, true}, failed, {}, {kFailed}},
        {"a redirect to a local file", LocalHttpServer::redirect("file://" + localIni.toUtf8()), failed, {}, {kFailed}},
        {"a 1000-character link", LocalHttpServer::ini("[56]\r\nDLink=" + link1000.toLatin1() + "\r\nVersion=2017\r\n"),
         {QStringLiteral("2017"), kNewer, kGreen, Qt::PointingHandCursor, link1000}, {link1000 + QStringLiteral("|5")},
         {}},
        {"UTF-16, little endian", LocalHttpServer::ini(utf16le.encode(QStringLiteral("[56]\r\nVersion=2017\r\n"))),
         {QStringLiteral("2017"), kNewer, kGreen, Qt::PointingHandCursor, QString()}, {}, {}},
        {"UTF-16, big endian", LocalHttpServer::ini(utf16be.encode(QStringLiteral("[56]\r\nVersion=2016.6\r\n"))),
         same, {}, {}},
        {"CR line ends", LocalHttpServer::ini("[56]\rVersion=2016.6\rDLink=http://dl.example/old.zip\r"), same, {},
         {}},
    };
    // One limit covers the whole table; the case with a silent server ends only through the
    // downloader's own time-outs.
    const Watchdog watchdog(std::chrono::seconds(60), "checks that their time-outs should have ended");
    for (const Case &c : cases) {
        // Each check starts from a fresh form, as each opening does.
        SetUp();
        serve(c.reply);
        check();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.name;
        EXPECT_EQ(shown(), c.shown) << c.name;
        EXPECT_TRUE(form->lblRes->isVisible()) << c.name;
        EXPECT_EQ(services.dialogsFake.errors, c.errors) << c.name;
        EXPECT_TRUE(services.dialogsFake.plains.isEmpty()) << c.name;
        EXPECT_EQ(clickResult(), c.opened) << c.name;
        // SetUp() renews the form but not the fakes, so these messages would otherwise count
        // against the next case.
        clearDialogs();
    }
}

TEST_F(Checker, WithoutAConnectionNothingIsFetchedOrTouched)
{
    services.internetFake.online = false;
    QDir().mkpath(services.pathsFake.temp());
    // An old reply that would read as newer. The labels must not show it, and the file must still
    // be there afterwards, because an offline check stops before it removes anything.
    QFile old(updateIni());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("[56]\nVersion=2099\n");
    old.close();

    check();
    EXPECT_EQ(shown(), failed);
    EXPECT_TRUE(form->lblRes->isVisible());
    // Being offline has a message of its own instead of the general one, though the labels show
    // the usual failure.
    EXPECT_EQ(services.dialogsFake.errors, QStringList{QStringLiteral("You're not Connected to Internet!")});
    EXPECT_TRUE(services.internetFake.downloads.isEmpty());
    EXPECT_TRUE(QFile::exists(updateIni()));
}

// The cursor after a failure depends on how far the check got. Offline, it stops before the step
// that resets the cursor, so the hand of the earlier result stays; a 404 passes through that step
// and ends with the arrow.
TEST_F(Checker, AFailureAfterANewerResultKeepsTheHandButEmptiesTheLink)
{
    serve(LocalHttpServer::ini("[56]\nVersion=2017\nDLink=http://dl.example/alearo.zip\n"));
    check();
    ASSERT_EQ(form->lblRes->cursor().shape(), Qt::PointingHandCursor);

    services.internetFake.online = false;
    check();
    const Shown stillHand{QStringLiteral("-"), QStringLiteral("Update Check failed!"), kRed, Qt::PointingHandCursor,
                          QString()};
    EXPECT_EQ(shown(), stillHand);
    // The hand is still there, but the link was emptied, so the click does not open the address
    // from the first check.
    EXPECT_TRUE(clickResult().isEmpty());

    // A failed download never leaves the last reply to be read again; the
    // "no updates" step before the failure display gives the default cursor.
    clearDialogs();
    services.internetFake.online = true;
    serve({404, {}, {}, true, false});
    check();
    EXPECT_EQ(shown(), failed);
    EXPECT_FALSE(QFile::exists(updateIni()));
    EXPECT_EQ(services.dialogsFake.errors, QStringList{kFailed});
}

TEST_F(Checker, AnErrorWhilePreparingShowsBothMessages)
{
    // A good reply is waiting, so only the refused folder can make this check fail.
    serve(LocalHttpServer::ini("[56]\nVersion=2017\n"));
    services.refuseTemp = true;
    check();
    EXPECT_EQ(shown(), failed);
    // The same text is expected once as a plain message and once as an error; the wording of the
    // exception itself appears in neither.
    EXPECT_EQ(services.dialogsFake.plains, QStringList{kFailed});
    EXPECT_EQ(services.dialogsFake.errors, QStringList{kFailed});
    EXPECT_TRUE(services.internetFake.downloads.isEmpty());
}

TEST_F(Checker, EscClosesFromAnyControlAndOtherKeysDoNot)
{
    // Return is tried on a server button because dialogs often react to it, yet here it must leave
    // the form open.
    QTest::keyClick(form->BitBtn1, Qt::Key_A);
    QTest::keyClick(form->srv2, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible());
    // The casts give the list one element type, which the loop needs in order to deduce it.
    for (QWidget *target : {static_cast<QWidget *>(form->srv2), static_cast<QWidget *>(form->BitBtn1),
                            static_cast<QWidget *>(form->lblRes), static_cast<QWidget *>(form.get())}) {
        // The Esc of the previous round only hid the form, so the same one can be shown again for
        // the next control.
        form->show();
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible()) << target->objectName().toStdString();
    }
}
