/*
 * Holds the size and memory rules that picture decoding shares: which dimensions to refuse, how
 * far a decoder may shrink while decoding, the final scaling into a box, and a process-wide queue
 * for large decodes.
 */
#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"

namespace platform::imaging::detail {

namespace {

// Above this a decode waits for its turn; a 4000 x 3000 photo needs far less.
constexpr qint64 kLargeDecodeBytes = qint64(256) << 20;

// Created on first use, which C++ makes safe between threads.
std::mutex &largeDecodes()
{
    static std::mutex mutex;
    return mutex;
}

} // namespace

QString sizeRefusal(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return QStringLiteral("the picture declares no pixels (%1 x %2)").arg(width).arg(height);
    // Dividing avoids an overflow that width * height could cause. At height 10000, width 10000
    // passes and 10001 is refused.
    if (width > kMaxPixels / height)
        return QStringLiteral("the picture is too large (%1 x %2 pixels; the limit is %3 megapixels)")
            .arg(width)
            .arg(height)
            .arg(kMaxPixels / 1'000'000);
    return {};
}

// Finds the most halvings that still leave both sides at least as large as the final picture, so
// fitInto only has to shrink. For 4000 x 3000 in a 160 x 160 box the target is 160 x 120: four
// halvings give 250 x 188, a fifth would give 125 x 94, so the answer is 4.
int halvingsFor(QSize full, QSize box, int maxHalvings)
{
    if (box.isEmpty() || full.isEmpty())
        return 0;
    const QSize shown = full.boundedTo(full.scaled(box, Qt::KeepAspectRatio));
    int halvings = 0;
    while (halvings < maxHalvings) {
        const int next = halvings + 1;
        // Decoders round the halved sides up.
        const qint64 w = (qint64(full.width()) + (qint64(1) << next) - 1) >> next;
        const qint64 h = (qint64(full.height()) + (qint64(1) << next) - 1) >> next;
        if (w < shown.width() || h < shown.height())
            break;
        halvings = next;
    }
    return halvings;
}

QImage fitInto(QImage image, QSize box)
{
    if (box.isEmpty() || image.isNull() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// A large decode holds the mutex as long as this object lives; smaller ones take no lock. A thread
// must not start a second large turn while holding one, as the mutex is not recursive.
MemoryTurn::MemoryTurn(qint64 bytesNeeded)
{
    if (bytesNeeded > kLargeDecodeBytes)
        m_lock = std::unique_lock(largeDecodes());
}

} // namespace platform::imaging::detail
