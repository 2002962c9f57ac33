#include "platform/imaging/TOpenImageEnDialog.h"

#include "platform/imaging/PictureFormats.h"

namespace platform::imaging {

namespace {

QString entry(const QString &name, const QStringList &extensions)
{
    QStringList masks;
    for (const QString &extension : extensions)
        masks << QStringLiteral("*.") + extension;
    const QString joined = masks.join(u';');
    return name + QStringLiteral(" (") + joined + QStringLiteral(")|") + joined;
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
    // The first entry names formats that nothing here reads and misses some
    // that Qt's readers take (WebP); this one shows every picture there is
    // a reader for, at once.
    entries << entry(QString::fromLatin1(kAllPicturesEntry), readableExtensions());
    for (const PictureFormat &format : readableFormats())
        entries << entry(format.name, format.extensions);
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
