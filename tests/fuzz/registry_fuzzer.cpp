// libFuzzer entry for the registry file: read, written back and given a value
// (clang only: configure with -DALEARO_FUZZ=ON, or run
// `make fuzz FUZZ_TARGET=registry`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readRegistryInput(data, size);
    return 0;
}
