#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzing {

// Each feeds one input through a reader the way the program uses it. They
// return normally on any input; a crash, a hang, a sanitizer report or a
// broken invariant (which aborts) is the finding.

// The picture decoders, each asked for the header alone, a thumbnail and the
// full picture. The JPEG decoder alone:
void decodeJpegInput(const std::uint8_t *data, std::size_t size);
// The entry that picks the decoder by content (JPEG, PNG, JPEG 2000, Qt's readers).
void decodePictureInput(const std::uint8_t *data, std::size_t size);

// The input as the desktop's thumbnail of a picture, judged and read as the
// cache reads an entry another program wrote.
void readThumbnailEntryInput(const std::uint8_t *data, std::size_t size);
// The input as a ZIP archive file, opened and asked for the quotes entry.
void readZipInput(const std::uint8_t *data, std::size_t size);
// The input as the update server's reply file, read as the update check reads it.
void readIniInput(const std::uint8_t *data, std::size_t size);
// The input as a wallpaper category file.
void readCategoryInput(const std::uint8_t *data, std::size_t size);
// The input as a grid's text file, both with the system's 8-bit decoding and
// with the text list one.
void readGridInput(const std::uint8_t *data, std::size_t size);
// The input as a text file decoded and broken into the memo's lines, and as
// a quote file.
void decodeTextInput(const std::uint8_t *data, std::size_t size);
// The input as the registry file, read, written back and given a value.
void readRegistryInput(const std::uint8_t *data, std::size_t size);
// Two versions, split at the input's first NUL byte, compared both ways.
void compareVersionInput(const std::uint8_t *data, std::size_t size);

} // namespace fuzzing
