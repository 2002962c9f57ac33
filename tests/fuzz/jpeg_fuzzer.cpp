// libFuzzer entry for the JPEG decoder (clang only: configure with
// -DALEARO_FUZZ=ON, or run `make fuzz`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::decodeJpegInput(data, size);
    return 0;
}
