// The look of the real window with the program's style sheet, at the scale the
// suite runs under (CTest runs it at 1 and at 1.5): every page keeps its texts
// inside their controls, every Tab stop shows a focus frame that stands out from
// its ground, and Qt's own calendar popup and file dialog are drawn whole.

#include "app/Alearo_Main.h"
#include "generators/CardPage.h"
#include "generators/ColorPage.h"
#include "generators/DateTimePage.h"
#include "generators/DicePage.h"
#include "generators/NumberPage.h"
#include "platform/FileDialogFit.h"
#include "platform/vcl/Application.h"
#include "resources/art/Artwork.h"
#include "tests/fakes/FakeServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QCalendarWidget>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using alearo::TfrmAlearo;

namespace {

struct StyledWindow
{
    fakes::FakeServices services;
    std::unique_ptr<TfrmAlearo> frm;

    QStringList errors;

    StyledWindow()
    {
        // The look does not depend on what the pages report, such as a
        // missing quote archive.
        vcl::Application::setDefaultHandler([this](const QString &message) { errors << message; });
        qApp->setStyleSheet(art::styleSheet());
        frm = std::make_unique<TfrmAlearo>(services);
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    }
    ~StyledWindow()
    {
        qApp->setStyleSheet(QString());
        vcl::Application::setDefaultHandler({});
    }

    void open(vcl::TBitBtn *menuButton)
    {
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

QString where(const QWidget *w)
{
    QString path;
    for (const QObject *o = w; o; o = o->parent())
        if (!o->objectName().isEmpty()) {
            path = o->objectName();
            break;
        }
    return path + u' ' + QString::fromLatin1(w->metaObject()->className());
}

// Every text that shows fits its control: labels hold their longest line,
// buttons are at least as large as they ask to be.
void expectTextsFit(const QWidget *root)
{
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(root->window()) || label->text().isEmpty() || label->wordWrap())
            continue;
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString &line : label->text().split(u'\n'))
            widest = qMax(widest, metrics.horizontalAdvance(line));
        EXPECT_LE(widest, label->contentsRect().width() - 2 * label->margin())
            << qPrintable(where(label)) << " \"" << qPrintable(label->text()) << '"';
    }
    // A button's caption (and its picture) fit inside its frame.
    for (const QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(root->window()) || button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font());
        const QString caption = QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
        QSize needed(metrics.horizontalAdvance(caption), metrics.height());
        const auto *tool = qobject_cast<const QToolButton *>(button);
        if (!button->icon().isNull() && tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            needed = QSize(qMax(needed.width(), button->iconSize().width()), needed.height() + button->iconSize().height());
        else if (!button->icon().isNull() && (!tool || tool->toolButtonStyle() != Qt::ToolButtonTextOnly))
            needed.rwidth() += button->iconSize().width() + 4;
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            needed.rwidth() += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        EXPECT_LE(needed.width(), button->width() - 4) << qPrintable(where(button)) << " \"" << qPrintable(caption) << '"';
        EXPECT_LE(needed.height(), button->height() - 4) << qPrintable(where(button)) << " \"" << qPrintable(caption) << '"';
    }
}

int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

QRgb commonest(const QImage &image)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto &a, auto &b) { return a.second < b.second; })
        ->first;
}

// The control that holds the focus, not the text field inside a spin box.
QWidget *tabStop(QWidget *focus)
{
    while (focus && focus->objectName().startsWith(QLatin1String("qt_")) && focus->parentWidget())
        focus = focus->parentWidget();
    return focus;
}

// The part of a stop that its focus frame should go round.
QRect frameArea(QWidget *stop, QWidget *window)
{
    QRect area(stop->mapTo(window, QPoint(0, 0)), stop->size());
    if (auto *tabs = qobject_cast<QTabBar *>(stop))
        area = QRect(tabs->mapTo(window, tabs->tabRect(tabs->currentIndex()).topLeft()),
                     tabs->tabRect(tabs->currentIndex()).size());
    return area;
}

