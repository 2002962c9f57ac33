/*
 * Runs the same loading tests on the Word page and the List page, which share one file dialog. A
 * file or the clipboard supplies text; it is decoded, split into lines, optionally stripped of
 * blank ones and put into the page's memo, replacing what was there. A source that is refused must
 * leave the memo as it was and, when there is an error to report, report it once. ListSide gives
 * both pages one shape, so a test loops over the two and queues the dialog's answers in the fake
 * service.
 */
#include "generators/ListPage.h"
#include "generators/WordPage.h"
#include "tests/support/PageHarness.h"
#include "tests/support/Watchdog.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace alearo;

namespace {

// Both list pages on one sheet, sharing the context's dialog as they do in
// the window.
struct BothPages : QObject
{
    vcl::TPageControl *sheets;
    WordPage *word;
    ListPage *list;

    // The tab control is declared first and so is made first; each page needs a sheet added to it.
    BothPages(PageContext context, vcl::TTabSheet *sheet)
        : QObject(sheet)
        , sheets(new vcl::TPageControl(sheet))
        , word(new WordPage(context, sheets->addSheet(QStringLiteral("shtWord"), QStringLiteral("Word"))))
        , list(new ListPage(context, sheets->addSheet(QStringLiteral("shtList"), QStringLiteral("List"))))
    {
    }
};

// One of the two pages, seen through what the loads touch.
struct ListSide
{
    // The name only labels failures. The pointers are borrowed from the page and stay valid as
    // long as the fixture does.
    const char *name;
    vcl::TMemo *memo;
    vcl::TCheckBox *box;
    vcl::TBitBtn *fileButton;
    vcl::TBitBtn *clipButton;
};

struct Fixture : PageHarness<BothPages>
{
    // The folder and all files written into it are deleted together with the fixture.
    QTemporaryDir dir;

    ListSide word() const
    {
        WordPage *p = page->word;
        return {"Word", p->lstWord, p->WAREL, p->wTXT, p->wCLIP};
    }
    ListSide list() const
    {
        ListPage *p = page->list;
        return {"List", p->mList, p->LAREL, p->LTXT, p->LCLP};
    }

