/*
 * Decodes a list of thumbnails on a private thread pool a bounded distance ahead of the caller.
 * The constructor queues the first batch; each take() extends the queue, then waits until the
 * worker for that index has filled its slot in results. Workers share the slots under one mutex
 * and signal one condition variable, while the submission counter is touched only by the calling
 * thread.
 */
#include "platform/imaging/ThumbnailLoader.h"

#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/imaging/ThumbnailCache.h"

#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace platform::imaging {

struct ThumbnailLoader::State
{
    QStringList paths;
    const ThumbnailCache *cache = nullptr;
    QSize box;
    QThreadPool pool;
    int ahead = 0;     // how many pictures may be decoded before they are taken
    int submitted = 0; // pictures handed to the pool so far
    std::mutex mutex;
    std::condition_variable ready;
    std::vector<std::optional<QImage>> results;
    std::atomic<bool> stopping{false};

    // Runs on a worker. Each failure becomes a null image, so the slot is still filled and take()
    // cannot wait on it forever.
    QImage make(int i) const
    {
        try {
            const bool cacheFits = box.width() <= ThumbnailCache::kNormalSize && box.height() <= ThumbnailCache::kNormalSize;
            if (cache && cacheFits)
                return detail::fitInto(cache->thumbnail(paths[i]), box);
            return readThumbnail(paths[i], box);
        } catch (...) {
            // An unreadable picture gets the view's placeholder.
            return {};
        }
    }

    // Does nothing when the range is already queued. The counter has no lock, so calls must come
    // from one thread.
    void submitUpTo(int end)
    {
        for (; submitted < std::min(end, int(paths.size())); ++submitted) {
            const int i = submitted;
            pool.start([this, i] {
                if (stopping)
                    return;
                QImage image = make(i);
                const std::lock_guard lock(mutex);
                results[std::size_t(i)] = std::move(image);
                ready.notify_all();
            });
        }
    }
};

ThumbnailLoader::ThumbnailLoader(QStringList paths, const ThumbnailCache *cache, QSize box, int threads)
    : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.paths = std::move(paths);
    s.cache = cache;
    s.box = box;
    s.results.resize(std::size_t(s.paths.size()));
    s.pool.setMaxThreadCount(threads > 0 ? threads : QThread::idealThreadCount());
    s.ahead = 4 * s.pool.maxThreadCount();
    // Needs results at full size already, since workers write to their slots at once. With 4
    // threads ahead is 16, so take(1) queues picture 16.
    s.submitUpTo(s.ahead);
}

ThumbnailLoader::~ThumbnailLoader()
{
    m_state->stopping = true;
    m_state->pool.clear();
    // Jobs hold a pointer to State, so they must finish before its members are destroyed.
    m_state->pool.waitForDone();
}

int ThumbnailLoader::count() const
{
    return int(m_state->paths.size());
}

QString ThumbnailLoader::path(int i) const
{
    return m_state->paths.value(i);
}

QImage ThumbnailLoader::take(int i)
{
    State &s = *m_state;
    if (i < 0 || i >= count())
        return {};
    s.submitUpTo(i + s.ahead);
    std::unique_lock lock(s.mutex);
    s.ready.wait(lock, [&] { return s.results[std::size_t(i)].has_value(); });
    QImage image = std::move(*s.results[std::size_t(i)]);
    // The slot stays engaged but null: a second take of this index returns a null image instead of
    // blocking.
    s.results[std::size_t(i)] = QImage();
    return image;
}

} // namespace platform::imaging
