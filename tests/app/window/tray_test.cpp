#include "app/Alearo_Main.h"
#include "app/TrayIcon.h"
#include "platform/Services.h"
#include "platform/vcl/Application.h"
#include "tests/fakes/FakeServices.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using alearo::TTrayIcon;

namespace {

QIcon someIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

// A form with one tray icon whose events write what fired.
struct Tray
{
    fakes::FakeNotifyArea area;
    QWidget form;
    qint64 now = 0; // milliseconds, moved on by the test
    TTrayIcon *icon = new TTrayIcon(&form, area, [this] { return now; });
    QStringList fired;

    void handleAll()
    {
        icon->OnClick = [this](QObject *s) { fired << QStringLiteral("Click") + (s == icon ? "" : "?"); };
        icon->OnDblClick = [this](QObject *) { fired << QStringLiteral("DblClick"); };
        icon->OnMouseDown = [this](QObject *) { fired << QStringLiteral("MouseDown"); };
        icon->OnMouseMove = [this](QObject *) { fired << QStringLiteral("MouseMove"); };
        icon->OnMouseUp = [this](QObject *) { fired << QStringLiteral("MouseUp"); };
    }
    void send(std::initializer_list<std::intptr_t> mouse) { area.send(icon->ownerHandle(), 1, mouse); }
};

} // namespace

TEST(TrayIcon, TheRecordFollowsTheFieldsAtEachCall)
{
    Tray t;
    EXPECT_EQ(t.icon->iconId(), 1);
    EXPECT_NE(t.icon->ownerHandle(), 0u);
    ASSERT_TRUE(t.icon->ShowIcon());
    const platform::NotifyIconData shown = t.area.calls.last().data;
    EXPECT_EQ(shown.uFlags, 3u);                 // no tip: no NIF_TIP
    EXPECT_EQ(shown.hIcon, quintptr(32517));     // no icon: the stock one
    EXPECT_EQ(shown.uCallbackMessage, 1025u);
    EXPECT_EQ(shown.hWnd, t.icon->ownerHandle());
    EXPECT_FALSE(t.icon->ShowIcon());            // shown already: refused

    t.icon->setTip(QStringLiteral("Alearo"));    // a shown icon takes its tip at once
    EXPECT_EQ(t.area.tipOf(t.icon->ownerHandle(), 1), QStringLiteral("Alearo"));
    t.icon->setTip(QString());                   // an empty tip leaves the old one
    EXPECT_EQ(t.area.calls.last().data.uFlags, 3u);
    EXPECT_EQ(t.area.tipOf(t.icon->ownerHandle(), 1), QStringLiteral("Alearo"));
    t.icon->setTip(QString(80, u'x'));
    EXPECT_EQ(t.area.tipOf(t.icon->ownerHandle(), 1), QString(63, u'x'));

    const QIcon own = someIcon();
    t.icon->setIcon(own);
    EXPECT_EQ(t.area.calls.last().operation, 1u);
    EXPECT_EQ(t.area.calls.last().data.hIcon, quintptr(own.cacheKey()));

    EXPECT_TRUE(t.icon->HideIcon());
    EXPECT_FALSE(t.icon->HideIcon());
    t.icon->setTip(QStringLiteral("later"));     // not shown: the modify is refused
    EXPECT_FALSE(t.area.calls.last().accepted);
    EXPECT_TRUE(t.icon->ShowIcon());
    EXPECT_EQ(t.area.tipOf(t.icon->ownerHandle(), 1), QStringLiteral("later"));
}

