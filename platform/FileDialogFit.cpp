/*
 * Widens the dialog at once but leaves the column setup to an event filter that waits for the show
 * event. The filter is a child of the dialog, which therefore deletes it.
 */
#include "platform/FileDialogFit.h"

#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace platform {

namespace {

constexpr QSize kOpenSize(820, 500);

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
            // Null when the dialog holds no such view; the columns are then left alone.
            if (auto *details = dialog->findChild<QTreeView *>()) {
                QHeaderView *header = details->header();
                header->setStretchLastSection(false);
                header->setSectionResizeMode(0, QHeaderView::Stretch);
                for (int column = 1; column < header->count(); ++column)
                    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
            }
        }
        return false;
    }
};

} // namespace

void fitFileDialog(QFileDialog &dialog)
{
    // Takes the larger of each dimension, so 640 by 600 becomes 820 by 600.
    dialog.resize(dialog.size().expandedTo(kOpenSize));
    new FitOnShow(dialog);
}

} // namespace platform
