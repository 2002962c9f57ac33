#pragma once

#include "platform/Desktop.h"
#include "platform/NotifyArea.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QDialog;

namespace platform {

// Modal dialogs. The real one runs Qt's dialogs over the active window; tests
// hand in a fake that records what was asked and answers from a script.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void information(const QString &text) = 0;
    virtual void error(const QString &text) = 0;
    virtual bool confirm(const QString &text) = 0;   // Yes / No
    virtual void plain(const QString &text) = 0;     // no icon, OK
    // Returns `value` unchanged when the user cancels.
    virtual QString inputBox(const QString &caption, const QString &prompt, const QString &value) = 0;
    // Empty when the user closes the dialog without choosing; otherwise the
    // name as chosen or typed, which need not exist. `filter` is in the
    // "Text File (*.txt)|*.txt" form.
    virtual QString openFileName(const QString &title, const QString &filter, const QString &defaultExt) = 0;
    // The picture dialog, with a preview: the chosen files' full paths (one
    // at most unless `several`), none when the user closes it without choosing.
    virtual QStringList openFileNames(const QString &title, const QString &filter, bool several) = 0;
    // Shows one of the program's own forms modally and returns its result
    // (QDialog::Accepted or Rejected).
    virtual int showModal(QDialog &dialog) = 0;
};

// The current user's hive.
class Registry
{
public:
    virtual ~Registry() = default;
    // Creates or opens `key`, writes the string value and closes the key.
    // Throws vcl::Exception("Error creating system registry entry") on failure;
    // a second line of the message may name the file and the reason.
    virtual void writeString(const QString &key, const QString &name, const QString &value) = 0;
};

class SystemInfo
{
public:
    virtual ~SystemInfo() = default;
    virtual std::uint32_t memoryLoad() = 0;            // percent of physical memory in use
    virtual std::uint8_t batteryLifePercent() = 0;     // 0..100, 255 when unknown
    virtual std::uint32_t tickCount() = 0;             // ms since boot, wraps at 2^32
    virtual std::optional<std::uint64_t> highResolutionCounter() = 0;
};

class Paths
{
public:
    virtual ~Paths() = default;
    // A private per-user temporary folder, always ending in "/".
    virtual QString tempDir() = 0;
    virtual QString executablePath() = 0;
    // The folder of the executable, ending in "/".
    virtual QString programDir() = 0;
    // The user's own data folder, ending in "/".
    virtual QString dataDir() = 0;
    // The desktop's shared thumbnail cache, the folder that holds normal/.
    virtual QString thumbnailCacheDir() = 0;
};

class Shell
{
public:
    virtual ~Shell() = default;
    // showCommand is kept for the record (1 show normal, 5 show).
    virtual void openUrl(const QString &link, int showCommand) = 0;
};

// The connection state and URL downloads.
class Internet
{
public:
    virtual ~Internet() = default;
    // Whether some interface is up, is not loopback and has an address.
    virtual bool connected() = 0;
    // Downloads url into fileName and returns when it ends; meanwhile the
    // caller's event loop runs, so windows repaint and take keys. True when the
    // whole reply was written; a failed download leaves no file of that name
    // behind.
    virtual bool download(const QString &url, const QString &fileName) = 0;
    // Ends the download under way at once (it then reports failure); nothing
    // when there is none.
    virtual void abort() = 0;
};

// The operating system's cryptographic random source.
class SecureRandom
{
public:
    virtual ~SecureRandom() = default;
    virtual std::uint32_t next32() = 0;
};

// Everything the program takes from its surroundings.
class Services
{
public:
    virtual ~Services() = default;
    virtual Dialogs &dialogs() = 0;
    virtual Registry &registry() = 0;
    virtual SystemInfo &systemInfo() = 0;
    virtual Paths &paths() = 0;
    virtual Shell &shell() = 0;
    virtual SecureRandom &secureRandom() = 0;
    virtual Desktop &desktop() = 0;
    virtual NotifyArea &notifyArea() = 0;
    virtual Internet &internet() = 0;
};

std::unique_ptr<Services> makeLinuxServices();

} // namespace platform
