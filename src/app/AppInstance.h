#pragma once

#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace kq {

// One terminal per user data folder: the ledger, the watchlist and the settings database are written by one
// process only. The first start takes a lock file in the folder and listens on a local socket named after it;
// a second start on the same folder asks the first one to show its window and ends.
class AppInstance {
public:
    enum class Start {
        First,       // this process holds the folder
        HandedOver,  // the terminal that holds it was asked to show itself and said it did
        Refused,     // another process holds the folder and did not answer
    };

    // The environment variable a restarted terminal finds the restarting one's process id in: it waits for
    // that one to let the folder go instead of handing over to it.
    static constexpr const char* kRestartedFromVariable = "KQ_RESTARTED_FROM";
    // How long a restarted terminal waits for the one it replaces to end.
    static constexpr std::chrono::seconds kRestartWait{60};
    // How long a second start waits for the first one's answer.
    static constexpr std::chrono::seconds kHandOverWait{5};

    explicit AppInstance(std::filesystem::path dataFolder);
    ~AppInstance();
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    // Takes the folder, waiting up to `lockWait` for another process to let it go; when it is held still,
    // hands over to the holder. A lock file that cannot be written (a read-only folder) holds nothing back:
    // the terminal runs as it would without the lock.
    Start start(std::chrono::milliseconds lockWait = std::chrono::milliseconds(0));

    // Called on the main thread each time a later start hands over; returns what it showed, for the log.
    void setActivationHandler(std::function<QString()> handler);

    // The lock file and the socket's path of a data folder. The socket lies in the user's runtime folder,
    // named after the data folder, so that terminals on different folders never meet.
    static std::filesystem::path lockFilePath(const std::filesystem::path& dataFolder);
    static QString socketPath(const std::filesystem::path& dataFolder);

    // Raises and activates the window a user sees (the login window or the main window, whichever shows) and
    // returns its title; empty when none shows.
    static QString raiseVisibleWindow();

private:
    void listen();
    Start handOver();

    std::filesystem::path m_dataFolder;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::function<QString()> m_activationHandler;
};

}  // namespace kq
