/*
 * Checks an HTML view that shows markup but fetches nothing and follows no link, and that centres
 * a table in the height its first row declares. Bait writes red files to disk and opens a local
 * server, and its page refers to both, so a load shows up as red pixels or as a waiting
 * connection. The helper shown() puts a page into this view or into a plain QTextBrowser, which
 * serves as the counter-check. The layout test measures the document itself and needs no bait.
 */
#include "platform/vcl/TEmbeddedWB.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QAbstractTextDocumentLayout>
#include <QTcpServer>
#include <QTextFrame>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using vcl::TEmbeddedWB;

namespace {

// Counts pixels of exactly pure red in a picture of the widget. Each comparison adds 0 or 1.
int redPixels(QWidget &view)
{
    const QImage shot = view.grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += shot.pixelColor(x, y) == QColor(Qt::red);
    return red;
}

// A red picture on disk and a server that counts who calls it: a view that
// loads anything either shows red or gets a connection.
struct Bait
{
    // Must stay above picture, whose initialiser already asks dir for a path.
    QTemporaryDir dir;
    QTcpServer server;
    QString picture = dir.filePath(QStringLiteral("red.png"));
    QString remote;

    Bait()
    {
        // At its own size the picture covers 3600 pixels, well above the 1000 that the
        // counter-check asks for.
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(Qt::red);
        red.save(picture);
        QFile sheet(dir.filePath(QStringLiteral("red.css")));
        if (sheet.open(QIODevice::WriteOnly))
            sheet.write("div, td { background-color: #ff0000; } body { background-color: #ff0000; }");
        // Without a port argument the system picks a free one, so serverPort() is known only after
        // this call.
        server.listen(QHostAddress::LocalHost);
        remote = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    }

    QString page() const
    {
        const QString local = QUrl::fromLocalFile(picture).toString();
        // Tries each way of naming a resource: %1 is the server, %2 the picture as a URL, %3 its
        // plain path and %4 the style sheet, while red.png stands alone as a relative name. All
        // four values go in with one arg() call, so a percent sign inside a path is not taken for
        // a placeholder.
        return QStringLiteral("<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"%1/s.css\"><link rel=\"stylesheet\" type=\"text/css\" href=\"%4\">"
                              "<style>@import url(%1/i.css);</style></head><body>"
                              "<img src=\"%1/a.png\"><img src=\"%2\"><img src=\"%3\"><img src=\"red.png\" width=\"80\">"
                              "<div style=\"background-image:url(%2)\">quote</div>"
                              "<table background=\"%3\"><tr><td>cell</td></tr></table>"
                              "<a href=\"%1/next\">remote link</a> <a href=\"%2\">local link</a></body></html>")
            .arg(remote, local, picture, dir.filePath(QStringLiteral("red.css")));
    }
};

template <typename View>
std::unique_ptr<View> shown(const QString &code)
{
    auto view = std::make_unique<View>();
    view->resize(400, 400);
    // The unused branch is dropped when the template is built for a type, so QTextBrowser needs no
    // setHTMLCode.
    if constexpr (std::is_same_v<View, TEmbeddedWB>)
        view->setHTMLCode(code);
    else
        view->setHtml(code);
    view->show();
    // Lets the event loop run, so that painting, and any load that was started, happens before the
    // test looks.
    QTest::qWait(50);
    return view;
}

QPoint anchorPoint(QTextBrowser &view, const QString &href)
{
    // Searches the visible area in steps of two pixels. A link that is scrolled out of view is not
    // found and gives (-1, -1).
    for (int y = 0; y < view.viewport()->height(); y += 2)
        for (int x = 0; x < view.viewport()->width(); x += 2)
            if (view.anchorAt(QPoint(x, y)) == href)
                return QPoint(x, y);
    return QPoint(-1, -1);
}

} // namespace

TEST(TEmbeddedWB, ShowsMarkupAsMarkup)
{
    const QString code = QStringLiteral("<table align=\"center\"><tr><td><i><h2>Less &lt;is&gt; <b>more</b></h2></i>"
                                        "<h2>Someone</h2></td></tr></table>");
    auto view = shown<TEmbeddedWB>(code);
    EXPECT_EQ(view->HTMLCode(), code);
    EXPECT_EQ(view->toPlainText().trimmed().toStdString(), "Less <is> more\nSomeone");
    EXPECT_TRUE(view->isReadOnly());
}

