#pragma once

#include "platform/Services.h"

#include <QString>
#include <QStringList>

namespace platform::imaging {

// The picture dialog: one or several picture files through the Dialogs
// service, with a file-type list made at each run from the formats that the
// imaging layer reads.
class TOpenImageEnDialog
{
public:
    enum Option { ofHideReadOnly = 0x1, ofAllowMultiSelect = 0x2 };

    QString Title;
    int Options = 0;
    // The chosen files' full paths; emptied when a run starts.
    QStringList Files;

    // "Name|masks|Name|masks..." beginning with the common picture files and
    // all files, then all the pictures the program reads, then one entry per
    // readable format (readableFormats()).
    static QString Filter();
    // Runs the dialog modally; true when at least one file was chosen.
    bool Execute(platform::Dialogs &dialogs);
};

} // namespace platform::imaging
