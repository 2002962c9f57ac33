#pragma once

#include "pageparts/PageContext.h"
#include "platform/imaging/TDropFileTarget.h"
#include "platform/imaging/TImageEnMView.h"
#include "platform/imaging/TOpenImageEnDialog.h"
#include "platform/imaging/ThumbnailCache.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/TPageControl.h"
#include "wallpaper/CategoryStore.h"

#include <QObject>

class QGridLayout;

namespace alearo {

// The Wallpaper tab: picture categories kept as one file each in the user's
// data folder, their thumbnails, and the editing of categories and pictures.
//
// The rotation controls (style, RANDOMIZE, Auto Randomize, interval, Send to
// Tray) are built by their own code into `rotationPanel`, an empty widget
// below the view with a grid layout of its own, which this page never fills.
// That code reads the pictures of the category of the moment from `WPList`
// (ImageCount, ImageFileName, SelectedImage, OnDblClick); `WList` holds their
// paths in the same order. Both change only through this page.
class WallpaperPage : public QObject
{
    Q_OBJECT
public:
    WallpaperPage(PageContext context, vcl::TTabSheet *shtWall);

    // The window's creation step: files dropped on the view reach WallDropDrop.
    void registerWallDrop();
    // The window's first activation: the category list, then its first category.
    void loadCategories();

    void ReadCategory();
    void SelectCategory();
    void ctAddClick();
    void ctRemoveClick();
    void ctRenameClick();
    void sBitBtn12Click();
    void sBitBtn13Click();
    void WPListKeyDown(int key, Qt::KeyboardModifiers shift);
    void WPListKeyPress(QChar key);
    void WallDropDrop();

    // True while SelectCategory is appending pictures.
    bool loading() const { return m_loading; }
    // The category folder and the file of a category shown in cmbCat.
    QString categoryFolder() const;
    QString categoryFile(const QString &name) const;
    // The file of the selected category.
    QString selectedCategoryFile() const;
    // Checks the category folder as a private folder (made first with
    // `make`); throws vcl::Exception naming it when it is refused.
    void checkCategoryFolder(bool make) const;

    vcl::TLabel *Label52;         // "Category :"
    vcl::TComboBox *cmbCat;
    vcl::TBitBtn *ctAdd, *ctRemove, *ctRename;
    vcl::TLabel *Label53;         // "Wallpaper List : "
    platform::imaging::TImageEnMView *WPList;
    vcl::TBitBtn *sBitBtn12, *sBitBtn13;
    platform::imaging::TOpenImageEnDialog dlgLSC;
    platform::imaging::TDropFileTarget *WallDrop;
    wallpaper::SortedPathList WList;   // hidden: the paths of the category of the moment
    QWidget *rotationPanel;            // filled by the rotation code
    QGridLayout *rotationLayout;

private:
    void buildCategoryRow();
    void buildView();
    void buildPictureButtons();
    void layOut(vcl::TTabSheet *shtWall);
    void connectHandlers();
    // The six controls a load disables.
    QList<QWidget *> categoryControls() const;
    bool categorySelected() const { return cmbCat->currentIndex() >= 0; }
    // Selects the item of that name (none when it is not listed) and loads it.
    void selectByName(const QString &name);
    // Shows why a typed name cannot be a category; true when it can.
    bool acceptName(const QString &name);
    void writeSelectedCategory();
    void loadEnded();

    PageContext m_context;
    platform::imaging::ThumbnailCache m_cache;   // the desktop's shared thumbnails
    bool m_loading = false;
    bool m_unreadable = false;   // the last load could not read its file
    bool m_dropPending = false;
};

} // namespace alearo
