#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace kq::peers {

// A small FTP server on loopback that receives files into a folder: USER, PASS, TYPE, PWD, PASV, EPSV,
// STOR, NOOP, QUIT and, with a certificate, AUTH TLS with PBSZ and PROT (TLS on the control and, after
// "PROT P", the data connection). Enough for uploads from a client; it lists and sends nothing. A file is
// written under a temporary name and renamed into the folder once its data connection closes cleanly.
class FtpTestServer {
public:
    struct Options {
        std::filesystem::path folder;
        std::string user = "kq";
        std::string password = "secret";
        // PEM files of the server's certificate and key: AUTH TLS is offered when both are set.
        std::filesystem::path certFile;
        std::filesystem::path keyFile;
        // Non-empty: every STOR is answered with this reply (e.g. "553 Not allowed") and nothing is stored.
        std::string refuseStoreReply;
        // Non-zero: after this many bytes of a file the data connection is cut and "426" answered.
        size_t dropAfterBytes = 0;
        // STOR opens its data connection and then reads nothing until the server stops.
        bool holdStore = false;
    };

    explicit FtpTestServer(Options options);
    ~FtpTestServer();
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    // Listens on 127.0.0.1 (`port` 0: a free one). False when the port or the certificate would not open.
    bool start(uint16_t port = 0, std::string* error = nullptr);
    void stop();
    uint16_t port() const { return m_port; }
    std::string host() const { return "127.0.0.1"; }
    const std::filesystem::path& folder() const { return m_options.folder; }

    // Every command line received, in order; the argument of PASS reads "****".
    std::vector<std::string> commands() const;
    // Files stored whole since start.
    size_t storedCount() const;
    // STOR commands whose data connection is open (held or in progress).
    size_t openTransfers() const;

private:
    class Session;
    void acceptLoop();
    bool stopping() const;
    void record(std::string line);
    void storedOne();
    void transferOpened(int fd, bool open);

    Options m_options;
    int m_listener = -1;
    uint16_t m_port = 0;
    void* m_tls = nullptr;  // SSL_CTX*, when AUTH TLS is offered
    std::thread m_acceptThread;

    mutable std::mutex m_mutex;
    std::condition_variable m_stopped;    // signalled with m_stopping set
    bool m_stopping = false;              // guarded by m_mutex
    std::vector<int> m_sockets;           // guarded by m_mutex: open sessions' sockets, shut down at stop
    std::vector<std::thread> m_sessions;  // guarded by m_mutex
    std::vector<std::string> m_commands;  // guarded by m_mutex
    size_t m_stored = 0;                  // guarded by m_mutex
    size_t m_openTransfers = 0;           // guarded by m_mutex
};

}  // namespace kq::peers
