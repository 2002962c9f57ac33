#pragma once

class QFileDialog;

namespace platform {

// Qt's own file dialog, where no desktop dialog stands in for it, opens wide
// enough for its columns: the size, type and date columns take what their
// texts need and the name column the rest. A desktop's own dialog is left as
// the desktop makes it.
void fitFileDialog(QFileDialog &dialog);

} // namespace platform
