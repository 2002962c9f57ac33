/*
 * Runs the download code against a small HTTP server on this machine and looks at what each
 * attempt leaves on disk. The Download fixture gives each test a fresh server and a fresh folder;
 * a test sets up routes, fetches one into the target, then compares the file's bytes and the
 * folder's listing. Failures are judged the same way, since a refused reply must leave an older
 * file as it was. The last test drives the service object instead, with a timer that acts from
 * inside its blocking call.
 */
#include "platform/Internet.h"
#include "tests/support/Fixtures.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/Watchdog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using platform::DownloadLimits;
using platform::InterfaceState;

namespace {

// A short total time-out, so a server that never answers ends the test soon.
const DownloadLimits kTestLimits{2'000, 1'500, 1 << 20};

struct Download : ::testing::Test
{
    // Members are built in the order they are declared, and the target's initialiser calls
    // dir.filePath(), so dir must stay above target.
    LocalHttpServer server;
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("update.ini"));

    // Runs once, before the first test of the suite. It keeps a proxy named in the environment
    // from being used for requests to the local server.
    static void SetUpTestSuite() { qputenv("no_proxy", "127.0.0.1"); }

    bool fetch(const QString &path) { return platform::downloadToFile(server.base() + path, target, kTestLimits); }
    // Every file in the folder; a download leaves no temporary file behind.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

} // namespace

TEST(Internet, ConnectedWhenSomeInterfaceIsUpNotLoopbackWithAnAddress)
{
    // The three flags are up, loopback and has-an-address, in that order. Each of the first three
    // interfaces fails on a different ground: loopback is up with an address but is the loopback,
    // down is not up, and bare has no address. Only live, with true, false, true, meets all the
    // conditions.
    const InterfaceState loopback{true, true, true}, down{false, false, true}, bare{true, false, false},
        live{true, false, true};
    struct Case
    {
        std::vector<InterfaceState> interfaces;
        bool connected;
    } cases[] = {
        {{}, false},
        {{loopback}, false},
        {{loopback, down, bare}, false},
        {{loopback, down, bare, live}, true},
        {{live}, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::anyConnected(c.interfaces), c.connected) << c.interfaces.size();
}

TEST_F(Download, AWholeReplyReplacesTheFile)
{
    const QByteArray text = "[56]\r\nVersion=2016.7\r\n";
    server.route(QStringLiteral("/update.php"), LocalHttpServer::ini(text));
    server.route(QStringLiteral("/moved"), LocalHttpServer::redirect("/update.php"));
    ASSERT_TRUE(fetch(QStringLiteral("/update.php")));
    EXPECT_EQ(fixtures::readFile(target), text);

    // Without this the second fetch could pass on the text the first one left behind.
    QFile::remove(target);
    ASSERT_TRUE(fetch(QStringLiteral("/moved")));   // a redirect to http is followed
    EXPECT_EQ(fixtures::readFile(target), text);
    EXPECT_EQ(files(), QStringList{QStringLiteral("update.ini")});
}

// A link planted at the name is replaced by the reply, never written through.
TEST_F(Download, ALinkAtTheNameIsReplacedAndWhatItPointsAtIsUntouched)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("precious.txt"));
    const QByteArray precious = "the user's own file\n";
    fixtures::writeFile(outside, precious);
    // The link points at a file that exists and can be written, so a download that opened the
    // target by name would succeed and overwrite precious.txt.
    ASSERT_TRUE(QFile::link(outside, target));
    const QByteArray text = "[56]\r\nVersion=2016.7\r\n";
    server.route(QStringLiteral("/update.php"), LocalHttpServer::ini(text));
    ASSERT_TRUE(fetch(QStringLiteral("/update.php")));
    const QFileInfo info(target);
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(info.isFile());
    // The mask covers reading and writing for group and others; a result of zero means only the
    // owner may read or write the new file.
    EXPECT_FALSE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
    EXPECT_EQ(fixtures::readFile(target), text);
    EXPECT_EQ(fixtures::readFile(outside), precious);
    EXPECT_EQ(files(), QStringList{QStringLiteral("update.ini")});
}

