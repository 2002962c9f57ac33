#pragma once

#include <QStringList>

// The rows the program ships with: tab-separated lines, fields in grid order.
namespace maker {

// The maker's programs: name, version, description, rating, download link,
// icon number and share link (empty for some). One row is this program's own.
QStringList catalogueRows();

// The contributors: name, web site, Facebook, Twitter and Google Plus pages
// ("-" where there is none) and the contribution with its dates.
QStringList contributorRows();

} // namespace maker
