#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QString>

namespace platform::imaging {

// The per-user thumbnail cache shared by the desktop's programs: 128-pixel
// "normal" thumbnails as PNG files in <root>/normal/, named by the MD5 of the
// picture's file URI. An entry records the URI, the picture's modification
// time and size (Thumb::URI, Thumb::MTime, Thumb::Size) in uncompressed text
// chunks and is valid while they match, by the same judgement as the
// desktop's file managers and pickers, so each side takes the other's
// entries. Safe to use from several threads at once.
class ThumbnailCache
{
public:
    static constexpr int kNormalSize = 128;

    // `root` is the folder that holds normal/ (see defaultRoot()).
    explicit ThumbnailCache(QString root);

    // $XDG_CACHE_HOME/thumbnails, ~/.cache/thumbnails when that is unset.
    static QString defaultRoot();
    // "file://" and the absolute path, escaped as the desktop's programs do.
    static QByteArray fileUri(const QString &absolutePath);

    QString root() const { return m_root; }
    // Where the thumbnail of `picturePath` is kept.
    QString entryPath(const QString &picturePath) const;

    // The cached thumbnail when there is a valid one; a null image otherwise.
    QImage cached(const QString &picturePath) const;

    // The cached thumbnail, or one decoded from the picture (at most 128 x 128)
    // and stored. Storing is a courtesy: a cache that cannot be written does
    // not fail the call. Throws vcl::Exception as readThumbnail when the
    // picture cannot be read.
    QImage thumbnail(const QString &picturePath) const;

    // Stores `thumb` (brought down to 128 x 128 when larger) for
    // `picturePath`, written to a fresh file (mode 0600) and renamed into
    // place. False when the cache cannot be written, when its folder or
    // normal/ is a link (nothing is changed or written through one), and for
    // a picture inside the cache itself.
    bool store(const QString &picturePath, const QImage &thumb) const;

private:
    QString m_root;
};

} // namespace platform::imaging
