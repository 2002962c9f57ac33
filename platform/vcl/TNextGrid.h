#pragma once

#include "platform/vcl/Controls.h"
#include "platform/vcl/GridText.h"

#include <QImage>
#include <QTableView>
#include <QVector>

namespace vcl {

// A grid column: text, or a star rating of 0 to `max` stars.
struct TNxColumn
{
    QString name;
    QString header;
    int width = 80;
    TSortKind sortKind = TSortKind::stAlphabetic;
    bool visible = true;
    bool rate = false;
    int max = 5;
    // The text of a cell that its line leaves out.
    QString defaultValue;
};

class GridModel;

// A grid of text and star-rating columns, whole rows selected (several with
// Ctrl and Shift), filled from tab-separated text files. A click on a shown
// column's header sorts by it with the column's sort kind; a further click on
// the same header reverses the order.
class TNextGrid : public QTableView, public Props
{
    Q_OBJECT
public:
    explicit TNextGrid(QWidget *parent = nullptr);
    ~TNextGrid() override;

    void addColumn(const TNxColumn &column);
    void addTextColumn(const QString &name, const QString &header, int width, TSortKind sortKind, bool visible = true);
    void addRateColumn(const QString &name, const QString &header, int width, TSortKind sortKind, int max,
                       const QString &defaultValue);
    const TNxColumn &column(int index) const;
    int columnCount() const;
    // The picture a rating column draws once per star.
    void setStarPicture(const QImage &star);
    // How files without a byte-order mark are read.
    void setEightBitDecoder(EightBitDecoder decoder) { m_eightBit = decoder; }

    // Removes every row, then adds one per line of the file after the first
    // `skipLines`, its cells from the fields in column order. Raises
    // vcl::Exception when the file cannot be read or would make more than
    // kMaxGridRows rows; the grid is empty then.
    void loadFromTextFile(const QString &fileName, QChar separator, QChar lineBreak, int skipLines);
    void clearRows();

    int rowCount() const;
    QString cellText(int column, int row) const;
    // The cell's text as an integer; raises "'<text>' is not a valid integer value".
    int cellAsInteger(int column, int row) const;

    int selectedCount() const;
    // The row of the current selection: the current row when it is selected,
    // else the first selected row; -1 when none is.
    int selectedRow() const;

    void deleteRow(int row);
    void sortColumn(int column, bool ascending);
    int sortedColumn() const { return m_sortColumn; }
    bool sortedAscending() const { return m_ascending; }

Q_SIGNALS:
    // Every change of the selection or of the current cell.
    void selectCell(int column, int row);

private:
    void headerClicked(int column);

    GridModel *m_model;
    EightBitDecoder m_eightBit = nullptr;
    int m_sortColumn = -1;
    bool m_ascending = true;
};

} // namespace vcl
