#include "generators/TextListUi.h"

#include "pageparts/PageUi.h"
#include "pageparts/TextLines.h"
#include "platform/TextDecoding.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QScopeGuard>

namespace alearo {

namespace {

// Far beyond any list worth drawing. Past these a memo takes tens of seconds
// and gigabytes, and a few hundred million lines take the program down with
// both lists, so such a text is refused before the memo is touched.
constexpr qint64 kMaxListBytes = qint64(64) * 1024 * 1024;
constexpr qsizetype kMaxListLines = 1000000;

[[noreturn]] void cannotOpen(const QString &path, const QString &reason)
{
    throw vcl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

QString tooManyLines()
{
    return QStringLiteral("It holds more than %1 lines, the most a list takes.").arg(kMaxListLines);
}

void fillMemo(vcl::TMemo &memo, const QString &text, bool removeBlanks)
{
    QStringList lines = textLines(text);
    if (removeBlanks)
        removeBlankLines(lines);
    memo.setLines(lines);
}

} // namespace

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
    // may never end: the open descriptor is checked before anything is read,
    // so even a name swapped for a pipe after the dialog is refused.
    QByteArray bytes;
    platform::FileFailure failure;
    switch (platform::readRegularFile(path, kMaxListBytes, true, bytes, failure)) {
    case platform::ReadResult::Missing:
        cannotOpen(path, QStringLiteral("No such file or directory."));
    case platform::ReadResult::Failed:
        cannotOpen(path, failure.kind == platform::FileFailure::TooLarge
                             ? QStringLiteral("It is larger than 64 MiB, the most a list takes.")
                             : failure.reason);
    case platform::ReadResult::Read:
        break;
    }
    const QString text = platform::decodeText(bytes);
    if (text.contains(QChar(0)))
        cannotOpen(path, QStringLiteral("It holds NUL characters, so it is not text."));
    if (textLineCount(text) > kMaxListLines)
        cannotOpen(path, tooManyLines());
    return text;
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
    if (textLineCount(text) > kMaxListLines)
        throw vcl::Exception(QStringLiteral("The clipboard's text cannot be pasted. ") + tooManyLines());
    const RepaintSuspended suspended(memo);
    fillMemo(memo, text, removeBlanks);
}

namespace ui {

vcl::TMemo *listMemo(const char *name, bool horizontalScrollBar)
{
    auto *memo = named(new vcl::TMemo, name);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(horizontalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    memo->setFont(ui::tahoma(13));
    return memo;
}

} // namespace ui

} // namespace alearo
