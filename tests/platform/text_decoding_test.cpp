#include "platform/TextDecoding.h"

#include <gtest/gtest.h>

// A damaged file still reads to the end: what cannot be decoded becomes
// U+FFFD, or the whole file falls back to Windows-1252, but no character after
// the damage is lost.
TEST(DecodeText, DamagedFilesKeepEveryCharacter)
{
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"UTF-16 LE with an odd last byte", QByteArrayLiteral("\xff\xfe" "a\0b\0c"), QStringLiteral("ab\uFFFD")},
        {"UTF-16 BE with an odd last byte", QByteArrayLiteral("\xfe\xff\0a\0b\0"), QStringLiteral("ab\uFFFD")},
        {"UTF-16 mark and one byte", QByteArrayLiteral("\xff\xfe\x41"), QStringLiteral("\uFFFD")},
        {"UTF-16 mark alone", QByteArrayLiteral("\xfe\xff"), QString()},
        {"UTF-16 LE lone high surrogate", QByteArrayLiteral("\xff\xfe\x00\xd8" "a\0"), QStringLiteral("\uFFFDa")},
        {"UTF-16 BE lone low surrogate at the end", QByteArrayLiteral("\xfe\xff\0a\xdc\x00"), QStringLiteral("a\uFFFD")},
        {"UTF-16 BE high surrogate before a pair", QByteArrayLiteral("\xfe\xff\xd8\x3d\xd8\x3d\xde\x00"),
         QStringLiteral("\uFFFD\U0001F600")},
        {"UTF-16 BE surrogates in the wrong order", QByteArrayLiteral("\xfe\xff\xde\x00\xd8\x3d"), QStringLiteral("\uFFFD\uFFFD")},
        {"UTF-8 without a mark", QByteArray("caf\xc3\xa9 \xe2\x82\xac"), QStringLiteral("caf\u00e9 \u20ac")},
        {"UTF-8 with a mark", QByteArray("\xef\xbb\xbf" "caf\xc3\xa9"), QStringLiteral("caf\u00e9")},
        {"UTF-8 cut at the end", QByteArray("caf\xc3"), QStringLiteral("caf\u00c3")},
        {"UTF-8 euro cut after two bytes", QByteArray("1 \xe2\x82"), QStringLiteral("1 \u00e2\u201a")},
        {"UTF-8 mark, then a cut sequence", QByteArray("\xef\xbb\xbfx\xc3"), QStringLiteral("\u00ef\u00bb\u00bfx\u00c3")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::decodeText(c.bytes), c.text) << c.what;
}

TEST(DecodeText, ByteOrderMarkThenUtf8ThenTheWesternWindowsCodePage)
{
    const struct
    {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {QByteArray(), QString()},
        {QByteArray("plain"), QStringLiteral("plain")},
        {QByteArray("caf\xc3\xa9"), QStringLiteral("caf") + QChar(0xE9)},
        {QByteArray("caf\xe9"), QStringLiteral("caf") + QChar(0xE9)},
        {QByteArray("\xc3"), QString(QChar(0xC3))},
        {QByteArray("\xef\xbb\xbfon"), QStringLiteral("on")},
        {QByteArray("\xff\xfeo\0n\0\xac\x20", 8), QStringLiteral("on\u20ac")},
        {QByteArray("\xfe\xff\0o\0n\x20\xac", 8), QStringLiteral("on\u20ac")},
        // Only the first mark is the file's; one after it is text, whatever the encoding.
        {QByteArrayLiteral("\xfe\xff\xfe\xff"), QStringLiteral("\ufeff")},
        {QByteArrayLiteral("\xff\xfe\xff\xfe" "o\0"), QStringLiteral("\ufeffo")},
        {QByteArrayLiteral("\xef\xbb\xbf\xef\xbb\xbf" "o"), QStringLiteral("\ufeffo")},
        // Windows-1252: the euro sign and curly quotes, and the five bytes it
        // leaves undefined as the control characters of their number.
        {QByteArray("\x80 \x93q\x94 \x85\xe9"), QStringLiteral("\u20ac \u201cq\u201d \u2026\u00e9")},
        {QByteArray("\x81\x8d\x8f\x90\x9d"), QStringLiteral("\u0081\u008d\u008f\u0090\u009d")},
    };
    for (const auto &c : cases) {
        const QString text = platform::decodeText(c.bytes);
        EXPECT_EQ(text, c.text) << c.bytes.toHex().toStdString();
        EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    }
}
