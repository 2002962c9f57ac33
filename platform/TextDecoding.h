#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// The text of a file that starts with a UTF-16 byte-order mark (FF FE little
// endian, FE FF big endian), the mark dropped; nothing for any other file. An
// odd last byte, or a lone surrogate, becomes U+FFFD instead of being lost.
std::optional<QString> decodeMarkedUtf16(const QByteArray &bytes);

// A text file's bytes as text: UTF-16 after its byte-order mark; else UTF-8
// when the bytes are valid UTF-8 (a UTF-8 byte-order mark dropped); else the
// Western Windows code page (Windows-1252), in which lists made on Windows are
// written, so every byte of any file becomes some character.
QString decodeText(const QByteArray &bytes);

} // namespace platform
