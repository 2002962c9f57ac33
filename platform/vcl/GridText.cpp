#include "platform/vcl/GridText.h"

#include "platform/LineBreaks.h"
#include "platform/TextDecoding.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vcl {

namespace {

std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // "nan" reads as a number but orders with nothing.
    if (!ok || std::isnan(value))
        return std::nullopt;
    return value;
}

int sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

QString decodeGridFile(const QByteArray &bytes, EightBitDecoder eightBit)
{
    if (auto text = platform::decodeMarkedUtf16(bytes))
        return *std::move(text);
    return eightBit ? eightBit(bytes) : QString::fromLocal8Bit(bytes);
}

QStringList splitGridLine(const QString &line, QChar separator, QChar lineBreak, qsizetype maxFields)
{
    QStringList fields;
    if (maxFields <= 0)
        return fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            if (quoted && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (c == separator && !quoted) {
            fields << field;
            if (fields.size() == maxFields)
                return fields;
            field.clear();
        } else {
            field += c == lineBreak ? QChar(u'\n') : c;
        }
    }
    fields << field;
    return fields;
}

QVector<QStringList> gridRows(const QString &text, QChar separator, QChar lineBreak, int skipLines,
                              qsizetype maxFields)
{
    QVector<QStringList> rows;
    qsizetype line = 0;
    platform::forEachLine(QStringView(text), platform::isCrOrLf, [&](qsizetype start, qsizetype length) {
        if (line++ >= skipLines)
            rows << splitGridLine(text.mid(start, length), separator, lineBreak, maxFields);
    });
    return rows;
}

qsizetype gridRowCount(const QString &text, int skipLines)
{
    qsizetype lines = 0;
    platform::forEachLine(QStringView(text), platform::isCrOrLf, [&lines](qsizetype, qsizetype) { ++lines; });
    return std::max<qsizetype>(0, lines - std::max(skipLines, 0));
}

int compareCells(const QString &a, const QString &b, TSortKind kind)
{
    switch (kind) {
    case TSortKind::stAlphabetic:
        return sign(a.compare(b));
    case TSortKind::stCaseInsensitive:
        return sign(a.toLower().compare(b.toLower()));
    case TSortKind::stNumeric: {
        const auto x = numberOf(a);
        const auto y = numberOf(b);
        if (x && y)
            return (*x > *y) - (*x < *y);
        // A number sorts before a text: "10", "abc" and "9" end up as 9, 10, abc.
        if (x || y)
            return x ? -1 : 1;
        return sign(a.compare(b));
    }
    }
    return 0;
}

} // namespace vcl
