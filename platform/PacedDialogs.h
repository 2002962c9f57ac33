#pragma once

#include "platform/Services.h"

#include <QList>
#include <QObject>

namespace platform {

// The message boxes as the program shows them, over the dialogs that draw
// them. Qt runs no timer's handler again while it is still running, so a box
// opened inside a tick would hold up the very timer that raised it: a message
// raised while a timer's handler runs is shown once that handler has returned.
// A message already on screen, or about to be, is not shown a second time over
// itself; once its box is closed, the next time it is raised it shows again.
// The dialogs that give an answer pass straight through.
class PacedDialogs : public Dialogs
{
public:
    explicit PacedDialogs(Dialogs &shown);

    void information(const QString &text) override;
    void error(const QString &text) override;
    bool confirm(const QString &text) override;
    void plain(const QString &text) override;
    QString inputBox(const QString &caption, const QString &prompt, const QString &value) override;
    QString openFileName(const QString &title, const QString &filter, const QString &defaultExt) override;
    QStringList openFileNames(const QString &title, const QString &filter, bool several) override;
    int showModal(QDialog &dialog) override;

private:
    enum class Kind { Information, Error, Plain };
    struct Message
    {
        Kind kind;
        QString text;
        bool operator==(const Message &) const = default;
    };

    void raise(const Message &message);
    void show(const Message &message);

    Dialogs &m_shown;
    QList<Message> m_open;   // on screen, or waiting for a timer's handler to end
    QObject m_context;       // showings still waiting go with it
};

} // namespace platform
