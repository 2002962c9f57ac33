// Sets the wallpaper through the program's own desktop service on whatever
// desktop the session names, and reads the screen back, for the end-to-end
// tests with real desktops (run_desktop_e2e.sh).

#include "platform/CommandRunner.h"
#include "platform/LinuxDesktop.h"
#include "platform/imaging/PictureBmp.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

// After Qt: Xlib's macros clash with Qt's names.
#include "tests/e2e/XSession.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>

using xsession::nearColour;
using xsession::screenColour;
using xsession::sleepMs;

namespace {

// A picture of `size` whose left half is `left` and right half `right`, so
// that centring, tiling and stretching each put the colours elsewhere.
QImage halves(QSize size, const QColor &left, const QColor &right)
{
    QImage image(size, QImage::Format_RGB32);
    // The whole picture starts as `right` and the loop paints over the left part. The width is
    // halved in integers, so an odd width gives `right` the extra column: 5 wide has 2 columns of
    // `left` and 3 of `right`.
    image.fill(right);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, left);
    return image;
}

// The bitmap as the program writes it, from a PNG beside it.
bool writeBitmap(const QString &bitmap, const QImage &image)
{
    const QString png = bitmap + QStringLiteral(".png");
    // QImage::save creates no folders, so the bitmap's folder has to exist before the PNG can go
    // into it.
    QDir().mkpath(QFileInfo(bitmap).path());
    if (!image.save(png, "PNG"))
        return false;
    // The writer reports failure by throwing; caught here, it becomes the same false as a failed
    // save, and apply() ends with 1.
    try {
        platform::imaging::writePictureAsBmp(png, bitmap);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(bitmap), error.what());
        return false;
    }
    return QFile::remove(png);
}

// The exit code covers only the preparation: 2 for bad arguments, 1 for a bitmap that could not be
// written. A refused wallpaper still ends with 0, so a caller has to read the outcome from the
// printed line.
int apply(int argc, char **argv)
{
    // apply <bitmap> <left colour> <right colour> <width>x<height> <center|tile|stretch>
    const QString bitmap = QString::fromLocal8Bit(argv[2]);
    const QStringList size = QString::fromLatin1(argv[5]).split(u'x');
    // The position in this list is cast to platform::WallpaperDisplay below, so the order must
    // match that enum's values: "tile" is at 1 and becomes the value 1.
    const QStringList displays{QStringLiteral("center"), QStringLiteral("tile"), QStringLiteral("stretch")};
    const int display = displays.indexOf(QString::fromLatin1(argv[6]));
    if (size.size() != 2 || display < 0) {
        std::fprintf(stderr, "bad arguments\n");
        return 2;
    }
    const QImage image = halves({size[0].toInt(), size[1].toInt()}, QColor(QString::fromLatin1(argv[3])),
                                QColor(QString::fromLatin1(argv[4])));
    if (!writeBitmap(bitmap, image))
        return 1;

    // Only one of the two is built, since Qt allows a single application object. A QGuiApplication
    // needs a display to connect to. Both are declared ahead of the runner and the desktop, so the
    // application is destroyed after them.
    std::optional<QGuiApplication> gui;
    std::optional<QCoreApplication> core;
    if (qEnvironmentVariableIsSet("DISPLAY"))
        gui.emplace(argc, argv);
    else
        core.emplace(argc, argv);
    const std::unique_ptr<platform::CommandRunner> runner = platform::makeProcessRunner();
    platform::LinuxDesktop desktop(platform::DesktopSession::fromEnvironment(), *runner, [] {
        QStringList names;
        for (const QScreen *screen : QGuiApplication::screens())
            names << screen->name();
        return names;
    });
    // Started after the bitmap is written, so the printed time is that of applyWallpaper alone.
    QElapsedTimer timer;
    timer.start();
    const platform::Desktop::Result result =
        desktop.applyWallpaper(bitmap, static_cast<platform::WallpaperDisplay>(display));
    const char *outcome = result.outcome == platform::Desktop::Outcome::Applied   ? "Applied"
                          : result.outcome == platform::Desktop::Outcome::Refused ? "Refused"
                                                                                   : "NoWay";
    std::printf("%s %s in %lld ms%s%s\n", qPrintable(desktop.name()), outcome, timer.elapsed(),
                result.reason.isEmpty() ? "" : ": ", qPrintable(result.reason));
    return 0;
}

// The X display for one command, closed when it ends.
struct Connection
{
    // One initialiser sets both the member and the global that the xsession helpers read, so
    // screenColour() works only while a Connection lives. A failed open leaves both null, which
    // each command tests before it goes on.
    Display *display = xsession::display = XOpenDisplay(nullptr);
    Connection()
    {
        if (!display)
            std::fprintf(stderr, "cannot open the display\n");
        // Xlib's default handler ends the process on an error; this one applies to the whole
        // process, not to one display.
        XSetErrorHandler(&xsession::ignoreXError);
    }
    ~Connection()
    {
        if (display)
            XCloseDisplay(display);
    }
    // A copy would close the same display a second time.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
};

