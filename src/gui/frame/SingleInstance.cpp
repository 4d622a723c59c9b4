#include "gui/frame/SingleInstance.h"

#include "core/app/InstanceMessage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QVariant>

#include <unistd.h>

namespace rh {
namespace {

constexpr char kReply[] = "OK\n";
constexpr int kReadTimeoutMs = 5000;

// Without a runtime folder the socket lies in the shared temporary folder, where another
// user could have put one of that name first: a socket that is not ours is never used.
bool foreignSocket(const QString& name)
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(QDir::tempPath()).filePath(name);
    const QFileInfo info(path);
    return info.exists() && info.ownerId() != static_cast<uint>(getuid());
}

} // namespace

QString SingleInstance::defaultSocketName()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    return QString::fromStdString(instanceSocketName(runtime.toStdString(), static_cast<unsigned>(getuid())));
}

bool SingleInstance::handOver(const QString& socketName, const std::string& projectFile, int timeoutMs)
{
    if (foreignSocket(socketName))
        return false;
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    const std::string request = encodeOpenRequest(projectFile);
    socket.write(request.data(), static_cast<qint64>(request.size()));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The running program answers once it has the whole request.
    QByteArray reply;
    while (reply.size() < static_cast<qsizetype>(sizeof kReply - 1) && socket.waitForReadyRead(timeoutMs))
        reply += socket.readAll();
    return reply.startsWith(kReply);
}

SingleInstance::SingleInstance(const QString& socketName, QObject* parent)
    : QObject(parent), m_name(socketName), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

bool SingleInstance::listen()
{
    // Someone answers there: another program runs. Nobody: a crashed program may have left
    // the socket behind. (Listening with access options would replace a socket that is in
    // use, so ask first.)
    if (foreignSocket(m_name))
        return false;
    QLocalSocket probe;
    probe.connectToServer(m_name);
    if (probe.waitForConnected(500))
        return false;
    QLocalServer::removeServer(m_name);
    return m_server->listen(m_name);
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // A client that never finishes its request is dropped.
        QTimer::singleShot(kReadTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    const QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    const DecodedRequest r = decodeOpenRequest(std::string_view(buffer.constData(), static_cast<size_t>(buffer.size())));
    if (!r.complete) {
        socket->setProperty("request", buffer);
        return;
    }
    if (!r.path) {
        socket->abort();
        return;
    }
    socket->write(kReply, sizeof kReply - 1);
    socket->flush();
    socket->disconnectFromServer();
    // Opening may ask questions (save the modified project?): not inside the socket's signal.
    const std::string path = *r.path;
    QTimer::singleShot(0, this, [this, path] {
        if (path.empty())
            emit activateRequested();
        else
            emit openRequested(path);
    });
}

} // namespace rh
