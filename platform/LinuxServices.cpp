/*
 * Builds the object through which the program reaches its Linux services, each handed out by
 * reference and living as long as that object. A message box goes from the caller through the
 * pacing layer to the Qt dialogs, which draw it over the active window. Some members hold
 * references to others, so the order in which they are declared is part of the design. Folder
 * paths pass the private folder checks before they are given out: the temporary folder at each
 * request, the data folder until a check has succeeded once.
 */
#include "platform/LinuxServices.h"

#include "platform/CommandRunner.h"
#include "platform/FileDialogFit.h"
#include "platform/Internet.h"
#include "platform/LinuxDesktop.h"
#include "platform/LinuxSystemInfo.h"
#include "platform/PacedDialogs.h"
#include "platform/QtNotifyArea.h"
#include "platform/imaging/PictureFileDialog.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Null while no window of the program is active; the dialog then opens without a parent.
QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

QString title()
{
    return QApplication::applicationDisplayName();
}

// Messages break their lines with a carriage return, as Windows message boxes do.
QString shown(const QString &text)
{
    return vcl::shownLineBreaks(text);
}

// "Text File (*.txt)|*.txt" to Qt's "Text File (*.txt)".
QString qtFilter(const QString &filter)
{
    // The parts alternate between name and patterns: "Pictures|*.bmp;*.jpg" splits into "Pictures"
    // and "*.bmp;*.jpg", and comes out as "Pictures (*.bmp *.jpg)", because Qt separates patterns
    // by spaces.
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // The bound i + 1 skips a last name that has no patterns after it. An empty filter splits into
    // one empty part, so the loop does not run and the result is empty.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &name = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // Qt reads the patterns from the parentheses, so a name that already has them is passed on
        // as it is.
        out << (name.contains(u'(') ? name : name + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}

class QtDialogs : public Dialogs
{
public:
    void information(const QString &text) override
    {
        QMessageBox::information(dialogParent(), title(), shown(text));
    }
    void error(const QString &text) override
    {
        QMessageBox::critical(dialogParent(), title(), shown(text));
    }
    bool confirm(const QString &text) override
    {
        // Anything other than Yes counts as a refusal, closing the box with Escape included.
        return QMessageBox::question(dialogParent(), title(), shown(text), QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    }
    void plain(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, title(), shown(text), QMessageBox::Ok, dialogParent());
        box.exec();
    }
    QString inputBox(const QString &caption, const QString &prompt, const QString &value) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(dialogParent(), caption, shown(prompt), QLineEdit::Normal, value, &ok);
        // Cancelling gives back the value passed in, so a caller cannot tell it from an unchanged
        // text that was confirmed. A confirmed empty text is returned as empty.
        return ok ? text : value;
    }
    QString openFileName(const QString &dialogTitle, const QString &filter, const QString &) override
    {
        QFileDialog dialog(dialogParent(), dialogTitle, QString(), qtFilter(filter));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Any name, as typed: one without its extension takes the default one
        // afterwards, and a name that does not exist is the load's error to
        // report, naming the file.
        dialog.setFileMode(QFileDialog::AnyFile);
        fitFileDialog(dialog);
        openWhereLeft(dialog, DialogPlace::Lists);
        // A cancelled dialog is reported as an empty name.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
    QStringList openFileNames(const QString &dialogTitle, const QString &filter, bool several) override
    {
        return imaging::runPictureDialog(dialogParent(), dialogTitle, filter, several);
    }
    int showModal(QDialog &dialog) override { return dialog.exec(); }
};

class LinuxPaths : public Paths
{
public:
    QString tempDir() override
    {
        const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
        // The runtime folder belongs to one user, so a plain name will do there. The fallback is
        // usually shared by all users, so the name carries the uid, such as "alearo-1000", to keep
        // two users from claiming the same folder.
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            return m_temp.path(runtime, QStringLiteral("alearo"));
        return m_temp.path(QDir::tempPath(), QStringLiteral("alearo-%1").arg(getuid()));
    }
    QString executablePath() override
    {
        // Resolving the link gives an empty path when its target is gone, as when the program file
        // is replaced during the run; Qt's own answer serves then.
        const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
    }
    QString programDir() override
    {
        return QFileInfo(executablePath()).absolutePath() + u'/';
    }
    // When the check throws, m_data stays empty, so the next call tries again.
    QString dataDir() override
    {
        // Checked, and cleared of leftovers, once a run: a folder closed to
        // others stays closed, and the rotation asks for it at every tick.
        if (m_data.isEmpty())
            m_data = ensureDataFolder(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                      + QStringLiteral("/Alearo"));
        return m_data;
    }
    QString thumbnailCacheDir() override
    {
        return imaging::ThumbnailCache::defaultRoot();
    }

private:
    // Remembers the replacement folder once one was needed, so it has to last as long as the paths
    // object.
    PrivateTempFolder m_temp;
    QString m_data;
};

class DesktopShell : public Shell
{
public:
    void openUrl(const QString &link, int) override
    {
        QDesktopServices::openUrl(QUrl::fromUserInput(link));
    }
};

class KernelRandom : public SecureRandom
{
public:
    std::uint32_t next32() override
    {
        std::uint32_t value = 0;
        auto *out = reinterpret_cast<unsigned char *>(&value);
        std::size_t got = 0;
        // getrandom may deliver fewer bytes than asked for, so each round requests the rest. If
        // the first call gives 3 bytes, the next asks for 1 at offset 3.
        while (got < sizeof value) {
            const ssize_t n = getrandom(out + got, sizeof value - got, 0);
            if (n < 0) {
                // A signal arriving during the call is no failure: nothing was written, and the
                // same request is made again.
                if (errno == EINTR)
                    continue;
                throw vcl::Exception(QStringLiteral("The system's random source failed: %1")
                                         .arg(QString::fromLocal8Bit(strerror(errno))));
            }
            got += std::size_t(n);
        }
        return value;
    }
};

class LinuxServices : public Services
{
public:
    // monitorNames is handed over as a function, so the screens are read when the desktop code
    // asks and a monitor connected later is included. configFolder() ends in "/", so the file name
    // can follow directly.
    LinuxServices()
        : m_registry(configFolder() + QStringLiteral("HKEY_CURRENT_USER.reg"))
        , m_runner(makeProcessRunner())
        , m_desktop(DesktopSession::fromEnvironment(), *m_runner, monitorNames)
    {
    }
    // Hands out the pacing layer, not m_dialogs: a caller given the inner object would open boxes
    // inside timer handlers.
    Dialogs &dialogs() override { return m_pacedDialogs; }
    Registry &registry() override { return m_registry; }
    SystemInfo &systemInfo() override { return m_systemInfo; }
    Paths &paths() override { return m_paths; }
    Shell &shell() override { return m_shell; }
    SecureRandom &secureRandom() override { return m_random; }
    Desktop &desktop() override { return m_desktop; }
    NotifyArea &notifyArea() override { return m_notifyArea; }
    Internet &internet() override { return *m_internet; }

private:
    static QStringList monitorNames()
    {
        QStringList names;
        for (const QScreen *screen : QGuiApplication::screens())
            names << screen->name();
        return names;
    }

    // Declared before m_pacedDialogs, which keeps a reference to it.
    QtDialogs m_dialogs;
    PacedDialogs m_pacedDialogs{m_dialogs};
    FileRegistry m_registry;
    LinuxSystemInfo m_systemInfo;
    LinuxPaths m_paths;
    DesktopShell m_shell;
    KernelRandom m_random;
    // Must stay above m_desktop, which holds a reference to the runner: members are built in this
    // order and destroyed in reverse, so the runner outlives its user.
    std::unique_ptr<CommandRunner> m_runner;
    LinuxDesktop m_desktop;
    // Installs its event filter on the application object when constructed, so the QApplication
    // has to exist before the services are made.
    QtNotifyArea m_notifyArea;
    std::unique_ptr<Internet> m_internet = makeLinuxInternet();
};

} // namespace

// Only builds the path and does not create the folder. The generic location does not include the
// program's name, so it is added here.
QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Alearo/");
}

std::unique_ptr<Services> makeLinuxServices()
{
    return std::make_unique<LinuxServices>();
}

} // namespace platform
