#include "wallpaper/CategoryStore.h"

#include "pageparts/TextLines.h"
#include "platform/LineBreaks.h"
#include "platform/SafeFile.h"
#include "platform/vcl/Exception.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace alearo::wallpaper {

namespace {

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// The text with every character case-folded as compareText() folds it, so
// that comparing two keys unit by unit orders them as compareText() does.
QString foldedKey(QString text)
{
    char16_t *unit = reinterpret_cast<char16_t *>(text.data());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = unit[i];
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                unit[i] = c + (u'a' - u'A');
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(unit[i + 1])) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, unit[i + 1]));
            unit[i] = QChar::highSurrogate(folded);
            unit[++i] = QChar::lowSurrogate(folded);
        } else {
            unit[i] = QChar::toCaseFolded(c);
        }
    }
    return text;
}

// Only A to Z change: other letters keep their case, as the comparison wants.
QString asciiLower(QString text)
{
    for (QChar &c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

vcl::Exception cannotOpen(const QString &path, const QString &reason)
{
    return vcl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason));
}

vcl::Exception cannotCreate(const QString &path, const QString &reason)
{
    return vcl::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, reason));
}

} // namespace

bool isBlankName(const QString &name)
{
    return isBlankLine(name);
}

namespace {

QStringList matchingFiles(const QString &folder, const QString &mask)
{
    if (isBlankName(folder))
        return {};
    const QString searched = folder.endsWith(u'/') ? folder : folder + u'/';
    // Hidden takes in the dot-files; leaving out System keeps pipes, sockets,
    // devices and broken links away.
    return QDir(searched, mask, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Hidden).entryList();
}

} // namespace

void ListFileNames(const QString &folder, const QString &mask, QStringList &target)
{
    for (const QString &name : matchingFiles(folder, mask))
        target.append(withoutLastExtension(name));
}

QList<CategoryEntry> listCategories(const QString &folder)
{
    QList<CategoryEntry> entries;
    for (const QString &name : matchingFiles(folder, QStringLiteral("*.dat")))
        entries.append({withoutLastExtension(name), name});
    return entries;
}

QString withoutLastExtension(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot < 0 ? fileName : fileName.left(dot);
}

QString categoryFolder(const QString &dataDir)
{
    // No separator is added: "/data/" gives "/data/WallCat", while "/data" would give
    // "/dataWallCat".
    return dataDir + QStringLiteral("WallCat");
}

QString categoryFile(const QString &folder, const QString &name)
{
    return folder + u'/' + name + QStringLiteral(".dat");
}

// The first problem found is the one reported. An empty or blank name passes here; isBlankName is
// the test for that.
std::optional<QString> categoryNameProblem(const QString &name)
{
    if (name.contains(u'/'))
        return QStringLiteral("A category name cannot hold \"/\": \"%1\" would be stored outside the category folder.")
            .arg(name);
    if (name.contains(QChar(0)))
        return QStringLiteral("A category name cannot hold a NUL character.");
    if (name == u"." || name == u"..")
        return QStringLiteral("\"%1\" cannot be a category name: it names a folder.").arg(name);
    return std::nullopt;
}

QStringList parseCategoryLines(const QByteArray &bytes)
{
    const QByteArrayView text(bytes);
    // Counted before any line is built, so a file of millions of empty lines
    // is refused without the memory its lines would take.
    qsizetype count = 0;
    platform::forEachLine(text, platform::isCrOrLf, [&count](qsizetype, qsizetype) { ++count; });
    if (count > kMaxCategoryLines)
        throw vcl::Exception(QStringLiteral("It holds more than %1 lines, the most a category takes.")
                                 .arg(kMaxCategoryLines));
    QStringList lines;
    lines.reserve(count);
    platform::forEachLine(text, platform::isCrOrLf, [&](qsizetype start, qsizetype length) {
        lines.append(QString::fromUtf8(text.sliced(start, length)));
    });
    return lines;
}

// A line must not hold a CR or LF itself, or parseCategoryLines reads it back as several lines.
QByteArray serializeCategoryLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

QStringList readCategoryFile(const QString &path)
{
    QByteArray bytes;
    platform::FileFailure failure;
    switch (platform::readRegularFile(path, kMaxCategoryFileBytes, true, bytes, failure)) {
    case platform::ReadResult::Missing:
        throw cannotOpen(path, platform::systemReason(ENOENT));
    case platform::ReadResult::Failed:
        throw cannotOpen(path, failure.kind == platform::FileFailure::TooLarge
                                   ? QStringLiteral("The file is larger than %1 MiB, the most a category takes.")
                                         .arg(kMaxCategoryFileBytes >> 20)
                                   : failure.reason);
    case platform::ReadResult::Read:
        break;
    }
    try {
        return parseCategoryLines(bytes);
    } catch (const vcl::Exception &e) {
        throw cannotOpen(path, e.message());
    }
}

