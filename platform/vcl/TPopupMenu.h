#pragma once

#include <QMenu>

namespace vcl {

// A context menu with the two properties a tray icon reads.
class TPopupMenu : public QMenu
{
public:
    using QMenu::QMenu;
    bool AutoPopup = true;
    // The component the menu was popped up for.
    QObject *PopupComponent = nullptr;
};

} // namespace vcl
