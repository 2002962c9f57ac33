#include "platform/vcl/Exception.h"
#include "platform/vcl/TNextGrid.h"

#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

using vcl::TNextGrid;
using vcl::TSortKind;

namespace {

// The folder is declared before the grid, so the grid is destroyed first and its files go
// afterwards.
struct Grid
{
    QTemporaryDir dir;
    TNextGrid grid;

    Grid()
    {
        // Tests address columns by position, so the order of these calls matters: 0 is name, 1
        // version, 2 rate and 3 id.
        grid.addTextColumn(QStringLiteral("name"), QStringLiteral("Name"), 120, TSortKind::stCaseInsensitive);
        grid.addTextColumn(QStringLiteral("version"), QStringLiteral("Version"), 70, TSortKind::stAlphabetic);
        // The last argument is the text a row gets when its line ends before this column. A field
        // that is present but empty stays empty.
        grid.addRateColumn(QStringLiteral("rate"), QStringLiteral("Rating"), 100, TSortKind::stNumeric, 5,
                           QStringLiteral("0"));
        // The final false hides the column; its cells can still be read and converted.
        grid.addTextColumn(QStringLiteral("id"), QStringLiteral("ID"), 40, TSortKind::stAlphabetic, false);
        // Clicks are aimed at pixel positions, so the widget needs a size and a layout. The
        // visible columns take 120 + 70 + 100 = 290 of the 500 pixels.
        grid.resize(500, 300);
        grid.show();
    }

    // With the default name each call replaces the same file. The QFile closes on return, so the
    // bytes are on disk before a caller uses the path.
    QString write(const QByteArray &bytes, const char *name = "rows.txt")
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    // Tab separates fields, a bar becomes a line break inside a cell, and no leading lines are
    // skipped.
    void load(const QByteArray &bytes) { grid.loadFromTextFile(write(bytes), u'\t', u'|', 0); }

    QStringList column(int c) const
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << grid.cellText(c, r);
        return texts;
    }
};

// Puts the byte order mark first, then each code unit with its low byte first: a tab, U+0009,
// becomes 09 00.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes += char(c.unicode() & 0xFF);
        bytes += char(c.unicode() >> 8);
    }
    return bytes;
}

} // namespace

TEST(TNextGrid, LoadsBothEncodingsWithBreaksAndQuotes)
{
    // Row one has a bar to turn into a break, row two a quoted tab that must not split the field,
    // and row three stops after two fields.
    const QString rows = QStringLiteral("Ærø|Ålesund\t2016.06\t4\t7\r\n\"Tab\tName\"\t2015.12\t\t0\r\n蒼井\t1\r\n");
    for (const QByteArray &bytes : {rows.toUtf8(), utf16le(rows)}) {
        Grid g;
        g.load(bytes);
        ASSERT_EQ(g.grid.rowCount(), 3);
        EXPECT_EQ(g.column(0), QStringList({"Ærø\nÅlesund", "Tab\tName", "蒼井"}));
        EXPECT_EQ(g.column(1), QStringList({"2016.06", "2015.12", "1"}));
        EXPECT_EQ(g.column(2), QStringList({"4", "", "0"})) << "a short line takes the column's default";
        EXPECT_EQ(g.column(3), QStringList({"7", "0", ""}));
        EXPECT_EQ(g.grid.cellAsInteger(3, 0), 7);
    }
}

TEST(TNextGrid, ALoadEmptiesTheGridFirst)
{
    Grid g;
    g.load("a\t1\r\nb\t2\r\nc\t3\r\n");
    // Row 1 will not exist after the next load, so a selection that outlived its rows would show
    // in the count.
    g.grid.selectRow(1);
    g.load("z\t9\r\n");
    EXPECT_EQ(g.column(0), QStringList{"z"});
    EXPECT_EQ(g.grid.selectedCount(), 0);
    g.load(QByteArray());
    EXPECT_EQ(g.grid.rowCount(), 0);
}

TEST(TNextGrid, AMissingFileLeavesAnEmptyGridAndAnError)
{
    Grid g;
    // Loading a row first proves that a failed load empties the grid too.
    g.load("a\r\n");
    const QString missing = g.dir.filePath(QStringLiteral("none.txt"));
    try {
        g.grid.loadFromTextFile(missing, u'\t', u'|', 0);
        FAIL() << "no error";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Cannot open file \"%1\". No such file or directory.").arg(missing));
    }
    EXPECT_EQ(g.grid.rowCount(), 0);
    // A folder, or a pipe that would never end, is refused rather than read.
    g.load("a\r\n");
    EXPECT_THROW(g.grid.loadFromTextFile(g.dir.path(), u'\t', u'|', 0), vcl::Exception);
    EXPECT_EQ(g.grid.rowCount(), 0);
    const QString fifo = g.dir.filePath(QStringLiteral("fifo"));
    // Nothing opens the writing end, so an ordinary blocking open for reading would hang the test
    // here.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(g.grid.loadFromTextFile(fifo, u'\t', u'|', 0), vcl::Exception);
}

