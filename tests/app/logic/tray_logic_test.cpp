/*
 * Checks the tray icon's rules as plain function calls, with no window, notification area or real
 * clock. The cases follow an icon's life: its number and callback message, the record that
 * registers it, the tip stored in that record, and the mouse messages that come back. Those
 * messages pass through two separate rules: ClickPairing may turn a press into a double click, and
 * eventFor picks the one event to raise from the handlers that are set. Only ClickPairing carries
 * state from call to call; the times it works with are passed in, so the interval can be tested to
 * the millisecond.
 */
#include "app/TrayIconLogic.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

using namespace alearo::tray;

TEST(TrayLogic, IconNumberAndCallbackMessage)
{
    // With true the number passes through; with false it is 0 whatever was asked for. The callback
    // message is 1024 plus the number, so two icons of one window report under different messages.
    EXPECT_EQ(iconNumber(true, 1), 1);
    EXPECT_EQ(iconNumber(true, 2), 2);
    EXPECT_EQ(iconNumber(false, 3), 0);
    EXPECT_EQ(callbackMessage(1), 1025u);
    EXPECT_EQ(callbackMessage(2), 1026u);
    EXPECT_EQ(callbackMessage(0), 1024u);
}

TEST(TrayLogic, TheNotifyRecord)
{
    const platform::NotifyIconData shown = notifyRecord(0x4a0012, 1, 777, 32517, QStringLiteral("Alearo"));
    EXPECT_EQ(shown.cbSize, 88u);
    EXPECT_EQ(shown.hWnd, quintptr(0x4a0012));
    EXPECT_EQ(shown.uID, 1u);
    // 7 is NIF_MESSAGE (1) + NIF_ICON (2) + NIF_TIP (4); without the tip, 3 remains.
    EXPECT_EQ(shown.uFlags, 7u);
    EXPECT_EQ(shown.uCallbackMessage, 1025u);
    EXPECT_EQ(shown.hIcon, quintptr(777));
    EXPECT_STREQ(shown.szTip.data(), "Alearo");

    // An empty icon shows the stock icon; an empty tip drops NIF_TIP.
    const platform::NotifyIconData bare = notifyRecord(0x4a0012, 2, 0, 32517, QString());
    EXPECT_EQ(bare.uFlags, 3u);
    EXPECT_EQ(bare.hIcon, quintptr(32517));
    EXPECT_EQ(bare.uCallbackMessage, 1026u);
    EXPECT_EQ(bare.szTip[0], '\0');
}

TEST(TrayLogic, ATipIsCutTo63CharactersWithItsZero)
{
    // The limit counts UTF-8 bytes, not characters, and a character is kept whole or dropped.
    // After 62 letters one byte is free before the zero, too little for the two bytes of é or the
    // four of the emoji, so that byte stays unused.
    const struct {
        QString tip;
        QByteArray stored;
    } cases[] = {
        {QString(63, u'a'), QByteArray(63, 'a')},
        {QString(64, u'b'), QByteArray(63, 'b')},
        {QString(200, u'c'), QByteArray(63, 'c')},
        {QString(62, u'd') + QString::fromUtf8("é"), QByteArray(62, 'd')},   // é would need a 64th byte
        {QString::fromUtf8("Zoë"), QByteArray("Zo\xc3\xab")},
        {QString(62, u'e') + QString::fromUtf8("\U0001F600"), QByteArray(62, 'e')},
    };
    for (const auto &c : cases) {
        const std::array<char, 64> field = tipField(c.tip);
        // QByteArray reads up to the first zero, so this compares the text alone; the next check
        // pins the zero in the last byte.
        EXPECT_EQ(QByteArray(field.data()), c.stored) << c.tip.size();
        EXPECT_EQ(field[63], '\0');
    }
}

