// libFuzzer entry for the INI reader: the input as the update server's reply
// file (clang only: configure with -DALEARO_FUZZ=ON, or run
// `make fuzz FUZZ_TARGET=ini`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::readIniInput(data, size);
    return 0;
}
