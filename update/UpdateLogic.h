#pragma once

// The update check on plain values: version comparison, the reading of the
// server's reply and the texts built from the server addresses.

#include <QString>

#include <functional>

namespace alearo::update {

// Whether Latest is newer than Current: up to three dot-separated decimal
// parts compared as numbers, missing parts 0, later parts ignored, a part that
// is no 32-bit integer 0; an empty side is never newer.
bool IsNewerVersion(const QString &Current, const QString &Latest);

// The update script of a server: its base address followed by "/update.php".
QString scriptUrl(const QString &base);

// "Server 2 : <base>", with " (DEAD)" after a server that no longer answers.
QString serverHint(int number, const QString &base, bool dead);

// The INI section of a product: the low 8 bits of the form's Tag in decimal.
QString sectionOf(int tag);

// A download link fit to open: an http or https address with a host. Anything
// else comes from the network unchecked and reads as no link (empty).
QString safeLink(const QString &link);

// Reads key `key` of section `section`, `defaultValue` when it is missing.
using ReadValue = std::function<QString(const QString &section, const QString &key, const QString &defaultValue)>;

// What one check found: the latest version ("-" when the reply holds none),
// whether it is newer than `current`, the link to offer with it, and whether
// the check failed.
struct CheckResult
{
    QString latest;
    bool newer = false;
    QString link;
    bool failed = false;
};

CheckResult readReply(const ReadValue &read, int tag, const QString &current);

} // namespace alearo::update
