#include "generators/ListPage.h"
#include "generators/WordPage.h"
#include "tests/support/PageHarness.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

// Both list pages on one sheet, sharing the context's dialog as they do in
// the window.
struct BothPages : QObject
{
    vcl::TPageControl *sheets;
    WordPage *word;
    ListPage *list;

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
    const char *name;
    vcl::TMemo *memo;
    vcl::TCheckBox *box;
    vcl::TBitBtn *fileButton;
    vcl::TBitBtn *clipButton;
};

struct Fixture : PageHarness<BothPages>
{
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
    const Case cases[] = {
        {"blank lines dropped, spaces of the others kept", QByteArray("one\r\n\r\n  two  \n \t \n.\n\nthree\r\n"), true,
         {"one", "  two  ", ".", "three"}},
        {"blank lines kept while unticked", QByteArray("one\r\n\r\n  two  \n \t \n"), false, {"one", "", "  two  ", " \t "}},
        {"blank lines only leave nothing", QByteArray(" \r\n\t\n\n\x01\x1f\n"), true, {}},
        {"a break at the end opens no line", QByteArray("a\nb\n"), false, {"a", "b"}},
        {"an empty last line is an entry", QByteArray("a\n\n"), false, {"a", ""}},
        {"CR alone breaks lines", QByteArray("a\rb\r\r \rc"), true, {"a", "b", "c"}},
        {"UTF-8 is read as UTF-8", QByteArray("caf\xc3\xa9\n\xe2\x82\xac"), false, {QStringLiteral("caf\u00e9"), QStringLiteral("\u20ac")}},
        {"other bytes are read one character each", QByteArray("caf\xe9\n\x80\xff"), false,
         {QStringLiteral("caf\u00e9"), QStringLiteral("\u0080\u00ff")}},
        {"a byte-order mark is not text", QByteArray("\xef\xbb\xbf \n x"), true, {" x"}},
        {"a NUL byte is just a character", QByteArray("a\0b\nc", 5), true, {QString::fromLatin1("a\0b", 3), "c"}},
        {"an empty file empties the list", QByteArray(), false, {}},
    };
    for (const Case &c : cases) {
        Fixture f;
        for (const ListSide &side : {f.word(), f.list()}) {
            SCOPED_TRACE(std::string(side.name) + ": " + c.what);
            side.memo->setPlainText(QStringLiteral("held before\nthe load"));
            side.box->setChecked(c.removeBlanks);
            f.load(side, f.write(QStringLiteral("list.txt"), c.bytes));
            EXPECT_EQ(side.memo->Lines(), c.lines);
            EXPECT_TRUE(side.memo->updatesEnabled());
            EXPECT_TRUE(f.txtOD.FileName.isEmpty());
        }
        EXPECT_TRUE(f.services.dialogsFake.errors.isEmpty());
        EXPECT_EQ(f.services.dialogsFake.opens,
                  QStringList(2, QStringLiteral("Load from File|Text File (*.txt)|*.txt")));
    }
}

TEST(TextListLoading, AFileThatCannotBeReadIsReportedAndLosesNothing)
{
    Fixture f;
    const QString missing = f.dir.filePath(QStringLiteral("gone.txt"));
    QDir(f.dir.path()).mkdir(QStringLiteral("folder.txt"));
    const QString folder = f.dir.filePath(QStringLiteral("folder.txt"));
    for (const ListSide &side : {f.word(), f.list()}) {
        for (const QString &path : {missing, folder}) {
            SCOPED_TRACE(std::string(side.name) + ": " + path.toStdString());
            f.services.dialogsFake.errors.clear();
            side.memo->setPlainText(QStringLiteral("keep\n\nme"));
            side.box->setChecked(true);
            f.load(side, path);
            ASSERT_EQ(f.services.dialogsFake.errors.size(), 1);
            const QString error = f.services.dialogsFake.errors.front();
            EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(path))) << error.toStdString();
            EXPECT_GT(error.size(), QStringLiteral("Cannot open file \"%1\". ").arg(path).size()) << "the reason is given";
            EXPECT_EQ(side.memo->toPlainText(), "keep\n\nme");
            EXPECT_TRUE(side.memo->updatesEnabled());

            // The dialog closed without a choice must not try the failed name again.
            QTest::mouseClick(side.fileButton, Qt::LeftButton);
            EXPECT_EQ(f.services.dialogsFake.errors.size(), 1);
            EXPECT_EQ(side.memo->toPlainText(), "keep\n\nme");
        }
    }
}

TEST(TextListLoading, ADialogClosedWithoutAChoiceNeverLoadsTheLastFile)
{
    Fixture f;
    const QString path = f.write(QStringLiteral("list.txt"), "first\nsecond\n");
    f.load(f.word(), path);
    ASSERT_EQ(f.word().memo->Lines(), (QStringList{"first", "second"}));
    for (const ListSide &side : {f.word(), f.list()}) {
        side.memo->setPlainText(QStringLiteral("typed by hand"));
        QTest::mouseClick(side.fileButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "typed by hand") << side.name;
    }
    EXPECT_EQ(f.services.dialogsFake.opens.size(), 3);
}

TEST(TextListLoading, TheClipboardReplacesTheListOnlyWhenItHoldsText)
{
    Fixture f;
    for (const ListSide &side : {f.word(), f.list()}) {
        SCOPED_TRACE(side.name);
        side.memo->setPlainText(QStringLiteral("a full\nlist"));
        side.box->setChecked(true);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");
        setClipboardText(QString());
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");
        auto *picture = new QMimeData;
        picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(picture);
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->toPlainText(), "a full\nlist");

        setClipboardText(QStringLiteral("x\r\n\r\n y \r\n\t"));
        QTest::mouseClick(side.clipButton, Qt::LeftButton);
        EXPECT_EQ(side.memo->Lines(), (QStringList{"x", " y "}));
        side.box->setChecked(false);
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

    f.word().box->setChecked(true);
    f.load(f.word(), path);
    f.load(f.list(), path);
    EXPECT_EQ(f.word().memo->Lines(), withoutBlanks);
    EXPECT_EQ(f.list().memo->Lines(), withBlanks);

    f.word().box->setChecked(false);
    f.list().box->setChecked(true);
    EXPECT_EQ(f.list().memo->Lines(), withBlanks) << "ticking the box later removes nothing";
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
    setClipboardText(QStringLiteral("a\u2028\u2028b\u2029 \u2029c"));
    f.word().clipButton->click();
    EXPECT_EQ(f.word().memo->Lines(), (QStringList{"a", "b", "c"}));
}
