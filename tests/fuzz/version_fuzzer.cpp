// libFuzzer entry for the update check's version comparison (clang only:
// configure with -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=version`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::compareVersionInput(data, size);
    return 0;
}
