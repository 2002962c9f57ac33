/*
 * Wraps another Dialogs object and decides when its message boxes may appear. A message is entered
 * in m_open, then shown at once or put back in the event queue until no timer handler runs, and is
 * taken off the list when its box closes.
 */
#include "platform/PacedDialogs.h"

#include "platform/vcl/TTimer.h"

#include <QScopeGuard>

namespace platform {

PacedDialogs::PacedDialogs(Dialogs &shown)
    : m_shown(shown)
{
}

void PacedDialogs::information(const QString &text)
{
    raise({Kind::Information, text});
}

void PacedDialogs::error(const QString &text)
{
    raise({Kind::Error, text});
}

void PacedDialogs::plain(const QString &text)
{
    raise({Kind::Plain, text});
}

void PacedDialogs::raise(const Message &message)
{
    // Kind and text both count: the same words as an error and as information are two messages.
    if (m_open.contains(message))
        return;
    // Entered before showing, because the box runs its own event loop, in which the same message
    // may be raised again.
    m_open.append(message);
    show(message);
}

void PacedDialogs::show(const Message &message)
{
    // Asked again from the event loop: a handler that handles pending
    // messages itself may meet the request before it has returned.
    if (vcl::TTimer::handlerRunning()) {
        // The message is captured by value, since the caller's is gone by then. With m_context as
        // receiver, destroying this object drops the waiting call.
        QMetaObject::invokeMethod(&m_context, [this, message] { show(message); }, Qt::QueuedConnection);
        return;
    }
    // Set up after the early return, so a postponed message stays listed; it is also removed if
    // the dialog throws.
    const auto closed = qScopeGuard([&] { m_open.removeOne(message); });
    switch (message.kind) {
    case Kind::Information:
        m_shown.information(message.text);
        break;
    case Kind::Error:
        m_shown.error(message.text);
        break;
    case Kind::Plain:
        m_shown.plain(message.text);
        break;
    }
}

bool PacedDialogs::confirm(const QString &text)
{
    return m_shown.confirm(text);
}

QString PacedDialogs::inputBox(const QString &caption, const QString &prompt, const QString &value)
{
    return m_shown.inputBox(caption, prompt, value);
}

QString PacedDialogs::openFileName(const QString &title, const QString &filter, const QString &defaultExt)
{
    return m_shown.openFileName(title, filter, defaultExt);
}

QStringList PacedDialogs::openFileNames(const QString &title, const QString &filter, bool several)
{
    return m_shown.openFileNames(title, filter, several);
}

int PacedDialogs::showModal(QDialog &dialog)
{
    return m_shown.showModal(dialog);
}

} // namespace platform
