/*
 * Serves canned HTTP or HTTPS replies by path from a worker thread that runs its own event loop.
 * The constructor starts the thread, then builds the listening server there and waits for it, so
 * the port is known once construction ends. Each connection gathers its request in a buffer until
 * the blank line after the headers has come; the path then picks a reply from the route map, which
 * the test's thread fills under a mutex. The reply goes out at once, byte by byte or not at all.
 */
#include "tests/support/LocalHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray statusLine(int status)
{
    const char *reason = status == 200 ? "OK" : status == 302 ? "Found" : status == 404 ? "Not Found" : "Status";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

void answer(QTcpSocket *socket, const LocalHttpServer::Reply &reply)
{
    // The socket stays open with nothing written, so the client has to give up first.
    if (reply.silent)
        return;
    QByteArray head = statusLine(reply.status) + "Connection: close\r\n";
    if (reply.withLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    if (reply.msPerByte <= 0) {
        socket->write(head + "\r\n" + reply.body);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head + "\r\n");
    auto *trickle = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    // The body is copied into the lambda because `reply` is a temporary that is gone before the
    // first tick. With 3 bytes at 10 ms each, the bytes go out at about 10, 20 and 30 ms and the
    // connection closes at 40.
    QObject::connect(trickle, &QTimer::timeout, socket, [socket, trickle, sent, body = reply.body] {
        if (*sent == body.size()) {
            trickle->stop();
            socket->disconnectFromHost();
            return;
        }
        socket->write(body.mid((*sent)++, 1));
    });
    trickle->start(reply.msPerByte);
}

QTcpServer *tlsServer(const QString &certificateFile, const QString &keyFile, QObject *parent)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QFile certificate(certificateFile), key(keyFile);
    if (certificate.open(QIODevice::ReadOnly))
        config.setLocalCertificate(QSslCertificate(&certificate, QSsl::Pem));
    if (key.open(QIODevice::ReadOnly))
        config.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto *server = new QSslServer(parent);
    server->setSslConfiguration(config);
    return server;
}

} // namespace

LocalHttpServer::LocalHttpServer(const QString &certificateFile, const QString &keyFile)
    : m_tls(!certificateFile.isEmpty())
{
    // An object with a parent cannot move to another thread, so the worker has none and is deleted
    // when the thread finishes, taking the server with it.
    m_worker = new QObject;
    m_worker->moveToThread(&m_thread);
    QObject::connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    // Blocking until the lambda has run means m_port is set before any caller can read it. The
    // thread must already be running, or this would wait forever.
    QMetaObject::invokeMethod(
        m_worker,
        [this, certificateFile, keyFile] {
            QTcpServer *server = m_tls ? tlsServer(certificateFile, keyFile, m_worker) : new QTcpServer(m_worker);
            QObject::connect(server, &QTcpServer::pendingConnectionAvailable, server, [this, server] {
                while (QTcpSocket *socket = server->nextPendingConnection()) {
                    ++m_connections;
                    auto request = std::make_shared<QByteArray>();
                    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                        // Tested before the new bytes are added, so only the read that completes
                        // the headers is answered and later data gets no second reply.
                        const bool complete = request->contains("\r\n\r\n");
                        *request += socket->readAll();
                        if (complete || !request->contains("\r\n\r\n"))
                            return;
                        // "GET /two/update.php HTTP/1.1" gives "/two/update.php"; a line without a
                        // second word gives an empty path.
                        const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                        answer(socket, replyFor(QString::fromLatin1(words.value(1))));
                    });
                    QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                        ++m_closed;
                        socket->deleteLater();
                    });
                }
            });
            server->listen(QHostAddress::LocalHost, 0);
            m_port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    // The handlers use this object's members, so the thread must have ended before those are
    // destroyed.
    m_thread.quit();
    m_thread.wait();
}

QString LocalHttpServer::base() const
{
    return (m_tls ? QStringLiteral("https") : QStringLiteral("http")) + QStringLiteral("://127.0.0.1:%1").arg(m_port);
}

void LocalHttpServer::route(const QString &path, const Reply &reply)
{
    const QMutexLocker lock(&m_mutex);
    m_routes.insert(path, reply);
}

LocalHttpServer::Reply LocalHttpServer::replyFor(const QString &path) const
{
    const QMutexLocker lock(&m_mutex);
    return m_routes.value(path, Reply{404, "not here", {}, true, false});
}
