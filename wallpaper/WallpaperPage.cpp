/*
 * Builds a tab that edits named picture lists and shows the thumbnails of the selected one. The
 * combo box picks a category, and SelectCategory reads its file into WList and fills WPList from
 * that, so picture i stands for line i. Edits change WList and reach the disk through
 * writeSelectedCategory; after adding or dropping pictures the file is then loaded again. A load
 * handles window messages between pictures, so m_loading and the disabled controls keep other
 * handlers from changing the list midway. A drop that arrives during a load is held back and run
 * after it.
 */
#include "wallpaper/WallpaperPage.h"

#include "pageparts/PageUi.h"
#include "platform/FreedMemory.h"
#include "platform/PrivateFolder.h"
#include "platform/SafeFile.h"
#include "platform/imaging/ThumbnailLoader.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Exception.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>

namespace alearo {

namespace {

// The doubled ampersand is label notation; the handlers pass the text through vcl::labelText
// before showing it.
const QString kSelectFirst = QStringLiteral("Please Add && Select a Category First!");

// Enables the controls again however the scope is left.
class Reenable
{
public:
    explicit Reenable(QList<QWidget *> controls)
        : m_controls(std::move(controls))
    {
        for (QWidget *control : m_controls)
            control->setEnabled(false);
    }
    ~Reenable()
    {
        // Enabling is unconditional: a control that was already disabled before the scope comes
        // out of it enabled.
        for (QWidget *control : m_controls)
            control->setEnabled(true);
    }
    // A copy would enable the controls when it is destroyed, while the first object still needs
    // them disabled.
    Reenable(const Reenable &) = delete;
    Reenable &operator=(const Reenable &) = delete;

private:
    // Borrowed pointers; the widgets must outlive the scope.
    QList<QWidget *> m_controls;
};

// Returns the first item that matches in any letter case, or -1, which setCurrentIndex takes as
// "nothing selected".
int findName(const QComboBox &box, const QString &name)
{
    for (int i = 0; i < box.count(); ++i) {
        if (box.itemText(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

WallpaperPage::WallpaperPage(PageContext context, vcl::TTabSheet *shtWall)
    : QObject(shtWall)
    , m_context(context)
    , m_cache(context.services.paths().thumbnailCacheDir())
{
    // The build steps create the widgets that layOut places and connectHandlers connects, so they
    // have to run first.
    buildCategoryRow();
    buildView();
    buildPictureButtons();
    layOut(shtWall);
    connectHandlers();
    dlgLSC.Title = QStringLiteral("Browse Picture");
}

void WallpaperPage::buildCategoryRow()
{
    Label52 = ui::label(QStringLiteral("Label52"), QStringLiteral("Category :"), 12);
    cmbCat = ui::named(new vcl::TComboBox, "cmbCat");
    cmbCat->setMinimumWidth(260);
    ctAdd = ui::glyphButton("ctAdd", art::Glyph::Add, QStringLiteral("Add Category"));
    ctRemove = ui::glyphButton("ctRemove", art::Glyph::Remove, QStringLiteral("Remove Category"));
    ctRename = ui::glyphButton("ctRename", art::Glyph::Rename, QStringLiteral("Rename Category"));
}

void WallpaperPage::buildView()
{
    Label53 = ui::label(QStringLiteral("Label53"), QStringLiteral("Wallpaper List : "), 12, true);
    WPList = ui::named(new platform::imaging::TImageEnMView, "WPList");
    WPList->setGridWidth(5);
    WallDrop = ui::named(new platform::imaging::TDropFileTarget(this), "WallDrop");
}

void WallpaperPage::buildPictureButtons()
{
    sBitBtn12 = ui::glyphButton("sBitBtn12", art::Glyph::AddPicture, QStringLiteral("Add Image(s)"));
    sBitBtn13 = ui::glyphButton("sBitBtn13", art::Glyph::RemovePicture,
                                QStringLiteral("Remove selected Image from list"));
    rotationPanel = ui::named(new QWidget, "rotationPanel");
    rotationLayout = new QGridLayout(rotationPanel);
    rotationLayout->setContentsMargins(0, 0, 0, 0);
    rotationLayout->setHorizontalSpacing(8);
    rotationLayout->setVerticalSpacing(6);
    // Room for two rows of controls, so the tab keeps its shape when they come.
    rotationPanel->setMinimumHeight(70);
}

void WallpaperPage::layOut(vcl::TTabSheet *shtWall)
{
    auto *categoryRow = new QHBoxLayout;
    categoryRow->setSpacing(6);
    categoryRow->addWidget(Label52);
    categoryRow->addWidget(cmbCat, 1);
    categoryRow->addSpacing(4);
    for (vcl::TBitBtn *button : {ctAdd, ctRemove, ctRename})
        categoryRow->addWidget(button);

    auto *pictureButtons = new QVBoxLayout;
    pictureButtons->setSpacing(6);
    pictureButtons->addWidget(sBitBtn12);
    pictureButtons->addWidget(sBitBtn13);
    pictureButtons->addStretch(1);
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addLayout(pictureButtons);
    bottom->addWidget(rotationPanel, 1);

    // The inner layouts were made without a parent; their widgets become children of shtWall when
    // addLayout takes them in below.
    auto *page = new QVBoxLayout(shtWall);
    page->setContentsMargins(16, 14, 16, 12);
    page->setSpacing(8);
    page->addLayout(categoryRow);
    page->addSpacing(2);
    page->addWidget(Label53);
    page->addWidget(WPList, 1);
    page->addLayout(bottom);
}

void WallpaperPage::connectHandlers()
{
    // A pick by the user loads the category; setting the index from code does not.
    connect(cmbCat, &QComboBox::activated, this, vcl::guarded([this] { SelectCategory(); }));
    connect(ctAdd, &QAbstractButton::clicked, this, vcl::guarded([this] { ctAddClick(); }));
    connect(ctRemove, &QAbstractButton::clicked, this, vcl::guarded([this] { ctRemoveClick(); }));
    connect(ctRename, &QAbstractButton::clicked, this, vcl::guarded([this] { ctRenameClick(); }));
    connect(sBitBtn12, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn12Click(); }));
    connect(sBitBtn13, &QAbstractButton::clicked, this, vcl::guarded([this] { sBitBtn13Click(); }));
    connect(WPList, &platform::imaging::TImageEnMView::OnKeyDown, this,
            [this](int key, Qt::KeyboardModifiers shift) {
                // The inner lambda borrows key and shift by reference, so it is valid only during
                // this call.
                vcl::Application::run([&] { WPListKeyDown(key, shift); });
            });
    connect(WPList, &platform::imaging::TImageEnMView::OnKeyPress, this,
            [this](QChar key) { vcl::Application::run([&] { WPListKeyPress(key); }); });
    WallDrop->OnDrop = vcl::guarded([this] { WallDropDrop(); });
    // A load expects the list and the view to change only through it.
    WallDrop->AcceptsDrops = [this] { return !m_loading; };
}

void WallpaperPage::registerWallDrop()
{
    WallDrop->Register(WPList);
}

void WallpaperPage::loadCategories()
{
    ReadCategory();
    // ReadCategory leaves the index at -1, so the first category is picked here. With no
    // categories the index stays at -1.
    if (cmbCat->currentIndex() < 0) {
        cmbCat->setCurrentIndex(0);
        SelectCategory();
    }
}

QString WallpaperPage::categoryFolder() const
{
    return wallpaper::categoryFolder(m_context.services.paths().dataDir());
}

QString WallpaperPage::categoryFile(const QString &name) const
{
    return wallpaper::categoryFile(categoryFolder(), name);
}

QString WallpaperPage::selectedCategoryFile() const
{
    // The file the category was listed from, so "Holiday.DAT" stays itself.
    const QString listed = cmbCat->currentIndex() >= 0 ? cmbCat->currentData().toString() : QString();
    // Without a listed file name, the path is built from the text in the box instead.
    return listed.isEmpty() ? categoryFile(cmbCat->currentText()) : categoryFolder() + u'/' + listed;
}

void WallpaperPage::checkCategoryFolder(bool make) const
{
    const QString folder = categoryFolder();
    // This makes the data folder and its missing parents; the category folder itself is left to
    // ensurePrivateFolder.
    if (make)
        QDir().mkpath(m_context.services.paths().dataDir());
    else if (platform::entryAt(folder) == platform::Entry::Missing)
        return;
    // The check comes before the clean-up, so nothing is removed from a folder that was refused.
    platform::ensurePrivateFolder(folder, QStringLiteral("category folder"));
    platform::removeLeftovers(folder);
}

QList<QWidget *> WallpaperPage::categoryControls() const
{
    // WPList is not among them and still takes keys during a load, which is why its key handlers
    // test m_loading themselves.
    return {cmbCat, ctAdd, ctRemove, ctRename, sBitBtn12, sBitBtn13};
}

void WallpaperPage::ReadCategory()
{
    // Cleared before the check, so a refused folder leaves an empty box instead of outdated names.
    cmbCat->clear();
    checkCategoryFolder(false);
    for (const wallpaper::CategoryEntry &entry : wallpaper::listCategories(categoryFolder()))
        cmbCat->addItem(entry.name, entry.fileName);
    // A combo box selects its first item by itself; the list starts with none.
    cmbCat->setCurrentIndex(-1);
}

void WallpaperPage::SelectCategory()
{
    WPList->Clear();
    // The list starts empty so that no later write can put another
    // category's paths into this category's file.
    WList.Clear();
    m_unreadable = false;
    const Reenable reenable(categoryControls());
    const QString path = selectedCategoryFile();
    if (!platform::isRegularFile(path))
        return;
    try {
        WList.setLines(wallpaper::readCategoryFile(path));
    } catch (...) {
        // Set before the exception goes on; writeSelectedCategory then refuses to write until
        // another SelectCategory resets it.
        m_unreadable = true;
        throw;
    }
    if (WList.Count() == 0)
        return;
    // This shortens the list in memory only. The file keeps the missing paths until the next
    // writeSelectedCategory.
    WList.removeMissing();
    m_loading = true;
    // Locals end in reverse order: the loader first, then this object, which calls loadEnded, and
    // the controls are enabled last. The same happens when a picture throws, so m_loading cannot
    // stay set.
    const struct Loaded {
        WallpaperPage &page;
        ~Loaded() { page.loadEnded(); }
    } loaded{*this};
    // Counted after removeMissing, so that index i means the same line for the loader, the list
    // and the view.
    const int n = WList.Count();
    // Decoding runs ahead on the pool's threads; the pictures still come in
    // the list's order, each with its messages handled after it.
    platform::imaging::ThumbnailLoader loader(WList.Lines(), &m_cache);
    for (int i = 0; i < n; ++i) {
        // The name goes in with the picture, so a handler running in the
        // messages below never meets a picture without its path.
        WPList->appendThumbnail(loader.take(i), WList[i]);
        QCoreApplication::processEvents();
        WPList->setImageFileName(i, WList[i]);
    }
}

void WallpaperPage::loadEnded()
{
    m_loading = false;
    // The decoders' buffers are free by now, but kept by the allocator.
    platform::releaseFreedMemory();
    if (m_dropPending) {
        // The drop is queued, not called, because this runs inside a destructor while
        // SelectCategory is still unwinding, and WallDropDrop starts a load of its own. If another
        // load is running when the queued call arrives, WallDropDrop sets the flag again.
        m_dropPending = false;
        QMetaObject::invokeMethod(this, vcl::guarded([this] { WallDropDrop(); }), Qt::QueuedConnection);
    }
}

void WallpaperPage::selectByName(const QString &name)
{
    cmbCat->setCurrentIndex(findName(*cmbCat, name));
    SelectCategory();
}

bool WallpaperPage::acceptName(const QString &name)
{
    if (const auto problem = wallpaper::categoryNameProblem(name)) {
        m_context.services.dialogs().error(*problem);
        return false;
    }
    return true;
}

void WallpaperPage::ctAddClick()
{
    checkCategoryFolder(true);
    const QString name = m_context.services.dialogs().inputBox(QStringLiteral("Add Category"),
                                                              QStringLiteral("Type Category Name !"), QString());
    if (wallpaper::isBlankName(name) || !acceptName(name))
        return;
    // Checked a second time because the folder can change while the input box is open.
    checkCategoryFolder(true);
    // A failed write is kept until the box and the view match the folder again, and is rethrown at
    // the end.
    std::exception_ptr failure;
    // An existing category keeps its pictures: it is only selected.
    if (findName(*cmbCat, name) < 0 && !QFileInfo::exists(categoryFile(name))) {
        try {
            wallpaper::writeCategoryFile(categoryFile(name), {});
        } catch (...) {
            failure = std::current_exception();
        }
    }
    ReadCategory();
    selectByName(name);
    if (failure)
        std::rethrow_exception(failure);
}

void WallpaperPage::ctRemoveClick()
{
    if (!categorySelected())
        return;
    if (!m_context.services.dialogs().confirm(QStringLiteral("Are you sure you want to remove this Category ?")))
        return;
    // The path comes from the selected item, so it has to be read before the box is cleared.
    QFile::remove(selectedCategoryFile());
    cmbCat->clear();
    ReadCategory();
    if (cmbCat->count() > 0)
        cmbCat->setCurrentIndex(0);
    // Called even when no category is left, because it also empties the view and WList.
    SelectCategory();
}

void WallpaperPage::ctRenameClick()
{
    QString newName;
    const QString oldName = cmbCat->currentText();
    // Taken before the box is refilled, together with the old name offered in the dialog.
    const QString oldFile = selectedCategoryFile();
    if (categorySelected())
        newName = m_context.services.dialogs().inputBox(QStringLiteral("Rename Category"),
                                                       QStringLiteral("Type new Category name !"), oldName);
    if (wallpaper::isBlankName(newName) || !acceptName(newName))
        return;
    // Another category of that name, in any letter case, stays as it is: the
    // rename fails, as it would where names ignore case.
    const int other = findName(*cmbCat, newName);
    // A match with the selected item itself is allowed, so "holiday" can become "Holiday". The new
    // file keeps the old extension as written: "Holiday.DAT" renamed to "Trips" becomes
    // "Trips.DAT".
    if (other < 0 || other == cmbCat->currentIndex())
        QFile::rename(oldFile, categoryFolder() + u'/' + newName + oldFile.mid(oldFile.lastIndexOf(u'.')));
    cmbCat->clear();
    ReadCategory();
    // If the name belonged to another category, that category is the one selected now.
    selectByName(newName);
}

void WallpaperPage::writeSelectedCategory()
{
    // A category whose file could not be read holds more than the list shows;
    // writing the list would lose the rest.
    if (m_unreadable)
        throw vcl::Exception(
            QStringLiteral("The category \"%1\" was not changed: its file could not be read.").arg(cmbCat->currentText()));
    wallpaper::writeCategoryFile(selectedCategoryFile(), WList.Lines());
}

void WallpaperPage::sBitBtn12Click()
{
    if (!categorySelected()) {
        m_context.services.dialogs().plain(vcl::labelText(kSelectFirst));
        return;
    }
    dlgLSC.Options = platform::imaging::TOpenImageEnDialog::ofHideReadOnly
                     | platform::imaging::TOpenImageEnDialog::ofAllowMultiSelect;
    dlgLSC.Execute(m_context.services.dialogs());
    if (dlgLSC.Files.isEmpty())
        return;
    for (const QString &file : std::as_const(dlgLSC.Files)) {
        // Paths already in the list are skipped, so picking a file twice adds one line.
        if (WList.IndexOf(file) < 0)
            WList.Add(file);
    }
    // Write first, then load: SelectCategory clears WList and refills it from the file, so unsaved
    // additions would be lost.
    writeSelectedCategory();
    SelectCategory();
    dlgLSC.Files.clear();
}

void WallpaperPage::sBitBtn13Click()
{
    if (!categorySelected()) {
        m_context.services.dialogs().plain(vcl::labelText(kSelectFirst));
        return;
    }
    const int selected = WPList->SelectedImage();
    if (selected < 0)
        return;
    // Held by value, since the deletions below shift the indexes.
    const QString path = WPList->ImageFileName(selected);
    // Every picture of the path goes with its lines, so picture i still
    // stands for line i.
    for (int i = WPList->ImageCount() - 1; i >= 0; --i) {
        if (WPList->ImageFileName(i) == path)
            WPList->DeleteImage(i);
    }
    // Looks the path up again after each deletion until no line holds it.
    for (int i = WList.IndexOf(path); i >= 0; i = WList.IndexOf(path))
        WList.Delete(i);
    // No reload follows: the view and the list have already lost the same entries.
    writeSelectedCategory();
}

void WallpaperPage::WPListKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Delete && !m_loading && WPList->SelectedImage() >= 0)
        sBitBtn13Click();
}

void WallpaperPage::WPListKeyPress(QChar key)
{
    // Without a category, sBitBtn12Click answers with its message, so only the load is tested
    // here.
    if (key == u'+' && !m_loading)
        sBitBtn12Click();
}

void WallpaperPage::WallDropDrop()
{
    if (m_loading) {
        // A drop taken just before the load began waits for its end.
        m_dropPending = true;
        return;
    }
    // A drop without a selected category is ignored silently, unlike the add button, which shows a
    // message.
    if (!categorySelected())
        return;
    const QStringList extensions = platform::imaging::TDropFileTarget::PictureExtensions();
    for (const QString &name : WallDrop->Files()) {
        // Names already listed or not accepted for these extensions are passed over, and the rest
        // of the drop still goes in.
        if (WList.IndexOf(name) < 0 && wallpaper::isAcceptedDropName(name, extensions))
            WList.Add(name);
    }
    writeSelectedCategory();
    SelectCategory();
}

} // namespace alearo