    // Opening with WriteOnly truncates, so a second write under the same name replaces the first.
    // The file is closed on return, which puts its bytes on disk before the page reads them.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString write(const QString &name, const QByteArray &bytes) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Clicks the page's file button with the dialog answering `path`.
    void load(const ListSide &side, const QString &path)
    {
        // One answer serves one click. A click with no answer queued acts as a dialog closed
        // without a choice, and several tests below rely on that.
        services.dialogsFake.openAnswers.push_back(path);
        QTest::mouseClick(side.fileButton, Qt::LeftButton);
    }
};

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

TEST(TextListLoading, AFileReplacesTheListAndTheTickedBoxDropsBlankLines)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool removeBlanks;
        QStringList lines;
    };
    // Arrays with zero bytes inside state their length, since the constructor would otherwise stop
    // at the first zero. In the odd case 13 bytes are 2 for the mark, 10 for "on", the break and
    // "tw", and one left over, which becomes U+FFFD. In the Western code page byte 80 is the euro
    // sign, and 93 and 94 are curly quotes.
    const Case cases[] = {
        {"blank lines dropped, spaces of the others kept", QByteArray("one\r\n\r\n  two  \n \t \n.\n\nthree\r\n"), true,
         {"one", "  two  ", ".", "three"}},
        {"blank lines kept while unticked", QByteArray("one\r\n\r\n  two  \n \t \n"), false, {"one", "", "  two  ", " \t "}},
        {"blank lines only leave nothing", QByteArray(" \r\n\t\n\n\x01\x1f\n"), true, {}},
        {"a break at the end opens no line", QByteArray("a\nb\n"), false, {"a", "b"}},
        {"an empty last line is an entry", QByteArray("a\n\n"), false, {"a", ""}},
        {"CR alone breaks lines", QByteArray("a\rb\r\r \rc"), true, {"a", "b", "c"}},
        {"UTF-8 is read as UTF-8", QByteArray("caf\xc3\xa9\n\xe2\x82\xac"), false, {QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac")}},
        {"other bytes are read in the Western Windows code page", QByteArray("caf\xe9\n\x80 \x93q\x94\xff"), false,
         {QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac \u201cq\u201d\u00ff")}},
        {"a byte-order mark is not text", QByteArray("\xef\xbb\xbf \n x"), true, {" x"}},
        {"UTF-16 little endian after FF FE", QByteArray("\xff\xfeo\0n\0\r\0\n\0\r\0\n\0\xac\x20", 16), true,
         {"on", QStringLiteral("\u20ac")}},
        {"UTF-16 big endian after FE FF", QByteArray("\xfe\xff\0o\0n\0\n\0t\0w\0o", 14), false, {"on", "two"}},
        {"UTF-16 of odd length keeps its last character as U+FFFD", QByteArray("\xff\xfeo\0n\0\n\0t\0w\0o", 13), false,
         {"on", QStringLiteral("tw\uFFFD")}},
        {"an empty file empties the list", QByteArray(), false, {}},
    };
    for (const Case &c : cases) {
        // One fixture serves both pages, so the dialog must have been opened exactly twice at the
        // end of each case.
        Fixture f;
        for (const ListSide &side : {f.word(), f.list()}) {
            SCOPED_TRACE(std::string(side.name) + ": " + c.what);
            // Text already in the memo shows that a load replaces and does not append, even when
            // the file is empty.
            side.memo->setPlainText(QStringLiteral("held before\nthe load"));
            side.box->setChecked(c.removeBlanks);
            f.load(side, f.write(QStringLiteral("list.txt"), c.bytes));
            EXPECT_EQ(side.memo->Lines(), c.lines);
            // A memo left with updates switched off would no longer repaint.
            EXPECT_TRUE(side.memo->updatesEnabled());
            // The dialog is shared, so a name left in it could be loaded by the next click on
            // either page.
            EXPECT_TRUE(f.txtOD.FileName.isEmpty());
        }
        EXPECT_TRUE(f.services.dialogsFake.errors.isEmpty());
        EXPECT_EQ(f.services.dialogsFake.opens,
                  QStringList(2, QStringLiteral("Load from File|Text File (*.txt)|*.txt")));
    }
}

// Each of these is refused with the file-open error naming the file and the
// reason, and the memo keeps its lines. None may block the window: a pipe
// is refused from its open descriptor, without waiting for a writer.
TEST(TextListLoading, AFileThatCannotBeReadIsReportedAndLosesNothing)
{
    Fixture f;
    const QString folder = f.dir.filePath(QStringLiteral("folder.txt"));
    // A folder whose name ends in .txt passes any check of the name and can only be refused by its
    // type.
    QDir(f.dir.path()).mkdir(QStringLiteral("folder.txt"));
    const QString pipe = f.dir.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString sparse = f.dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The limit itself, 67108864 bytes, is not exceeded, but this size is. Resizing writes no
        // data, so the test stays quick.
        ASSERT_TRUE(file.resize(qint64(64) * 1024 * 1024 + 1)); // sparse, one byte over the limit
    }
    // The literal for utf16.txt is split because the hex escape would otherwise run on into the
    // letter a; its last two bytes form a NUL character. In long.txt a million and one breaks make
    // as many lines, one over the limit, since a break at the end opens no further line.
    const struct
    {
        QString path;
        const char *reason;
    } cases[] = {
        {f.dir.filePath(QStringLiteral("gone.txt")), "No such file"},
        {folder, "not a regular file"},
        {pipe, "not a regular file"},
        {QStringLiteral("/dev/zero"), "not a regular file"},
        {sparse, "larger than 64 MiB"},
        {f.write(QStringLiteral("binary.txt"), QByteArray("a\0b\nc", 5)), "NUL"},
        {f.write(QStringLiteral("utf16.txt"), QByteArray("\xff\xfe" "a\0\0\0", 6)), "NUL"},
        {f.write(QStringLiteral("long.txt"), QByteArray(1000001, '\n')), "more than 1000000 lines"},
    };
    for (const ListSide &side : {f.word(), f.list()}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(side.name) + ": " + c.path.toStdString());
            f.services.dialogsFake.errors.clear();
            // The text has a blank line and the box is ticked, so this also shows that a refused
            // load does not strip the lines already there.
            side.memo->setPlainText(QStringLiteral("keep\n\nme"));
            side.box->setChecked(true);
            {
                // The braces end the watchdog right after the load, so its 20 seconds cover
                // nothing else.
                const Watchdog watchdog(std::chrono::seconds(20), "loading a list");
                f.load(side, c.path);
            }
            // ASSERT stops the test here if no error came, since front() needs a list that is not
            // empty.
            ASSERT_EQ(f.services.dialogsFake.errors.size(), 1);
            const QString error = f.services.dialogsFake.errors.front();
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(c.path))) << error.toStdString();
            EXPECT_TRUE(error.contains(QLatin1String(c.reason))) << error.toStdString();
            EXPECT_EQ(side.memo->toPlainText(), "keep\n\nme");
            EXPECT_TRUE(side.memo->updatesEnabled());

            // The dialog closed without a choice must not try the failed name again.
            QTest::mouseClick(side.fileButton, Qt::LeftButton);
            EXPECT_EQ(f.services.dialogsFake.errors.size(), 1);
            EXPECT_EQ(side.memo->toPlainText(), "keep\n\nme");
        }
    }
}