TEST(TrayIcon, OneEventPerReportInTheShellsOrder)
{
    Tray t;
    t.icon->ShowIcon();
    t.handleAll();
    t.send({513, 514, 515, 514});                // a double click as the shell reports it
    EXPECT_EQ(t.fired, (QStringList{"MouseDown", "MouseUp", "DblClick", "MouseUp"}));
    t.fired.clear();
    t.send({512, 516, 517, 518, 519, 520, 521, 700});
    EXPECT_EQ(t.fired, (QStringList{"MouseMove", "MouseDown", "MouseUp", "DblClick", "MouseDown", "MouseUp", "DblClick"}));

    // Without OnMouseDown a press of any button clicks; a release never does.
    t.fired.clear();
    t.icon->OnMouseDown = nullptr;
    vcl::TPopupMenu menu;
    menu.AutoPopup = false;
    t.icon->PopupMenu = &menu;
    t.send({513, 514, 516, 517, 519});
    EXPECT_EQ(t.fired, (QStringList{"Click", "MouseUp", "Click", "MouseUp", "Click"}));

    // Nothing is set: nothing fires.
    Tray bare;
    bare.icon->ShowIcon();
    bare.send({512, 513, 514, 515});
    EXPECT_TRUE(bare.fired.isEmpty());
}

// Where the desktop reports each press of a double click as a press (Qt does
// for the right and middle buttons), two within the double-click interval
// fire as the shell's press, release, double click, release.
TEST(TrayIcon, TwoPressesWithinTheDoubleClickIntervalAreADoubleClick)
{
    Tray t;
    t.icon->ShowIcon();
    t.handleAll();
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    t.send({516, 517});
    t.now += interval - 1;
    t.send({516, 517});
    EXPECT_EQ(t.fired, (QStringList{"MouseDown", "MouseUp", "DblClick", "MouseUp"}));
    t.fired.clear();
    t.now += 5000;
    t.send({519, 520});
    t.now += interval;
    t.send({519, 520});
    EXPECT_EQ(t.fired, (QStringList{"MouseDown", "MouseUp", "MouseDown", "MouseUp"}));
}

TEST(TrayIcon, ARightPressPopsUpTheMenuInsteadOfThePress)
{
    Tray t;
    t.icon->ShowIcon();
    t.handleAll();
    vcl::TPopupMenu menu;
    menu.addAction(QStringLiteral("Item"));
    t.icon->PopupMenu = &menu;
    QTimer::singleShot(50, &menu, [&] { menu.close(); });
    t.send({516, 517});
    EXPECT_EQ(t.fired, QStringList{"MouseUp"});
    EXPECT_EQ(t.area.foreground, QList<quintptr>{t.icon->ownerHandle()});
    EXPECT_EQ(menu.PopupComponent, &t.form);
}

TEST(TrayIcon, NumbersHooksAndOwnersThatAreNoForm)
{
    Tray t;
    int passed = 0;
    t.area.procs.clear();
    t.area.setWindowProc(t.icon->ownerHandle(), [&](std::uint32_t, std::uintptr_t, std::intptr_t) { return ++passed; });
    {
        // A second icon of the same form takes the number 2 and message 1026,
        // and passes other messages on to the procedure it found.
        TTrayIcon second(&t.form, t.area);
        EXPECT_EQ(second.iconId(), 2);
        second.ShowIcon();
        EXPECT_EQ(t.area.calls.last().data.uCallbackMessage, 1026u);
        EXPECT_EQ(t.area.procs.value(t.icon->ownerHandle())(15, 0, 0), 1);
        EXPECT_TRUE(t.area.isShown(t.icon->ownerHandle(), 2));
    }
    // Its destruction removed its icon and put the old procedure back.
    EXPECT_FALSE(t.area.isShown(t.icon->ownerHandle(), 2));
    EXPECT_EQ(t.area.procs.value(t.icon->ownerHandle())(15, 0, 0), 2);

    QObject notAForm;
    fakes::FakeNotifyArea area;
    TTrayIcon orphan(&notAForm, area);
    EXPECT_EQ(orphan.iconId(), 0);
    EXPECT_EQ(orphan.ownerHandle(), 0u);
    EXPECT_FALSE(orphan.ShowIcon());
    EXPECT_EQ(area.calls.last().data.hWnd, 0u);
    EXPECT_TRUE(area.procs.isEmpty());
}

namespace {

struct Window
{
    fakes::FakeServices services;
    std::unique_ptr<alearo::TfrmAlearo> frm;
    Window()
    {
        vcl::Application::setDefaultHandler([this](const QString &m) { services.dialogsFake.errors << m; });
        frm = std::make_unique<alearo::TfrmAlearo>(services);
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frm.get()));
    }
    ~Window() { vcl::Application::setDefaultHandler({}); }
    quintptr handle() const { return frm->TrayIcon1->ownerHandle(); }
};

} // namespace

