#include "FuzzJpeg.h"

#include "platform/imaging/Decoders.h"

#include <QByteArray>

#include <cstdlib>

namespace fuzzing {

void decodeJpegInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::imaging::detail;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Decoded header = decodeJpegData(bytes, {{}, true});
    const Decoded thumb = decodeJpegData(bytes, {{128, 128}, false});
    const Decoded full = decodeJpegData(bytes, {});
    // Whatever the input, a result is either a picture or a reason, never both.
    for (const Decoded *d : {&thumb, &full})
        if (d->image.isNull() == d->error.isEmpty())
            std::abort();
    if (!full.image.isNull() && full.image.size() != header.size)
        std::abort();
}

} // namespace fuzzing
