#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Error.h"

namespace kq {

// An FTP account: host, port (21), account name, password (a secret: never logged or shown), and whether TLS
// is required (else used when the server offers it).
struct FtpServer {
    std::string host;
    uint16_t port = 21;
    std::string user;
    std::string password;
    bool requireTls = false;
    // The CA bundle that vouches for the server's certificate; empty: HttpClient's, else the system's store.
    std::string caFile;
};

// One upload of bytes under a file name into the folder the account starts in. Blocking work runs on a worker
// thread; progress (0..1) and the one completion are delivered on the main queue while the job is alive.
class FtpUploader : public std::enable_shared_from_this<FtpUploader> {
    struct Private {
        explicit Private() = default;
    };

public:
    using Progress = std::function<void(double fraction)>;
    using Completion = std::function<void(std::optional<Error> error)>;  // nullopt: the file has arrived

    static constexpr std::string_view kErrorDomain = "FtpUploader";
    // Codes are libcurl's; these are the ones callers tell apart.
    static constexpr long long kErrorLoginDenied = 67;    // CURLE_LOGIN_DENIED
    static constexpr long long kErrorUploadRefused = 25;  // CURLE_UPLOAD_FAILED: the server refused STOR
    static constexpr long long kErrorTlsRefused = 64;     // CURLE_USE_SSL_FAILED: TLS required, not offered
    static constexpr long long kErrorTimedOut = 28;       // CURLE_OPERATION_TIMEDOUT
    // Our own: the remote name is empty or could leave the account's folder.
    static constexpr long long kErrorBadName = 1001;

    static constexpr double kConnectTimeoutSeconds = 20.0;
    // A transfer that moves no byte for this long is given up.
    static constexpr long kStallTimeoutSeconds = 60;

    static std::shared_ptr<FtpUploader> upload(FtpServer server, std::string remoteName,
                                               std::vector<uint8_t> bytes, Progress progress,
                                               Completion completion);
    // As upload(), with the stall limit a test needs.
    static std::shared_ptr<FtpUploader> upload(FtpServer server, std::string remoteName,
                                               std::vector<uint8_t> bytes, Progress progress,
                                               Completion completion, long stallTimeoutSeconds);

    explicit FtpUploader(Private) {}
    ~FtpUploader();
    FtpUploader(const FtpUploader&) = delete;
    FtpUploader& operator=(const FtpUploader&) = delete;

    void cancel();  // no callback after cancel() returns
    // True until the worker has let go of the connection (after a cancel too).
    bool isRunning() const;

    // A name the server stores as given in its starting folder: not empty, no path separator, no control
    // character, not "." or "..".
    static bool isPlainFileName(std::string_view name);

    // The state one upload shares with its worker; defined in the source.
    struct Job;

private:
    std::shared_ptr<Job> m_job;
};

}  // namespace kq