TEST_F(Download, ReplyOfExactlyTheCapArrivesWhole)
{
    // The cap itself is still allowed: a body of 1 << 20 = 1048576 bytes must pass, and the next
    // test shows that one byte more fails. The second route announces no length, so there the cap
    // can only be checked against the bytes as they arrive.
    const QByteArray full(kTestLimits.maxBytes, 'x');
    server.route(QStringLiteral("/full"), LocalHttpServer::ini(full));
    server.route(QStringLiteral("/fullNoLength"), {200, full, {}, false, false});
    for (const char *path : {"/full", "/fullNoLength"}) {
        ASSERT_TRUE(fetch(QString::fromLatin1(path))) << path;
        // Only the sizes are compared, so a failure prints two numbers and not a megabyte of text.
        EXPECT_EQ(fixtures::readFile(target).size(), full.size()) << path;
    }
}

TEST_F(Download, EveryFailureLeavesTheFileAsItWas)
{
    // One byte past the cap, 1048577 in all, sent both with and without a length given ahead.
    const QByteArray over(kTestLimits.maxBytes + 1, 'x');
    server.route(QStringLiteral("/over"), LocalHttpServer::ini(over));
    server.route(QStringLiteral("/overNoLength"), {200, over, {}, false, false});
    // This route never answers, so the case ends when the total time-out of 1500 ms in kTestLimits
    // runs out.
    server.route(QStringLiteral("/silent"), {200, {}, {}, true, true});
    server.route(QStringLiteral("/toFile"), LocalHttpServer::redirect("file:///etc/hostname"));
    // The body is a well-formed reply with a high version number, so only the status 500 can be
    // the reason to refuse it.
    server.route(QStringLiteral("/error"), {500, "[56]\nVersion=9999\n", {}, true, false});
    // "/missing" has no route on the server at all.
    const char *paths[] = {"/missing", "/error", "/over", "/overNoLength", "/silent", "/toFile"};
    for (const char *path : paths) {
        // The old content is put back for each path, so one case cannot hide or cause the failure
        // of the next.
        fixtures::writeFile(target, "old");
        EXPECT_FALSE(fetch(QString::fromLatin1(path))) << path;
        EXPECT_EQ(fixtures::readFile(target), "old") << path;
        EXPECT_EQ(files(), QStringList{QStringLiteral("update.ini")}) << path;
    }
}

TEST_F(Download, OnlyHttpAndHttpsAreFetchedAndAMissingFolderFails)
{
    // The source is a real, readable file, so the fetch below can only fail because of its
    // protocol.
    const QString source = fixtures::writeFile(dir.filePath(QStringLiteral("source.ini")), "[56]\n");
    EXPECT_FALSE(platform::downloadToFile(QStringLiteral("file://") + source, target, kTestLimits));
    EXPECT_FALSE(QFile::exists(target));

    server.route(QStringLiteral("/update.php"), LocalHttpServer::ini("[56]\n"));
    // The route works and the folder "absent" does not exist, so the failure comes from the place
    // to save to.
    EXPECT_FALSE(platform::downloadToFile(server.base() + QStringLiteral("/update.php"),
                                          dir.filePath(QStringLiteral("absent/update.ini")), kTestLimits));

    // A redirect to another protocol is refused before any connection is made.
    server.route(QStringLiteral("/toFtp"),
                 LocalHttpServer::redirect("ftp://127.0.0.1:" + server.base().section(u':', 2).toLatin1() + "/x"));
    // The ftp link leads back to this same server: section(u':', 2) takes what follows the second
    // colon of base(), which is the port. An attempt to follow it would therefore raise the count
    // by two and not by one.
    const int before = server.connections();
    EXPECT_FALSE(fetch(QStringLiteral("/toFtp")));
    EXPECT_EQ(server.connections(), before + 1);
}

