#include "Vornabel/App/Shell/SingleInstance.hpp"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QTimer>

#include "QuorinCore/Logging/QuorinLogger.hpp"

namespace vornabel {
namespace {

const quorin::QuorinLogger singleInstanceLog("app");

// Only a peer running as this user may talk to us, either way.
bool peerIsThisUser(QLocalSocket* socket) {
    ucred cred{};
    socklen_t len = sizeof cred;
    const auto fd = socket->socketDescriptor();
    if (fd < 0 || getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    return cred.uid == getuid();
}

}  // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent) : QObject(parent), path_(std::move(socketPath)) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

SingleInstance::~SingleInstance() { server_.close(); }

QString SingleInstance::defaultSocketPath() {
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists()) {
        folder = QDir::tempPath() + QStringLiteral("/vornabel-") + QString::number(getuid());
        QDir().mkpath(folder);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
    }
    return folder + QStringLiteral("/vornabel.socket");
}

bool SingleInstance::isAuthLink(const QString& text) {
    const QLatin1String scheme(kAuthCallbackScheme);
    return text.size() > scheme.size() && text.at(scheme.size()) == u':' &&
           text.startsWith(scheme, Qt::CaseInsensitive);
}

QString SingleInstance::startMessage(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (!isAuthLink(argument)) continue;
        const QString message = QStringLiteral("open ") + argument;
        // A link cut to fit would only be refused later; the start still brings the game back.
        if (message.toUtf8().size() >= kMaxMessageBytes || argument.contains(u'\n')) break;
        return message;
    }
    return QStringLiteral("activate");
}

bool SingleInstance::handOff(const QString& message) {
    QLocalSocket socket;
    socket.connectToServer(path_);
    if (!socket.waitForConnected(500)) return false;
    // Whoever answers must be this user too: a folder in the shared temporary
    // folder may have been made by someone else, and a link is a sign-in.
    if (!peerIsThisUser(&socket)) {
        singleInstanceLog.error("The single-instance socket belongs to another user");
        socket.abort();
        return false;
    }
    socket.write(message.toUtf8().left(kMaxMessageBytes - 1) + '\n');
    socket.waitForBytesWritten(1000);
    // The running instance answers once it has taken the message, on its main thread: a
    // busy game or machine takes seconds, and giving up early would start a second game.
    const bool answered = socket.waitForReadyRead(kAnswerWaitMs) && socket.readAll().startsWith("ok");
    socket.disconnectFromServer();
    return answered;
}

bool SingleInstance::listen() {
    if (server_.listen(path_)) return true;
    // A socket left by a crashed run: nobody answers on it, so it is ours to replace.
    QLocalSocket probe;
    probe.connectToServer(path_);
    if (probe.waitForConnected(300)) return false;
    QLocalServer::removeServer(path_);
    const bool ok = server_.listen(path_);
    if (!ok) singleInstanceLog.error("Could not open the single-instance socket");
    return ok;
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            socket->abort();
            continue;
        }
        // A client that never finishes its line is dropped.
        QTimer::singleShot(3000, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->bytesAvailable() > kMaxMessageBytes) {
                socket->abort();
                return;
            }
            if (!socket->canReadLine()) return;
            // One message a connection: whatever follows the first line is not read.
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            const QByteArray line = socket->readLine(kMaxMessageBytes).trimmed();
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            handle(line);
        });
    }
}

void SingleInstance::handle(const QByteArray& message) {
    if (message == "activate") {
        emit activateRequested();
    } else if (message.startsWith("open ")) {
        const QString text = QString::fromUtf8(message.mid(5));
        const QUrl url(text, QUrl::StrictMode);
        if (url.isValid()) emit urlReceived(url);
        // Handed on as written: the sign-in checks every part of it, and nothing here logs it.
        if (isAuthLink(text)) emit authLinkReceived(text);
        emit activateRequested();
    }
}

}  // namespace vornabel
