/*
 * Keeps a data folder to one terminal at a time and lets a later start bring the running one to
 * the front. start() takes a lock file in the folder; whoever gets it also listens on a local
 * socket whose name comes from the folder's path. A start that finds the lock held sends one line
 * to that socket and waits for one line back. The lock, not the socket, decides who goes first, so
 * a terminal that cannot listen still runs. Requests are answered from signals, so the holder's
 * event loop must be running.
 */
#include "app/AppInstance.h"

#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

#include <system_error>

namespace kq {

namespace {

constexpr const char* kLockFileName = "kqterminal.lock";
// The line break is part of the message: both ends wait for a whole line and then compare it,
// break included.
const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
const QByteArray kRaisedReply = QByteArrayLiteral("raised\n");
// Nothing longer is a request; a peer that sends more is not one of ours.
constexpr qint64 kLongestLine = 64;
// Between two tries to reach a holder that is not listening yet (just taking the lock) or any more (ending).
constexpr int kRetryPauseMs = 100;

}  // namespace

AppInstance::AppInstance(std::filesystem::path dataFolder) : m_dataFolder(std::move(dataFolder)) {}

AppInstance::~AppInstance() {
    // The socket goes before the lock: a start that finds the folder free finds no stale listener either.
    if (m_server) {
        m_server->close();
        m_server.reset();
    }
    if (m_lock) {
        m_lock->unlock();
    }
}

std::filesystem::path AppInstance::lockFilePath(const std::filesystem::path& dataFolder) {
    return dataFolder / kLockFileName;
}

// Both sides work out the path on their own, so it must depend on the folder alone. Making the
// path canonical first lets "/data/./kq" and "/data/kq" meet at one socket. Sixteen hex digits of
// the digest keep the name short however deep the folder lies, as local socket paths have a tight
// length limit.
QString AppInstance::socketPath(const std::filesystem::path& dataFolder) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(dataFolder, ec);
    if (ec) {
        absolute = std::filesystem::absolute(dataFolder, ec);
    }
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(absolute.string()), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    // A profile's runtime folder is its own: a terminal there never meets one of the user's folders.
    const std::filesystem::path runtime = StandardPaths::runtimeDirectory();
    const QString folder = runtime.empty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                                           : QString::fromStdString(runtime.string());
    return folder + QStringLiteral("/kqterminal-%1.socket").arg(QString::fromLatin1(digest));
}

void AppInstance::setActivationHandler(std::function<QString()> handler) {
    m_activationHandler = std::move(handler);
}

AppInstance::Start AppInstance::start(std::chrono::milliseconds lockWait) {
    std::error_code ec;
    // The error is not looked at here: a folder that could not be made shows up as a failed lock
    // below.
    std::filesystem::create_directories(m_dataFolder, ec);
    m_lock = std::make_unique<QLockFile>(QString::fromStdString(lockFilePath(m_dataFolder).string()));
    // Only a lock whose process has ended is stale: a running terminal's lock never ages out, however long it
    // has run.
    m_lock->setStaleLockTime(0);
    bool locked = m_lock->tryLock(0);
    // Waiting helps only while another process holds the lock; any other error goes straight to
    // the branches below.
    if (!locked && lockWait.count() > 0 && m_lock->error() == QLockFile::LockFailedError) {
        KQ_LOG_INFO("waiting for the terminal this one replaces to let the data folder {} go",
                    m_dataFolder.string());
        // Written out before the blocking wait, so the log tells why this start stands still.
        Log::flush();
        locked = m_lock->tryLock(static_cast<int>(lockWait.count()));
    }
    if (locked) {
        listen();
        return Start::First;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        KQ_LOG_WARN("the data folder {} cannot be locked (error {}): another terminal on it is not held back",
                    m_dataFolder.string(), static_cast<int>(m_lock->error()));
        // Runs on as first without a lock. It does not listen either: listen() removes the socket
        // file on the strength of the lock, and without one that file could belong to a running
        // terminal.
        m_lock.reset();
        return Start::First;
    }
    return handOver();
}

void AppInstance::listen() {
    const QString path = socketPath(m_dataFolder);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // With the lock held, a socket file there is a killed terminal's.
    QLocalServer::removeServer(path);
    if (!m_server->listen(path)) {
        KQ_LOG_WARN("a second start on {} cannot hand over: no local socket at {} ({})",
                    m_dataFolder.string(), path.toStdString(), m_server->errorString().toStdString());
        return;
    }
    QLocalServer* server = m_server.get();
    QObject::connect(server, &QLocalServer::newConnection, server, [this, server] {
        while (QLocalSocket* socket = server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // A line may come in pieces: after "rai" this returns and waits for the next
                // signal, and "se" with the line break completes it. Too many bytes without a
                // break end the connection.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > kLongestLine) {
                        socket->abort();
                    }
                    return;
                }
                if (socket->readLine(kLongestLine + 1) != kRaiseRequest) {
                    socket->abort();
                    return;
                }
                // The handler's result only feeds the log: the reply is sent even when no window
                // was raised or no handler is set.
                const QString shown = m_activationHandler ? m_activationHandler() : QString();
                KQ_LOG_INFO("a second start on this data folder handed over: raised {}",
                            shown.isEmpty() ? std::string("no window (none shows yet)")
                                            : "the window \"" + shown.toStdString() + "\"");
                Log::flush();
                socket->write(kRaisedReply);
                socket->flush();
                // Unlike abort(), this lets the pending reply go out before the socket closes and
                // deletes itself.
                socket->disconnectFromServer();
            });
        }
    });
}

AppInstance::Start AppInstance::handOver() {
    const QString path = socketPath(m_dataFolder);
    // One deadline covers all tries: connecting and reading each get only what is left of it.
    const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::milliseconds>(kHandOverWait));
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(path);
        if (socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
            socket.write(kRaiseRequest);
            socket.flush();
            while (!socket.canReadLine() && socket.state() == QLocalSocket::ConnectedState &&
                   socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            }
            // The buffer is tested once more because the holder disconnects right after its reply,
            // which can end the loop above with the line already here.
            if (socket.canReadLine() && socket.readLine(kLongestLine + 1) == kRaisedReply) {
                return Start::HandedOver;
            }
        }
        // The holder is taking the lock or ending: the folder may be free by now, or its socket open.
        if (m_lock->tryLock(kRetryPauseMs)) {
            // The holder ended in the meantime, so this start takes its place, socket included.
            // The timed lock attempt also serves as the pause between tries.
            listen();
            return Start::First;
        }
    }
    return Start::Refused;
}

QString AppInstance::raiseVisibleWindow() {
    // A modal window comes first, as it blocks input to the windows behind it.
    QWidget* chosen = QApplication::activeModalWidget();
    if (!chosen) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = widget->windowType();
            // Compares the exact type, which leaves out popups, tool windows and tooltips.
            if (widget->isVisible() && (type == Qt::Window || type == Qt::Dialog)) {
                chosen = widget;
                break;
            }
        }
    }
    if (!chosen) {
        return {};
    }
    // Clears only the minimized bit, so a window that was maximized before it was minimized comes
    // back maximized.
    chosen->setWindowState((chosen->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    chosen->raise();
    chosen->activateWindow();
    const QString title = chosen->windowTitle();
    // An empty result means that no window was raised, so an untitled window answers with its
    // class name.
    return title.isEmpty() ? QString::fromLatin1(chosen->metaObject()->className()) : title;
}

}  // namespace kq
