#include "platform/Internet.h"

#include "platform/SafeFile.h"

#include <curl/curl.h>

#include <QEventLoop>

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>
#include <optional>
#include <thread>

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace platform {

namespace {

// What the write callback needs: the reply so far and the size cap.
struct Sink
{
    QByteArray reply;
    qint64 maxBytes;
    // Set by writeReply when it ends the transfer, over the cap or on a short write;
    // downloadToFile tests it beside libcurl's own result.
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
    // Downloads that start together on several threads wait here until the one global set-up is
    // done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One refused option makes the result false, and downloadToFile then gives up before the transfer
// instead of running without a limit or a check. libcurl copies the URL text but keeps only the
// address of sink, which must outlive the transfer.
bool setOptions(CURL *curl, const QByteArray &url, const DownloadLimits &limits, Sink &sink)
{
    bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.constData()) == CURLE_OK;
    // Keeps libcurl from using signals for its time-outs, which do not go well with threads.
    ok &= curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs) == CURLE_OK;
    ok &= curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes)) == CURLE_OK;
    // A status of 400 or more fails the transfer; otherwise the server's error page would be saved
    // as the file.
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

// One transfer with its curl handles and what it brought. run() drives it on
// one thread; abort() may come from any other and ends the run at once, since
// it wakes the wait for the socket as well.
class Transfer
{
public:
    Transfer(const QString &url, const DownloadLimits &limits)
        : m_url(url.toUtf8())
        , m_sink{{}, limits.maxBytes}
        , m_pollMs(int(std::clamp(limits.totalTimeoutMs, 1L, long(INT_MAX))))
    {
        initCurlOnce();
        m_ready = m_easy && m_multi && setOptions(m_easy.get(), m_url, limits, m_sink);
    }

    void run() noexcept
    {
        CURLcode result = CURLE_FAILED_INIT;
        if (m_ready && curl_multi_add_handle(m_multi.get(), m_easy.get()) == CURLM_OK) {
            int running = 1;
            while (!m_aborted.load()) {
                if (curl_multi_perform(m_multi.get(), &running) != CURLM_OK || running == 0)
                    break;
                // Returns on activity, at curl's own next deadline (the time-outs)
                // or when abort() wakes it, and only then.
                if (curl_multi_poll(m_multi.get(), nullptr, 0, m_pollMs, nullptr) != CURLM_OK)
                    break;
            }
            int left = 0;
            while (CURLMsg *message = curl_multi_info_read(m_multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            }
            curl_multi_remove_handle(m_multi.get(), m_easy.get());
        }
        const std::lock_guard lock(m_mutex);
        m_succeeded = result == CURLE_OK && !m_sink.failed;
        m_done = true;
        if (m_waiting)
            QMetaObject::invokeMethod(m_waiting, &QEventLoop::quit, Qt::QueuedConnection);
    }

    void abort()
    {
        m_aborted = true;
        if (m_multi)
            curl_multi_wakeup(m_multi.get());
    }

    // The loop to leave when the run ends; null once nobody waits any more.
    void setWaiting(QEventLoop *loop)
    {
        const std::lock_guard lock(m_mutex);
        m_waiting = loop;
        if (loop && m_done)
            QMetaObject::invokeMethod(loop, &QEventLoop::quit, Qt::QueuedConnection);
    }

    bool done() const
    {
        const std::lock_guard lock(m_mutex);
        return m_done;
    }

    // The whole reply, when the run has ended well and was not aborted.
    std::optional<QByteArray> reply() const
    {
        const std::lock_guard lock(m_mutex);
        if (!m_done || !m_succeeded || m_aborted.load())
            return std::nullopt;
        return m_sink.reply;
    }

private:
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_easy{curl_easy_init(), &curl_easy_cleanup};
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_multi{curl_multi_init(), &curl_multi_cleanup};
    QByteArray m_url;
    Sink m_sink;
    int m_pollMs;
    bool m_ready = false;
    std::atomic<bool> m_aborted = false;
    mutable std::mutex m_mutex;
    bool m_done = false;
    bool m_succeeded = false;
    QEventLoop *m_waiting = nullptr;
};

// The reply is gathered in memory, small by its cap; only a complete one is
// written, to a fresh name beside the target that then replaces it, so a
// broken download never leaves half a file and a link planted at the name is
// replaced rather than written through.
bool keepReply(const std::optional<QByteArray> &reply, const QString &fileName)
{
    FileFailure failure;
    return reply && replaceFile(fileName, *reply, 0600, false, failure);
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
        // A second download asked for from inside the wait below fails at once.
        if (m_transfer)
            return false;
        auto transfer = std::make_shared<Transfer>(url, m_limits);
        QEventLoop wait;
        transfer->setWaiting(&wait);
        try {
            // The thread holds the transfer for as long as it runs, so an
            // aborted one may end after this call has returned.
            std::thread([transfer] { transfer->run(); }).detach();
        } catch (...) {
            return false;
        }
        m_transfer = transfer;
        m_wait = &wait;
        wait.exec();
        m_transfer.reset();
        m_wait = nullptr;
        transfer->setWaiting(nullptr);
        // The wait also ends when the application quits: a transfer still
        // running then is ended, not waited for.
        if (!transfer->done())
            transfer->abort();
        return keepReply(transfer->reply(), fileName);
    }

    void abort() override
    {
        if (!m_transfer)
            return;
        m_transfer->abort();
        m_wait->quit();
    }

private:
    DownloadLimits m_limits;
    std::shared_ptr<Transfer> m_transfer;
    QEventLoop *m_wait = nullptr;
};

} // namespace

bool downloadToFile(const QString &url, const QString &fileName, const DownloadLimits &limits)
{
    Transfer transfer(url, limits);
    transfer.run();
    return keepReply(transfer.reply(), fileName);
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
        // An entry may have no address at all, so the pointer is tested first. An interface with
        // both an IPv4 and an IPv6 address appears once for each.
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
