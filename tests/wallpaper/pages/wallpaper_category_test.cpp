/*
 * Exercises adding, removing and renaming wallpaper categories on a page whose dialogs are fakes.
 * A test first lays down category files, then lets start() load them, queues the answers the
 * dialogs are to give and runs a click handler. The outcome is read from three places that must
 * agree: the files on disk, the names in the combo box and the pictures shown. Answers have to be
 * queued before the handler runs, since an empty queue counts as a cancelled dialog. A category
 * has no record beyond its file, the name with ".dat" added, so names that make bad file names are
 * tried too.
 */
#include "tests/wallpaper/pages/WallpaperHarness.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace alearo;

namespace {

// Hidden entries are included because a category with an empty name is the file ".dat". The result
// is sorted by name, so whole lists can be compared. A missing folder also gives an empty list, so
// emptiness alone does not show that the folder exists.
QStringList folderFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(WallpaperCategories, AddKeepsTheNameAsTypedAndSelectsItEmpty)
{
    WallpaperHarness h;
    h.category(QStringLiteral("Alps"), "x\r\n");
    h.start();
    // With the folder gone behind the loaded page, the add has to make it again. It also shows
    // that the list is read back from disk, since Alps must vanish from the names.
    QDir(h.folder()).removeRecursively();
    h.services.dialogsFake.inputAnswers.push_back(QStringLiteral("Nature "));
    h.run([](WallpaperPage &p) { p.ctAddClick(); });
    // The fake records title, prompt and initial text, joined by bars. Nothing follows the last
    // bar here, so the box opens empty.
    EXPECT_EQ(h.services.dialogsFake.inputs, QStringList{QStringLiteral("Add Category|Type Category Name !|")});
    EXPECT_EQ(folderFiles(h.folder()), QStringList{QStringLiteral("Nature .dat")});
    // QFileInfo also gives 0 for a file that does not exist, so this check relies on the listing
    // above it.
    EXPECT_EQ(QFileInfo(h.file(QStringLiteral("Nature "))).size(), 0);
    EXPECT_EQ(h.names(), QStringList{QStringLiteral("Nature ")});
    EXPECT_EQ(h.page->cmbCat->currentIndex(), 0);
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(h.controlsEnabled());
}

TEST(WallpaperCategories, ABlankOrCancelledAddAddsNothingButMakesTheFolder)
{
    // The last name is a tab, a space and a control character: a name made only of such characters
    // counts as blank, not just one made of spaces.
    for (const QString &typed : {QString(), QStringLiteral("   "), QStringLiteral("\t \x01")}) {
        WallpaperHarness h;
        h.start();
        if (!typed.isEmpty())
            h.services.dialogsFake.inputAnswers.push_back(typed);   // else: cancelled
        h.run([](WallpaperPage &p) { p.ctAddClick(); });
        EXPECT_TRUE(QFileInfo(h.folder()).isDir());
        EXPECT_TRUE(folderFiles(h.folder()).isEmpty());
        EXPECT_TRUE(h.names().isEmpty());
    }
}

TEST(WallpaperCategories, AddingAnExistingNameSelectsItAndKeepsItsPictures)
{
    // Names are matched without regard to case. Typing "BEACH" selects "Beach" under its old
    // spelling; on a file system that tells case apart, a plain create would have left a second
    // file, BEACH.dat.
    for (const QString &typed : {QStringLiteral("Beach"), QStringLiteral("BEACH")}) {
        WallpaperHarness h;
        const QString p = h.picture(QStringLiteral("p.png"));
        h.category(QStringLiteral("Alps"));
        h.category(QStringLiteral("Beach"), p.toUtf8() + "\r\n");
        h.start();
        h.services.dialogsFake.inputAnswers.push_back(typed);
        h.run([](WallpaperPage &page) { page.ctAddClick(); });
        EXPECT_EQ(h.contents(QStringLiteral("Beach")), p.toUtf8() + "\r\n");
        EXPECT_EQ(folderFiles(h.folder()), (QStringList{QStringLiteral("Alps.dat"), QStringLiteral("Beach.dat")}));
        EXPECT_EQ(h.page->cmbCat->currentText(), QStringLiteral("Beach"));
        EXPECT_EQ(h.shown(), QStringList{p});
    }
}

TEST(WallpaperCategories, NamesThatWouldLeaveTheFolderAreRefusedWithTheReason)
{
    // The first two hold a separator, the next two name folders themselves, and the last has a NUL
    // in the middle, where a C string would end.
    const QString names[] = {QStringLiteral("../Escaped"), QStringLiteral("a/b"), QStringLiteral("."),
                             QStringLiteral(".."), QStringLiteral("nul") + QChar(0) + QStringLiteral("x")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        WallpaperHarness h;
        h.category(QStringLiteral("Alps"));
        h.start();
        // The same name is queued twice, once for the add and once for the rename of Alps, which
        // start() has selected.
        h.services.dialogsFake.inputAnswers = {name, name};
        h.run([](WallpaperPage &p) { p.ctAddClick(); });
        h.run([](WallpaperPage &p) { p.ctRenameClick(); });
        // The message list is indexed next, so a wrong count has to end the test here.
        ASSERT_EQ(h.services.dialogsFake.errors.size(), 2);
        EXPECT_EQ(h.services.dialogsFake.errors[0], h.services.dialogsFake.errors[1]);
        // The slash is looked for first, so "../Escaped" must be refused for its "/" and not for
        // its dots; only "." and ".." are left for the message about a folder.
        EXPECT_TRUE(h.services.dialogsFake.errors[0].contains(name.contains(u'/') ? QStringLiteral("\"/\"")
                                                              : name.contains(QChar(0)) ? QStringLiteral("NUL")
                                                                                        : QStringLiteral("folder")))
            << h.services.dialogsFake.errors[0].toStdString();
        EXPECT_EQ(folderFiles(h.folder()), QStringList{QStringLiteral("Alps.dat")});
        // An accepted "../Escaped" would have put its file beside WallCat, so the parent folder
        // must hold nothing else.
        EXPECT_EQ(folderFiles(h.folder() + QStringLiteral("/..")), QStringList{QStringLiteral("WallCat")});
        EXPECT_EQ(h.page->cmbCat->currentText(), QStringLiteral("Alps"));
    }
}

TEST(WallpaperCategories, AFailedAddReportsTheFileAndReloadsTheList)
{
    WallpaperHarness h;
    h.category(QStringLiteral("Alps"));
    h.start();
    // With ".dat" this makes a file name of 304 characters, over the 255 bytes that common Linux
    // file systems allow, so creating the file fails although the name itself is not refused.
    const QString tooLong(300, u'n');
    h.services.dialogsFake.inputAnswers.push_back(tooLong);
    h.run([](WallpaperPage &p) { p.ctAddClick(); });
    ASSERT_EQ(h.services.dialogsFake.errors.size(), 1);
    EXPECT_TRUE(h.services.dialogsFake.errors[0].startsWith(
        QStringLiteral("Cannot create file \"%1\". ").arg(h.file(tooLong))));
    EXPECT_EQ(h.names(), QStringList{QStringLiteral("Alps")});
    // The reload after a failure leaves nothing selected, although Alps was selected before.
    EXPECT_EQ(h.page->cmbCat->currentIndex(), -1);
    EXPECT_TRUE(h.controlsEnabled());
}

TEST(WallpaperCategories, RemoveAsksFirstAndThenSelectsTheFirstLeft)
{
    WallpaperHarness h;
    const QString p = h.picture(QStringLiteral("p.png"));
    h.category(QStringLiteral("Alps"), p.toUtf8() + "\r\n");
    h.category(QStringLiteral("Beach"));
    h.start();
    // Moving the index does not load the category; SelectCategory() does that, so both calls are
    // needed to make Beach the current one.
    h.page->cmbCat->setCurrentIndex(1);
    h.page->SelectCategory();

    h.services.dialogsFake.confirmAnswers = {false};
    h.run([](WallpaperPage &page) { page.ctRemoveClick(); });
    EXPECT_EQ(h.services.dialogsFake.confirmations,
              QStringList{QStringLiteral("Are you sure you want to remove this Category ?")});
    EXPECT_EQ(h.names().size(), 2);
    EXPECT_EQ(h.page->cmbCat->currentIndex(), 1);

    h.services.dialogsFake.confirmAnswers = {true};
    h.run([](WallpaperPage &page) { page.ctRemoveClick(); });
    EXPECT_EQ(folderFiles(h.folder()), QStringList{QStringLiteral("Alps.dat")});
    EXPECT_EQ(h.page->cmbCat->currentText(), QStringLiteral("Alps"));
    EXPECT_EQ(h.shown(), QStringList{p});

    // Removing the last category leaves no first one to select, so the index falls to -1 and the
    // view is emptied.
    h.services.dialogsFake.confirmAnswers = {true};
    h.run([](WallpaperPage &page) { page.ctRemoveClick(); });
    EXPECT_TRUE(h.names().isEmpty());
    EXPECT_EQ(h.page->cmbCat->currentIndex(), -1);
    EXPECT_EQ(h.page->WPList->ImageCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(p));   // pictures are never touched

    h.run([](WallpaperPage &page) { page.sBitBtn12Click(); });
    h.run([](WallpaperPage &page) { page.ctRemoveClick(); });   // nothing selected: no question
    EXPECT_EQ(h.services.dialogsFake.plains, QStringList{QStringLiteral("Please Add & Select a Category First!")});
    // One refusal and two removals make three questions; the click with nothing selected adds
    // none.
    EXPECT_EQ(h.services.dialogsFake.confirmations.size(), 3);
    EXPECT_TRUE(h.services.dialogsFake.pictureOpens.isEmpty());
}

TEST(WallpaperCategories, RenameCasesCancelAndCollisions)
{
    // In order: a change of case only, a name already taken, the same in another case, a cancelled
    // box, a name with outer blanks, and a blank name. A taken name renames nothing and selects
    // its owner. " Sea .dat" is listed before "Alps.dat" because a space sorts before letters.
    const struct
    {
        const char *selected;
        QStringList answers;   // empty: cancelled
        QStringList files;
        const char *selectedAfter;
    } cases[] = {
        {"Alps", {QStringLiteral("ALPS")}, {QStringLiteral("ALPS.dat"), QStringLiteral("Beach.dat")}, "ALPS"},
        {"Alps", {QStringLiteral("Beach")}, {QStringLiteral("Alps.dat"), QStringLiteral("Beach.dat")}, "Beach"},
        {"Alps", {QStringLiteral("beach")}, {QStringLiteral("Alps.dat"), QStringLiteral("Beach.dat")}, "Beach"},
        {"Beach", {}, {QStringLiteral("Alps.dat"), QStringLiteral("Beach.dat")}, "Beach"},
        {"Beach", {QStringLiteral(" Sea ")}, {QStringLiteral(" Sea .dat"), QStringLiteral("Alps.dat")}, " Sea "},
        {"Beach", {QStringLiteral("  ")}, {QStringLiteral("Alps.dat"), QStringLiteral("Beach.dat")}, "Beach"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answers.join(u',').toStdString());
        WallpaperHarness h;
        const QString p = h.picture(QStringLiteral("p.png"));
        h.category(QStringLiteral("Alps"), p.toUtf8() + "\r\n");
        h.category(QStringLiteral("Beach"));
        h.start();
        h.page->cmbCat->setCurrentIndex(h.page->cmbCat->findText(QString::fromLatin1(c.selected)));
        h.page->SelectCategory();
        h.services.dialogsFake.inputAnswers.assign(c.answers.begin(), c.answers.end());
        h.run([](WallpaperPage &page) { page.ctRenameClick(); });
        // The rename box opens with the current name filled in, unlike the box for adding.
        EXPECT_EQ(h.services.dialogsFake.inputs,
                  QStringList{QStringLiteral("Rename Category|Type new Category name !|") + QString::fromLatin1(c.selected)});
        EXPECT_EQ(folderFiles(h.folder()), c.files);
        EXPECT_EQ(h.page->cmbCat->currentText(), QString::fromLatin1(c.selectedAfter));
        // The pictures stay with their category, whatever its name now.
        const QString holder = c.files.contains(QStringLiteral("ALPS.dat")) ? QStringLiteral("ALPS") : QStringLiteral("Alps");
        // This also covers the taken names: renaming Alps to "Beach" must neither move its lines
        // into Beach nor lose them.
        EXPECT_EQ(h.contents(holder), p.toUtf8() + "\r\n");
    }
}

// Without any category the index is -1, and the rename has to stop before it opens its box.
TEST(WallpaperCategories, RenameWithNothingSelectedAsksNothing)
{
    WallpaperHarness h;
    h.start();
    h.run([](WallpaperPage &page) { page.ctRenameClick(); });
    EXPECT_TRUE(h.services.dialogsFake.inputs.isEmpty());
}
