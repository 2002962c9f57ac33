#include "maker/MakerUi.h"

#include "generators/PageUi.h"
#include "generators/TextLines.h"

#include <QHeaderView>

namespace maker::ui {

vcl::TLabel *linkLabel(const char *name, const QString &caption, const QColor &colour)
{
    auto *label = alearo::ui::named(new vcl::TLabel(caption), name);
    QFont font = alearo::ui::tahoma(12);
    font.setUnderline(true);
    label->setFont(font);
    label->setFontColor(colour);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

vcl::TMemo *rowMemo(const char *name, const QStringList &rows)
{
    auto *memo = alearo::ui::named(new vcl::TMemo, name);
    memo->setLines(rows);
    memo->hide();
    return memo;
}

vcl::TNextGrid *rowGrid(const char *name)
{
    auto *grid = alearo::ui::named(new vcl::TNextGrid, name);
    // The columns have the widths of the form's small Tahoma.
    grid->setFont(alearo::ui::tahoma(11));
    grid->horizontalHeader()->setFont(alearo::ui::tahoma(11, true));
    // Files without a byte-order mark read as the text lists read theirs.
    grid->setEightBitDecoder(alearo::decodeText);
    return grid;
}

} // namespace maker::ui
