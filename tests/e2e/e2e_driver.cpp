// Drives the running program on an X display as a person would: waits for
// its window, clicks, takes a screenshot, closes the window from its frame.

#include <QImage>
#include <QString>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

Display *display = nullptr;

std::string windowName(Window w)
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
Window findWindow(Window root, const std::string &title)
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

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void click(int x, int y)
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

bool screenshot(const char *path)
{
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage *image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image)
        return false;
    QImage out(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            out.setPixel(x, y, 0xFF000000u | XGetPixel(image, x, y));
    XDestroyImage(image);
    return out.save(QString::fromLocal8Bit(path));
}

// What a window manager sends when the user clicks the close button.
void requestClose(Window w)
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

Window waitForWindow(const std::string &title)
{
    Window window = 0;
    for (int i = 0; i < 300 && !window; ++i, sleepMs(100))
        window = findWindow(DefaultRootWindow(display), title);
    return window;
}

bool waitUntilGone(const std::string &title)
{
    for (int i = 0; i < 50; ++i, sleepMs(100))
        if (!findWindow(DefaultRootWindow(display), title))
            return true;
    return false;
}

} // namespace

// e2e_driver <dice.png> <update.png>
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: e2e_driver <dice.png> <update.png>\n");
        return 2;
    }
    display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const Window window = waitForWindow("Alearo");
    if (!window) {
        std::fprintf(stderr, "no window named Alearo appeared\n");
        return 1;
    }
    sleepMs(800); // the first activation paints the pictures

    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    std::printf("window at %d,%d\n", x, y);

    click(x + 50, y + 350);   // the side-menu button "Dice"
    sleepMs(400);
    click(x + 509, y + 545);  // RANDOMIZE on the Dice page
    sleepMs(1200);            // the roll lasts half a second
    if (!screenshot(argv[1])) {
        std::fprintf(stderr, "screenshot failed\n");
        return 1;
    }

    // The header's update button opens the checker; its close box ends it
    // without a check, so nothing is asked of any server.
    click(x + 806, y + 35);
    const Window checker = waitForWindow("Update Checker");
    if (!checker) {
        std::fprintf(stderr, "the update checker did not open\n");
        return 1;
    }
    sleepMs(400);
    if (!screenshot(argv[2])) {
        std::fprintf(stderr, "screenshot failed\n");
        return 1;
    }
    requestClose(checker);
    if (!waitUntilGone("Update Checker")) {
        std::fprintf(stderr, "the update checker did not close\n");
        return 1;
    }
    requestClose(window);
    XCloseDisplay(display);
    return 0;
}
