#include "platform/imaging/PictureFileDialog.h"

#include "platform/FileDialogFit.h"
#include "platform/imaging/Picture.h"
#include "platform/imaging/PictureFormats.h"
#include "platform/vcl/Exception.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace platform::imaging {

namespace {

constexpr int kPreviewSize = 160;

// Shows the picture under the cursor of the file list.
void addPreview(QFileDialog &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    // Without a grid layout there is nowhere to put the label, and the dialog simply works without
    // a preview.
    if (!grid)
        return;
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("preview"));
    preview->setFixedSize(kPreviewSize + 8, kPreviewSize + 8);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    // Goes into a new column after the last one and spans all the existing rows.
    grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        preview->clear();
        // Clears the preview for folders and empty paths without trying to decode them.
        if (!QFileInfo(path).isFile())
            return;
        try {
            preview->setPixmap(QPixmap::fromImage(readThumbnail(path, QSize(kPreviewSize, kPreviewSize))));
        } catch (const vcl::Exception &) {
            // Not a picture: the preview stays empty.
        }
    });
}

} // namespace

QString qtPictureFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Names and masks come in pairs; a last name without masks is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        // Cuts off masks already written in the name, as Qt's form adds its own: "Pictures
        // (*.jpg)|*.jpg;*.png" becomes "Pictures (*.jpg *.png)".
        const qsizetype open = name.lastIndexOf(QStringLiteral(" ("));
        if (open >= 0)
            name.truncate(open);
        QStringList masks = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString &mask : masks) {
            // Qt matches "*.*" literally, which would hide files without a dot in their name.
            if (mask == u"*.*")
                mask = QStringLiteral("*");
        }
        out << name + QStringLiteral(" (") + masks.join(u' ') + u')';
    }
    return out.join(QStringLiteral(";;"));
}

QStringList runPictureDialog(QWidget *parent, const QString &title, const QString &filter, bool several)
{
    QFileDialog dialog(parent, title);
    // Qt's own dialog, so the preview can stand beside its list.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setNameFilter(qtPictureFilter(filter));
    // Every picture there is a reader for shows at once, WebP among them;
    // the list's first entry leaves out some that are read.
    const QString allPictures = QString::fromLatin1(kAllPicturesEntry) + QStringLiteral(" (");
    for (const QString &entry : dialog.nameFilters()) {
        if (entry.startsWith(allPictures))
            dialog.selectNameFilter(entry);
    }
    addPreview(dialog);
    platform::fitFileDialog(dialog);
    platform::openWhereLeft(dialog, platform::DialogPlace::Pictures);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace platform::imaging
