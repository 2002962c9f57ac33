/*
 * Keeps exceptions from escaping into Qt's event loop and ends the program when the main form
 * closes. Both notify, for events, and run, for a plain function, turn a caught exception into
 * text through currentMessage and pass it to show, which uses the installed handler or else
 * stderr. The handler and the main form live in function-local statics shared by the whole
 * process. Two text helpers for captions and line breaks stand apart from this.
 */
#include "platform/vcl/Application.h"

#include "platform/FreedMemory.h"
#include "platform/vcl/Exception.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <optional>
#include <utility>

namespace vcl {

namespace {
Application::ErrorHandler &defaultHandler()
{
    static Application::ErrorHandler handler;
    return handler;
}

QPointer<QWidget> &mainForm()
{
    // A QPointer turns null when the form is deleted, so notify does not compare against a stale
    // address.
    static QPointer<QWidget> form;
    return form;
}

// The message of the exception being handled (call inside catch).
QString currentMessage()
{
    // Rethrowing lets one function sort the exception types for both callers; with no exception in
    // flight, the bare throw would terminate the program.
    try {
        throw;
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void show(const QString &message)
{
    if (defaultHandler())
        defaultHandler()(message);
    else
        std::fprintf(stderr, "alearo: %s\n", message.toLocal8Bit().constData());
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Quitting is left to notify, which watches the main form alone.
    setQuitOnLastWindowClosed(false);
    installFontSubstitutes();
    platform::keepLittleFreedMemory();
}

void installFontSubstitutes()
{
    // The window is described in Windows fonts; these are their nearest kin
    // among the fonts the program installs.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue"), QStringLiteral("DejaVu Sans")});
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Stays true when a handler throws, so the event counts as handled.
    bool result = true;
    std::optional<QString> failure;
    try {
        result = QApplication::notify(receiver, event);
    } catch (...) {
        failure = currentMessage();
    }
    if (failure)
        show(*failure);
    // Whether the form lets itself be closed is known once its handler has run.
    if (event->type() == QEvent::Close && receiver == mainForm().data() && event->isAccepted())
        exit(0);
    return result;
}

void Application::setMainForm(QWidget *form)
{
    mainForm() = form;
}

Application::ErrorHandler Application::setDefaultHandler(ErrorHandler handler)
{
    // Hands back the previous handler, so a caller can put it back later.
    return std::exchange(defaultHandler(), std::move(handler));
}

bool Application::run(const std::function<void()> &f)
{
    QString failure;
    try {
        f();
        return true;
    } catch (...) {
        failure = currentMessage();
    }
    // Shown once the exception is gone: the box runs an event loop of its own.
    show(failure);
    return false;
}

QString shownLineBreaks(const QString &text)
{
    QString shown = text;
    // Pairs go first; otherwise "\r\n" would become two line breaks.
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

QString labelText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                out += u'&';
            // Steps past the marker: "&Open" gives "Open", "A && B" gives "A & B", and a lone "&"
            // at the end vanishes.
            ++i;
            if (i < caption.size() && caption[i] != u'&')
                out += caption[i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

} // namespace vcl
