#pragma once

// The internet service on Linux: the connection state from the interface list
// and downloads over libcurl, bounded in time and size.

#include "platform/Services.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {

struct DownloadLimits
{
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    qint64 maxBytes = 1 << 20;
};

// Downloads url (http or https, redirects followed only to those, the peer's
// certificate checked) into fileName once the whole reply has arrived, through
// a fresh file beside it renamed over it (a link at fileName is replaced, not
// followed). The file is the user's alone (mode 0600). False on any failure: no
// connection, an HTTP error status, a time-out, a reply over maxBytes or a
// file that cannot be written. A failure leaves fileName as it was. A reply
// however slow is taken as long as the whole of it comes within the total
// time-out. Blocks the calling thread; the service's download does not.
bool downloadToFile(const QString &url, const QString &fileName, const DownloadLimits &limits);

// One entry of the system's interface list.
struct InterfaceState
{
    bool up = false;
    bool loopback = false;
    bool hasAddress = false;   // an IPv4 or IPv6 address
};

bool anyConnected(const std::vector<InterfaceState> &interfaces);
std::vector<InterfaceState> systemInterfaces();

// The service: its download runs the transfer above on a thread of its own
// while the calling thread's event loop turns, one download at a time.
std::unique_ptr<Internet> makeLinuxInternet(DownloadLimits limits = {});

} // namespace platform
