/*
 * Drives the thumbnail view, the file drop target and the picture dialog through real Qt widgets
 * and events, with the dialog's answers coming from a fake. The view tests fill a view with
 * pictures, act on it by calls, mouse or keys, and read back selection, names and cell rectangles.
 * The drop tests hand MIME data to the target, first directly and then as drag events sent to a
 * registered view. The dialog tests split the filter string at its bars and hold the extensions it
 * offers against those the drop takes and those Qt's readers report.
 */
#include "platform/imaging/PictureFileDialog.h"
#include "platform/imaging/TDropFileTarget.h"
#include "platform/imaging/TImageEnMView.h"
#include "platform/imaging/TOpenImageEnDialog.h"
#include "tests/fakes/FakeServices.h"

#include <QApplication>
#include <QDropEvent>
#include <QImageReader>
#include <QMimeData>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using platform::imaging::TDropFileTarget;
using platform::imaging::TImageEnMView;
using platform::imaging::TOpenImageEnDialog;

namespace {

QImage picture(QColor colour, QSize size = {40, 30})
{
    // A new QImage holds undefined pixels until it is filled, and RGB32 has no alpha, so the
    // colour comes back from a screenshot exactly as given.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A view of `count` pictures named "0" to "count - 1".
std::unique_ptr<TImageEnMView> viewOf(int count)
{
    auto view = std::make_unique<TImageEnMView>();
    // The fixed size keeps cell positions and the need for scrolling the same on each run. The
    // view must also be shown, since a scroll bar reports itself visible only inside a visible
    // parent.
    view->resize(500, 300);
    view->show();
    for (int i = 0; i < count; ++i)
        view->appendThumbnail(picture(Qt::red), QString::number(i));
    return view;
}

QStringList names(const TImageEnMView &view)
{
    QStringList out;
    for (int i = 0; i < view.ImageCount(); ++i)
        out << view.ImageFileName(i);
    return out;
}

} // namespace

TEST(ThumbnailView, AppendsFromFilesWithAPlaceholderForWhatCannotBeRead)
{
    QTemporaryDir dir;
    const QString good = dir.path() + QStringLiteral("/good.png");
    ASSERT_TRUE(picture(Qt::blue, {600, 300}).save(good));
    const QString text = dir.path() + QStringLiteral("/text.jpg");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    // Closing writes out what QFile still buffers; without it the view could meet an empty file
    // instead of one with the wrong content.
    file.close();

    TImageEnMView view;
    // AppendImage returns the index of the new picture. A file that fails to load still takes the
    // next index, so pictures stay in step with the list of files they were appended from.
    EXPECT_EQ(view.AppendImage(good), 0);
    EXPECT_EQ(view.AppendImage(text), 1);
    EXPECT_EQ(view.AppendImage(dir.path() + QStringLiteral("/missing.png")), 2);
    // A folder is treated like any other path that yields no picture.
    EXPECT_EQ(view.AppendImage(dir.path()), 3);
    EXPECT_EQ(view.ImageCount(), 4);
    EXPECT_FALSE(view.isPlaceholder(0));
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(view.isPlaceholder(i)) << i;
    // AppendImage leaves the name empty even for a picture it could read; a caller who wants one
    // sets it afterwards by index.
    EXPECT_EQ(names(view), (QStringList{QString(), QString(), QString(), QString()}));
    view.setImageFileName(1, text);
    EXPECT_EQ(view.ImageFileName(1), text);
    // With four pictures the valid indexes are 0 to 3, so -1 and 4 lie just outside at either end.
    // Both give an empty name, which lets a caller pass SelectedImage() on without first checking
    // for -1.
    EXPECT_EQ(view.ImageFileName(-1), QString());
    EXPECT_EQ(view.ImageFileName(4), QString());
    view.setImageFileName(9, text);   // out of range: nothing happens
    view.Clear();
    EXPECT_EQ(view.ImageCount(), 0);
    EXPECT_EQ(view.SelectedImage(), -1);
}

TEST(ThumbnailView, FiveToARowAndAVerticalScrollBar)
{
    auto view = viewOf(17);   // four rows, more than the view shows
    // Seventeen pictures at five to a row make three full rows and a fourth holding only indexes
    // 15 and 16.
    EXPECT_EQ(view->GridWidth(), 5);
    const QRect first = view->thumbnailRect(0);
    EXPECT_EQ(view->thumbnailRect(4).top(), first.top());
    EXPECT_GT(view->thumbnailRect(4).left(), view->thumbnailRect(3).left());
    EXPECT_EQ(view->thumbnailRect(5).left(), first.left());
    // QRect::bottom() is the last row of pixels inside the rectangle, so one more is the top of
    // the next cell: rows touch without a gap.
    EXPECT_EQ(view->thumbnailRect(5).top(), first.bottom() + 1);
    EXPECT_LE(view->thumbnailRect(4).right(), view->viewport()->width());
    EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);   // four rows do not fit
    EXPECT_EQ(view->ThumbnailsBorderColor(), QColor(0xC0, 0xC0, 0xC0));
    // imageAt() must undo thumbnailRect(): the centre of each cell leads back to its own index.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(view->imageAt(view->thumbnailRect(i).center()), i);
    // Index 16 is the second cell of the last row. One cell width to its right is a place in the
    // grid without a picture, which must give -1 and not the nearest picture.
    EXPECT_EQ(view->imageAt(view->thumbnailRect(16).center() + QPoint(view->thumbnailRect(0).width(), 0)), -1);
}

