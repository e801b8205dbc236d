/*
 * Turns a termination signal into an ordinary call on the Qt event loop. The constructor opens a
 * socket pair, installs one handler for the listed signals and watches the reading end with a
 * notifier; the handler writes a byte to the other end, and the notifier's slot empties the socket
 * and calls the callback. The sockets and the earlier signal actions are file-wide, because a
 * signal handler receives no object to find them through.
 */
#include "app/AppQuitSignals.h"

#include "platform/Log.h"

#include <QSocketNotifier>

#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace kq {

namespace {

std::array<int, 2> g_signalSockets{-1, -1};
// SIGHUP: the terminal's session ended (the desktop's or the console's it was started from).
constexpr std::array<int, 3> kQuitSignals{SIGTERM, SIGINT, SIGHUP};
std::array<struct sigaction, kQuitSignals.size()> g_previous{};

void onQuitSignal(int) {
    // The interrupted code may be about to read errno, which write can overwrite.
    const int savedErrno = errno;
    const char byte = 1;
    // A full socket already holds a pending wake-up, so a failed write loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_signalSockets[0], &byte, 1);
    errno = savedErrno;
}

void closeSockets() {
    for (int& fd : g_signalSockets) {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
}

}  // namespace

AppQuitSignals::AppQuitSignals(std::function<void()> onQuit) : m_onQuit(std::move(onQuit)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalSockets.data()) != 0) {
        KQ_LOG_ERROR("cannot create the signal socket pair: {}", std::strerror(errno));
        return;
    }
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (::sigaction(kQuitSignals[i], &action, &g_previous[i]) != 0) {
            KQ_LOG_ERROR("cannot handle signal {}: {}", kQuitSignals[i], std::strerror(errno));
            // Undoes only the signals already taken: a failure at index 2 puts back 0 and 1.
            for (size_t j = 0; j < i; ++j) {
                ::sigaction(kQuitSignals[j], &g_previous[j], nullptr);
            }
            closeSockets();
            return;
        }
        // A terminal started to outlive its session (nohup) keeps the hang-up ignored.
        if (kQuitSignals[i] == SIGHUP && g_previous[i].sa_handler == SIG_IGN) {
            ::sigaction(SIGHUP, &g_previous[i], nullptr);
        }
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_signalSockets[1], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        std::array<char, 16> drained{};
        // The reading end is non-blocking, so the loop ends once it is empty: 20 queued bytes take
        // reads of 16 and 4, then one that fails.
        while (::read(g_signalSockets[1], drained.data(), drained.size()) > 0) {
        }
        if (m_onQuit) {
            m_onQuit();
        }
    });
}

AppQuitSignals::~AppQuitSignals() {
    // No notifier means the constructor gave up and left nothing to undo.
    if (!m_notifier) {
        return;
    }
    // The handlers go back before the sockets close, so that no signal writes to a closed
    // descriptor or to one since reused.
    for (size_t i = 0; i < kQuitSignals.size(); ++i) {
        ::sigaction(kQuitSignals[i], &g_previous[i], nullptr);
    }
    m_notifier.reset();
    closeSockets();
}

}  // namespace kq
