#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace vcl {

// The platform's integer conversion: leading blanks, an optional sign, then
// decimal digits to the end of the text, or hexadecimal digits after "$" or
// "0x". Nothing may follow the digits, a blank included. A decimal number must
// lie in the 32-bit signed range; a hexadecimal one may use all 32 bits and is
// read as their signed pattern ("$FFFFFFFF" is -1).
std::optional<std::int32_t> tryStrToInt(QStringView text);

// As tryStrToInt, raising vcl::Exception("'<text>' is not a valid integer
// value") when the text is not such a number.
std::int32_t StrToInt(const QString &text);

// The characters Trim removes: codes 0 to 32, blanks and control characters.
inline bool isTrimmed(QChar c)
{
    return c.unicode() <= 32;
}

// The text without leading and trailing characters of codes 0 to 32.
QString Trim(const QString &text);

} // namespace vcl
