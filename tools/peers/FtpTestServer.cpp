/*
 * Runs a small FTP server on the loopback address that takes uploads into a folder and can be told
 * to refuse, stall or cut them. start() opens the listener and an accept thread, which gives each
 * control connection its own thread and Session. A session reads commands line by line, opens a
 * passive port on request and receives one file per STOR. Sessions share the command log,
 * counters, open sockets and stop flag with the server, guarded by m_mutex. stop() wakes the
 * blocked threads and joins them before it frees what they use.
 */
#include "peers/FtpTestServer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fstream>

namespace kq::peers {
namespace {

constexpr int kAcceptTimeoutMs = 10000;  // for a data connection a client announced
constexpr int kPollSliceMs = 200;        // how often a waiting session looks whether the server stops

// Returns a listening descriptor that the caller must close, or -1. With port 0 the system picks a
// free port, and getsockname() reads back which one, so *bound holds the real number either way.
int listenLoopback(uint16_t port, uint16_t* bound) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // Lets a restarted server bind the same port while old connections are still in TIME_WAIT.
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return -1;
    }
    *bound = ntohs(address.sin_port);
    return fd;
}

// A socket, in the clear or under TLS once the peer asked for it.
class Channel {
public:
    Channel() = default;
    explicit Channel(int fd) : m_fd(fd) {}
    ~Channel() { close(); }
    // The channel owns its descriptor and TLS state; a copy would close and free them twice.
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    int fd() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Blocks until the handshake is over. On failure m_ssl stays set and is freed by close() or
    // reset(), so the caller should end the connection instead of going on in the clear.
    bool startTls(SSL_CTX* context) {
        m_ssl = SSL_new(context);
        if (!m_ssl) {
            return false;
        }
        SSL_set_fd(m_ssl, m_fd);
        return SSL_accept(m_ssl) == 1;
    }

