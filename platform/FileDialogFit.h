#pragma once

class QFileDialog;

namespace platform {

// Qt's own file dialog, where no desktop dialog stands in for it, opens wide
// enough for its columns: the size, type and date columns take what their
// texts need and the name column the rest, and a name too long for it is
// cut at its end, not in its middle. A desktop's own dialog is left as the
// desktop makes it.
void fitFileDialog(QFileDialog &dialog);

// The program's two file dialogs, each with a folder of its own to open in.
enum class DialogPlace {
    Lists,    // the text list dialog: the home folder at first
    Pictures, // the picture dialog: the pictures folder, or home where there is none
};

// Opens `dialog` in the folder that the dialog of `place` was left in last
// in this run (the chosen file's folder, or the folder shown when it was
// closed without a choice), or, the first time and when that folder has
// gone, in the place's own folder.
void openWhereLeft(QFileDialog &dialog, DialogPlace place);

// Forgets where the dialogs were left, as at the start of a run.
void forgetDialogFolders();

} // namespace platform