// A file of more rows than a grid takes, even one of nothing but line breaks,
// is refused whole with the limit in the message; one at the limit loads.
TEST(TNextGrid, AFileOfMoreRowsThanTheCapIsRefusedWhole)
{
    using vcl::kMaxGridRows;
    Grid g;
    g.load(QByteArray("a\t1\r\n").repeated(kMaxGridRows));
    EXPECT_EQ(g.grid.rowCount(), kMaxGridRows);
    EXPECT_EQ(g.grid.cellText(0, kMaxGridRows - 1), "a");
    const QByteArray over[] = {QByteArray("a\t1\r\n").repeated(kMaxGridRows) + "b", QByteArray(kMaxGridRows + 1, '\r')};
    for (const QByteArray &bytes : over) {
        const QString path = g.write(bytes, "over.txt");
        try {
            g.grid.loadFromTextFile(path, u'\t', u'|', 0);
            FAIL() << "no error";
        } catch (const vcl::Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("Cannot open file \"%1\". It has more than 100000 rows, the most a grid takes.")
                          .arg(path));
        }
        EXPECT_EQ(g.grid.rowCount(), 0);
        // Lines skipped are no rows.
        g.grid.loadFromTextFile(path, u'\t', u'|', 1);
        EXPECT_EQ(g.grid.rowCount(), kMaxGridRows);
    }
}

TEST(TNextGrid, ACellThatIsNoIntegerRaisesTheConversionError)
{
    Grid g;
    // The load accepts any text; the error comes only when the cell is read as a number.
    g.load("a\t1\t3\tx7\r\n");
    try {
        g.grid.cellAsInteger(3, 0);
        FAIL() << "no error";
    } catch (const vcl::Exception &e) {
        EXPECT_EQ(e.message(), "'x7' is not a valid integer value");
    }
}

TEST(TNextGrid, SortsByEachColumnsKindAndTheSelectionFollows)
{
    Grid g;
    g.load("beta\t2016.06\t10\r\nAlpha\t2016.06.16\t9\r\ngamma\t2015.12\t\r\nDelta\t2016.06\tx\r\n");
    g.grid.selectRow(3); // Delta
    // False sorts descending. Delta moves from row 3 to row 2, and the selection must move with
    // it.
    g.grid.sortColumn(1, false);
    EXPECT_EQ(g.column(1), QStringList({"2016.06.16", "2016.06", "2016.06", "2015.12"}));
    // Both have version 2016.06 and were loaded in this order, so a descending sort may not simply
    // be an ascending one reversed.
    EXPECT_EQ(g.column(0).mid(1, 2), QStringList({"beta", "Delta"})) << "equal versions keep their order";
    EXPECT_EQ(g.grid.cellText(0, g.grid.selectedRow()), "Delta");
    g.grid.sortColumn(0, true);
    // By code units Delta would come before beta; this column ignores case.
    EXPECT_EQ(g.column(0), QStringList({"Alpha", "beta", "Delta", "gamma"}));
    g.grid.sortColumn(2, true);
    EXPECT_EQ(g.column(2), QStringList({"9", "10", "", "x"})) << "numbers by value, then the rest";
}

TEST(TNextGrid, AHeaderClickSortsAndASecondClickReverses)
{
    Grid g;
    g.load("b\t1\r\nc\t3\r\na\t2\r\n");
    QHeaderView *header = g.grid.horizontalHeader();
    // The header's viewport receives the mouse events. Ten pixels into the section keeps clear of
    // its edge, where a press can start a resize.
    auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    };
    click(0);
    EXPECT_EQ(g.column(0), QStringList({"a", "b", "c"}));
    EXPECT_EQ(g.grid.selectedCount(), 0) << "a header click selects nothing";
    click(0);
    EXPECT_EQ(g.column(0), QStringList({"c", "b", "a"}));
    click(1);
    EXPECT_EQ(g.column(1), QStringList({"1", "2", "3"})) << "another column starts ascending";
    // Leaves column 1 descending, so the next click must turn it to ascending.
    g.grid.sortColumn(1, false);
    click(1);
    EXPECT_EQ(g.column(1), QStringList({"1", "2", "3"})) << "a click after a sort by code reverses it";
}

TEST(TNextGrid, SelectionDeleteAndTheSelectCellEvent)
{
    Grid g;
    g.load("a\r\nb\r\nc\r\nd\r\n");
    QSignalSpy selected(&g.grid, &TNextGrid::selectCell);
    EXPECT_EQ(g.grid.selectedRow(), -1);
    g.grid.selectRow(2);
    // The number of signals for one selection is left open; at least one must come.
    EXPECT_GE(selected.count(), 1);
    EXPECT_EQ(g.grid.selectedCount(), 1);
    EXPECT_EQ(g.grid.selectedRow(), 2);
    // Ctrl-click adds a row; the current one is the row of the selection.
    const QRect first = g.grid.visualRect(g.grid.model()->index(0, 0));
    QTest::mouseClick(g.grid.viewport(), Qt::LeftButton, Qt::ControlModifier, first.center());
    EXPECT_EQ(g.grid.selectedCount(), 2);
    EXPECT_EQ(g.grid.selectedRow(), 0);
    g.grid.deleteRow(0);
    EXPECT_EQ(g.column(0), QStringList({"b", "c", "d"}));
    // The row with "c" was at 2 and stays selected; deleting the row above it moves it to 1.
    EXPECT_EQ(g.grid.selectedRow(), 1);
    // Three rows are left, so 3 is the first index out of range.
    EXPECT_THROW(g.grid.deleteRow(3), vcl::Exception);
    g.grid.clearSelection();
    EXPECT_EQ(g.grid.selectedCount(), 0);
    EXPECT_EQ(g.grid.selectedRow(), -1);
}

TEST(TNextGrid, HiddenColumnsAndTheirLayout)
{
    Grid g;
    EXPECT_TRUE(g.grid.isColumnHidden(3));
    EXPECT_FALSE(g.grid.isColumnHidden(2));
    EXPECT_EQ(g.grid.columnWidth(1), 70);
    EXPECT_EQ(g.grid.model()->headerData(2, Qt::Horizontal).toString(), "Rating");
    EXPECT_EQ(g.grid.selectionBehavior(), QAbstractItemView::SelectRows);
}
