#include "platform/vcl/TNextGrid.h"

#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"
#include "platform/vcl/SysUtils.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

namespace vcl {

// The rows as texts, one list of cells a row.
class GridModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    QVector<TNxColumn> columns;
    // Each row has exactly one cell per column; setRows and appendColumn keep it so, and data and
    // sortBy index the cells without a check.
    QVector<QStringList> rows;
    int highlighted = -1; // the sorted column, drawn on a tint

    // A valid parent is a cell, and the cells of a flat table have no children, so the count below
    // one is 0.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return rows[index.row()][index.column()];
        if (role == Qt::BackgroundRole && index.column() == highlighted)
            return QColor(0xF2, 0xF6, 0xFC);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
            return columns[section].header;
        return {};
    }

    // Pads or cuts a line's fields to one cell per column.
    QStringList cellsOf(QStringList fields) const
    {
        // With three columns, a line of two fields gets the third column's default, and a line of
        // five loses its last two. A field that is present but empty stays empty.
        fields.resize(std::min(fields.size(), columns.size()));
        for (qsizetype c = fields.size(); c < columns.size(); ++c)
            fields << columns[c].defaultValue;
        return fields;
    }

    void setRows(const QVector<QStringList> &lines)
    {
        // The reset makes the view drop its selection and current cell, which would otherwise
        // point at rows that are gone.
        beginResetModel();
        rows.clear();
        rows.reserve(lines.size());
        for (const QStringList &fields : lines)
            rows << cellsOf(fields);
        endResetModel();
    }

    void appendColumn(const TNxColumn &column)
    {
        const int index = int(columns.size());
        // The view must be told before the data changes; the new column is both the first and the
        // last one inserted. Existing rows then get its default, to stay as long as the column
        // list.
        beginInsertColumns({}, index, index);
        columns << column;
        for (QStringList &row : rows)
            row << column.defaultValue;
        endInsertColumns();
    }

    void removeRowAt(int row)
    {
        beginRemoveRows({}, row, row);
        rows.removeAt(row);
        endRemoveRows();
    }

    // A stable sort; the selection and the current cell follow their rows.
    void sortBy(int column, bool ascending)
    {
        const TSortKind kind = columns[column].sortKind;
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // Row numbers are sorted instead of the rows, so the same permutation can move the view's
        // indexes afterwards.
        QVector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = compareCells(rows[a][column], rows[b][column], kind);
            // Descending tests for c > 0 instead of reversing an ascending result, so equal rows
            // keep their order in both directions.
            return ascending ? c < 0 : c > 0;
        });
        // The inverse of order: if order is {2, 0, 1}, old row 2 is now first, and newRowOf
        // becomes {1, 2, 0}.
        QVector<int> newRowOf(rows.size());
        QVector<QStringList> sorted;
        sorted.reserve(rows.size());
        for (int i = 0; i < order.size(); ++i) {
            newRowOf[order[i]] = i;
            sorted << rows[order[i]];
        }
        rows = std::move(sorted);
        // Read after layoutAboutToBeChanged, since the selection model may store its ranges as
        // persistent indexes in answer to that signal. The two lists must match position by
        // position.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex &old : before)
            after << index(newRowOf[old.row()], old.column());
        changePersistentIndexList(before, after);
        // Set before layoutChanged, so the repaint that follows already tints the new column.
        highlighted = column;
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
};

namespace {

// Draws a rating cell as that many copies of the star picture.
class StarDelegate : public QStyledItemDelegate
{
public:
    StarDelegate(const GridModel &model, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_model(model)
    {
    }

    QImage star;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TNxColumn &column = m_model.columns[index.column()];
        if (!column.rate) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The style paints the cell's background and selection first, with the text emptied so
        // that the number doesn't show beneath the stars.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget *view = option.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);
        if (star.isNull())
            return;
        // Text that gives no integer counts as 0; with a max of 5, "7" draws five stars and "-1"
        // none. The column's max must not be negative, as std::clamp needs its bounds in order.
        const int stars = std::clamp(tryStrToInt(index.data().toString()).value_or(0), 0, column.max);
        const QSize size = star.deviceIndependentSize().toSize();
        int x = option.rect.left() + 3;
        const int y = option.rect.top() + (option.rect.height() - size.height()) / 2;
        // Stars stand one pixel apart: 16 pixel wide ones start 3, 20 and 37 pixels from the
        // cell's left edge.
        for (int i = 0; i < stars; ++i, x += size.width() + 1)
            painter->drawImage(QRect(QPoint(x, y), size), star);
    }

private:
    // A reference, so the model has to live as long as cells are painted; the grid is the parent
    // of both.
    const GridModel &m_model;
};

} // namespace