TEST(SendToTray, HidesTheWindowBehindItsIconAndADoubleClickBringsItBack)
{
    Window w;
    auto &area = w.services.notifyAreaFake;
    EXPECT_EQ(w.frm->TrayIcon1->Tip(), QStringLiteral("Alearo"));
    EXPECT_FALSE(area.calls.first().accepted); // the tip at creation: nothing is shown yet
    w.frm->BitBtn14Click();
    EXPECT_FALSE(w.frm->isVisible());
    ASSERT_TRUE(area.isShown(w.handle(), 1));
    EXPECT_EQ(area.tipOf(w.handle(), 1), QStringLiteral("Alearo"));
    const quintptr shownIcon = area.shown.begin()->second.hIcon;
    EXPECT_EQ(area.icons.value(shownIcon).cacheKey(), w.frm->windowIcon().cacheKey());

    // A double click of any button brings the window back, whether the shell
    // reports it as a double click or, as Qt does for the right and middle
    // buttons, as a second press.
    for (const bool asTwoPresses : {false, true}) {
        for (const std::intptr_t press : {513, 516, 519}) {
            if (!area.isShown(w.handle(), 1))
                w.frm->BitBtn14Click();
            const std::intptr_t release = press + 1, second = asTwoPresses ? press : press + 2;
            area.send(w.handle(), 1, {press, release, second, release});
            EXPECT_TRUE(w.frm->isVisible()) << press << asTwoPresses;
            EXPECT_FALSE(area.isShown(w.handle(), 1)) << press << asTwoPresses;
        }
    }
    // A single click of any button does nothing.
    w.frm->BitBtn14Click();
    area.send(w.handle(), 1, {513, 514, 516, 517, 519, 520});
    EXPECT_FALSE(w.frm->isVisible());
    EXPECT_TRUE(area.isShown(w.handle(), 1));
    EXPECT_TRUE(w.services.dialogsFake.informations.isEmpty());
}

// Only closing the main window ends the program: a box opened and closed while
// the window is hidden behind its icon, the last window shown, ends nothing.
TEST(SendToTray, OnlyClosingTheWindowEndsTheProgram)
{
    Window w;
    vcl::Application::setMainForm(w.frm.get());
    auto real = platform::makeLinuxServices();
    w.frm->BitBtn14Click();
    ASSERT_FALSE(w.frm->isVisible());
    QObject scope; // takes every timer below with it
    bool boxShown = false;
    QTimer::singleShot(0, &scope, [&] {
        QTimer::singleShot(20, &scope, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxShown = true;
                box->accept();
            }
        });
        real->dialogs().error(QStringLiteral("Cannot load picture"));
        QTimer::singleShot(200, &scope, [] { QCoreApplication::exit(7); });
    });
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_TRUE(boxShown);

    w.frm->TrayIcon1DblClick(nullptr);
    QTimer::singleShot(0, &scope, [&] { w.frm->close(); });
    QTimer::singleShot(2000, &scope, [] { QCoreApplication::exit(9); });
    EXPECT_EQ(QApplication::exec(), 0);
    vcl::Application::setMainForm(nullptr);
}

TEST(SendToTray, WithNoNotificationAreaTheWindowStaysAndSaysSo)
{
    for (bool areaIsThere : {false, true}) {
        Window w;
        auto &area = w.services.notifyAreaFake;
        area.hasArea = areaIsThere;
        area.refuseAdd = true; // where it is there, it refuses the icon
        w.frm->BitBtn14Click();
        EXPECT_TRUE(w.frm->isVisible());
        // With no area at all the window is not even hidden for a try.
        EXPECT_EQ(std::count_if(area.calls.begin(), area.calls.end(), [](const auto &c) { return c.operation == 0; }),
                  areaIsThere ? 1 : 0);
        ASSERT_EQ(w.services.dialogsFake.informations.size(), 1);
        EXPECT_TRUE(w.services.dialogsFake.informations[0].contains(QStringLiteral("no notification area")));
    }
}
