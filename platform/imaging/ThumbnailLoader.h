#pragma once

#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>

namespace platform::imaging {

class ThumbnailCache;

// Makes the thumbnails of a list of pictures ahead of the caller in a pool of
// worker threads and hands them out strictly in list order, so that the UI
// thread appends picture i for line i while the next ones are decoded:
//
//     ThumbnailLoader loader(paths, &cache);
//     for (int i = 0; i < loader.count(); ++i) {
//         view.append(loader.take(i));   // null: the picture is unreadable
//         QCoreApplication::processEvents();
//     }
//
// Destroying the loader drops the work not started yet and waits for the
// pictures being decoded; it never blocks on more than one picture a thread.
class ThumbnailLoader
{
public:
    // `cache` may be null (no cache). With a box larger than the cache's
    // 128 pixels the pictures are decoded directly. `threads` 0 means one a core.
    ThumbnailLoader(QStringList paths, const ThumbnailCache *cache, QSize box = {128, 128}, int threads = 0);
    ~ThumbnailLoader();
    ThumbnailLoader(const ThumbnailLoader &) = delete;
    ThumbnailLoader &operator=(const ThumbnailLoader &) = delete;

    int count() const;
    QString path(int i) const;
    // Thumbnail i, waiting for it if it is not ready yet; a null image for a
    // picture that cannot be read. Each index can be taken once.
    QImage take(int i);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platform::imaging
