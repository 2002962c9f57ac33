#include "platform/TextDecoding.h"

#include <QStringDecoder>

namespace platform {

namespace {

// Qt's UTF-16 decoder copies the code units as they come; a surrogate
// without its partner is no character, so it becomes U+FFFD.
void replaceLoneSurrogates(QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            text[i] = QChar(QChar::ReplacementCharacter);
    }
}

} // namespace

std::optional<QString> decodeMarkedUtf16(const QByteArray &bytes)
{
    const bool little = bytes.startsWith("\xff\xfe");
    if (!little && !bytes.startsWith("\xfe\xff"))
        return std::nullopt;
    const QByteArrayView body = QByteArrayView(bytes).sliced(2);
    const qsizetype whole = body.size() & ~qsizetype(1);
    // Stateless, so nothing is held back for a second half that never comes.
    // The mark is gone already: a second one is a character of the text (a
    // zero-width no-break space) and kept, as the UTF-8 reading keeps it.
    QStringDecoder utf16(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf16.decode(body.first(whole));
    replaceLoneSurrogates(text);
    if (whole != body.size())
        text += QChar(QChar::ReplacementCharacter);
    return text;
}

QString decodeText(const QByteArray &bytes)
{
    if (auto text = decodeMarkedUtf16(bytes))
        return *std::move(text);
    // Stateless, so a sequence cut short at the very end counts as an error
    // instead of being held back for bytes that never come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Qt's ICU converter maps the five bytes the code page leaves undefined
    // to the control characters of the same number, as Windows does.
    QStringDecoder western("windows-1252");
    if (western.isValid())
        return western.decode(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace platform
