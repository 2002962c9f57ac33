#include "platform/LinuxServices.h"

#include "platform/Internet.h"
#include "platform/LinuxSystemInfo.h"
#include "platform/RegistryFile.h"
#include "platform/vcl/Exception.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

// "Text File (*.txt)|*.txt" to Qt's "Text File (*.txt)".
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString &name = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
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
        const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, value, &ok);
        return ok ? text : value;
    }
    QString openFileName(const QString &dialogTitle, const QString &filter, const QString &) override
    {
        return QFileDialog::getOpenFileName(dialogParent(), dialogTitle, QString(), qtFilter(filter));
    }
    int showModal(QDialog &dialog) override { return dialog.exec(); }
};

class LinuxPaths : public Paths
{
public:
    QString tempDir() override
    {
        const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            return ensurePrivateFolder(runtime + QStringLiteral("/alearo"));
        return ensurePrivateFolder(QDir::tempPath() + QStringLiteral("/alearo-%1").arg(getuid()));
    }
    QString executablePath() override
    {
        const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
        return path.isEmpty() ? QCoreApplication::applicationFilePath() : path;
    }
    QString programDir() override
    {
        return QFileInfo(executablePath()).absolutePath() + u'/';
    }
    QString dataDir() override
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Alearo/");
    }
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
        while (got < sizeof value) {
            const ssize_t n = getrandom(out + got, sizeof value - got, 0);
            if (n < 0) {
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
    LinuxServices()
        : m_registry(configFolder() + QStringLiteral("HKEY_CURRENT_USER.reg"))
    {
    }
    Dialogs &dialogs() override { return m_dialogs; }
    Registry &registry() override { return m_registry; }
    SystemInfo &systemInfo() override { return m_systemInfo; }
    Paths &paths() override { return m_paths; }
    Shell &shell() override { return m_shell; }
    SecureRandom &secureRandom() override { return m_random; }
    Internet &internet() override { return *m_internet; }

private:
    QtDialogs m_dialogs;
    FileRegistry m_registry;
    LinuxSystemInfo m_systemInfo;
    LinuxPaths m_paths;
    DesktopShell m_shell;
    KernelRandom m_random;
    std::unique_ptr<Internet> m_internet = makeLinuxInternet();
};

} // namespace

FileRegistry::FileRegistry(QString filePath)
    : m_filePath(std::move(filePath))
{
}

void FileRegistry::writeString(const QString &key, const QString &name, const QString &value)
{
    const vcl::Exception failure(QStringLiteral("Error creating system registry entry"));
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        throw failure;
    QFile existing(m_filePath);
    RegistryFile hive;
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly))
            throw failure;
        hive = RegistryFile::parse(QString::fromUtf8(existing.readAll()));
    }
    hive.setString(key, name, value);
    QSaveFile out(m_filePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(hive.serialize().toUtf8()) < 0 || !out.commit())
        throw failure;
}

QString ensurePrivateFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    auto refuse = [&](const QString &why) {
        return vcl::Exception(QStringLiteral("The temporary folder %1 cannot be used: %2").arg(path, why));
    };
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        throw refuse(QString::fromLocal8Bit(strerror(errno)));
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0)
        throw refuse(QString::fromLocal8Bit(strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        throw refuse(QStringLiteral("it is not a folder"));
    if (st.st_uid != ::getuid())
        throw refuse(QStringLiteral("it belongs to another user"));
    if ((st.st_mode & 077) != 0 && ::chmod(native.constData(), 0700) != 0)
        throw refuse(QString::fromLocal8Bit(strerror(errno)));
    return path.endsWith(u'/') ? path : path + u'/';
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Alearo/");
}

std::unique_ptr<Services> makeLinuxServices()
{
    return std::make_unique<LinuxServices>();
}

} // namespace platform
