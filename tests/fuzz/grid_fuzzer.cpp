// libFuzzer entry for the grid's text file rows (clang only: configure with
// -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=grid`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readGridInput(data, size);
    return 0;
}
