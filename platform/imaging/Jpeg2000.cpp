#include "platform/imaging/Decoders.h"

namespace platform::imaging::detail {

Decoded decodeJpeg2000Data(const QByteArray &, bool, const DecodeRequest &)
{
    Decoded result;
    result.error = QStringLiteral("JPEG 2000 is not supported yet");
    return result;
}

} // namespace platform::imaging::detail