TEST(ThumbnailView, DeleteKeepsTheSelectionOnThePictureThatTakesItsPlace)
{
    const struct
    {
        // Deleting below the selection lowers it by one. With five pictures, 3 selected and 1
        // deleted, the names left are 0, 2, 3, 4, so picture "3" is now at index 2. Deleting above
        // the selection leaves its index alone.
        int count, selected, deleted;
        int selectedAfter;
        QString selectedName;
    } cases[] = {
        {5, 2, 2, 2, QStringLiteral("3")},    // the next one moves up
        {5, 4, 4, 3, QStringLiteral("3")},    // the last: the new last
        {1, 0, 0, -1, QString()},             // the view becomes empty
        {5, 3, 1, 2, QStringLiteral("3")},    // an earlier one: the same picture stays selected
        {5, 1, 3, 1, QStringLiteral("1")},
        {5, -1, 2, -1, QString()},
        {3, 1, 7, 1, QStringLiteral("1")},    // out of range: nothing happens
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.selected << " " << c.deleted);
        auto view = viewOf(c.count);
        view->setSelectedImage(c.selected);
        view->DeleteImage(c.deleted);
        EXPECT_EQ(view->SelectedImage(), c.selectedAfter);
        // The name tells whether the right picture is selected, which the index alone cannot.
        // Where nothing is selected this asks for index -1 and expects the empty name.
        EXPECT_EQ(view->ImageFileName(view->SelectedImage()), c.selectedName);
        EXPECT_EQ(view->ImageCount(), c.deleted < c.count ? c.count - 1 : c.count);
    }
}

