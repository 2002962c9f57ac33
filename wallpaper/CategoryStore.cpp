/*
 * Keeps wallpaper categories as text files of picture paths and holds one category's paths in a
 * sorted list. Names become paths through categoryFolder and categoryFile, which join text without
 * checking it, so categoryNameProblem has to be asked first. readCategoryFile and
 * writeCategoryFile handle the files and raise errors as exceptions, leaving the line format to
 * parseCategoryLines and serializeCategoryLines. SortedPathList uses one comparison for both
 * placing and finding a line, so the two agree on which lines are equal.
 */
#include "wallpaper/CategoryStore.h"

#include "platform/vcl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace alearo::wallpaper {

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

int compareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

const QStringList &acceptedDropExtensions()
{
    // isAcceptedDropName lowers the extension and then looks for an exact match, so an entry here
    // needs its dot and lower-case letters.
    static const QStringList extensions = {
        QStringLiteral(".bmp"), QStringLiteral(".cur"), QStringLiteral(".dcx"),  QStringLiteral(".gif"),
        QStringLiteral(".hdp"), QStringLiteral(".ico"), QStringLiteral(".jpg"),  QStringLiteral(".jpe"),
        QStringLiteral(".jpeg"), QStringLiteral(".j2k"), QStringLiteral(".pcx"), QStringLiteral(".png"),
        QStringLiteral(".psd"), QStringLiteral(".raw"), QStringLiteral(".tga"),  QStringLiteral(".tiff"),
        QStringLiteral(".wbmp"),
    };
    return extensions;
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

} // namespace

bool isBlankName(const QString &name)
{
    // An empty name counts as blank too, as all_of is true for an empty range.
    return std::all_of(name.begin(), name.end(), isBlankOrControl);
}

void ListFileNames(const QString &folder, const QString &mask, QStringList &target)
{
    // Without this an empty folder text would become "/" below and list the root directory.
    if (isBlankName(folder))
        return;
    const QString searched = folder.endsWith(u'/') ? folder : folder + u'/';
    // Hidden takes in the dot-files; leaving out System keeps pipes, sockets,
    // devices and broken links away.
    const QDir dir(searched, mask, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Hidden);
    // The target is added to, not cleared. With a wide mask, "a.dat" and "a.txt" both add "a".
    for (const QString &name : dir.entryList())
        target.append(withoutLastExtension(name));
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
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        // Splitting raw bytes before decoding cannot cut a character, as UTF-8 never uses the CR
        // or LF byte inside a longer sequence.
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QString::fromUtf8(bytes.mid(start, i - start)));
        // In "a\r\nb" the CR at 1 ends "a", the LF at 2 is stepped over and the next line starts
        // at 3. Without the step the LF would add an empty line.
        if (c == '\r' && i + 1 < size && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    // Takes a last line that has no line end. After a final line end, or for empty input, start
    // equals size and nothing is added.
    if (start < size)
        lines.append(QString::fromUtf8(bytes.mid(start)));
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
    QFile file(path);
    // The lambda asks for the error text when it is called, so one lambda serves both the open and
    // the read failure.
    auto failure = [&] {
        return vcl::Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw failure();
    // Checked before readAll, so an oversized file never fills memory. The shift by 20 turns bytes
    // into the MB shown in the message.
    if (file.size() > kMaxCategoryFileBytes)
        throw vcl::Exception(QStringLiteral("Cannot open file \"%1\". The file is larger than %2 MB.")
                                 .arg(path)
                                 .arg(kMaxCategoryFileBytes >> 20));
    const QByteArray bytes = file.readAll();
    // readAll returns an empty or shortened array on failure, which looks like a small file; only
    // the error state tells them apart.
    if (file.error() != QFileDevice::NoError)
        throw failure();
    return parseCategoryLines(bytes);
}

void writeCategoryFile(const QString &path, const QStringList &lines)
{
    QSaveFile file(path);
    auto failure = [&] {
        return vcl::Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    };
    // Unbuffered, so a short write (a full disk) shows in write()'s count:
    // a buffered flush would take it for success and commit a cut file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure();
    const QByteArray bytes = serializeCategoryLines(lines);
    if (file.write(bytes) != bytes.size()) {
        // The exception is built before cancelWriting, so it carries the reason of the failed
        // write.
        const vcl::Exception error = failure();
        file.cancelWriting();
        throw error;
    }
    if (!file.commit())
        throw failure();
}

bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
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
    m_lines.clear();
    for (const QString &line : lines)
        Add(line);
}

int SortedPathList::IndexOf(const QString &text) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (compareText(m_lines.at(i), text) == 0)
            return i;
    }
    return -1;
}

// The index must lie between 0 and Count() - 1; the -1 that IndexOf returns for no match must not
// be passed on.
void SortedPathList::Delete(int index)
{
    m_lines.removeAt(index);
}

bool isAcceptedDropName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: in "/my.pics/cat" the dot is at 3 and the
    // slash at 8, so the name has no extension.
    if (dot < 0 || dot < name.lastIndexOf(u'/'))
        return false;
    return acceptedDropExtensions().contains(asciiLower(name.mid(dot)));
}

} // namespace alearo::wallpaper
