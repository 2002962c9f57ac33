/*
 * Builds the small widgets that several pages share and writes row files, turning a failed write
 * into an exception. The builders create widgets without a parent, so whoever calls one must put
 * it in a layout or give it an owner. They set looks and, at most, an address; nothing here
 * connects a click, so a hand cursor alone does not make a link work.
 */
#include "maker/MakerUi.h"

#include "pageparts/PageUi.h"
#include "pageparts/TextLines.h"
#include "platform/TextDecoding.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QHeaderView>

namespace maker::ui {

// Leaves HelpKeyword alone: the caller stores the address there, as signUpLabel does.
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

vcl::TImage *linkPicture(const char *name, const QImage &picture, const QString &link)
{
    auto *image = alearo::ui::named(new vcl::TImage, name);
    image->setPicture(picture);
    image->setFixedSize(picture.size());
    image->setCursor(Qt::PointingHandCursor);
    image->HelpKeyword = link;
    return image;
}

vcl::TBitBtn *toneButton(const char *name, const QString &caption, const char *tone, int pixels)
{
    auto *button = alearo::ui::named(new vcl::TBitBtn(caption), name);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setTone(tone);
    button->setFont(alearo::ui::tahoma(pixels, true));
    return button;
}

void saveRowFile(const QString &path, const QByteArray &bytes)
{
    platform::FileFailure failure;
    // Mode 0600 lets just the owner read and write the file. Both texts go into one arg call, so a
    // "%2" inside the path is not taken for the place of the reason.
    if (!platform::replaceFile(path, bytes, 0600, false, failure))
        throw vcl::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, failure.reason));
}

vcl::TMemo *rowMemo(const char *name, const QStringList &rows)
{
    auto *memo = alearo::ui::named(new vcl::TMemo, name);
    memo->setLines(rows);
    // An explicit hide keeps the memo out of sight even when its parent is shown later.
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
    grid->setEightBitDecoder(platform::decodeText);
    return grid;
}

} // namespace maker::ui
