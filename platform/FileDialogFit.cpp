#include "platform/FileDialogFit.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QListView>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace platform {

namespace {

constexpr QSize kOpenSize(820, 500);

// Qt's list view gives a long name a column wider than the view and cuts it
// off at the view's edge, with no mark and nothing to scroll. Held to the
// view's width, the name ends in "…" instead, like the details view's.
class WithinTheView : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto *view = qobject_cast<const QListView *>(option.widget)) {
            const int room = view->viewport()->width() - 2 * view->spacing() - 4;
            if (room > 0)
                size.setWidth(std::min(size.width(), room));
        }
        return size;
    }
};

class FitOnShow : public QObject
{
public:
    explicit FitOnShow(QFileDialog &dialog)
        : QObject(&dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt builds the dialog's own widgets only when it shows them.
        if (event->type() == QEvent::Show) {
            auto *dialog = static_cast<QFileDialog *>(watched);
            if (auto *details = dialog->findChild<QTreeView *>()) {
                // Qt cuts a long name in its middle here (but not in its list
                // view); the end is where a reader expects the cut.
                details->setTextElideMode(Qt::ElideRight);
                QHeaderView *header = details->header();
                header->setStretchLastSection(false);
                header->setSectionResizeMode(0, QHeaderView::Stretch);
                for (int column = 1; column < header->count(); ++column)
                    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
            if (auto *list = dialog->findChild<QListView *>(QStringLiteral("listView"))) {
                list->setTextElideMode(Qt::ElideRight);
                list->setItemDelegate(new WithinTheView(list));
            }
        }
        return false;
    }
};

// Where each dialog was left, for the rest of the run.
QString leftIn[2];

QString &leftFolder(DialogPlace place)
{
    return leftIn[place == DialogPlace::Lists ? 0 : 1];
}

QString startFolder(DialogPlace place)
{
    if (place == DialogPlace::Pictures) {
        // The desktop's pictures folder (XDG_PICTURES_DIR), when it is there.
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
            return pictures;
    }
    return QDir::homePath();
}

} // namespace

void fitFileDialog(QFileDialog &dialog)
{
    // Takes the larger of each dimension, so 640 by 600 becomes 820 by 600.
    dialog.resize(dialog.size().expandedTo(kOpenSize));
    new FitOnShow(dialog);
}

void openWhereLeft(QFileDialog &dialog, DialogPlace place)
{
    const QString left = leftFolder(place);
    dialog.setDirectory(!left.isEmpty() && QFileInfo(left).isDir() ? left : startFolder(place));
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog, place](int result) {
        const QStringList chosen = dialog.selectedFiles();
        QString folder = dialog.directory().absolutePath();
        if (result == QDialog::Accepted && !chosen.isEmpty())
            folder = QFileInfo(chosen.constFirst()).absolutePath();
        leftFolder(place) = folder;
    });
}

void forgetDialogFolders()
{
    for (QString &folder : leftIn)
        folder.clear();
}

} // namespace platform
