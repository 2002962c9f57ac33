// libFuzzer entry for the ZIP reader: the input as an archive file, and the
// quotes entry taken from it (clang only: configure with -DALEARO_FUZZ=ON, or
// run `make fuzz FUZZ_TARGET=zip`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readZipInput(data, size);
    return 0;
}
