/*
 * Turns exceptions from event handlers into messages. notify() and run() catch whatever escapes
 * and call showCurrentException(), which rethrows it to find its type and passes the text to the
 * installed handler or, without one, to stderr. The remaining functions adapt Windows fonts and
 * caption text to Qt.
 */
#include "platform/vcl/Application.h"

#include "platform/vcl/Exception.h"

#include <QFont>

#include <cstdio>
#include <utility>

namespace vcl {

namespace {
// A function-local static is built on first use, so a handler can be set before the application
// object exists.
Application::ErrorHandler &defaultHandler()
{
    static Application::ErrorHandler handler;
    return handler;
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
    installFontSubstitutes();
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
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        // Reports the event as handled, although its handler was cut short.
        return true;
    }
}

Application::ErrorHandler Application::setDefaultHandler(ErrorHandler handler)
{
    return std::exchange(defaultHandler(), std::move(handler));
}

bool Application::run(const std::function<void()> &f)
{
    try {
        f();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

void Application::showCurrentException()
{
    try {
        // Rethrows the exception in flight; with none being handled, this would end the program
        // through std::terminate.
        throw;
    } catch (const Exception &e) {
        show(e.message());
    } catch (const std::exception &e) {
        show(QString::fromUtf8(e.what()));
    } catch (...) {
        show(QStringLiteral("Unknown error"));
    }
}

QString shownLineBreaks(const QString &text)
{
    QString shown = text;
    // The pair goes first: replacing lone carriage returns before it would turn one CR LF into two
    // line breaks.
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// Drops each single ampersand and keeps one of each pair: "Save && &Exit" becomes "Save & Exit". A
// lone ampersand at the end vanishes.
QString labelText(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                out += u'&';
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
