/*
 * Sends one block of bytes to an FTP server with libcurl on a worker thread and hands progress and
 * the result back through the main queue. upload() puts everything into a Job shared by the
 * uploader, the worker and the queued callbacks, so each can let go in its own time. runUpload()
 * sets up the handle and blocks in curl_easy_perform, which calls readChunk and transferInfo on
 * that same thread. Cancelling sets a flag that both poll and that queued blocks check again
 * before calling out. Dropping the returned uploader cancels too, so the caller must keep it until
 * the completion has run.
 */
#include "platform/FtpUploader.h"

#include "platform/CurlGlobal.h"
#include "platform/CurlProxy.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "platform/ThreadAssert.h"
#include "platform/ThreadPool.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace kq {

// The header spells these codes as plain numbers; should one differ from the libcurl being built
// against, the build stops here instead of callers testing for the wrong failure.
static_assert(FtpUploader::kErrorLoginDenied == CURLE_LOGIN_DENIED);
static_assert(FtpUploader::kErrorUploadRefused == CURLE_UPLOAD_FAILED);
static_assert(FtpUploader::kErrorTlsRefused == CURLE_USE_SSL_FAILED);
static_assert(FtpUploader::kErrorTimedOut == CURLE_OPERATION_TIMEDOUT);

struct FtpUploader::Job {
    FtpServer server;
    std::string remoteName;
    std::vector<uint8_t> bytes;
    long stallTimeoutSeconds = kStallTimeoutSeconds;
    // Touched on the main queue only, and cleared there once the completion has run or the job is cancelled.
    Progress progress;
    Completion completion;

    // Set by cancel() or the destructor and read on the worker and the main queue, hence atomic.
    std::atomic<bool> cancelled{false};
    // Starts true, so isRunning() already answers true while the job still waits for a worker.
    std::atomic<bool> running{true};
    // Worker side.
    size_t offset = 0;
    // -1 matches no percentage, so the first call reports even 0 percent.
    int lastPercent = -1;

    // `self` keeps the job alive until the block has run. The flag is tested inside the block,
    // because a cancel may come between posting and running.
    void report(double fraction, const std::shared_ptr<Job>& self) {
        MainQueue::shared().async([self, fraction] {
            if (!self->cancelled.load() && self->progress) {
                self->progress(fraction);
            }
        });
    }

    void finish(std::optional<Error> error, const std::shared_ptr<Job>& self) {
        MainQueue::shared().async([self, error = std::move(error)] {
            if (self->cancelled.load()) {
                return;
            }
            // Moved to a local first: a completion that calls cancel() clears the job's member,
            // not the function being run. Clearing both members also breaks the cycle that arises
            // when a callback holds the uploader, which holds the job.
            auto completion = std::move(self->completion);
            self->progress = nullptr;
            self->completion = nullptr;
            if (completion) {
                completion(error);
            }
        });
    }
};

namespace {

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

// Hands libcurl the next piece and moves the offset on. 40000 bytes through a 16384-byte buffer go
// out as 16384, 16384 and 7232; after that it answers 0, which means the end of the data.
size_t readChunk(char* buffer, size_t size, size_t count, void* userData) {
    auto* job = static_cast<FtpUploader::Job*>(userData);
    if (job->cancelled.load()) {
        return CURL_READFUNC_ABORT;
    }
    const size_t room = size * count;
    const size_t left = job->bytes.size() - job->offset;
    const size_t n = std::min(room, left);
    if (n > 0) {
        std::memcpy(buffer, job->bytes.data() + job->offset, n);
        job->offset += n;
    }
    return n;
}

// Borrowed pointers into runUpload's frame, valid because curl_easy_perform returns before that
// frame ends.
struct ProgressContext {
    FtpUploader::Job* job;
    const std::shared_ptr<FtpUploader::Job>* self;
};

// libcurl calls this while it waits as well as while it sends, so a cancel also takes effect when
// no data moves.
int transferInfo(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploadedNow) {
    auto* context = static_cast<ProgressContext*>(userData);
    FtpUploader::Job* job = context->job;
    if (job->cancelled.load()) {
        return 1;  // aborts the transfer: CURLE_ABORTED_BY_CALLBACK
    }
    const size_t total = job->bytes.size();
    // An empty file counts as complete, which also keeps the division away from zero.
    const double fraction =
        total == 0 ? 1.0
                   : std::clamp(static_cast<double>(uploadedNow) / static_cast<double>(total), 0.0, 1.0);
    // Whole percents are all a progress bar can show; libcurl calls far more often than that.
    const int percent = static_cast<int>(fraction * 100.0);
    // With 10000 bytes, 2500 sent gives 25 and is reported; 2550 sent is cut down to 25 again and
    // posts nothing.
    if (percent != job->lastPercent) {
        job->lastPercent = percent;
        job->report(fraction, *context->self);
    }
    return 0;
}

// Joins libcurl's general text for the code with the detail of this transfer, when there is one,
// and drops line ends that would split a log line.
std::string describe(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        text += ": ";
        text += detail;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
    }
    return text;
}

