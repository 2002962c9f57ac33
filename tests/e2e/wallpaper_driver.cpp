// Drives the Wallpaper tab of the running program on an X display with no
// desktop but feh: RANDOMIZE, again, then Auto Randomize every second, each
// checked on the root window's own pixels.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "tests/e2e/XSession.h"

#include <cstdio>
#include <cstdlib>

using namespace xsession;

namespace {

// prepare() paints with these and the checks compare against them. By near()'s measure they are
// 255 + 192 = 447 apart, far over its limit of 30, so one can't pass for the other.
const QColor kRed(255, 0, 0), kGreen(0, 192, 0);

// The root window's colour at a point no window covers.
QColor rootColour()
{
    return screenColour(4, 4);
}

// Waits up to two seconds for the root window to show one picture but `not`.
QColor waitForPicture(const QColor &not_)
{
    for (int i = 0; i < 20; ++i, sleepMs(100)) {
        const QColor now = rootColour();
        if ((nearColour(now, kRed) || nearColour(now, kGreen)) && !nearColour(now, not_))
            return now;
    }
    return rootColour();
}


// A notification area of our own: it owns the tray selection and embeds
// each icon that asks to dock, as a panel's tray would.
struct TrayHost
{
    Window host = 0;
    Atom opcode = 0;

    void start()
    {
        const Window root = DefaultRootWindow(display);
        // The position and size are repeated as plain numbers in main(), which clicks at 1180 +
        // 32, 700 + 32; change them together.
        host = XCreateSimpleWindow(display, root, 1180, 700, 64, 64, 0, 0, 0x404040);
        XMapWindow(display, host);
        const Atom selection = XInternAtom(display, "_NET_SYSTEM_TRAY_S0", False);
        opcode = XInternAtom(display, "_NET_SYSTEM_TRAY_OPCODE", False);
        // Programs find the tray by asking who owns this selection, so it must be taken before the
        // announcement below.
        XSetSelectionOwner(display, selection, host, CurrentTime);
        XEvent manager{};
        manager.xclient.type = ClientMessage;
        manager.xclient.window = root;
        manager.xclient.message_type = XInternAtom(display, "MANAGER", False);
        manager.xclient.format = 32;
        manager.xclient.data.l[0] = CurrentTime;
        manager.xclient.data.l[1] = long(selection);
        manager.xclient.data.l[2] = long(host);
        // Tells programs already running that a tray has appeared; they listen for structure
        // events on the root window.
        XSendEvent(display, root, False, StructureNotifyMask, &manager);
        XFlush(display);
    }
    // Waits for a dock request and embeds the icon; its window, or 0.
    Window dock(int seconds)
    {
        for (int i = 0; i < seconds * 20; ++i, sleepMs(50)) {
            // Drains the whole queue on each look and drops events that are not a dock request.
            while (XPending(display)) {
                XEvent event;
                XNextEvent(display, &event);
                // In the system tray protocol, data.l[1] holds the opcode, 0 being a dock request,
                // and data.l[2] the icon's window.
                if (event.type == ClientMessage && event.xclient.message_type == opcode && event.xclient.data.l[1] == 0) {
                    const auto icon = Window(event.xclient.data.l[2]);
                    // 32 pixels at offset 16 centre the icon in the 64 pixel host, so its middle
                    // is the host's (32, 32), where main() clicks.
                    XReparentWindow(display, icon, host, 16, 16);
                    XResizeWindow(display, icon, 32, 32);
                    XMapWindow(display, icon);
                    XFlush(display);
                    return icon;
                }
            }
        }
        return 0;
    }
};

void doubleClick(int x, int y)
{
    // The pointer moves first, because fake button events land wherever it is; -1 means the screen
    // it is on.
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        sleepMs(40);
    }
}



// Two plain pictures and a category that holds them.
int prepare(const QString &data, const QString &pictures)
{
    QDir().mkpath(data + QStringLiteral("/Alearo/WallCat"));
    QDir().mkpath(pictures);
    QByteArray lines;
    for (const auto &[name, colour] : {std::pair{"red.png", kRed}, std::pair{"green.png", kGreen}}) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures + u'/' + QLatin1String(name);
        if (!image.save(path, "PNG"))
            return 1;
        // The category file holds one encoded path a line, each ended by CR LF.
        lines += QFile::encodeName(path) + "\r\n";
    }
    QFile category(data + QStringLiteral("/Alearo/WallCat/Colours.dat"));
    return category.open(QIODevice::WriteOnly) && category.write(lines) == lines.size() ? 0 : 1;
}

} // namespace

// wallpaper_driver prepare <XDG_DATA_HOME> <pictures folder> | wallpaper_driver run
int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "prepare")
        return prepare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc != 2 || std::string(argv[1]) != "run") {
        std::fprintf(stderr, "usage: wallpaper_driver prepare <data> <pictures> | run\n");
        return 2;
    }
    const Window window = openProgramWindow();
    if (!window)
        return 1;
    const auto [x, y] = originOf(window);
    const QColor before = rootColour();

    click(x + 89, y + 486);  // the side-menu button "MORE "
    sleepMs(400);
    click(x + 540, y + 91);  // the tab "Wallpaper"
    sleepMs(400);
    click(x + 730, y + 530); // RANDOMIZE
    const QColor first = waitForPicture(before);
    check(nearColour(first, kRed) || nearColour(first, kGreen), "RANDOMIZE shows a picture of the category on the root window");
    click(x + 730, y + 530);
    const QColor second = waitForPicture(first);
    check((nearColour(second, kRed) || nearColour(second, kGreen)) && !nearColour(second, first),
          "RANDOMIZE again shows the other picture");

    click(x + 535, y + 548); // the interval: 1 second
    typeKey("a", true);
    typeKey("1");
    click(x + 536, y + 512); // Auto Randomize : ON
    int changes = 0;
    QColor last = rootColour();
    for (int i = 0; i < 35; ++i, sleepMs(100)) {
        const QColor now = rootColour();
        if (!nearColour(now, last))
            ++changes;
        last = now;
    }
    check(changes >= 2, "Auto Randomize changes the picture every second");

    TrayHost tray;
    tray.start();
    sleepMs(300);
    click(x + 305, y + 548); // Send to Tray
    const Window icon = tray.dock(5);
    check(icon != 0, "Send to Tray puts an icon in the notification area");
    sleepMs(500);
    check(!viewable(window), "Send to Tray hides the window");
    int hiddenChanges = 0;
    last = rootColour();
    for (int i = 0; i < 25; ++i, sleepMs(100)) {
        const QColor now = rootColour();
        hiddenChanges += nearColour(now, last) ? 0 : 1;
        last = now;
    }
    check(hiddenChanges >= 1, "the wallpaper keeps changing while the window is hidden");
    click(1180 + 32, 700 + 32); // a single click does nothing
    sleepMs(500);
    check(!viewable(window), "a single click on the icon leaves the window hidden");
    doubleClick(1180 + 32, 700 + 32);
    bool back = false;
    for (int i = 0; i < 30 && !back; ++i, sleepMs(100))
        back = viewable(window);
    check(back, "a double click on the icon brings the window back");
    sleepMs(300);
    check(!viewable(icon), "the icon leaves the notification area");

    click(x + 536, y + 512); // Auto Randomize : OFF
    sleepMs(300);
    const QColor stopped = rootColour();
    sleepMs(1500);
    check(nearColour(rootColour(), stopped), "switched off, the picture stays");

    requestClose(window);
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}
