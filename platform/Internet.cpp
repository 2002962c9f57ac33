#include "platform/Internet.h"

#include "platform/SafeFile.h"

#include <curl/curl.h>

#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {

// What the write callback needs: the reply so far and the size cap.
struct Sink
{
    QByteArray reply;
    qint64 maxBytes;
    bool failed = false;
};

std::size_t writeReply(char *data, std::size_t size, std::size_t count, void *user) noexcept
{
    auto *sink = static_cast<Sink *>(user);
    const std::size_t bytes = size * count;
    // Returning less than was handed in makes libcurl end the transfer.
    if (sink->reply.size() + qint64(bytes) > sink->maxBytes) {
        sink->failed = true;
        return 0;
    }
    try {
        sink->reply.append(data, qsizetype(bytes));
    } catch (...) {
        sink->failed = true;
        return 0;
    }
    return bytes;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool setOptions(CURL *curl, const QByteArray &url, const DownloadLimits &limits, Sink &sink)
{
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.constData()) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes)) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L) == CURLE_OK;
#if LIBCURL_VERSION_NUM >= 0x075500
    ok &= curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
#else
    ok &= curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS)) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS)) == CURLE_OK;
#endif
    ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_USERAGENT, "Alearo") == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &writeReply) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink) == CURLE_OK;
    return ok;
}

class LinuxInternet : public Internet
{
public:
    explicit LinuxInternet(DownloadLimits limits)
        : m_limits(limits)
    {
    }
    bool connected() override { return anyConnected(systemInterfaces()); }
    bool download(const QString &url, const QString &fileName) override
    {
        return downloadToFile(url, fileName, m_limits);
    }

private:
    DownloadLimits m_limits;
};

} // namespace

bool downloadToFile(const QString &url, const QString &fileName, const DownloadLimits &limits)
{
    initCurlOnce();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return false;
    // The reply, small by its cap, is gathered in memory; only a complete one
    // is written, to a fresh name beside the target that then replaces it, so
    // a broken download never leaves half a file and a link planted at the
    // name is replaced rather than written through.
    Sink sink{{}, limits.maxBytes};
    if (!setOptions(curl.get(), url.toUtf8(), limits, sink))
        return false;
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK || sink.failed)
        return false;
    FileFailure failure;
    return replaceFile(fileName, sink.reply, 0600, false, failure);
}

bool anyConnected(const std::vector<InterfaceState> &interfaces)
{
    for (const InterfaceState &state : interfaces) {
        if (state.up && !state.loopback && state.hasAddress)
            return true;
    }
    return false;
}

std::vector<InterfaceState> systemInterfaces()
{
    std::vector<InterfaceState> states;
    ifaddrs *list = nullptr;
    if (::getifaddrs(&list) != 0)
        return states;
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        states.push_back({(entry->ifa_flags & IFF_UP) != 0, (entry->ifa_flags & IFF_LOOPBACK) != 0,
                          family == AF_INET || family == AF_INET6});
    }
    ::freeifaddrs(list);
    return states;
}

std::unique_ptr<Internet> makeLinuxInternet(DownloadLimits limits)
{
    return std::make_unique<LinuxInternet>(limits);
}

} // namespace platform
