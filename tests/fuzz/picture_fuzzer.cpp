// libFuzzer entry for reading a picture of any format by its content (clang
// only: configure with -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=picture`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::decodePictureInput(data, size);
    return 0;
}