// The largest list taken: a million lines, to the last one.
TEST(TextListLoading, AMillionLinesAreTakenWhole)
{
    Fixture f;
    // 999999 lines with a break and "last" without one make exactly 1000000, the most that is
    // accepted.
    f.load(f.list(), f.write(QStringLiteral("million.txt"), QByteArray("w\n").repeated(999999) + "last"));
    EXPECT_TRUE(f.services.dialogsFake.errors.isEmpty());
    EXPECT_EQ(f.list().memo->LineCount(), 1000000);
    EXPECT_EQ(f.list().memo->document()->lastBlock().text(), "last");
}

// A name typed without its extension opens the file with the dialog's
// default one, "TXT", whatever the case of the extension on the disk.
TEST(TextListLoading, ANameWithoutExtensionTakesTheDefaultOne)
{
    // The default extension is tried first: "both" loads both.txt although a file named "both"
    // exists. "plain" has no such partner, so the name is then taken as typed.
    Fixture f;
    f.write(QStringLiteral("words.txt"), "from words.txt");
    f.write(QStringLiteral("upper.TXT"), "from upper.TXT");
    f.write(QStringLiteral("plain"), "from plain");
    f.write(QStringLiteral("both"), "from both");
    f.write(QStringLiteral("both.txt"), "from both.txt");
    const struct
    {
        const char *typed;
        const char *loaded;
    } cases[] = {
        {"words", "from words.txt"}, {"upper", "from upper.TXT"}, {"plain", "from plain"},
        {"both", "from both.txt"},   {"words.txt", "from words.txt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        f.load(f.word(), f.dir.filePath(QString::fromLatin1(c.typed)));
        EXPECT_EQ(f.word().memo->Lines(), QStringList{QString::fromLatin1(c.loaded)});
    }
    EXPECT_TRUE(f.services.dialogsFake.errors.isEmpty());
    // When neither form exists, the error names the path with the extension added.
    f.load(f.word(), f.dir.filePath(QStringLiteral("nowhere")));
    ASSERT_EQ(f.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(f.services.dialogsFake.errors.front().contains(f.dir.filePath(QStringLiteral("nowhere.txt"))));
}

TEST(TextListLoading, ADialogClosedWithoutAChoiceNeverLoadsTheLastFile)
{
    Fixture f;
    const QString path = f.write(QStringLiteral("list.txt"), "first\nsecond\n");
    f.load(f.word(), path);
    ASSERT_EQ(f.word().memo->Lines(), (QStringList{"first", "second"}));
    // The List page has not loaded anything yet, but through the shared dialog it could pick up
    // the name chosen on the Word page.
    for (const ListSide &side : {f.word(), f.list()}) {
        side.memo->setPlainText(QStringLiteral("typed by hand"));
        QTest::mouseClick(side.fileButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "typed by hand") << side.name;
    }
    // One dialog for the load and one for each cancelled click, so the buttons did ask and did not
    // just do nothing.
    EXPECT_EQ(f.services.dialogsFake.opens.size(), 3);
}

TEST(TextListLoading, TheClipboardReplacesTheListOnlyWhenItHoldsText)
{
    Fixture f;
    for (const ListSide &side : {f.word(), f.list()}) {
        SCOPED_TRACE(side.name);
        side.memo->setPlainText(QStringLiteral("a full\nlist"));
        side.box->setChecked(true);
        // Three clipboards without usable text follow: a cleared one, an empty string and a
        // picture. None may touch the list, neither emptying it nor stripping it.
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");
        setClipboardText(QString());
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        // The clipboard takes ownership of the object, so the test must not delete it.
        QGuiApplication::clipboard()->setMimeData(picture);
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");

        // The text holds four lines: "x", an empty one, " y " and a tab. Ticked, the second and
        // fourth go; unticked, all four arrive.
        setClipboardText(QStringLiteral("x\r\n\r\n y \r\n\t"));
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->Lines(), (QStringList{"x", " y "}));
        side.box->setChecked(false);
        // The clipboard still holds the same text, so this second paste also shows that a load
        // reads the box afresh.
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->Lines(), (QStringList{"x", "", " y ", "\t"}));
        EXPECT_TRUE(side.memo->updatesEnabled());
    }
    EXPECT_TRUE(f.services.dialogsFake.errors.isEmpty());
}