TEST(TEmbeddedWB, LoadsNoPictureStyleOrPageFromAnywhere)
{
    Bait bait;
    // A bare picture name would be read from the working folder.
    const QString folder = QDir::currentPath();
    QDir::setCurrent(bait.dir.path());
    // The working folder belongs to the whole process, so it is put back however the test ends.
    // The old path is captured by copy.
    const auto back = qScopeGuard([folder] { QDir::setCurrent(folder); });
    // The same page in a plain browser shows the local picture, so the bait works.
    EXPECT_GT(redPixels(*shown<QTextBrowser>(bait.page())), 1000);

    auto view = shown<TEmbeddedWB>(bait.page());
    EXPECT_EQ(redPixels(*view), 0);
    EXPECT_TRUE(view->toPlainText().contains(u"quote"));
    EXPECT_FALSE(bait.server.hasPendingConnections());
}

TEST(TEmbeddedWB, FollowsNoLink)
{
    Bait bait;
    auto view = shown<TEmbeddedWB>(bait.page());
    const QString text = view->toPlainText();
    // One link leads to the server and one to the local file.
    for (const QString &href : {bait.remote + QStringLiteral("/next"), QUrl::fromLocalFile(bait.picture).toString()}) {
        SCOPED_TRACE(href.toStdString());
        const QPoint at = anchorPoint(*view, href);
        ASSERT_NE(at, QPoint(-1, -1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::qWait(20);
        // The page was set as text and has no source address, so a followed link would leave one
        // here.
        EXPECT_TRUE(view->source().isEmpty());
        EXPECT_EQ(view->toPlainText(), text);
        EXPECT_EQ(view->HTMLCode(), bait.page());
    }
    // The keyboard reaches links too.
    view->setFocus();
    // The page has two links, so three rounds of Tab and Return give each a chance to be reached.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QTest::keyClick(view.get(), Qt::Key_Return);
    }
    EXPECT_TRUE(view->source().isEmpty());
    EXPECT_EQ(view->toPlainText(), text);
    EXPECT_FALSE(bait.server.hasPendingConnections());
}

TEST(TEmbeddedWB, CentresAPageInTheHeightItsLeadingRowDeclares)
{
    const QString row = QStringLiteral("<table width=\"90%\"><tr height=\"300\"><td><h2>%1</h2></td></tr></table>");
    // The table is the first child frame of the document's root, and its box is measured in
    // document coordinates, independent of scrolling.
    auto tableBox = [](TEmbeddedWB &view) {
        QTextFrame *table = view.document()->rootFrame()->childFrames().value(0);
        return view.document()->documentLayout()->frameBoundingRect(table);
    };
    auto view = shown<TEmbeddedWB>(QStringLiteral("<p>first</p>"));
    // Replaces a page without a table, so the centring has to happen for new content in a view
    // already shown.
    view->setHTMLCode(row.arg(QStringLiteral("short")));
    const QRectF box = tableBox(*view);
    const qreal top = view->document()->documentMargin();
    // The row declares 300, so the middle lies 150 below the document margin, with 4 allowed for
    // rounding.
    EXPECT_NEAR(box.center().y(), top + 150, 4);
    // Narrower, the text wraps and the table grows: still centred.
    view->setHTMLCode(row.arg(QStringLiteral("word ").repeated(40)));
    view->resize(200, 400);
    QTest::qWait(20);
    EXPECT_NEAR(tableBox(*view).center().y(), top + 150, 4);
    // A table taller than its row stays where it is, as does a page without one.
    view->setHTMLCode(row.arg(QStringLiteral("word ").repeated(400)));
    // The wrapped words need more than 300, so there is no spare height to share and the table
    // begins at the margin.
    EXPECT_NEAR(tableBox(*view).top(), top, 2);
    view->setHTMLCode(QStringLiteral("<table><tr><td>no height</td></tr></table>"));
    EXPECT_NEAR(tableBox(*view).top(), top, 2);
}
