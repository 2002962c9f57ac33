#pragma once

#include "pageparts/Random.h"
#include "platform/PictureClasses.h"
#include "platform/Services.h"
#include "platform/vcl/TResourceStream.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace alearo {

class TextOpenDialog;

// The main window's own values, in their declared order. The window owns
// them and makes them before any page, so a page may keep a reference; the
// streams and the quote list are opened by the window's creation, later.
struct WindowValues
{
    std::unique_ptr<vcl::TResourceStream> RockStream;
    std::unique_ptr<vcl::TResourceStream> ScissorStream;
    std::unique_ptr<vcl::TResourceStream> PaperStream;
    std::unique_ptr<QStringList> Quotes;
    QString AppPath;
    int LastWallpaper = -1;
};

// Everything a page may take from the main window.
struct PageContext
{
    platform::Services &services;
    Random &random;
    std::function<QString()> GetTempDir;
    WindowValues &values;
    // The open dialog the list pages share.
    TextOpenDialog &txtOD;
    // The picture formats the window registers at its creation.
    platform::PictureClasses &pictureClasses;
};

} // namespace alearo