TEST(TextListLoading, EachPageReadsOnlyItsOwnBoxAtTheMomentOfTheLoad)
{
    Fixture f;
    const QString path = f.write(QStringLiteral("list.txt"), "a\n\nb\n");
    const QStringList withBlanks{"a", "", "b"};
    const QStringList withoutBlanks{"a", "b"};

    // Only the Word page's box is ticked, and both pages load the same file, so a page reading the
    // other's box would give the wrong list.
    f.word().box->setChecked(true);
    f.load(f.word(), path);
    f.load(f.list(), path);
    EXPECT_EQ(f.word().memo->Lines(), withoutBlanks);
    EXPECT_EQ(f.list().memo->Lines(), withBlanks);

    f.word().box->setChecked(false);
    f.list().box->setChecked(true);
    EXPECT_EQ(f.list().memo->Lines(), withBlanks) << "ticking the box later removes nothing";
    // The boxes have changed places, and the clipboard now has to follow them as the file load
    // did.
    setClipboardText(QStringLiteral("a\n\nb"));
    f.word().clipButton->click();
    f.list().clipButton->click();
    EXPECT_EQ(f.word().memo->Lines(), withBlanks);
    EXPECT_EQ(f.list().memo->Lines(), withoutBlanks);
}

TEST(TextListLoading, UnicodeLineSeparatorsBreakLinesAsTheMemoShowsThem)
{
    // The memo breaks lines at U+2028 and U+2029 too; blank-line removal has
    // to see the same lines, or a blank stretch would survive it.
    Fixture f;
    f.word().box->setChecked(true);
    // The text splits into five lines: "a", an empty one, "b", a single space and "c". The second
    // and fourth are blank and go.
    setClipboardText(QStringLiteral("a\u2028\u2028b\u2029 \u2029c"));
    f.word().clipButton->click();
    EXPECT_EQ(f.word().memo->Lines(), (QStringList{"a", "b", "c"}));
}

