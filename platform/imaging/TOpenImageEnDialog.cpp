/*
 * Builds the file-type list for a picture dialog and runs that dialog through the given service.
 * The list is one string of name and mask pairs joined by bars: two general entries, the fixed
 * table, then the suffixes Qt can read that the table lacks.
 */
#include "platform/imaging/TOpenImageEnDialog.h"

#include <QImageReader>
#include <QSet>

namespace platform::imaging {

namespace {

struct Format
{
    const char *name;
    const char *masks;
};

// The formats the imaging layer decodes itself, then the readers Qt brings.
constexpr Format kOwnFormats[] = {
    {"JPEG Bitmap", "*.jpg;*.jpeg;*.jpe;*.jif"},
    {"Portable Network Graphics", "*.png"},
    {"JPEG 2000", "*.jp2;*.j2k;*.jpc"},
    {"Windows Bitmap", "*.bmp;*.dib"},
    {"CompuServe Bitmap", "*.gif"},
    {"TIFF Bitmap", "*.tif;*.tiff"},
};

QString entry(const QString &name, const QString &masks)
{
    // "TIFF Bitmap" with its masks becomes "TIFF Bitmap (*.tif;*.tiff)|*.tif;*.tiff".
    return name + QStringLiteral(" (") + masks + QStringLiteral(")|") + masks;
}

} // namespace

QString TOpenImageEnDialog::Filter()
{
    QStringList entries;
    entries << QStringLiteral(
        "Common Graphic Files (*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;*.pxm;"
        "*.wbmp;*.jp2;*.j2k;*.dcx;*.crw;*.psd;*.iev;*.lyr;*.all;*.wdp;*.avi;*.mpg;*.wmv)|"
        "*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;*.pxm;*.wbmp;*.jp2;*.j2k;*.dcx;"
        "*.crw;*.psd;*.iev;*.lyr;*.all;*.wdp;*.avi;*.mpg;*.wmv");
    entries << QStringLiteral("All Files (*.*)|*.*");
    QSet<QString> covered;
    for (const Format &format : kOwnFormats) {
        entries << entry(QString::fromLatin1(format.name), QString::fromLatin1(format.masks));
        // Cutting the leading "*." leaves the bare suffix, the form in which Qt names its formats
        // below.
        for (const QString &mask : QString::fromLatin1(format.masks).split(u';'))
            covered.insert(mask.mid(2));
    }
    for (const QByteArray &suffix : QImageReader::supportedImageFormats()) {
        const QString name = QString::fromLatin1(suffix).toLower();
        // Recording each suffix as it is listed keeps a format from appearing twice: "png" is
        // skipped because the table has it.
        if (covered.contains(name))
            continue;
        covered.insert(name);
        entries << entry(name.toUpper() + QStringLiteral(" Picture"), QStringLiteral("*.") + name);
    }
    return entries.join(u'|');
}

bool TOpenImageEnDialog::Execute(platform::Dialogs &dialogs)
{
    Files.clear();
    // Several files may be chosen only when the ofAllowMultiSelect bit is set. An empty answer
    // leaves Files empty and makes the result false.
    const QStringList chosen = dialogs.openFileNames(Title, Filter(), (Options & ofAllowMultiSelect) != 0);
    Files = chosen;
    return !Files.isEmpty();
}

} // namespace platform::imaging
