/*
 * Decodes one input several ways and aborts when the answers break a rule. The bytes are wrapped
 * without a copy, so the caller's buffer has to outlive every decode. A refusal comes back as an
 * error text from the JPEG decoder and as an exception from decodePicture, and both are accepted.
 */
#include "FuzzTargets.h"
#include "FuzzInput.h"

#include "platform/imaging/Decoders.h"
#include "platform/imaging/Picture.h"
#include "platform/vcl/Exception.h"

#include <cstdlib>

namespace fuzzing {

void decodeJpegInput(const std::uint8_t *data, std::size_t size)
{
    using namespace platform::imaging::detail;
    const QByteArray bytes = wrap(data, size);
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

void decodePictureInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = wrap(data, size);
    for (const QSize box : {QSize(128, 128), QSize()}) {
        try {
            const QImage image = platform::imaging::decodePicture(bytes, {}, box);
            // Widened before multiplying: 65536 by 65536 is 2^32, more than an int holds.
            if (image.isNull() || qint64(image.width()) * image.height() > platform::imaging::kMaxPixels)
                std::abort();
        } catch (const vcl::Exception &) {
        }
    }
}

} // namespace fuzzing
