// Drives the rotation of the running program under a window manager with a
// real notification area and feh as the desktop: Auto Randomize every second
// over a category that holds a damaged picture. While the box that a tick
// raised is up, with the window shown and with it in the tray, the root
// window's pixels must go on changing; after OK the program runs on, and a
// double click of the right button on the tray icon brings the window back.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include "tests/e2e/XSession.h"

#include <cstdio>
#include <cstdlib>
#include <strings.h>
#include <vector>

using namespace xsession;

namespace {

// One pick in four meets the damaged picture and leaves the wallpaper as it
// is, so a box that held up the timer shows no change at all while it is up,
// and one that does not about three in four seconds.
constexpr int kWatchSeconds = 10;

const QRgb kColours[] = {qRgb(255, 0, 0), qRgb(0, 192, 0), qRgb(0, 0, 255), qRgb(240, 220, 0)};



void screenshot(const QString &file)
{
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage *image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image)
        return;
    QImage shot(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            shot.setPixel(x, y, QRgb(XGetPixel(image, x, y)));
    XDestroyImage(image);
    shot.save(file, "PNG");
}


bool hasClass(Window w, const char *wanted)
{
    XClassHint hint{};
    if (!XGetClassHint(display, w, &hint))
        return false;
    const bool found = (hint.res_name && strcasecmp(hint.res_name, wanted) == 0)
                       || (hint.res_class && strcasecmp(hint.res_class, wanted) == 0);
    XFree(hint.res_name);
    XFree(hint.res_class);
    return found;
}

// Every viewable window below `top` for which `wanted` holds.
template <typename F>
void collect(Window top, const F &wanted, std::vector<Window> &found)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, top, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && wanted(children[i], attributes))
            found.push_back(children[i]);
        collect(children[i], wanted, found);
    }
    if (children)
        XFree(children);
}

// The program's message boxes on screen: its windows named "Alearo" but the
// main one and the tray icon's.
std::vector<Window> boxes(Window main)
{
    std::vector<Window> found;
    collect(DefaultRootWindow(display),
            [&](Window w, const XWindowAttributes &a) {
                return w != main && a.width > 100 && windowName(w) == "Alearo" && hasClass(w, "alearo");
            },
            found);
    return found;
}

// The program's icon in the notification area, 0 when it shows none.
Window trayIcon()
{
    std::vector<Window> found;
    collect(DefaultRootWindow(display),
            [](Window w, const XWindowAttributes &a) { return a.width <= 64 && a.height <= 64 && hasClass(w, "alearo"); },
            found);
    return found.empty() ? 0 : found.front();
}


bool exists(Window w)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, w, &attributes) != 0;
}

Window waitForBox(Window main, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i, sleepMs(100))
        if (const std::vector<Window> up = boxes(main); !up.empty())
            return up.front();
    return 0;
}

// OK on every box that is up: Return in each, focused.
void answerBoxes(Window main)
{
    for (Window box : boxes(main)) {
        XSetInputFocus(display, box, RevertToParent, CurrentTime);
        XFlush(display);
        sleepMs(150);
        typeKey("Return");
    }
    sleepMs(200);
}

// How often the root window changed its picture in `seconds`, sampled every
// 100 ms; `box` must stay up meanwhile (0: no box is watched).
int changesOver(int seconds, Window box, bool &boxStayed)
{
    int changes = 0;
    QColor last = screenColour(4, 4);
    boxStayed = true;
    for (int i = 0; i < seconds * 10; ++i, sleepMs(100)) {
        const QColor now = screenColour(4, 4);
        if (!nearColour(now, last))
            ++changes;
        last = now;
        if (box && !viewable(box))
            boxStayed = false;
    }
    return changes;
}

void buttonDoubleClick(int x, int y, unsigned int button)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    sleepMs(100);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XFlush(display);
        sleepMs(60);
    }
}

void buttonClick(int x, int y, unsigned int button)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    XFlush(display);
}


// Four plain pictures, a damaged one, and a category that holds them.
int prepare(const QString &data, const QString &pictures)
{
    QDir().mkpath(data + QStringLiteral("/Alearo/WallCat"));
    QDir().mkpath(pictures);
    QByteArray lines;
    int n = 0;
    for (const QRgb colour : kColours) {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = pictures + QStringLiteral("/plain-%1.png").arg(n++);
        if (!image.save(path, "PNG"))
            return 1;
        lines += QFile::encodeName(path) + "\r\n";
    }
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::gray);
    const QString damaged = pictures + QStringLiteral("/damaged.jpg");
    if (!photo.save(damaged, "JPG"))
        return 1;
    QFile cut(damaged);
    if (!cut.resize(cut.size() / 3))
        return 1;
    lines += QFile::encodeName(damaged) + "\r\n";
    QFile category(data + QStringLiteral("/Alearo/WallCat/Mixed.dat"));
    return category.open(QIODevice::WriteOnly) && category.write(lines) == lines.size() ? 0 : 1;
}

} // namespace

