#pragma once

// What the end-to-end drivers do on an X display: find the program's windows,
// click as a person would, ask a window to close, read the screen.

#include <QColor>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace xsession {

inline Display *display = nullptr;

// Windows come and go while the tree is walked (tooltips, a dialog closing);
// asking about one that has just gone is no reason to end the driver.
inline int ignoreXError(Display *, XErrorEvent *)
{
    return 0;
}

inline std::string windowName(Window w)
{
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = nullptr;
    std::string name;
    if (XGetWindowProperty(display, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data) {
        name.assign(reinterpret_cast<char *>(data), count);
        XFree(data);
        return name;
    }
    char *plain = nullptr;
    if (XFetchName(display, w, &plain) && plain) {
        name = plain;
        XFree(plain);
    }
    return name;
}

// The first viewable window whose name starts with `title` (Qt may add the
// program's name after a dialog's own title).
inline Window findWindow(Window root, const std::string &title)
{
    Window parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && windowName(children[i]).rfind(title, 0) == 0)
            found = children[i];
        else
            found = findWindow(children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

inline void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// What the screen shows at a point of the root window, the windows over it
// included.
inline QColor screenColour(int x, int y)
{
    XImage *image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return {};
    const QColor colour = QColor::fromRgb(QRgb(XGetPixel(image, 0, 0)));
    XDestroyImage(image);
    return colour;
}

inline bool nearColour(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 30;
}

inline void click(int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XFlush(display);
    sleepMs(100);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    sleepMs(60);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// A key press and release, with Control held where asked.
inline void typeKey(const char *name, bool withControl = false)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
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

inline bool viewable(Window w)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

// A driver's checks: each printed as it is made, the failures counted.
inline int failures = 0;

inline void check(bool ok, const char *what)
{
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

// The viewable window of that title, waiting up to `seconds` for it.
inline Window waitForWindow(const std::string &title, int seconds = 30)
{
    Window window = 0;
    for (int i = 0; i < seconds * 10 && !window; ++i, sleepMs(100))
        window = findWindow(DefaultRootWindow(display), title);
    return window;
}

inline bool waitUntilGone(const std::string &title)
{
    for (int i = 0; i < 50; ++i, sleepMs(100))
        if (!findWindow(DefaultRootWindow(display), title))
            return true;
    return false;
}

// What a window manager sends when the user clicks the close button.
inline void requestClose(Window w)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, w, False, NoEventMask, &event);
    XFlush(display);
}

// Opens the display and waits for the program's main window to show and
// paint; 0, with the reason on stderr, when either fails.
inline Window openProgramWindow()
{
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 0;
    }
    XSetErrorHandler(&ignoreXError);
    const Window window = waitForWindow("Alearo");
    if (!window) {
        std::fprintf(stderr, "no window named Alearo appeared\n");
        return 0;
    }
    sleepMs(800); // the first activation paints the pictures
    return window;
}

// Where a window's top left corner stands on the screen.
struct Origin
{
    int x = 0, y = 0;
};
inline Origin originOf(Window window)
{
    Origin origin;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &origin.x, &origin.y, &child);
    return origin;
}

} // namespace xsession
