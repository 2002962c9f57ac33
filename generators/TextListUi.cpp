#include "generators/TextListUi.h"

#include "generators/PageUi.h"
#include "generators/TextLines.h"
#include "platform/vcl/Exception.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScopeGuard>

namespace alearo {

namespace {

// Far beyond any list worth drawing; past it a memo would take minutes and
// gigabytes, so the file is refused instead of taking the program down.
constexpr qint64 kMaxListBytes = qint64(256) * 1024 * 1024;

[[noreturn]] void cannotOpen(const QString &path, const QString &reason)
{
    throw vcl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

void fillMemo(vcl::TMemo &memo, const QString &text, bool removeBlanks)
{
    QStringList lines = textLines(text);
    if (removeBlanks)
        removeBlankLines(lines);
    memo.setLines(lines);
}

} // namespace

bool TextOpenDialog::Execute(platform::Dialogs &dialogs)
{
    const QString chosen = dialogs.openFileName(Title, Filter, DefaultExt);
    if (chosen.isEmpty())
        return false;
    FileName = chosen;
    return true;
}

RepaintSuspended::RepaintSuspended(QWidget &widget)
    : m_widget(widget)
{
    m_widget.setUpdatesEnabled(false);
}

RepaintSuspended::~RepaintSuspended()
{
    m_widget.setUpdatesEnabled(true);
}

QString readTextFile(const QString &path)
{
    // A pipe would block the window until someone writes to it and a device
    // may never end, so only plain files are read.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        cannotOpen(path, QStringLiteral("It is not a regular file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        cannotOpen(path, file.errorString());
    if (file.size() > kMaxListBytes)
        cannotOpen(path, QStringLiteral("The file is too large for a list."));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        cannotOpen(path, file.errorString());
    return decodeText(bytes);
}

void loadListFromFile(platform::Dialogs &dialogs, TextOpenDialog &txtOD, vcl::TMemo &memo, bool removeBlanks)
{
    // The dialog keeps the last name when closed without a choice; forgetting
    // it after every use, failed loads included, means such a close never
    // loads the previous file again.
    const auto forget = qScopeGuard([&txtOD] { txtOD.FileName.clear(); });
    txtOD.Execute(dialogs);
    if (txtOD.FileName.isEmpty())
        return;
    const RepaintSuspended suspended(memo);
    fillMemo(memo, readTextFile(txtOD.FileName), removeBlanks);
}

void loadListFromClipboard(vcl::TMemo &memo, bool removeBlanks)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    const RepaintSuspended suspended(memo);
    fillMemo(memo, text, removeBlanks);
}

namespace ui {

vcl::TMemo *listMemo(const char *name, bool horizontalScrollBar)
{
    auto *memo = named(new vcl::TMemo, name);
    // The bars show when the list outgrows the memo; a bar without anything
    // to scroll is only a grey stripe.
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    memo->setHorizontalScrollBarPolicy(horizontalScrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    memo->setFont(ui::tahoma(13));
    return memo;
}

} // namespace ui

} // namespace alearo