// The memo's lines come back exactly as typed: a no-break space stays one,
// and a U+2028 pasted inside a line keeps it one line, as the memo counts it.
// A shuffle and a pick move lines whole and change none of them.
TEST(TextListLoading, ShuffleAndPickKeepEveryCharacterOfTheLines)
{
    // The third line is made of no-break spaces only. They are above code 32, so it is not blank,
    // and trimming it or turning them into plain spaces would show.
    const QStringList typed = {QStringLiteral("no\u00a0break"), QStringLiteral("soft\u2028break"),
                               QStringLiteral("\u00a0\u00a0"), QStringLiteral("plain")};
    Fixture f;
    for (const ListSide &side : {f.word(), f.list()}) {
        SCOPED_TRACE(side.name);
        side.memo->setFocus();
        side.memo->insertPlainText(typed.join(u'\n')); // as pasted into the memo
        ASSERT_EQ(side.memo->LineCount(), typed.size());
        ASSERT_EQ(side.memo->Lines(), typed);
    }
    // Takes its list by value, so sorting leaves the caller's lines alone.
    auto sorted = [](QStringList lines) {
        lines.sort();
        return lines;
    };
    // A shuffle may happen to keep the order, so the order is not checked; sorting both sides
    // compares just which lines are there.
    for (int click = 0; click < 10; ++click) {
        QTest::mouseClick(f.page->list->mlin, Qt::LeftButton);
        EXPECT_EQ(sorted(f.list().memo->Lines()), sorted(typed));
        EXPECT_EQ(f.list().memo->LineCount(), typed.size());
    }

    WordPage &word = *f.page->word;
    // The second entry asks for two words, and the box ticked next has the dealt lines taken out
    // of the memo.
    word.cmbWord->setCurrentIndex(1);
    word.chkRCW->setChecked(true);
    QTest::mouseClick(word.BitBtn5, Qt::LeftButton);
    // Runs the draw through to its final tick, the one that deals the words and removes them.
    f.tick(word.tmrWord, 25);
    QStringList shown;
    for (const vcl::TLabel *label : word.results(2))
        shown << label->Caption();
    const QStringList left = word.lstWord->Lines();
    EXPECT_EQ(left.size(), 2);
    // Four lines less two dealt leave two. Shown and remaining lines together must be the typed
    // ones, so none is lost, doubled or altered on its way through a label.
    EXPECT_EQ(sorted(shown + left), sorted(typed));
}

TEST(TextListLoading, TheMemosShowTheirScrollBarsAlways)
{
    Fixture f;
    // Fixed policies keep the text area from changing its size as lines come and go. The Word memo
    // has no horizontal bar, the List memo has both.
    EXPECT_EQ(f.word().memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(f.word().memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(f.list().memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(f.list().memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST(TextListLoading, AClipboardOfMoreThanAMillionLinesIsRefused)
{
    Fixture f;
    // This many breaks give more than a million lines whether or not the last break opens another
    // one.
    setClipboardText(QString(1000001, u'\n'));
    for (const ListSide &side : {f.word(), f.list()}) {
        SCOPED_TRACE(side.name);
        // Cleared for each page, so the comparison below also proves that one click gives exactly
        // one message.
        f.services.dialogsFake.errors.clear();
        side.memo->setPlainText(QStringLiteral("keep\nme"));
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(f.services.dialogsFake.errors,
                  QStringList{"The clipboard's text cannot be pasted. It holds more than 1000000 lines, the most a list takes."});
        EXPECT_EQ(side.memo->toPlainText(), "keep\nme");
    }
}
