// libFuzzer entry for text file decoding and the memo's lines (clang only:
// configure with -DALEARO_FUZZ=ON, or run `make fuzz FUZZ_TARGET=text`).

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzing::decodeTextInput(data, size);
    return 0;
}