TEST(TrayLogic, DispatchOfTheReportedMouseMessages)
{
    Handlers all;
    all.onClick = all.onDblClick = all.onMouseDown = all.onMouseMove = all.onMouseUp = true;
    Handlers clickOnly;
    clickOnly.onClick = true;
    Handlers withMenu = clickOnly;
    withMenu.menu = true;
    Handlers none;
    // After the move (512) come press, release and double click for the left (513 to 515), right
    // (516 to 518) and middle button (519 to 521). A press raises Click only while onMouseDown is
    // unset, and the menu takes over the right press alone. 511 and 522 are the neighbours just
    // outside the range.
    const struct {
        std::intptr_t lParam;
        Event all, clickOnly, withMenu, none;
    } cases[] = {
        {512, Event::MouseMove, Event::None, Event::None, Event::None},
        {513, Event::MouseDown, Event::Click, Event::Click, Event::None},
        {514, Event::MouseUp, Event::None, Event::None, Event::None},
        {515, Event::DblClick, Event::None, Event::None, Event::None},
        {516, Event::MouseDown, Event::Click, Event::Menu, Event::None},
        {517, Event::MouseUp, Event::None, Event::None, Event::None},
        {518, Event::DblClick, Event::None, Event::None, Event::None},
        {519, Event::MouseDown, Event::Click, Event::Click, Event::None},
        {520, Event::MouseUp, Event::None, Event::None, Event::None},
        {521, Event::DblClick, Event::None, Event::None, Event::None},
        {511, Event::None, Event::None, Event::None, Event::None},
        {522, Event::None, Event::None, Event::None, Event::None},
        {0x404, Event::None, Event::None, Event::None, Event::None},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(eventFor(c.lParam, all), c.all) << c.lParam;
        EXPECT_EQ(eventFor(c.lParam, clickOnly), c.clickOnly) << c.lParam;
        EXPECT_EQ(eventFor(c.lParam, withMenu), c.withMenu) << c.lParam;
        EXPECT_EQ(eventFor(c.lParam, none), c.none) << c.lParam;
    }
}

TEST(TrayLogic, TwoPressesOfAButtonWithinTheIntervalAreItsDoubleClick)
{
    // Reports with the milliseconds they come at; the interval is 400 ms.
    const struct {
        // The time runs from press to press and must be below the interval: 1399 - 1000 = 399
        // pairs, 400 does not. A paired press comes out as its number plus 2, so 516 becomes 518.
        // Moves and releases in between don't break a pair, but a press of another button does,
        // and a double click, paired or reported, uses up the press before it.
        const char *what;
        std::vector<std::pair<std::intptr_t, qint64>> reported;
        std::vector<std::intptr_t> dispatched;
    } cases[] = {
        {"right", {{516, 0}, {517, 60}, {516, 150}, {517, 210}}, {516, 517, 518, 517}},
        {"middle", {{519, 1000}, {520, 1050}, {519, 1399}, {520, 1450}}, {519, 520, 521, 520}},
        {"left, where a tray reports two presses", {{513, 0}, {514, 40}, {513, 90}, {514, 130}}, {513, 514, 515, 514}},
        {"left, as Qt reports it", {{513, 0}, {514, 40}, {515, 90}, {514, 130}}, {513, 514, 515, 514}},
        {"too slow", {{516, 0}, {517, 60}, {516, 400}}, {516, 517, 516}},
        {"a third press starts over", {{519, 0}, {519, 100}, {519, 200}, {519, 300}}, {519, 521, 519, 521}},
        {"after a reported double click", {{513, 0}, {515, 100}, {513, 200}}, {513, 515, 513}},
        {"other buttons between", {{516, 0}, {519, 50}, {516, 100}}, {516, 519, 516}},
        {"moves between", {{516, 0}, {512, 30}, {517, 60}, {512, 90}, {516, 120}}, {516, 512, 517, 512, 518}},
    };
    for (const auto &c : cases) {
        // A new object for each case, since a press remembered from the last one could pair with
        // the first press here.
        ClickPairing pairing;
        std::vector<std::intptr_t> dispatched;
        for (const auto &[lParam, at] : c.reported)
            dispatched.push_back(pairing.report(lParam, at, 400));
        EXPECT_EQ(dispatched, c.dispatched) << c.what;
    }
}
