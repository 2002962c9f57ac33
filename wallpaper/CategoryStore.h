#pragma once

// The wallpaper category store on plain values: one text file per category in
// the category folder, one picture path a line.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace alearo::wallpaper {

// Appends to `target` the name, without its last extension, of every regular
// file in `folder` whose name matches the wildcard `mask` with letter case
// ignored. Dot-files count as hidden and are listed; folders, devices, pipes
// and sockets are skipped. Names come in alphabetical order, case ignored, as
// the folder gives no order of its own. A blank folder text lists nothing.
void ListFileNames(const QString &folder, const QString &mask, QStringList &target);

// A category as the folder lists it: the name shown and the file it was
// listed from, whatever the letter case of its extension.
struct CategoryEntry
{
    QString name;
    QString fileName;
};

// The categories of the folder ("*.dat", letter case ignored), in the order
// ListFileNames gives their names.
QList<CategoryEntry> listCategories(const QString &folder);

// The name without its last extension: "my.best.dat" -> "my.best", ".dat" -> "".
QString withoutLastExtension(const QString &fileName);

// The category folder inside the user's data folder (which ends with "/").
QString categoryFolder(const QString &dataDir);
// The file of a category, built from the name as shown.
QString categoryFile(const QString &folder, const QString &name);

// Why a typed name cannot be a category (it would reach outside the category
// folder), or nothing when it can.
std::optional<QString> categoryNameProblem(const QString &name);

// True when the name holds nothing but blanks and control characters.
bool isBlankName(const QString &name);

// The most lines a category file may hold, as many as a list takes: loading
// and showing more than this would keep the window busy for minutes.
inline constexpr qsizetype kMaxCategoryLines = 1000000;

// The lines of a category file: a line ends at CR LF, a lone CR or a lone
// LF; nothing is trimmed; an end at the very end opens no empty line. Throws
// vcl::Exception saying the limit for more than kMaxCategoryLines lines.
QStringList parseCategoryLines(const QByteArray &bytes);
// UTF-8 text with CR LF after every line, the last one included.
QByteArray serializeCategoryLines(const QStringList &lines);

// Category files above this size are refused unread: at a path a line that
// is some 6 million paths, far more than a person gathers.
inline constexpr qint64 kMaxCategoryFileBytes = qint64(64) << 20;

// Reads a category file, through a link too, never blocking on a pipe or a
// device. Throws vcl::Exception naming the file and the reason when it cannot
// be read, is no regular file, or is too large or too long.
QStringList readCategoryFile(const QString &path);
// Writes a category file whole through a temporary file in the same folder
// that replaces the old one only once it is complete, so a failed write
// leaves the old file as it was. A file that is a link is refused and left
// alone. Throws vcl::Exception naming the file and the reason.
void writeCategoryFile(const QString &path, const QStringList &lines);


// The path list of the category of the moment: kept in alphabetical order,
// letter case ignored; repeats are kept.
class SortedPathList
{
public:
    // Puts the line in its alphabetical place, after any lines equal to it
    // with letter case ignored; returns its index.
    int Add(const QString &line);
    // Replaces every line, sorted as if added one by one.
    void setLines(const QStringList &lines);
    // The first line equal to the text as a whole; -1 for none. Letter case
    // counts: on Linux two paths that differ only in case are two pictures.
    int IndexOf(const QString &text) const;
    void Delete(int index);
    // Deletes every line that names no existing file; the others keep their order.
    void removeMissing();
    void Clear() { m_lines.clear(); }
    int Count() const { return int(m_lines.size()); }
    const QString &operator[](int index) const { return m_lines.at(index); }
    const QStringList &Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

// Whether a dropped name's extension (from its last "." after the last "/",
// the dot included) is one of `extensions` (lower case) once A to Z are
// turned to lower case.
bool isAcceptedDropName(const QString &name, const QStringList &extensions);

} // namespace alearo::wallpaper