// Walks the page with the Tab key from the side-menu button that opened it
// until the focus comes back, and checks each stop's focus frame: the
// pixels that change when the stop takes the focus go round it about 1.5 px
// thick or more, and stand out from what they show without the focus.
void expectFocusVisibleOnEveryStop(TfrmAlearo &frm, vcl::TBitBtn *first)
{
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const qreal dpr = frm.devicePixelRatioF();
    QImage before = frm.grab().toImage();
    QWidget *stop = tabStop(QApplication::focusWidget());
    for (int step = 0; step < 80; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage after = frm.grab().toImage();
        QWidget *next = tabStop(QApplication::focusWidget());
        ASSERT_NE(next, nullptr);
        // Tab first walks the sections of a date or time picker.
        if (next == stop)
            continue;
        const QRect logical = frameArea(stop, &frm);
        const QRect area(QPointF(logical.topLeft() * dpr).toPoint(), QSizeF(logical.size() * dpr).toSize());
        const QImage focused = before.copy(area);
        const QImage plain = after.copy(area);
        // A changed pixel stands out when it is far from what was there
        // without the focus: the stop's own ground or its plain border.
        int changed = 0, standOut = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                if (focused.pixel(x, y) != plain.pixel(x, y)) {
                    ++changed;
                    standOut += distance(focused.pixel(x, y), plain.pixel(x, y)) >= 120;
                }
        const double thickness = standOut / (dpr * dpr) / (2.0 * (logical.width() + logical.height()));
        EXPECT_GE(thickness, 1.4) << qPrintable(where(stop)) << ": " << changed << " pixels change, " << standOut
                                  << " stand out from the ground";
        if (next == tabStop(first))
            return;
        stop = next;
        before = after;
    }
    ADD_FAILURE() << "the Tab key never came back to " << qPrintable(where(first));
}

} // namespace

TEST(Look, EveryPageKeepsItsTextsAndShowsItsFocus)
{
    StyledWindow w;
    TfrmAlearo &f = *w.frm;
    // The widest texts the status bar ever shows.
    f.SB->setPanelText(0, QStringLiteral("Memory Usage : 100%"));
    f.SB->setPanelText(2, QStringLiteral("System Uptime : 48 Day(s) 23 Hour(s) 59 Minute(s) 59 Second(s)"));
    for (vcl::TBitBtn *button : {f.spdCard, f.spdCoin, f.spdColor, f.spdDT, f.spdDice, f.spdNumber, f.spdWord,
                                 f.spdList, f.spdMore, f.spdSupport, f.sbMore}) {
        SCOPED_TRACE(button->objectName().toStdString());
        w.open(button);
        expectTextsFit(&f);
        expectFocusVisibleOnEveryStop(f, button);
    }
    w.open(f.spdMore);
    for (vcl::TTabSheet *tab : {f.shtPWD, f.shtRPS}) {
        SCOPED_TRACE(tab->objectName().toStdString());
        f.pcMore->setActivePage(tab);
        QCoreApplication::processEvents();
        expectTextsFit(&f);
        expectFocusVisibleOnEveryStop(f, f.spdMore);
    }
}

TEST(Look, RandomizeStandsInOnePlaceOnThePagesLaidOutAlike)
{
    StyledWindow w;
    TfrmAlearo &f = *w.frm;
    const std::pair<vcl::TBitBtn *, vcl::TBitBtn *> pages[] = {
        {f.spdCard, f.cardPage->BitBtn4}, {f.spdDice, f.dicePage->BitBtn3}, {f.spdNumber, f.numberPage->BitBtn2},
        {f.spdDT, f.dateTimePage->sBitBtn8}, {f.spdColor, f.colorPage->sBitBtn7}};
    QRect first;
    for (const auto &[menu, randomize] : pages) {
        w.open(menu);
        const QRect place(randomize->mapTo(&f, QPoint(0, 0)), randomize->size());
        if (first.isNull())
            first = place;
        EXPECT_EQ(place, first) << qPrintable(randomize->objectName());
    }
}

TEST(Look, QtsOwnMessageAndInputBoxesDrawWhole)
{
    StyledWindow w;
    QMessageBox message(QMessageBox::Critical, QStringLiteral("Alearo"),
                        QStringLiteral("Error creating system registry entry"), QMessageBox::Ok, w.frm.get());
    QInputDialog input(w.frm.get());
    input.setLabelText(QStringLiteral("Generated Password :"));
    input.setTextValue(QStringLiteral("a1B2c3D4"));
    for (QDialog *dialog : {static_cast<QDialog *>(&message), static_cast<QDialog *>(&input)}) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        expectTextsFit(dialog);
        dialog->hide();
    }
}

