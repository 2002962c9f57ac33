// Starts a program on the current X display and tells how long it took from
// the exec to its first mapped window, and how much memory it holds once it
// has settled. The window manager reparents and maps the window; the probe
// follows every new window and takes the first MapNotify of one that belongs
// to the started process.
//
// startup_probe <settle-ms> <program> [args...]
// prints: map_ms=<float> cpu_ms=<float> rss_kb=<int>
// cpu_ms is the processor time of the program's main thread up to the map,
// which a busy machine disturbs far less than the elapsed time.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

long windowPid(Display *display, Window w)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && count == 1 && format == 32)
        pid = long(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

double mainThreadCpuMs(pid_t pid)
{
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long runNs = 0;
    return schedstat >> runNs ? double(runNs) / 1e6 : -1;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// A window that vanished between its event and our question is no error.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: startup_probe <settle-ms> <program> [args...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[2], argv + 2);
        std::perror("execv");
        _exit(127);
    }

    double mapped = -1;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (mapped < 0 && nowMs() - start < 20000) {
        if (!XPending(display)) {
            poll(&fd, 1, 50);
            if (waitpid(child, nullptr, WNOHANG) == child) {
                std::fprintf(stderr, "the program ended before it showed a window\n");
                return 1;
            }
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == CreateNotify) {
            // Follow the new window itself: its own MapNotify comes to us
            // even after the window manager has reparented it.
            const Window w = event.xcreatewindow.window;
            XSelectInput(display, w, StructureNotifyMask);
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, w, &attributes) && attributes.map_state != IsUnmapped
                && windowPid(display, w) == child)
                mapped = nowMs();
        } else if (event.type == MapNotify && event.xmap.event == event.xmap.window
                   && windowPid(display, event.xmap.window) == child) {
            mapped = nowMs();
        }
    }
    if (mapped < 0) {
        std::fprintf(stderr, "no window of the program was mapped\n");
        kill(child, SIGKILL);
        return 1;
    }
    const double cpu = mainThreadCpuMs(child);
    usleep(useconds_t(settleMs) * 1000);
    const long rss = residentKb(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    std::printf("map_ms=%.1f cpu_ms=%.1f rss_kb=%ld\n", mapped - start, cpu, rss);
    return 0;
}
