#pragma once

// An HTTP server on 127.0.0.1 in a thread of its own, so a test can download
// from it while the download blocks the test's thread. Replies by path.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QThread>

#include <atomic>

class LocalHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        bool withLength = true;   // false: the end of the reply is the closed connection
        bool silent = false;      // accept the request and never answer
        int msPerByte = 0;        // above 0: the body comes one byte at a time, this far apart
    };

    // With a certificate and key (PEM files) the server speaks https.
    explicit LocalHttpServer(const QString &certificateFile = {}, const QString &keyFile = {});
    ~LocalHttpServer();

    // "http://127.0.0.1:<port>", or https
    QString base() const;
    quint16 port() const { return m_port; }
    void route(const QString &path, const Reply &reply);
    // A path without a route answers 404.
    Reply replyFor(const QString &path) const;
    // How many connections the server has accepted.
    int connections() const { return m_connections; }
    // How many of them have ended, by either side.
    int closedConnections() const { return m_closed; }

    static Reply ini(const QByteArray &text) { return {200, text, {}, true, false}; }
    static Reply redirect(const QByteArray &location) { return {302, {}, {{"Location", location}}, true, false}; }

private:
    QThread m_thread;
    QObject *m_worker = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
    std::atomic<int> m_connections = 0;
    std::atomic<int> m_closed = 0;
    mutable QMutex m_mutex;
    QMap<QString, Reply> m_routes;
};
