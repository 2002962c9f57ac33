#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Feeds one input through the JPEG decoder the way the program uses it: the
// header alone, a thumbnail and the full picture. Returns normally on any
// input; a crash, a hang or a sanitizer report is the finding.
void decodeJpegInput(const std::uint8_t *data, std::size_t size);

} // namespace fuzzing