TNextGrid::TNextGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setModel(m_model);
    setItemDelegate(new StarDelegate(*m_model, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control, as it does from every list; the
    // arrow keys move between the rows.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TNextGrid::headerClicked);
    auto changed = [this] {
        const QModelIndex current = currentIndex();
        Q_EMIT selectCell(current.column(), current.row());
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, changed);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, changed);
}

TNextGrid::~TNextGrid() = default;

void TNextGrid::addColumn(const TNxColumn &column)
{
    const int index = int(m_model->columns.size());
    // The header gets its section when the model announces the column, so width and visibility can
    // be set only after this call.
    m_model->appendColumn(column);
    setColumnWidth(index, column.width);
    setColumnHidden(index, !column.visible);
}

void TNextGrid::addTextColumn(const QString &name, const QString &header, int width, TSortKind sortKind,
                              bool visible)
{
    // The values follow the field order of TNxColumn. The star limit of 0 has no effect here, as
    // the column isn't a rating.
    addColumn({name, header, width, sortKind, visible, false, 0, QString()});
}

void TNextGrid::addRateColumn(const QString &name, const QString &header, int width, TSortKind sortKind, int max,
                              const QString &defaultValue)
{
    addColumn({name, header, width, sortKind, true, true, max, defaultValue});
}

const TNxColumn &TNextGrid::column(int index) const
{
    return m_model->columns.at(index);
}

int TNextGrid::columnCount() const
{
    return int(m_model->columns.size());
}

void TNextGrid::setStarPicture(const QImage &star)
{
    // The cast relies on the delegate installed in the constructor; putting another kind in its
    // place would break it.
    static_cast<StarDelegate *>(itemDelegate())->star = star;
    viewport()->update();
}

void TNextGrid::loadFromTextFile(const QString &fileName, QChar separator, QChar lineBreak, int skipLines)
{
    clearRows();
    // Only a regular file of a sane size is read: a pipe or a device put at
    // the name would hold the window, a huge file its memory.
    constexpr qint64 kMaxGridBytes = qint64(64) * 1024 * 1024;
    QByteArray bytes;
    platform::FileFailure failure;
    switch (platform::readRegularFile(fileName, kMaxGridBytes, true, bytes, failure)) {
    case platform::ReadResult::Missing:
        failure.reason = QStringLiteral("No such file or directory.");
        break;
    case platform::ReadResult::Failed:
        if (failure.kind == platform::FileFailure::TooLarge)
            failure.reason = QStringLiteral("It is larger than 64 MiB, the most a grid takes.");
        break;
    case platform::ReadResult::Read: {
        const QString text = decodeGridFile(bytes, m_eightBit);
        if (gridRowCount(text, skipLines) <= kMaxGridRows) {
            m_model->setRows(gridRows(text, separator, lineBreak, skipLines, columnCount()));
            return;
        }
        failure.reason = QStringLiteral("It has more than %1 rows, the most a grid takes.").arg(kMaxGridRows);
        break;
    }
    }
    throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, failure.reason));
}

void TNextGrid::clearRows()
{
    m_model->setRows({});
}

int TNextGrid::rowCount() const
{
    return int(m_model->rows.size());
}

QString TNextGrid::cellText(int column, int row) const
{
    // The arguments come column first, but the store is indexed by row first. Both must be in
    // range, as at() raises no vcl::Exception.
    return m_model->rows.at(row).at(column);
}

int TNextGrid::cellAsInteger(int column, int row) const
{
    return StrToInt(cellText(column, row));
}

int TNextGrid::selectedCount() const
{
    return int(selectionModel()->selectedRows().size());
}

int TNextGrid::selectedRow() const
{
    // A cell can be current without being selected, for example after Ctrl and a click deselect
    // its row, so both are tested.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel()->isRowSelected(current.row()))
        return current.row();
    const QModelIndexList rows = selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // The order of selectedRows isn't by row number, so the smallest is searched for: with rows 7
    // and 3 selected and the current cell on unselected row 5, the result is 3.
    return std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
               return a.row() < b.row();
           })->row();
}

void TNextGrid::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        throw Exception(QStringLiteral("List index out of bounds (%1)").arg(row));
    // Later rows move up by one, so to delete rows 2 and 5 a caller must take 5 first.
    m_model->removeRowAt(row);
}

void TNextGrid::sortColumn(int column, bool ascending)
{
    // The column must exist, as sortBy doesn't check it. The sort is done here; the header calls
    // below only show the arrow.
    m_model->sortBy(column, ascending);
    m_sortColumn = column;
    m_ascending = ascending;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TNextGrid::headerClicked(int column)
{
    if (column < 0 || column >= columnCount())
        return;
    // The first click on column 2 sorts it ascending and the next descending; a click on column 0
    // then starts ascending again.
    sortColumn(column, column == m_sortColumn ? !m_ascending : true);
}

} // namespace vcl
