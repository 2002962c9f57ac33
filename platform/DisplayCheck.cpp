#include "platform/DisplayCheck.h"

#include "platform/SafeFile.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <utility>
#include <variant>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Last: Xlib defines macros (Bool, Status, None) that Qt's headers would trip on.
#include <X11/Xlib.h>

namespace platform {

namespace {

// The value after `option` among the arguments, read as Qt reads its own
// options: with one dash or two, the last one counting.
QByteArray optionValue(int argc, const char *const *argv, const char *option)
{
    QByteArray value;
    for (int i = 1; i + 1 < argc; ++i) {
        const char *argument = argv[i];
        if (argument[0] == '-' && argument[1] == '-')
            ++argument;
        if (std::strcmp(argument, option) == 0)
            value = argv[++i];
    }
    return value;
}

// The open display when the X server lets us in, else the display for the
// message.
std::variant<Display *, QString> openX11(const QByteArray &displayOption)
{
    const QByteArray name = displayOption.isEmpty() ? qgetenv("DISPLAY") : displayOption;
    if (name.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    if (Display *display = XOpenDisplay(name.constData()))
        return display;
    return (displayOption.isEmpty() ? QStringLiteral("DISPLAY=") : QStringLiteral("-display ")) +
           QString::fromLocal8Bit(name);
}

// Nothing when the compositor's socket takes a connection, else the display
// and the reason. The socket is found the way the Wayland client library
// finds it: WAYLAND_DISPLAY ("wayland-0" when unset), inside
// XDG_RUNTIME_DIR unless it is an absolute path.
std::optional<QString> waylandProblem()
{
    // A compositor that starts a program may hand it a connected socket.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        return std::nullopt;
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    const QString named = name.isEmpty() ? QStringLiteral("WAYLAND_DISPLAY is not set")
                                         : QStringLiteral("WAYLAND_DISPLAY=") + QString::fromLocal8Bit(name);
    if (name.isEmpty())
        name = "wayland-0";
    QByteArray path = name;
    if (!name.startsWith('/')) {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return named + QStringLiteral(": XDG_RUNTIME_DIR is not set");
        path = runtime + '/' + name;
    }
    const auto refused = [&](int error) {
        return QStringLiteral("%1: %2: %3").arg(named, QFile::decodeName(path), systemReason(error));
    };
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::size_t(path.size()) >= sizeof address.sun_path)
        return refused(ENAMETOOLONG);
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return refused(errno);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    const int error = errno;
    ::close(fd);
    if (connected)
        return std::nullopt;
    return refused(error);
}

} // namespace

DisplayCheck::DisplayCheck(int argc, const char *const *argv)
{
    QByteArray chosen = optionValue(argc, argv, "-platform");
    if (chosen.isEmpty())
        chosen = qgetenv("QT_QPA_PLATFORM");
    QList<QByteArray> platforms;
    if (!chosen.isEmpty()) {
        platforms = chosen.split(';');
    } else {
        // Unless told, Qt tries Wayland when a Wayland display is named, then
        // X11; without DISPLAY its X11 fallback has nothing to open.
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platforms << "wayland";
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platforms << "xcb";
        if (platforms.isEmpty()) {
            m_problem = QStringLiteral("no graphical display (DISPLAY is not set)");
            return;
        }
    }
    // Qt takes the first platform that starts, so one display that opens is enough.
    QStringList problems;
    for (const QByteArray &platform : platforms) {
        // "xcb:option" passes an option to the plugin.
        const QByteArray plugin = platform.split(':').front();
        std::optional<QString> problem;   // other platforms (offscreen, vnc) are not judged
        if (plugin == "xcb") {
            auto opened = openX11(optionValue(argc, argv, "-display"));
            if (Display **display = std::get_if<Display *>(&opened))
                m_x11 = *display;
            else
                problem = std::get<QString>(std::move(opened));
        } else if (plugin.startsWith("wayland")) {
            problem = waylandProblem();
        }
        if (!problem)
            return;
        problems << *problem;
    }
    problems.removeDuplicates();
    m_problem = QStringLiteral("cannot open the graphical display (%1)").arg(problems.join(QStringLiteral("; ")));
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    if (m_x11)
        XCloseDisplay(std::exchange(m_x11, nullptr));
}

} // namespace platform
