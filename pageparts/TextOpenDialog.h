#pragma once

#include "platform/Services.h"

#include <QString>

namespace alearo {

// The open dialog both list pages share (txtOD). Like the form's dialog it
// keeps the name chosen last: closing it without a choice leaves FileName as
// it was, which is why every use empties it afterwards.
class TextOpenDialog
{
public:
    QString Title = QStringLiteral("Load from File");
    QString Filter = QStringLiteral("Text File (*.txt)|*.txt");
    QString DefaultExt = QStringLiteral("TXT");
    QString FileName;

    // Runs the dialog modally; true when a file was chosen. A name chosen
    // without an extension takes DefaultExt.
    bool Execute(platform::Dialogs &dialogs);
};

} // namespace alearo
