#pragma once

class QDateTimeEdit;

namespace vcl {

// A date or time picker that a single click readies for typing: the click
// selects the section under the pointer (the year, the minutes, ...), so the
// digits typed next replace it, as a click does in a desktop's own pickers.
void selectSectionOnClick(QDateTimeEdit &picker);

} // namespace vcl
