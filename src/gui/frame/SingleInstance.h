#pragma once
// One running program per user: the first start listens on a local socket of the user's
// own; a second start hands its project file (or, without one, a request to come to the
// front) to the running program and ends.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <string>

class QLocalServer;
class QLocalSocket;

namespace rh {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket of this user ($XDG_RUNTIME_DIR/rillenhof-instance, else a name with the uid).
    static QString defaultSocketName();

    // Second start: true when a running program took the request.
    static bool handOver(const QString& socketName, const std::string& projectFile, int timeoutMs = 3000);

    explicit SingleInstance(const QString& socketName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // First start: listens, taking over a socket left behind by a program that crashed.
    // False when another program listens already or the socket cannot be made.
    bool listen();
    bool isListening() const;

signals:
    void openRequested(const std::string& projectFile);
    void activateRequested();

private:
    void onNewConnection();
    void readRequest(QLocalSocket* socket);

    QString m_name;
    QLocalServer* m_server;
};

} // namespace rh
