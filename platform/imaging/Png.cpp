#include "platform/imaging/Decoders.h"

namespace platform::imaging::detail {

Decoded decodePngData(const QByteArray &bytes, const DecodeRequest &)
{
    Decoded result;
    result.image = QImage::fromData(bytes, "PNG");
    result.size = result.image.size();
    if (result.image.isNull())
        result.error = QStringLiteral("damaged PNG picture");
    return result;
}

} // namespace platform::imaging::detail