TEST(Look, FourFiveDigitNumbersStandClearlyApart)
{
    StyledWindow w;
    TfrmAlearo &f = *w.frm;
    w.open(f.spdNumber);
    f.numberPage->cmbNumber->setCurrentIndex(3);
    QCoreApplication::processEvents();
    const QVector<vcl::TLabel *> &labels = f.numberPage->results(4);
    for (vcl::TLabel *label : labels)
        label->setCaption(QStringLiteral("88888"));
    QCoreApplication::processEvents();
    expectTextsFit(f.numberPage->pcNumber);
    // The drawn extent of each centred result, in the sheet's coordinates.
    auto extent = [](const vcl::TLabel *label) {
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->shownText());
        const int left = label->x() + (label->width() - width) / 2;
        return std::pair{left, left + width};
    };
    for (int row : {0, 2}) {
        const int gap = extent(labels[row + 1]).first - extent(labels[row]).second;
        EXPECT_GE(gap, labels[row]->font().pixelSize() / 2) << "row " << row / 2;
    }
}

TEST(Look, CalendarPopupShowsEveryWeekWhole)
{
    StyledWindow w;
    TfrmAlearo &f = *w.frm;
    w.open(f.spdDT);
    QDateEdit *date2 = f.dateTimePage->date2;
    // A click on the arrow at the picker's right opens the calendar.
    QTest::mouseClick(date2, Qt::LeftButton, {}, QPoint(date2->width() - 6, date2->height() / 2));
    QWidget *popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto *calendar = popup->findChild<QCalendarWidget *>();
    ASSERT_NE(calendar, nullptr);
    QCoreApplication::processEvents();
    auto *view = calendar->findChild<QTableView *>();
    ASSERT_NE(view, nullptr);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QRect cell = view->visualRect(view->model()->index(row, 0));
        EXPECT_LE(cell.bottom(), view->viewport()->height() - 1) << "week row " << row << " is cut";
    }
    expectTextsFit(popup);
    popup->close();
}

TEST(Look, QtsOwnFileDialogShowsItsButtonsAndColumnsWhole)
{
    StyledWindow w;
    QTemporaryDir dir;
    QFile list(dir.filePath(QStringLiteral("words.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("alpha\nbeta\n");
    list.close();

    QFileDialog dialog(w.frm.get(), QStringLiteral("Load from File"), dir.path(), QStringLiteral("Text File (*.txt)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    platform::fitFileDialog(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    auto *details = dialog.findChild<QTreeView *>();
    ASSERT_NE(details, nullptr);
    QTRY_VERIFY(details->model()->rowCount(details->rootIndex()) > 0);
    QCoreApplication::processEvents();

    const QHeaderView *header = details->header();
    const QAbstractItemView *view = details; // where the size hint is public
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << "column " << column;
        EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column)) << "column " << column;
    }
    EXPECT_LE(header->length(), details->viewport()->width()) << "the columns run past the view";
    // A tool button's picture shows inside its frame, not a blank square.
    for (QToolButton *button : dialog.findChildren<QToolButton *>()) {
        if (!button->isVisible() || !button->isEnabled() || button->icon().isNull())
            continue;
        const qreal dpr = button->devicePixelRatioF();
        const QImage shot = button->grab().toImage();
        const int margin = qRound(3 * dpr);
        const QImage inside = shot.copy(margin, margin, shot.width() - 2 * margin, shot.height() - 2 * margin);
        const QRgb ground = commonest(inside);
        int drawn = 0;
        for (int y = 0; y < inside.height(); ++y)
            for (int x = 0; x < inside.width(); ++x)
                drawn += distance(inside.pixel(x, y), ground) >= 60;
        EXPECT_GE(drawn, qRound(20 * dpr * dpr)) << qPrintable(button->objectName()) << " shows no picture";
    }
    expectTextsFit(&dialog);
}
