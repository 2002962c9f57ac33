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

const QColor kRed(255, 0, 0), kGreen(0, 192, 0);

// The root window's colour at a point no window covers.
QColor rootColour()
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), 4, 4, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {};
    const QColor colour = QColor::fromRgb(QRgb(XGetPixel(image, 0, 0)));
    XDestroyImage(image);
    return colour;
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

// Waits up to two seconds for the root window to show one picture but `not`.
QColor waitForPicture(const QColor &not_)
{
    for (int i = 0; i < 20; ++i, sleepMs(100)) {
        const QColor now = rootColour();
        if ((near(now, kRed) || near(now, kGreen)) && !near(now, not_))
            return now;
    }
    return rootColour();
}

void key(const char *name, bool withControl = false)
{
    const KeyCode control = XKeysymToKeycode(display, XStringToKeysym("Control_L"));
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(name));
    if (withControl)
        XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (withControl)
        XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
    sleepMs(100);
}

int failures = 0;

void check(bool ok, const char *what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    if (!ok)
        ++failures;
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
    display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSetErrorHandler(&ignoreXError);
    const Window window = waitForWindow("Alearo");
    if (!window) {
        std::fprintf(stderr, "no window named Alearo appeared\n");
        return 1;
    }
    sleepMs(800);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    const QColor before = rootColour();

    click(x + 89, y + 486);  // the side-menu button "MORE "
    sleepMs(400);
    click(x + 540, y + 91);  // the tab "Wallpaper"
    sleepMs(400);
    click(x + 730, y + 530); // RANDOMIZE
    const QColor first = waitForPicture(before);
    check(near(first, kRed) || near(first, kGreen), "RANDOMIZE shows a picture of the category on the root window");
    click(x + 730, y + 530);
    const QColor second = waitForPicture(first);
    check((near(second, kRed) || near(second, kGreen)) && !near(second, first),
          "RANDOMIZE again shows the other picture");

    click(x + 535, y + 548); // the interval: 1 second
    key("a", true);
    key("1");
    click(x + 536, y + 512); // Auto Randomize : ON
    int changes = 0;
    QColor last = rootColour();
    for (int i = 0; i < 35; ++i, sleepMs(100)) {
        const QColor now = rootColour();
        if (!near(now, last))
            ++changes;
        last = now;
    }
    check(changes >= 2, "Auto Randomize changes the picture every second");
    click(x + 536, y + 512); // Auto Randomize : OFF
    sleepMs(300);
    const QColor stopped = rootColour();
    sleepMs(1500);
    check(near(rootColour(), stopped), "switched off, the picture stays");

    requestClose(window);
    XCloseDisplay(display);
    return failures == 0 ? 0 : 1;
}
