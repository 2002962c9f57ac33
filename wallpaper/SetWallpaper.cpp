#include "wallpaper/SetWallpaper.h"

#include "platform/SafeFile.h"
#include "platform/imaging/Picture.h"
#include "platform/imaging/PictureBmp.h"
#include "platform/vcl/Exception.h"
#include "wallpaper/SetWallpaperLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace alearo::wallpaper {

namespace {

// The largest bitmap the program writes: rows of at most four bytes a pixel
// after the headers, for the largest picture it reads.
constexpr qint64 kMaxBitmapBytes = 54 + 4 * platform::imaging::kMaxPixels;

// A missing file gives no time at all, which nextBitmapName tells apart from an old file.
std::optional<QDateTime> writtenAt(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    return info.lastModified();
}

// A copy that the desktop never sees half-written, made through the safe
// writer: a link planted at `to` is replaced, not written through, and a
// failure leaves neither a changed file nor a temporary one.
void copyWhole(const QString &from, const QString &to)
{
    const auto fail = [&](const QString &reason) {
        return vcl::Exception(QStringLiteral("Cannot write picture \"%1\": %2").arg(to, reason));
    };
    platform::FileReplacer out(to);
    platform::FileFailure failure;
    if (!out.open(failure))
        throw fail(failure.reason);
    // The last bitmap is the program's own: a link or a pipe found at its
    // name is refused, never followed or waited on.
    switch (platform::copyRegularFile(from, kMaxBitmapBytes, false, out, failure)) {
    case platform::ReadResult::Missing:
        throw fail(platform::systemReason(ENOENT));
    case platform::ReadResult::Failed:
        throw fail(failure.reason);
    case platform::ReadResult::Read:
        break;
    }
    // As readable as the bitmap it copies.
    if (!out.commit(0644, false, failure))
        throw fail(failure.reason);
}

} // namespace

WallpaperSetter::WallpaperSetter(platform::Services &services)
    : m_services(services)
{
}

QString WallpaperSetter::bitmapFolder() const
{
    return m_services.paths().dataDir();
}

QString WallpaperSetter::nextBitmapPath() const
{
    const QString folder = bitmapFolder();
    const QString name = nextBitmapName(m_services.desktop().ignoresUnchangedSetting(),
                                        QFileInfo(m_lastBitmap).fileName(),
                                        writtenAt(folder + firstBitmapName()),
                                        writtenAt(folder + secondBitmapName()));
    return folder + name;
}

std::optional<QSize> WallpaperSetter::writeBitmap(const QString &path, const QString &bitmap)
{
    try {
        return platform::imaging::writePictureAsBmp(path, bitmap);
    } catch (const platform::imaging::UnknownPictureFormat &) {
        // Not an error: nothing is read, and the picture set last stays.
        return std::nullopt;
    }
}

void WallpaperSetter::SetWallpaper(const QString &path, int style)
{
    QDir().mkpath(bitmapFolder());
    const QString bitmap = nextBitmapPath();
    std::optional<QSize> read;
    if (!path.isEmpty())
        read = writeBitmap(path, bitmap);
    if (!read) {
        // No picture read: the one set last is set again.
        if (m_lastBitmap.isEmpty() || !QFileInfo(m_lastBitmap).isFile()) {
            m_services.dialogs().information(
                QStringLiteral("There is no picture to set as the wallpaper, so the wallpaper stays as it is."));
            return;
        }
        if (bitmap != m_lastBitmap)
            copyWhole(m_lastBitmap, bitmap);
        read = m_lastSize;
    }
    const QSize size = *read;
    m_lastBitmap = bitmap;
    m_lastSize = size;

    const int effective = effectiveStyle(style, size.width(), size.height());
    for (const DesktopValue &value : desktopValues(bitmap, effective))
        m_services.registry().writeString(desktopKey(), value.name, value.value);

    platform::Desktop &desktop = m_services.desktop();
    const platform::Desktop::Result result =
        desktop.applyWallpaper(bitmap, static_cast<platform::WallpaperDisplay>(effective));
    // Each kind of failure is told once a run, so a rotation that meets it
    // at every tick does not repeat it.
    if (result.outcome == platform::Desktop::Outcome::NoWay && !m_toldNoWay) {
        m_toldNoWay = true;
        m_services.dialogs().information(
            QStringLiteral("Alearo found no way to set the wallpaper on this desktop. The picture is saved as %1.")
                .arg(QDir::toNativeSeparators(bitmap)));
    } else if (result.outcome == platform::Desktop::Outcome::Refused && !m_toldRefused) {
        m_toldRefused = true;
        m_services.dialogs().information(
            QStringLiteral("The desktop (%1) did not take the wallpaper: %2").arg(desktop.name(), result.reason));
    }
}

} // namespace alearo::wallpaper