TEST(ThumbnailView, ClicksSelectAndDoubleClicksAndKeysReachTheHandlers)
{
    auto view = viewOf(7);
    QSignalSpy doubleClicks(view.get(), &TImageEnMView::OnDblClick);
    QSignalSpy downs(view.get(), &TImageEnMView::OnKeyDown);
    QSignalSpy presses(view.get(), &TImageEnMView::OnKeyPress);

    // Mouse events go to the viewport, since that is the child a scroll area takes them from and
    // the one whose coordinates thumbnailRect() uses. Key events further down go to the view
    // itself.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->thumbnailRect(6).center());
    EXPECT_EQ(view->SelectedImage(), 6);
    // Seven pictures end at index 6, so 9 is the last cell of the second row. thumbnailRect()
    // works out a cell past the last picture too, and a click there clears the selection.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->thumbnailRect(9).center());   // empty cell
    EXPECT_EQ(view->SelectedImage(), -1);
    // Nothing is selected at this point, so the 3 expected next can only come from the double
    // click.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->thumbnailRect(3).center());
    EXPECT_EQ(view->SelectedImage(), 3);
    EXPECT_EQ(doubleClicks.count(), 1);

    QTest::keyClick(view.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QTest::keyClick(view.get(), Qt::Key_Plus);
    // The Shift key itself comes down first, as every key does.
    ASSERT_EQ(downs.count(), 3);
    EXPECT_EQ(downs[0][0].toInt(), int(Qt::Key_Shift));
    EXPECT_EQ(downs[1][0].toInt(), int(Qt::Key_Delete));
    EXPECT_EQ(downs[1][1].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
    EXPECT_EQ(downs[2][0].toInt(), int(Qt::Key_Plus));
    ASSERT_EQ(presses.count(), 1);   // Delete types no character
    EXPECT_EQ(presses[0][0].value<QChar>(), u'+');

    // Each move starts where the one before ended. From 3, Right gives 4; Down would need 9, which
    // does not exist, so 4 stays; Left gives 3; Up has no row above; Down would need 8 and stays
    // too. End goes to 6, Right cannot pass it, and Home returns to 0.
    const struct
    {
        Qt::Key key;
        int after;
    } moves[] = {{Qt::Key_Right, 4}, {Qt::Key_Down, 4}, {Qt::Key_Left, 3}, {Qt::Key_Up, 3},
                 {Qt::Key_Down, 3}, {Qt::Key_End, 6}, {Qt::Key_Right, 6}, {Qt::Key_Home, 0}};
    // Sets the start again, so that the table does not depend on what the Delete and plus keys
    // above did to the selection.
    view->setSelectedImage(3);
    for (const auto &m : moves) {
        QTest::keyClick(view.get(), m.key);
        EXPECT_EQ(view->SelectedImage(), m.after) << m.key;
    }
}

TEST(ThumbnailView, DrawsSilverFramesAndThePlaceholder)
{
    TImageEnMView view;
    view.resize(520, 200);
    view.show();
    view.appendThumbnail(picture(Qt::red, {128, 96}), QStringLiteral("red"));
    view.appendThumbnail(QImage(), QStringLiteral("broken"));
    // Grabbing the viewport rather than the view makes the pixels of the shot match the
    // coordinates of thumbnailRect().
    const QImage shot = view.viewport()->grab().toImage();
    const QRect cell = view.thumbnailRect(0);
    EXPECT_EQ(QColor(shot.pixel(cell.center())), QColor(Qt::red));
    // Four pixels in from the left edge, at half height, lies on the frame and outside the
    // picture.
    EXPECT_EQ(QColor(shot.pixel(cell.left() + 4, cell.center().y())), QColor(0xC0, 0xC0, 0xC0));
    const QRect placeholder = view.thumbnailRect(1);
    // The placeholder's exact look is left open: it only has to differ from a blank cell and from
    // the neighbouring picture.
    EXPECT_NE(QColor(shot.pixel(placeholder.center())), QColor(Qt::white));
    EXPECT_NE(QColor(shot.pixel(placeholder.center())), QColor(Qt::red));

    QImage clear(20, 20, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    view.appendThumbnail(clear, QStringLiteral("clear"));
    // Transparency is removed when the picture is stored, not when it is drawn: the kept thumbnail
    // is already laid on white and has no alpha channel.
    EXPECT_FALSE(view.thumbnail(2).hasAlphaChannel());
    EXPECT_EQ(view.thumbnail(2).pixelColor(3, 3), QColor(Qt::white));
}

namespace {

// The caller owns the result. The tests put it in a unique_ptr, because the drag events only point
// to the data and do not delete it.
QMimeData *uriList(const QList<QUrl> &urls)
{
    auto *data = new QMimeData;
    data->setUrls(urls);
    return data;
}

} // namespace

TEST(FileDrop, TakesLocalFilesOnlyInTheirOrder)
{
    std::unique_ptr<QMimeData> data(uriList({QUrl::fromLocalFile(QStringLiteral("/p/b.jpg")),
                                             QUrl(QStringLiteral("https://example.invalid/x.png")),
                                             QUrl(QStringLiteral("file://otherhost/share/y.png")),
                                             QUrl(QStringLiteral("file://localhost/p/c%20d.png")),
                                             QUrl::fromLocalFile(QStringLiteral("/p/a.JPG"))}));
    // The web address and the file on another host are left out, while "localhost" counts as this
    // machine. The path is decoded, so %20 becomes a space, and order and letter case stay as
    // dropped.
    EXPECT_EQ(TDropFileTarget::localFiles(data.get()),
              (QStringList{QStringLiteral("/p/b.jpg"), QStringLiteral("/p/c d.png"), QStringLiteral("/p/a.JPG")}));
    QMimeData text;
    text.setText(QStringLiteral("/p/a.jpg"));
    // A path given as plain text is not a dropped file; only URLs count.
    EXPECT_TRUE(TDropFileTarget::localFiles(&text).isEmpty());
    EXPECT_TRUE(TDropFileTarget::localFiles(nullptr).isEmpty());
}

TEST(FileDrop, ADropOnTheViewIsACopyAndReachesTheHandlerAfterwards)
{
    TImageEnMView view;
    view.show();
    TDropFileTarget drop;
    drop.Register(&view);
    EXPECT_TRUE(view.viewport()->acceptDrops());
    QStringList received;
    drop.OnDrop = [&] { received = drop.Files(); };
    bool accepting = true;
    // The target asks this again for each drag, so changing the flag below takes effect without
    // registering anew.
    drop.AcceptsDrops = [&] { return accepting; };

    std::unique_ptr<QMimeData> files(uriList({QUrl::fromLocalFile(QStringLiteral("/p/a.png"))}));
    std::unique_ptr<QMimeData> remote(uriList({QUrl(QStringLiteral("https://example.invalid/a.png"))}));
    const QPoint at(10, 10);
    // sendEvent() delivers at once, so the event can live on the stack and its answer be read
    // right after.
    auto enter = [&](QMimeData *data, Qt::DropActions actions) {
        QDragEnterEvent event(at, actions, data, Qt::LeftButton, {});
        QApplication::sendEvent(view.viewport(), &event);
        return std::make_pair(event.isAccepted(), event.dropAction());
    };
    // Offered both copy and move, the target picks copy. A source that allows only a move is
    // refused below, since accepting it would let the source remove its file.
    EXPECT_EQ(enter(files.get(), Qt::CopyAction | Qt::MoveAction), std::make_pair(true, Qt::CopyAction));
    EXPECT_FALSE(enter(remote.get(), Qt::CopyAction).first);
    EXPECT_FALSE(enter(files.get(), Qt::MoveAction).first);
    accepting = false;
    EXPECT_FALSE(enter(files.get(), Qt::CopyAction).first);
    accepting = true;

    QDropEvent dropEvent(at, Qt::CopyAction, files.get(), Qt::LeftButton, {});
    QApplication::sendEvent(view.viewport(), &dropEvent);
    EXPECT_TRUE(dropEvent.isAccepted());
    EXPECT_TRUE(received.isEmpty());   // not inside the drop event
    // The handler waits in the event queue until this call runs it. It reads Files() only then, so
    // the target has to keep the paths after the drop event has ended.
    QCoreApplication::processEvents();
    EXPECT_EQ(received, QStringList{QStringLiteral("/p/a.png")});
}

TEST(PictureDialog, SeveralFilesWithTheCommonAndAllFilesEntriesFirst)
{
    fakes::FakeDialogs dialogs;
    TOpenImageEnDialog dialog;
    dialog.Title = QStringLiteral("Browse Picture");
    dialog.Options = TOpenImageEnDialog::ofHideReadOnly | TOpenImageEnDialog::ofAllowMultiSelect;
    // An earlier result, which must be replaced by the answer and not added to it.
    dialog.Files = {QStringLiteral("/old.png")};
    dialogs.pictureAnswers.push_back({QStringLiteral("/p/a.png"), QStringLiteral("/p/b.jpg")});
    EXPECT_TRUE(dialog.Execute(dialogs));
    EXPECT_EQ(dialog.Files, (QStringList{QStringLiteral("/p/a.png"), QStringLiteral("/p/b.jpg")}));
    // The fake was given one answer, and it went to the first call.
    EXPECT_FALSE(dialog.Execute(dialogs));   // cancelled: the list is empty
    EXPECT_TRUE(dialog.Files.isEmpty());

    ASSERT_EQ(dialogs.pictureOpens.size(), 2);
    // The fake records each opening as one string with bars between title, filter and flag, so the
    // filter's own bars split here as well.
    const QStringList parts = dialogs.pictureOpens[0].split(u'|');
    // Eight parts are the title, three pairs of name and mask, and the flag.
    ASSERT_GE(parts.size(), 8);
    EXPECT_EQ(parts[0], QStringLiteral("Browse Picture"));
    const QString masks = QStringLiteral("*.tif;*.gif;*.jpg;*.pcx;*.bmp;*.ico;*.cur;*.png;*.dcm;*.wmf;*.emf;*.tga;"
                                         "*.pxm;*.wbmp;*.jp2;*.j2k;*.dcx;*.crw;*.psd;*.iev;*.lyr;*.all;*.wdp;*.avi;"
                                         "*.mpg;*.wmv");
    EXPECT_EQ(parts[1], QStringLiteral("Common Graphic Files (") + masks + u')');
    EXPECT_EQ(parts[2], masks);
    EXPECT_EQ(parts[3], QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(parts[4], QStringLiteral("*.*"));
    EXPECT_TRUE(parts.contains(QStringLiteral("*.jpg;*.jpeg;*.jpe;*.jif")));
    EXPECT_TRUE(parts.contains(QStringLiteral("*.jp2;*.j2k;*.jpc")));
    EXPECT_EQ(parts.last(), QStringLiteral("1"));   // several files at once
    EXPECT_EQ(parts.size() % 2, 0);   // title, name and mask pairs, then the several flag
}

// Every format that Qt's installed readers report is offered, alone and in
// the entry of all pictures, and taken from a drop: WebP comes with the
// Debian package of Qt's image formats.
TEST(PictureDialog, OffersAndTakesEveryFormatThereIsAReaderFor)
{
    // Without the title in front, each index is one lower than in the recorded string above: the
    // third pair's name is at 4 and its masks are at 5.
    const QStringList parts = platform::imaging::TOpenImageEnDialog::Filter().split(u'|');
    ASSERT_GE(parts.size(), 6);
    EXPECT_TRUE(parts[4].startsWith(QStringLiteral("All Pictures (*.jpg;"))) << parts[4].toStdString();
    const QStringList all = parts[5].split(u';');
    const QStringList dropped = TDropFileTarget::PictureExtensions();
    QStringList readers;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        readers << QString::fromLatin1(format);
    // Checked first because the loop takes its formats from the readers: without the plugin it
    // would pass and never have looked for WebP.
    ASSERT_TRUE(readers.contains(QStringLiteral("webp"))) << "Qt reads no WebP (qt6-image-formats-plugins)";
    for (const QString &format : readers + QStringList{QStringLiteral("jp2"), QStringLiteral("j2k"), QStringLiteral("jpe")}) {
        SCOPED_TRACE(format.toStdString());
        // The same extension is written "*.png" in the filter and ".png" in the drop's list.
        EXPECT_TRUE(all.contains(QStringLiteral("*.") + format));
        EXPECT_TRUE(dropped.contains(u'.' + format));
    }
    EXPECT_TRUE(parts.contains(QStringLiteral("WEBP Picture (*.webp)")));
    // The seventeen the drop always took stay, also those nothing here reads.
    for (const char *extension : {".bmp", ".cur", ".dcx", ".gif", ".hdp", ".ico", ".jpg", ".jpe", ".jpeg", ".j2k",
                                  ".pcx", ".png", ".psd", ".raw", ".tga", ".tiff", ".wbmp"})
        EXPECT_TRUE(dropped.contains(QString::fromLatin1(extension))) << extension;
    EXPECT_FALSE(dropped.contains(QStringLiteral(".txt")));
    EXPECT_EQ(dropped.size(), QSet<QString>(dropped.begin(), dropped.end()).size()) << "each once";
}

TEST(PictureDialog, QtsFilterMatchesEveryFileForAllFiles)
{
    // Qt separates masks by spaces and entries by ";;". "*.*" has to become "*", because Qt
    // matches it literally and would hide files without a dot in their name.
    EXPECT_EQ(platform::imaging::qtPictureFilter(QStringLiteral("Pictures (*.png;*.jpg)|*.png;*.jpg|All Files (*.*)|*.*")),
              QStringLiteral("Pictures (*.png *.jpg);;All Files (*)"));
}