// runtime_driver prepare <XDG_DATA_HOME> <pictures folder> | runtime_driver run <screenshot folder>
int main(int argc, char **argv)
{
    if (argc == 4 && std::string(argv[1]) == "prepare")
        return prepare(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc != 3 || std::string(argv[1]) != "run") {
        std::fprintf(stderr, "usage: runtime_driver prepare <data> <pictures> | run <screenshots>\n");
        return 2;
    }
    const QString shots = QString::fromLocal8Bit(argv[2]);
    const Window window = openProgramWindow();
    if (!window)
        return 1;
    const auto [x, y] = originOf(window);

    click(x + 89, y + 486);  // the side-menu button "MORE "
    sleepMs(400);
    click(x + 540, y + 91);  // the tab "Wallpaper"
    sleepMs(400);
    click(x + 535, y + 548); // the interval: 1 second
    typeKey("a", true);
    typeKey("1");
    click(x + 536, y + 512); // Auto Randomize : ON

    // The window shown: a tick meets the damaged picture and says so.
    Window box = waitForBox(window, 30);
    check(box != 0, "a tick that meets the damaged picture raises a box");
    bool stayed = false;
    const int shownChanges = changesOver(kWatchSeconds, box, stayed);
    screenshot(shots + QStringLiteral("/box-over-window.png"));
    check(stayed && boxes(window).size() == 1, "one box stays up, with no second one over it");
    std::printf("changes_per_second_box_open_window_shown=%.2f\n", double(shownChanges) / kWatchSeconds);
    check(shownChanges >= 2, "the wallpaper keeps changing while the box is up over the window");

    // OK, then Send to Tray before the next box blocks the window again.
    for (int attempt = 0; attempt < 10 && viewable(window); ++attempt) {
        answerBoxes(window);
        click(x + 305, y + 548);
        sleepMs(600);
    }
    check(!viewable(window) && trayIcon() != 0, "Send to Tray hides the window behind its icon");

    box = waitForBox(window, 30);
    check(box != 0, "with the window in the tray a tick still raises its box");
    const int hiddenChanges = changesOver(kWatchSeconds, box, stayed);
    screenshot(shots + QStringLiteral("/box-window-in-tray.png"));
    check(stayed, "the box stays up");
    std::printf("changes_per_second_box_open_window_hidden=%.2f\n", double(hiddenChanges) / kWatchSeconds);
    check(hiddenChanges >= 2, "the wallpaper keeps changing while the box is up and the window in the tray");

    answerBoxes(window);
    const int afterOk = changesOver(8, 0, stayed);
    check(exists(window) && !viewable(window) && trayIcon() != 0, "after OK the program runs on in the tray");
    check(afterOk >= 2, "after OK the wallpaper keeps changing");

    // A single click of the right button does nothing; a double click brings the window back.
    Window icon = trayIcon();
    int iconX = 0, iconY = 0;
    Window child;
    XTranslateCoordinates(display, icon, DefaultRootWindow(display), 8, 8, &iconX, &iconY, &child);
    // A box that comes up holds the icon's clicks too, so each try starts with none.
    bool stayedHidden = false, clickTried = false;
    for (int attempt = 0; attempt < 10 && !clickTried; ++attempt) {
        answerBoxes(window);
        if (!boxes(window).empty())
            continue;
        buttonClick(iconX, iconY, 3);
        sleepMs(800);
        clickTried = boxes(window).empty();
        stayedHidden = !viewable(window);
    }
    check(clickTried && stayedHidden, "a single click of the right button leaves the window hidden");
    bool back = false;
    int tries = 0;
    for (; tries < 10 && !back; ++tries) {
        answerBoxes(window);
        buttonDoubleClick(iconX, iconY, 3);
        for (int i = 0; i < 15 && !back; ++i, sleepMs(100))
            back = viewable(window);
    }
    std::printf("double_click_tries=%d\n", tries);
    check(back, "a double click of the right button brings the window back");
    sleepMs(300);
    check(trayIcon() == 0, "and the icon leaves the notification area");
    screenshot(shots + QStringLiteral("/window-back.png"));

    // Closing the window ends the program; a box that is up blocks the close, so it is answered first.
    for (int attempt = 0; attempt < 10 && exists(window); ++attempt) {
        answerBoxes(window);
        requestClose(window);
        sleepMs(500);
    }
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}
