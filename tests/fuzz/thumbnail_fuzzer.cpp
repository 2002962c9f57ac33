// libFuzzer entry for an entry of the desktop's thumbnail cache (clang only:
// configure with -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=thumbnail`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readThumbnailEntryInput(data, size);
    return 0;
}