void writeCategoryFile(const QString &path, const QStringList &lines)
{
    // A category file that is a link is read through it, but never written:
    // the write would replace the link, and writing through it would change
    // a file outside the category folder.
    mode_t mode = 0600;
    if (platform::entryAt(path, &mode) == platform::Entry::Link)
        throw cannotCreate(path, QStringLiteral("It is a symbolic link, so it is left as it is."));
    platform::FileFailure failure;
    if (!platform::replaceFile(path, serializeCategoryLines(lines), mode & 0777, true, failure))
        throw cannotCreate(path, failure.reason);
}

int SortedPathList::Add(const QString &line)
{
    // upper_bound finds the first line that sorts after the new one. Adding "A.JPG" to "a.jpg",
    // "C.jpg" gives index 1, behind its equal. This relies on the list being sorted already, which
    // holds as lines enter only through here.
    const auto place = std::upper_bound(m_lines.begin(), m_lines.end(), line,
                                        [](const QString &a, const QString &b) { return compareText(a, b) < 0; });
    const int index = int(place - m_lines.begin());
    m_lines.insert(index, line);
    return index;
}

void SortedPathList::setLines(const QStringList &lines)
{
    // Sorted once, on keys folded once: a million lines compared with their
    // case ignored at every step, each compare reaching two lines far apart
    // in memory, would take seconds. Paths share long beginnings, so the
    // beginning all keys share is skipped and the next eight characters of
    // each key travel with it; only keys equal that far are compared whole.
    // Stable, so lines equal but for case keep the file's order, as adding
    // them one by one would.
    QStringList keys;
    keys.reserve(lines.size());
    for (const QString &line : lines)
        keys.append(foldedKey(line));
    qsizetype shared = keys.isEmpty() ? 0 : keys.constFirst().size();
    for (const QString &key : std::as_const(keys))
        shared = std::min(shared, qsizetype(std::mismatch(key.begin(), key.begin() + std::min(shared, key.size()),
                                                          keys.constFirst().begin()).first - key.begin()));
    struct Item
    {
        std::uint64_t head[2];
        qsizetype index;
    };
    std::vector<Item> items(size_t(keys.size()));
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Each character as 16 bits, the earlier ones higher, and a missing
        // one as 0, so heads compare as the characters do.
        Item &item = items[size_t(i)];
        item.index = i;
        const QString &key = keys.at(i);
        for (int k = 0; k < 8; ++k) {
            const qsizetype at = shared + k;
            const std::uint64_t unit = at < key.size() ? key.at(at).unicode() : 0;
            item.head[k / 4] |= unit << (16 * (3 - k % 4));
        }
    }
    std::stable_sort(items.begin(), items.end(), [&keys, shared](const Item &a, const Item &b) {
        if (a.head[0] != b.head[0])
            return a.head[0] < b.head[0];
        if (a.head[1] != b.head[1])
            return a.head[1] < b.head[1];
        return QStringView(keys.at(a.index)).sliced(shared) < QStringView(keys.at(b.index)).sliced(shared);
    });
    m_lines.clear();
    m_lines.reserve(lines.size());
    for (const Item &item : items)
        m_lines.append(lines.at(item.index));
}

int SortedPathList::IndexOf(const QString &text) const
{
    return int(m_lines.indexOf(text));
}

void SortedPathList::removeMissing()
{
    // One pass that packs the kept lines, so the cost grows with the lines and
    // not with lines times removals. The lines are sorted, so the pictures of
    // one folder come together: a folder that is gone (a drive not attached)
    // is looked up once, not once for each of its pictures.
    QString folder;
    bool folderThere = false;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const qsizetype slash = line.lastIndexOf(u'/');
        const QStringView lineFolder = QStringView(line).first(std::max<qsizetype>(slash, 0));
        if (slash <= 0) {
            folderThere = true;
        } else if (lineFolder != folder) {
            folder = lineFolder.toString();
            folderThere = platform::isFolder(folder);
        }
        if (!folderThere || !platform::isRegularFile(line))
            continue;
        if (kept != i)
            m_lines[kept] = std::move(m_lines[i]);
        ++kept;
    }
    m_lines.resize(kept);
}

// The index must lie between 0 and Count() - 1; the -1 that IndexOf returns for no match must not
// be passed on.
void SortedPathList::Delete(int index)
{
    m_lines.removeAt(index);
}

bool isAcceptedDropName(const QString &name, const QStringList &extensions)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0 || dot < name.lastIndexOf(u'/'))
        return false;
    return extensions.contains(asciiLower(name.mid(dot)));
}

} // namespace alearo::wallpaper
