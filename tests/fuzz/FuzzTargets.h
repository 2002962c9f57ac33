#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Each feeds one input through a decoder the way the program uses it: the
// header alone, a thumbnail and the full picture. They return normally on any
// input; a crash, a hang or a sanitizer report is the finding.

// The JPEG decoder alone.
void decodeJpegInput(const std::uint8_t *data, std::size_t size);
// The entry that picks the decoder by content (JPEG, PNG, JPEG 2000, Qt's readers).
void decodePictureInput(const std::uint8_t *data, std::size_t size);

} // namespace fuzzing
