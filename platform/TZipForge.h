#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace platform {

// Reads entries of a ZIP archive file. It only ever reads: a missing file is an
// error and no archive is ever created. Every failure raises vcl::Exception
// with a message that names the file and what is wrong with it.
class TZipForge
{
public:
    // Entries larger than this are refused before anything is inflated.
    static constexpr std::int64_t MaxEntrySize = std::int64_t(64) * 1024 * 1024;
    // Past this size an entry may not inflate more than MaxRatio times its
    // stored size; text packs a few times, only a crafted entry packs a thousand.
    static constexpr std::int64_t RatioCheckedFrom = std::int64_t(1) * 1024 * 1024;
    static constexpr std::int64_t MaxRatio = 200;
    // A damaged entry is never handed out: a checksum mismatch is an error.
    static constexpr bool ExtractCorruptedFiles = false;

    TZipForge() = default;
    ~TZipForge();
    TZipForge(const TZipForge &) = delete;
    TZipForge &operator=(const TZipForge &) = delete;

    // The archive that OpenArchive() opens. Changing it leaves an open archive open.
    QString FileName;

    bool isOpen() const { return m_archive != nullptr; }
    // Opens FileName; it stays open until the component goes. Does nothing
    // when an archive is open already.
    void OpenArchive();
    // The bytes of the entry named `entryName` (letter case ignored).
    QByteArray ExtractToBytes(const QString &entryName);

private:
    void *m_archive = nullptr;   // minizip's unzFile
    void *m_file = nullptr;      // its FILE, which the entries' bytes are read from
    QString m_openName;          // the file the open archive came from
};

} // namespace platform
