#pragma once

// The rules of the maker pages on plain values: the temporary row files, the
// program's own catalogue row, the details texts and the links chosen.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace maker {

// The bytes of a row file: every line followed by CR LF, as 8-bit text (the
// system's encoding, UTF-8 here) or as UTF-16 little-endian after FF FE.
QByteArray eightBitRowFile(const QStringList &lines);
QByteArray utf16RowFile(const QStringList &lines);

// The row to drop as the program's own: the last whose name equals `title`
// exactly, letter case included; -1 when none does.
int ownRowIndex(const QStringList &names, const QString &title);

// "&" doubled, so that a caption shows every "&" of the text as it is.
QString doubleAmpersands(const QString &text);

// The name label of the details: name (with "&" doubled), a blank, the version.
QString detailsCaption(const QString &name, const QString &version);

// What the download button opens: the share link when the share box shows
// and is ticked, the download link otherwise.
QString chosenDownloadLink(const QString &downloadLink, const QString &shareLink, bool shareShown, bool shareTicked);

// The share box's caption for its tick.
QString shareCaption(bool ticked);

// A contributor link names a page unless it is exactly "-".
bool hasContributorLink(const QString &link);

// Text as the system's 8-bit code page carries it: what it cannot encode
// comes back changed. The 8-bit code page here is UTF-8, so nothing is lost.
QString throughEightBit(const QString &text);

} // namespace maker