TEST_F(Download, ACertificateNoAuthoritySignedIsRefused)
{
    const QString certificate = dir.filePath(QStringLiteral("cert.pem")), key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days", "1",
                   "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(openssl.waitForFinished(60'000) && openssl.exitCode() == 0) << openssl.readAllStandardError().data();
    LocalHttpServer tls(certificate, key);
    tls.route(QStringLiteral("/update.php"), LocalHttpServer::ini("[56]\nVersion=2099\n"));

    // The server answers a client that checks nothing...
    QSslSocket probe;
    // With checking off, the probe shows that the server speaks TLS and delivers the file. Without
    // that proof, a server that was simply broken would make the refusal below look right.
    probe.setPeerVerifyMode(QSslSocket::VerifyNone);
    probe.connectToHostEncrypted(QStringLiteral("127.0.0.1"), tls.port());
    ASSERT_TRUE(probe.waitForEncrypted(10'000)) << probe.errorString().toStdString();
    probe.write("GET /update.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray reply;
    // Reads until the server closes the connection or sends nothing for five seconds, as the reply
    // may come in several pieces.
    while (probe.waitForReadyRead(5'000))
        reply += probe.readAll();
    ASSERT_TRUE(reply.contains("Version=2099")) << reply.data();

    // ...and the download, which checks the peer, refuses it.
    EXPECT_FALSE(platform::downloadToFile(tls.base() + QStringLiteral("/update.php"), target, kTestLimits));
    // The folder also holds cert.pem and key.pem here, so the listing is filtered by name and not
    // compared whole.
    EXPECT_TRUE(files().filter(QStringLiteral("update.ini")).isEmpty());
}

// Nothing but the total time-out bounds a reply: one that trickles in for
// longer than the connect time-out still arrives whole.
TEST_F(Download, ASlowReplyWithinTheTotalTimeOutArrives)
{
    const QByteArray text = "[56]\nVersion=2017\n";
    server.route(QStringLiteral("/slow"), {200, text, {}, true, false, 100});
    // The connect time-out is 300 ms and the total 5000 ms, so a reply may take longer than the
    // first as long as it keeps within the second.
    const DownloadLimits limits{300, 5'000, 1 << 20};
    ASSERT_TRUE(platform::downloadToFile(server.base() + QStringLiteral("/slow"), target, limits));
    EXPECT_EQ(fixtures::readFile(target), text);
}

namespace {

// Runs `step` every few milliseconds while the calling thread's event loop
// turns, and counts how often it ran.
struct Ticker
{
    QTimer timer;
    int ticks = 0;
    explicit Ticker(std::function<void(int)> step)
    {
        // The lambda keeps a pointer to this Ticker. That holds because the timer is a member and
        // stops with it, and because a QTimer cannot be copied, so neither can a Ticker. The first
        // tick passes 1.
        QObject::connect(&timer, &QTimer::timeout, [this, step] { step(++ticks); });
        timer.start(5);
    }
};

} // namespace

TEST_F(Download, TheServiceWaitsWithTheEventLoopTurningAndAbortEndsItAtOnce)
{
    // Only abort() can end the transfers below: one that runs on past it
    // fails here.
    const auto internet = platform::makeLinuxInternet({3'600'000, 3'600'000, 1 << 20});
    // Both time-outs of the service are set to an hour, so if abort() failed to work the test
    // would hang; the watchdog bounds that to 30 seconds.
    const Watchdog watchdog(std::chrono::seconds(30), "a download that abort() should have ended");
    const QByteArray text = "[56]\nVersion=2017\n";
    server.route(QStringLiteral("/slow"), {200, text, {}, true, false, 20});
    server.route(QStringLiteral("/silent"), {200, {}, {}, true, true});
    {
        Ticker ticker([](int) {});
        ASSERT_TRUE(internet->download(server.base() + QStringLiteral("/slow"), target));
        // download() blocks its caller, so ticks can only be counted if it lets the event loop
        // turn while it waits.
        EXPECT_GT(ticker.ticks, 0);
    }
    EXPECT_EQ(fixtures::readFile(target), text);

    // Well into the wait, when the transfer itself has nothing left to wake
    // up for, a second download is refused at once and the first is aborted;
    // the server then sees its connection closed.
    const int closed = server.closedConnections();
    // Starts as true so that a second download that is never tried fails the check below. Once the
    // refusal sets it to false, it also keeps the tick from entering the block again.
    bool second = true;
    {
        Ticker ticker([&](int ticks) {
            // A hundred ticks of 5 ms are at least half a second of waiting. Two connections, one
            // for the earlier "/slow" and one for "/silent", mean that the request under way has
            // reached the server.
            if (ticks >= 100 && server.connections() == 2 && second) {
                // The second download must be tried before abort(), while the first still occupies
                // the service.
                second = internet->download(server.base() + QStringLiteral("/slow"), target);
                internet->abort();
            }
        });
        EXPECT_FALSE(internet->download(server.base() + QStringLiteral("/silent"), target));
    }
    EXPECT_FALSE(second);
    EXPECT_EQ(fixtures::readFile(target), text);
    EXPECT_EQ(files(), QStringList{QStringLiteral("update.ini")});
    // The server may notice the closed connection only after download() has returned, so the count
    // is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedConnections() == closed + 1; }, 10'000));
    // Still two: the refused download never opened a connection of its own.
    EXPECT_EQ(server.connections(), 2);

    // With nothing under way, abort() does nothing.
    internet->abort();
    // An abort() made while idle must not carry over and cancel the next download.
    ASSERT_TRUE(internet->download(server.base() + QStringLiteral("/slow"), target));
}
