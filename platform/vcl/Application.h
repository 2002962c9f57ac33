#pragma once

#include <QApplication>

#include <functional>

namespace vcl {

// The application object. Every handler runs through one guard: an error shows
// its message through the default handler and the program runs on. notify()
// is the last net, so no exception ever unwinds through Qt's event loop.
// The program ends when its main form closes, and by nothing else: a box, a
// dialog or a form hidden behind its tray icon closing last ends nothing.
class Application : public QApplication
{
public:
    using ErrorHandler = std::function<void(const QString &message)>;

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The form whose closing ends the program (none: nothing ends it but exit()).
    static void setMainForm(QWidget *form);

    // Sets the default handler and returns the one it replaces; until one is
    // set, errors go to stderr.
    static ErrorHandler setDefaultHandler(ErrorHandler handler);
    // Runs f; an exception it raises goes to the default handler.
    // Returns false when f raised.
    static bool run(const std::function<void()> &f);
};

// Wraps a handler for connect(): the slot runs under the application's guard.
template <typename F>
auto guarded(F f)
{
    return [f = std::move(f)]() { Application::run(f); };
}

// Maps the Windows font names the window uses to installed families.
void installFontSubstitutes();

// Qt reads "&" as a mnemonic on buttons and tabs (and "&&" as one "&"); a label
// shows its text as it is, so captions meant for labels go through this.
QString labelText(const QString &caption);

// Windows breaks the lines of hints, message and input boxes at a lone
// carriage return as well; Qt only at a line feed. CR LF and CR become LF.
QString shownLineBreaks(const QString &text);

} // namespace vcl
