// libFuzzer entry for the wallpaper category file parser (clang only:
// configure with -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=category`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readCategoryInput(data, size);
    return 0;
}