// Searches depth first at every level below `root`; `root` itself is not tested. The class must
// match exactly, case included, and the instance name is not looked at.
bool hasClass(Display *display, Window root, const char *name)
{
    Window parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XClassHint hint{};
        if (XGetClassHint(display, children[i], &hint)) {
            found = hint.res_class && std::strcmp(hint.res_class, name) == 0;
            // Xlib allocates both strings for the caller, so they are freed only after the
            // comparison.
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
        // A window that matches is not searched further, and `found` then ends the loop as well.
        found = found || hasClass(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

// window <class> <seconds>: waits for a window of that class, mapped or not
// (xfdesktop maps its own only once it has a picture to show).
int waitForWindow(const char *name, int seconds)
{
    const Connection connection;
    Display *display = connection.display;
    if (!display)
        return 1;
    QElapsedTimer timer;
    timer.start();
    while (!hasClass(display, DefaultRootWindow(display), name)) {
        // Tested after a look at the tree, so even 0 seconds gets one look.
        if (timer.elapsed() > seconds * 1000) {
            std::printf("no window of class %s in %d s\n", name, seconds);
            return 1;
        }
        sleepMs(50);
    }
    std::printf("a window of class %s after %lld ms\n", name, timer.elapsed());
    return 0;
}

// expect <seconds> <x,y=colour>...: waits until the screen shows every
// colour at its point; "!colour" asks for any other colour.
int expect(int argc, char **argv)
{
    const Connection connection;
    Display *display = connection.display;
    if (!display)
        return 1;
    struct Point
    {
        int x, y;
        QColor colour;
        bool other;
    };
    QList<Point> points;
    for (int i = 3; i < argc; ++i) {
        const QString text = QString::fromLatin1(argv[i]);
        const QStringList parts = text.split(u'=');
        const QStringList at = parts.value(0).split(u',');
        const bool other = parts.value(1).startsWith(u'!');
        // "10,20=!#ff0000" gives x 10, y 20, `other` true and the colour from "#ff0000", the mark
        // cut off.
        points.append({at.value(0).toInt(), at.value(1).toInt(), QColor(parts.value(1).mid(other ? 1 : 0)), other});
    }
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Emptied each round, so all points have to be right in the same round; one that matched
        // earlier does not count.
        QStringList wrong;
        for (const Point &p : points) {
            const QColor shown = screenColour(p.x, p.y);
            // A plain point is wrong when the colours are not near (false == false), a "!" point
            // when they are (true == true). Channel differences of 10, 10 and 9 add up to 29 and
            // are still near; 30 is not.
            if (nearColour(shown, p.colour) == p.other)
                wrong << QStringLiteral("%1,%2 shows %3").arg(p.x).arg(p.y).arg(shown.name());
        }
        if (wrong.isEmpty()) {
            std::printf("the screen shows it after %lld ms\n", timer.elapsed());
            return 0;
        }
        if (timer.elapsed() > QByteArray(argv[2]).toInt() * 1000) {
            std::printf("after %s s %s\n", argv[2], qPrintable(wrong.join(QStringLiteral(", "))));
            return 1;
        }
        sleepMs(50);
    }
}

// shot <png>: the whole screen as a picture, for a person to look at.
int shot(const char *path)
{
    const Connection connection;
    Display *display = connection.display;
    if (!display)
        return 1;
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage *image = XGetImage(display, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return 1;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    // The pixel value is used as 0xRRGGBB without conversion, which suits a TrueColor visual laid
    // out that way.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            picture.setPixel(x, y, QRgb(XGetPixel(image, x, y)));
    XDestroyImage(image);
    return picture.save(QString::fromLocal8Bit(path), "PNG") ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "apply" && argc == 7)
        return apply(argc, argv);
    if (command == "window" && argc == 4)
        return waitForWindow(argv[2], std::atoi(argv[3]));
    // At least one point is required: with none, no point could be wrong and the first round would
    // succeed.
    if (command == "expect" && argc >= 4)
        return expect(argc, argv);
    if (command == "shot" && argc == 3)
        return shot(argv[2]);
    std::fprintf(stderr, "usage: desktop_driver apply <bitmap> <left> <right> <w>x<h> <center|tile|stretch>\n"
                         "       desktop_driver window <class> <seconds>\n"
                         "       desktop_driver expect <seconds> <x>,<y>=[!]<colour>...\n"
                         "       desktop_driver shot <png>\n");
    // 2 marks a wrong call, apart from the 1 of a command that ran and failed.
    return 2;
}