// Runs the whole transfer and answers nullopt for success. The handle is released on every return,
// so the connection is gone by the time the caller clears `running`.
std::optional<Error> runUpload(const std::shared_ptr<FtpUploader::Job>& self) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    FtpUploader::Job& job = *self;
    initializeCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    if (!easy) {
        return Error{std::string(FtpUploader::kErrorDomain), CURLE_FAILED_INIT, "libcurl cannot start"};
    }
    CURL* h = easy.get();
    // A name may hold characters with a meaning in a URL: "a b#1" becomes "a%20b%231", where a
    // bare # would cut the name short. The result is libcurl's memory and goes back through
    // curl_free.
    char* escaped = curl_easy_escape(h, job.remoteName.c_str(), static_cast<int>(job.remoteName.size()));
    if (!escaped) {
        return Error{std::string(FtpUploader::kErrorDomain), CURLE_OUT_OF_MEMORY, "out of memory"};
    }
    // A bracketed IPv6 literal stays as the account gives it; a bare one needs the brackets in a URL.
    const std::string& host = job.server.host;
    // "::1" with port 21 becomes "[::1]:21". An empty host has no colon, so front() is not reached
    // for it.
    const bool bareIpv6 = host.find(':') != std::string::npos && host.front() != '[';
    const std::string url = "ftp://" + (bareIpv6 ? "[" + host + "]" : host) + ":" +
                            std::to_string(job.server.port) + "/" + escaped;
    curl_free(escaped);

    // libcurl keeps the addresses of this buffer and of `progress`, so both must outlive the
    // transfer.
    char errorText[CURL_ERROR_SIZE] = {};
    ProgressContext progress{&job, &self};
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
    applyEnvironmentProxy(h, url);
    // Name and password go in options, never in the URL, so that no error text or trace can carry them.
    curl_easy_setopt(h, CURLOPT_USERNAME, job.server.user.c_str());
    curl_easy_setopt(h, CURLOPT_PASSWORD, job.server.password.c_str());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    // Binary mode: the server must store the bytes without converting line ends.
    curl_easy_setopt(h, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(job.bytes.size()));
    curl_easy_setopt(h, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(h, CURLOPT_READDATA, &job);
    // Progress calls are off by default; without this line transferInfo would not run, and a
    // cancel would wait for the next read.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, transferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    openSocketsCloseOnExec(h);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(FtpUploader::kConnectTimeoutSeconds * 1000));
    // Less than 1 byte a second for the stall time ends the transfer as timed out. There is no
    // limit on the total time, so a large file on a slow line may take as long as it needs.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, job.stallTimeoutSeconds);
    // Covers the waits for a reply to a command, when no data is expected to move.
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, job.stallTimeoutSeconds);
    curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 1L);
    // No change of directory is sent; the name goes straight into the store command and so lands
    // in the starting folder.
    curl_easy_setopt(h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // TLS whenever the server offers it; an account that requires it fails rather than send in the clear.
    curl_easy_setopt(h, CURLOPT_USE_SSL,
                     static_cast<long>(job.server.requireTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(h, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    // TLS 1.2 exactly: libcurl 7.88 over TLS 1.3 may close a protected data connection before its last
    // records are out when the server handshakes after "150", and the server then stores a short file and
    // answers "226" (the test against our peer shows it). 1.2 keeps every byte.
    curl_easy_setopt(
        h, CURLOPT_SSLVERSION,
        static_cast<long>(CURL_SSLVERSION_TLSv1_2) | static_cast<long>(CURL_SSLVERSION_MAX_TLSv1_2));
    // Checks the certificate chain and the host name whenever TLS is used, also when the account
    // does not require it.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = job.server.caFile.empty() ? HttpClient::caFile() : job.server.caFile;
    if (!caFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    }

    KQ_LOG_INFO("FTP upload of {} ({} bytes) to {}@{}:{}", job.remoteName, job.bytes.size(), job.server.user,
                job.server.host, job.server.port);
    const CURLcode code = curl_easy_perform(h);
    // Success takes both libcurl's word and every byte handed over; an OK with bytes left is
    // turned into CURLE_SEND_ERROR below.
    if (code == CURLE_OK && job.offset == job.bytes.size()) {
        // The last progress call may have come before the final bytes, so the full bar is posted
        // here, ahead of the completion.
        if (job.lastPercent != 100) {
            job.report(1.0, self);
        }
        KQ_LOG_INFO("FTP upload of {} done", job.remoteName);
        return std::nullopt;
    }
    const CURLcode reported = code == CURLE_OK ? CURLE_SEND_ERROR : code;
    Error error{std::string(FtpUploader::kErrorDomain), reported, describe(reported, errorText)};
    // A cancelled transfer also ends with an error, but one that was asked for: it is not logged,
    // and finish() drops it.
    if (!job.cancelled.load()) {
        KQ_LOG_WARN("FTP upload of {} failed: {}", job.remoteName, error.description);
    }
    return error;
}

}  // namespace

std::shared_ptr<FtpUploader> FtpUploader::upload(FtpServer server, std::string remoteName,
                                                 std::vector<uint8_t> bytes, Progress progress,
                                                 Completion completion) {
    return upload(std::move(server), std::move(remoteName), std::move(bytes), std::move(progress),
                  std::move(completion), kStallTimeoutSeconds);
}

std::shared_ptr<FtpUploader> FtpUploader::upload(FtpServer server, std::string remoteName,
                                                 std::vector<uint8_t> bytes, Progress progress,
                                                 Completion completion, long stallTimeoutSeconds) {
    auto uploader = std::make_shared<FtpUploader>(Private{});
    auto job = std::make_shared<Job>();
    job->server = std::move(server);
    job->remoteName = std::move(remoteName);
    job->bytes = std::move(bytes);
    // Zero would switch libcurl's low-speed check off, so 0 and negative values become 1.
    job->stallTimeoutSeconds = std::max(1L, stallTimeoutSeconds);
    job->progress = std::move(progress);
    job->completion = std::move(completion);
    uploader->m_job = job;

    // A bad name fails before any connection is made, yet its error takes the same way through the
    // main queue as other results.
    if (!isPlainFileName(job->remoteName)) {
        job->running.store(false);
        job->finish(Error{std::string(kErrorDomain), kErrorBadName, "not a plain file name"}, job);
        return uploader;
    }
    // The worker holds the job but not the uploader; otherwise dropping the uploader could not
    // cancel a running upload.
    ThreadPool::blocking().submit([job] {
        auto error = runUpload(job);
        job->finish(std::move(error), job);
        // Cleared after the completion is posted, so isRunning() may still be true while the
        // completion runs.
        job->running.store(false);
    });
    return uploader;
}

FtpUploader::~FtpUploader() {
    if (m_job) {
        m_job->cancelled.store(true);
    }
}

void FtpUploader::cancel() {
    if (!m_job) {
        return;
    }
    m_job->cancelled.store(true);
    if (MainQueue::isMainThread()) {
        // What the callbacks held (often the screen's own state) goes now, not when the worker lets go.
        m_job->progress = nullptr;
        m_job->completion = nullptr;
    }
}

bool FtpUploader::isRunning() const {
    return m_job && m_job->running.load();
}

// "photo 1.jpg" passes, "a/b" and ".." do not. The unsigned cast matters: where char is signed,
// UTF-8 bytes are negative and would count as control characters.
bool FtpUploader::isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

}  // namespace kq