    // <= 0: end of stream or failure.
    long read(char* buffer, size_t size) {
        if (m_ssl) {
            // SSL_read takes an int, so the size is capped at 1 MiB; the caller may get less than
            // it asked for in any case.
            return SSL_read(m_ssl, buffer, static_cast<int>(std::min<size_t>(size, 1 << 20)));
        }
        ssize_t n;
        do {
            n = ::recv(m_fd, buffer, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    bool write(std::string_view text) {
        // One call may send just part of the text, so the sent part is cut off and the rest tried
        // again.
        while (!text.empty()) {
            long n;
            if (m_ssl) {
                n = SSL_write(m_ssl, text.data(), static_cast<int>(text.size()));
            } else {
                // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise
                // SIGPIPE.
                n = ::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL);
                if (n < 0 && errno == EINTR) continue;
            }
            if (n <= 0) {
                return false;
            }
            text.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

    // A command line without its CR LF; empty optional at the end of the stream.
    std::optional<std::string> readLine() {
        for (;;) {
            // A read can bring several commands at once or half of one. Whatever follows the line
            // break stays in m_buffer for the next call.
            if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            // Limits how much a client can pile up without a line break; the caller sees the same
            // result as at the end of the stream.
            if (m_buffer.size() > 4096) {
                return std::nullopt;
            }
            char chunk[512];
            const long n = read(chunk, sizeof chunk);
            if (n <= 0) {
                return std::nullopt;
            }
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // Cuts the connection with a reset, as a server that fails mid-transfer does.
    void reset() {
        if (m_fd < 0) return;
        // Lingering with a timeout of zero makes close() drop unsent data and send a reset instead
        // of the normal goodbye. SSL_shutdown() is left out for the same reason, so the client
        // sees a broken connection.
        linger hard{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        if (m_ssl) {
            SSL_free(m_ssl);
            m_ssl = nullptr;
        }
        ::close(m_fd);
        m_fd = -1;
    }

    // Can be called repeatedly, also after reset(), because both clear the fields they release.
    // The TLS goodbye has to go out while the descriptor is still open.
    void close() {
        if (m_ssl) {
            SSL_shutdown(m_ssl);
            SSL_free(m_ssl);
            m_ssl = nullptr;
        }
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }

private:
    int m_fd = -1;
    SSL* m_ssl = nullptr;
    std::string m_buffer;
};

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Allows a bare file name and nothing that leads to another folder. Refusing a leading dot also
// keeps uploads apart from the ".name.part" files that store() writes.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.front() != '.';
}

}  // namespace

// One control connection, from greeting to goodbye, run on its own thread. The fields below are
// used by that thread alone and need no lock; what belongs to the server is reached through its
// locking methods or under m_mutex, except for the options and TLS context, which are read
// directly.
class FtpTestServer::Session {
public:
    Session(FtpTestServer& server, int fd) : m_server(server), m_control(fd) {}

    void run() {
        reply("220 KQ test FTP ready");
        while (auto line = m_control.readLine()) {
            const auto space = line->find(' ');
            // A command without an argument has no space, so substr() takes the whole line.
            const std::string command = upper(line->substr(0, space));
            const std::string argument = space == std::string::npos ? std::string() : line->substr(space + 1);
            // The password is masked before the line enters the log that commands() returns.
            m_server.record(command == "PASS" ? "PASS ****" : *line);
            if (!handle(command, argument)) {
                break;
            }
        }
        // The passive listener is a bare descriptor that no destructor closes; the control
        // connection is closed by its Channel.
        closePassive();
    }

private:
    // Returning false ends the session. Most branches return what reply() returns, so a failed
    // write on the control connection ends it too.
    bool handle(const std::string& command, const std::string& argument) {
        if (command == "QUIT") {
            reply("221 Bye");
            return false;
        }
        if (command == "AUTH") {
            const std::string kind = upper(argument);
            // Refused without a certificate, and also a second time on the same connection, which
            // would start TLS inside TLS.
            if (!m_server.m_tls || m_tlsControl || (kind != "TLS" && kind != "SSL")) {
                return reply("502 TLS not offered");
            }
            // Has to go out in the clear before the handshake, as the client waits for it before
            // it starts TLS.
            reply("234 Proceed with negotiation");
            m_tlsControl = m_control.startTls(static_cast<SSL_CTX*>(m_server.m_tls));
            return m_tlsControl;
        }
        if (command == "PBSZ") return reply(m_tlsControl ? "200 PBSZ=0" : "503 AUTH first");
        if (command == "PROT") {
            if (!m_tlsControl) return reply("503 AUTH first");
            // Any level other than P leaves the data connections in the clear. It takes effect at
            // the next STOR.
            m_protectData = upper(argument) == "P";
            return reply("200 Protection level set");
        }
        if (command == "USER") {
            m_user = argument;
            // A new user name ends the earlier login, so the password has to be given again.
            m_loggedIn = false;
            return reply("331 Password required");
        }
        if (command == "PASS") {
            m_loggedIn = m_user == m_server.m_options.user && argument == m_server.m_options.password;
            return reply(m_loggedIn ? "230 Logged in" : "530 Login incorrect");
        }
        if (command == "NOOP") return reply("200 OK");
        // The commands above work without a login; the ones below need it. An unknown command also
        // gets this answer until the client has logged in.
        if (!m_loggedIn) return reply("530 Please log in");
        if (command == "PWD") return reply("257 \"/\" is the current directory");
        if (command == "TYPE") return reply("200 Type set");
        if (command == "EPSV" || command == "PASV") {
            // A second request replaces the first listener; without this its descriptor would
            // leak.
            closePassive();
            uint16_t port = 0;
            m_passive = listenLoopback(0, &port);
            if (m_passive < 0) return reply("425 Cannot open a data port");
            if (command == "EPSV") {
                return reply("229 Entering Extended Passive Mode (|||" + std::to_string(port) + "|)");
            }
            // The port goes out as two decimal bytes: 50000 becomes 195,80, as 195 * 256 + 80 =
            // 50000.
            return reply("227 Entering Passive Mode (127,0,0,1," + std::to_string(port >> 8) + "," +
                         std::to_string(port & 0xff) + ")");
        }
        if (command == "STOR") return store(argument);
        return reply("502 Command not implemented");
    }

    // Receives one file on one data connection. Once a passive port is open, every outcome uses it
    // up, refusals included, so the client needs a new PASV or EPSV before the next STOR.
    bool store(const std::string& name) {
        if (m_passive < 0) return reply("425 Use PASV or EPSV first");
        if (!isPlainName(name)) {
            closePassive();
            return reply("553 File name not allowed");
        }
        const Options& options = m_server.m_options;
        if (!options.refuseStoreReply.empty()) {
            closePassive();
            return reply(options.refuseStoreReply);
        }
        Channel data(acceptData());
        // One connection per passive port: the listener goes as soon as the data connection is
        // there or has failed to come.
        closePassive();
        if (!data.isOpen()) return reply("425 No data connection");
        // As common servers do: the reply first, then the data connection's handshake.
        reply("150 Ready for data");
        if (m_protectData && !data.startTls(static_cast<SSL_CTX*>(m_server.m_tls))) {
            return reply("522 TLS on the data connection failed");
        }
        // Registers the socket, so that stop() can wake a blocked read and openTransfers() counts
        // it. It must be taken off the list before it is closed, or stop() could shut down a
        // reused descriptor number.
        m_server.transferOpened(data.fd(), true);
        if (options.holdStore) {
            std::unique_lock lock(m_server.m_mutex);
            // The wait gives up the mutex, so other sessions go on and stop() can set the flag.
            // The lock is released afterwards because transferOpened() takes the same mutex.
            m_server.m_stopped.wait(lock, [&] { return m_server.m_stopping; });
            lock.unlock();
            m_server.transferOpened(data.fd(), false);
            data.reset();
            // Ends the session without a final reply, so the client sees the control connection
            // close as well.
            return false;
        }
        // Data goes to a hidden name first and is renamed when complete, so a half-received file
        // does not show up under its final name.
        const std::filesystem::path part = options.folder / ("." + name + ".part");
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        size_t received = 0;
        bool dropped = false;
        char buffer[64 * 1024];
        for (;;) {
            size_t want = sizeof buffer;
            // Never reads past the limit: with 100000 the first read takes at most 65536 bytes,
            // and after a full one the next at most 34464. The subtraction cannot wrap, since the
            // loop ends as soon as the limit is reached.
            if (options.dropAfterBytes > 0) want = std::min(want, options.dropAfterBytes - received);
            const long n = data.read(buffer, want);
            if (n <= 0) break;
            out.write(buffer, n);
            received += static_cast<size_t>(n);
            if (options.dropAfterBytes > 0 && received >= options.dropAfterBytes) {
                dropped = true;
                break;
            }
        }
        out.close();
        m_server.transferOpened(data.fd(), false);
        std::error_code ignored;
        // When stop() shuts the socket down, the read ends just as at the end of a file. Checking
        // the flag keeps that cut-off upload from being stored as complete.
        if (dropped || m_server.stopping()) {
            data.reset();
            std::filesystem::remove(part, ignored);
            return reply("426 Connection closed; transfer aborted");
        }
        data.close();
        std::filesystem::rename(part, options.folder / name, ignored);
        // Despite its name, the error code counts here: it tells whether the rename worked.
        if (ignored) return reply("451 Cannot store the file");
        // Counted before the reply, so a client that has seen 226 finds the new number in
        // storedCount().
        m_server.storedOne();
        return reply("226 Transfer complete");
    }

    int acceptData() {
        // Waits in slices of 200 ms, 50 at most, so that a stop is noticed long before the ten
        // seconds are over. A timeout, a stop and a failed accept all give -1.
        for (int waited = 0; waited < kAcceptTimeoutMs && !m_server.stopping(); waited += kPollSliceMs) {
            pollfd entry{m_passive, POLLIN, 0};
            if (::poll(&entry, 1, kPollSliceMs) > 0) {
                return ::accept4(m_passive, nullptr, nullptr, SOCK_CLOEXEC);
            }
        }
        return -1;
    }

    void closePassive() {
        if (m_passive >= 0) {
            ::close(m_passive);
            m_passive = -1;
        }
    }

    bool reply(const std::string& line) { return m_control.write(line + "\r\n"); }

    FtpTestServer& m_server;
    Channel m_control;
    int m_passive = -1;
    std::string m_user;
    bool m_loggedIn = false;
    bool m_tlsControl = false;
    bool m_protectData = false;
};

FtpTestServer::FtpTestServer(Options options) : m_options(std::move(options)) {}

FtpTestServer::~FtpTestServer() {
    stop();
}

// After a failure everything opened so far is released again and the server can be started anew.
// An empty certificate or key path means no TLS, and AUTH is then refused.
bool FtpTestServer::start(uint16_t port, std::string* error) {
    const auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        // stop() takes m_mutex, so fail() must not be called while it is held.
        stop();
        return false;
    };
    std::error_code made;
    std::filesystem::create_directories(m_options.folder, made);
    if (!m_options.certFile.empty() && !m_options.keyFile.empty()) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        // Stored before it is checked, so that stop() frees it if loading the certificate or key
        // fails.
        m_tls = context;
        if (!context || SSL_CTX_use_certificate_chain_file(context, m_options.certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(context, m_options.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            return fail("cannot load the FTP server's certificate");
        }
        // A client that closes a data connection without a TLS goodbye has still sent the whole file.
        SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
        static const unsigned char kContext[] = "kq-ftp";
        // Names the context that OpenSSL ties resumable sessions to. The "- 1" leaves out the
        // closing zero of the string, giving 6 bytes.
        SSL_CTX_set_session_id_context(context, kContext, sizeof kContext - 1);
    }
    m_listener = listenLoopback(port, &m_port);
    if (m_listener < 0) {
        return fail("cannot listen for FTP on port " + std::to_string(port));
    }
    {
        // Has to happen before the thread starts: after an earlier stop() the flag is still set
        // and the accept loop would end at once.
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void FtpTestServer::acceptLoop() {
    while (!stopping()) {
        pollfd entry{m_listener, POLLIN, 0};
        // The timeout brings the loop back to stopping() every 200 ms, so stop() does not have to
        // wake it.
        if (::poll(&entry, 1, kPollSliceMs) <= 0) {
            continue;
        }
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // Checking the flag and adding the session happen under one lock. Either stop() comes
        // first and the new connection is closed here, or it finds the socket and the thread in
        // the lists.
        std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(fd);
            break;
        }
        m_sockets.push_back(fd);
        // A finished thread stays in m_sessions until stop() joins it.
        m_sessions.emplace_back([this, fd] {
            // OpenSSL writes to its sockets without MSG_NOSIGNAL; a client gone mid-reply must not end the
            // process. The signal stays pending on this thread alone and the write fails with EPIPE.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            Session session(*this, fd);
            session.run();
            // Declared after the session, so the lock is released first and the descriptor is
            // closed last. By then it is off the list, and stop() cannot shut down another socket
            // that got the same number.
            std::lock_guard lock(m_mutex);
            m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), fd), m_sockets.end());
        });
    }
}

// Works on a server that never started or has already stopped, as each step checks whether there
// is something to release. It must not run on a session thread, which would then wait for itself.
void FtpTestServer::stop() {
    std::vector<std::thread> sessions;
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so a session about to wait on m_stopped cannot miss the
        // notification.
        m_stopping = true;
        // Wakes sessions blocked on their control connection; each closes its own socket.
        for (const int fd : m_sockets)
            ::shutdown(fd, SHUT_RDWR);
    }
    m_stopped.notify_all();
    // The accept thread ends first; after that no session can be added, and the swap below takes
    // them all.
    if (m_acceptThread.joinable()) m_acceptThread.join();
    {
        std::lock_guard lock(m_mutex);
        sessions.swap(m_sessions);
    }
    // Joined without the lock, because sessions need m_mutex to log, to count and to take their
    // sockets off the list.
    for (auto& session : sessions)
        session.join();
    // Closed after the accept thread has ended, as that thread polls this descriptor; the TLS
    // context likewise waits for the sessions that use it.
    if (m_listener >= 0) {
        ::close(m_listener);
        m_listener = -1;
    }
    if (m_tls) {
        SSL_CTX_free(static_cast<SSL_CTX*>(m_tls));
        m_tls = nullptr;
    }
}

bool FtpTestServer::stopping() const {
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

void FtpTestServer::record(std::string line) {
    std::lock_guard lock(m_mutex);
    m_commands.push_back(std::move(line));
}

void FtpTestServer::storedOne() {
    std::lock_guard lock(m_mutex);
    ++m_stored;
}

// The counter and the socket list change together, so each call with true needs one with false for
// the same descriptor.
void FtpTestServer::transferOpened(int fd, bool open) {
    std::lock_guard lock(m_mutex);
    if (open) {
        ++m_openTransfers;
        m_sockets.push_back(fd);
    } else {
        --m_openTransfers;
        m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), fd), m_sockets.end());
    }
}

// Returns a copy made under the lock, so the caller can read it while sessions go on logging.
std::vector<std::string> FtpTestServer::commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

size_t FtpTestServer::storedCount() const {
    std::lock_guard lock(m_mutex);
    return m_stored;
}

size_t FtpTestServer::openTransfers() const {
    std::lock_guard lock(m_mutex);
    return m_openTransfers;
}

}  // namespace kq::peers
