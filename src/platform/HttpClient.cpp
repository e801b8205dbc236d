/*
 * Runs blocking HTTP exchanges with libcurl on the calling worker thread. The convenience calls
 * build a Request, and run() does the work: it checks the stop state and the host, sets up a
 * pooled handle, performs the transfer and sorts the outcome into status, headers, body or error.
 * Bodies pass through a sink, to memory or to download()'s temporary file, whose BodyBound ends a
 * reply that grows too large. The CA path and the secret names are shared under one mutex, while
 * stopTransfers() reaches running exchanges through atomics polled in the progress callback. URLs
 * are logged through maskedUrl().
 */
#include "platform/HttpClient.h"

#include "platform/CurlCaStore.h"
#include "platform/CurlConnectionPools.h"
#include "platform/CurlGlobal.h"
#include "platform/CurlProxy.h"
#include "platform/HexDigit.h"
#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/ThreadAssert.h"

#include <curl/curl.h>

#if defined(__GLIBC__)
#include <fcntl.h>
#include <malloc.h>
#endif

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

namespace kq {

// Callers compare errors with the header's plain numbers; a mismatch with libcurl's own codes
// stops the build.
static_assert(HttpClient::kErrorTimedOut == CURLE_OPERATION_TIMEDOUT);
static_assert(HttpClient::kErrorLocalFile == CURLE_WRITE_ERROR);
static_assert(HttpClient::kErrorReadFile == CURLE_READ_ERROR);
static_assert(HttpClient::kErrorStopped == CURLE_ABORTED_BY_CALLBACK);

namespace {

// One redirect more than this fails the exchange, which also ends redirect loops.
constexpr long kMaxRedirects = 10;

// Read by workers that may still finish an exchange, and log it, while the process exits: never destroyed.
struct Settings {
    std::mutex mutex;
    std::string caFile;                                           // guarded by mutex
    std::vector<std::string> secretNames{"session", "password"};  // guarded by mutex
};

// A function's static is built once even when several threads come first together, so no start-up
// call is needed.
Settings& settings() {
    static Settings& instance = makeImmortal<Settings>();
    return instance;
}

// A transfer ends once the generation moves past the one it began in; while `g_stopped` holds, none begins.
// Atomics need no destruction, so workers may read them at any time.
std::atomic<uint64_t> g_stopGeneration{0};
std::atomic<bool> g_stopped{false};
// Read by stopTransfers() for its log line; no exchange waits on it.
std::atomic<int> g_inFlight{0};

// Counts an exchange in flight for as long as it lives.
class InFlight {
public:
    // Tied to scope, so each early return of run() gives its count back.
    InFlight() { ++g_inFlight; }
    ~InFlight() { --g_inFlight; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

// Any answer but 0 makes libcurl abort with CURLE_ABORTED_BY_CALLBACK. An exchange begun at
// generation 4 ends as soon as a stop has made it 5, and still does after resumeTransfers(), which
// does not turn the number back.
int onProgress(void* began, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return g_stopGeneration.load() != *static_cast<const uint64_t*>(began) ? 1 : 0;
}

// The host an address names: what stands between "scheme://" (and any "user@") and the port, path, query or
// fragment. Empty for "https:///path", which libcurl would take as a host named after the path's first part.
std::string_view hostOf(std::string_view url) {
    const auto schemeEnd = url.find("://");
    std::string_view rest = schemeEnd == std::string_view::npos ? url : url.substr(schemeEnd + 3);
    // The path is cut off before the search for '@', since a path may hold one too: "u@h:80/a@b"
    // becomes "u@h:80", then "h:80", then "h".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    // An IPv6 literal has colons of its own, so it ends at its bracket and not at the first colon:
    // "[::1]:80" gives "[::1]". Without the closing bracket there is no host.
    if (rest.starts_with('[')) {
        const auto close = rest.find(']');
        return close == std::string_view::npos ? std::string_view() : rest.substr(0, close + 1);
    }
    return rest.substr(0, rest.find(':'));
}

struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MimeDeleter {
    void operator()(curl_mime* mime) const { curl_mime_free(mime); }
};
using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// Sizes are compared first because this form of std::equal reads as many characters of `b` as `a`
// has. std::tolower is undefined for negative values, hence the unsigned casts.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Besides blanks it takes off the carriage return and line feed with which libcurl passes each
// header line. The result is a view into the caller's text.
std::string_view trim(std::string_view text) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The name is decoded before it is compared, so "pass%77ord" is recognised as "password". Decoding
// is done before the lock is taken, which keeps the lock short.
bool isSecretName(std::string_view encodedName) {
    const std::string name = HttpClient::urlDecode(encodedName, true);
    Settings& shared = settings();
    std::lock_guard lock(shared.mutex);
    return std::any_of(shared.secretNames.begin(), shared.secretNames.end(),
                       [&](const std::string& secret) { return equalsIgnoringCase(secret, name); });
}

std::string fullUrl(const HttpClient::Request& request) {
    std::string url = request.url;
    if (const auto hash = url.find('#'); hash != std::string::npos) {
        url.resize(hash);  // never sent anyway, and a query must go before it
    }
    if (!request.query.empty()) {
        // "h/a" gets '?', "h/a?x=1" gets '&', and "h/a?" gets nothing because its question mark
        // already stands at the end.
        const char joiner = url.find('?') == std::string::npos ? '?' : (url.back() == '?' ? '\0' : '&');
        if (joiner != '\0') url.push_back(joiner);
        url += HttpClient::encodePairs(request.query);
    }
    return url;
}

// Collects the headers of the final reply; a new status line (a redirect, a 100 Continue) starts over.
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<HttpClient::Pairs*>(user);
    const std::string_view line(data, size * count);
    // Clearing here keeps a redirect's Content-Length from being taken for the final reply's.
    if (line.starts_with("HTTP/")) {
        headers->clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon, so "Date: 10:30" keeps "10:30" whole. Repeated headers stay
        // separate pairs in the order they came; the empty line that ends the block has no colon
        // and is skipped.
        headers->emplace_back(std::string(trim(line.substr(0, colon))),
                              std::string(trim(line.substr(colon + 1))));
    }
    // Any other count would make libcurl end the transfer with a write error.
    return size * count;
}

// Large freed blocks stay with the allocator's arena of the thread that read them unless handed back.
void returnFreedMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

// How much of a body may still come: the request's bound, and for downloads the length the server announced
// (only for a body sent as it is: an encoded body's announced length is not the decoded one).
class BodyBound {
public:
    // `headers` is borrowed and usually still empty now; it has to outlive this object.
    BodyBound(const HttpClient::Pairs* headers, size_t limit, bool announcedCounts)
        : m_headers(headers), m_limit(limit), m_announcedCounts(announcedCounts) {}

    // False once `more` bytes would pass the bound; the exchange then stops.
    bool take(size_t more) {
        // The announcement is read at the first piece of body, since the headers are complete by
        // then and not before.
        if (!m_started) {
            m_started = true;
            readAnnouncement();
        }
        // With a bound of 10, pieces of 6 and 4 pass and one more byte fails. A bound of 0 means
        // none, and once it has failed it keeps failing.
        m_taken += more;
        m_tooLarge = m_tooLarge || (m_limit > 0 && m_taken > m_limit);
        return !m_tooLarge;
    }
    bool tooLarge() const { return m_tooLarge; }
    size_t limit() const { return m_limit; }

private:
    void readAnnouncement() {
        std::string length;
        std::string encoding;
        // Where a header is repeated, the last value counts.
        for (const auto& [name, value] : *m_headers) {
            if (equalsIgnoringCase(name, "Content-Length")) length = value;
            if (equalsIgnoringCase(name, "Content-Encoding")) encoding = value;
        }
        uint64_t announced = 0;
        // The whole text must be a number that fits; "12abc", an empty value or an overflow leaves
        // the request's bound as it is.
        const auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), announced);
        if (length.empty() || ec != std::errc() || end != length.data() + length.size()) {
            return;
        }
        const bool plain = encoding.empty() || equalsIgnoringCase(encoding, "identity");
        if (m_limit > 0 && plain && announced > m_limit) {
            m_tooLarge = true;  // refused before a byte is kept
        } else if (m_announcedCounts && plain && (m_limit == 0 || announced < m_limit)) {
            // Narrows a download to its announced length: with a bound of 1000 and 300 announced,
            // byte 301 ends it.
            m_limit = static_cast<size_t>(announced);
        }
    }

    const HttpClient::Pairs* m_headers;
    size_t m_limit;
    const bool m_announcedCounts;
    bool m_started = false;
    bool m_tooLarge = false;
    size_t m_taken = 0;
};

struct MemorySink {
    Bytes* body = nullptr;
    BodyBound bound;
};

// Appends each piece to the response's body once the bound has agreed, so the body does not grow
// past the bound.
size_t onBodyToMemory(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<MemorySink*>(user);
    if (!sink->bound.take(size * count)) {
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    sink->body->insert(sink->body->end(), data, data + size * count);
    return size * count;
}

struct FileSink {
    int fd = -1;
    // Kept for run(), because errno may have changed by the time curl_easy_perform returns.
    int writeErrno = 0;
    std::optional<BodyBound> bound;  // set by run()
};

size_t onBodyToFile(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<FileSink*>(user);
    if (sink->bound && !sink->bound->take(size * count)) {
        return 0;
    }
    // write() may take less than it was given: if 10000 of 16384 bytes are taken, the loop goes on
    // with the remaining 6384. A signal that interrupts the call is no failure, and the same piece
    // is tried again.
    size_t left = size * count;
    while (left > 0) {
        const ssize_t n = ::write(sink->fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            sink->writeErrno = errno;
            return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return size * count;
}

// For log lines; it follows the choice run() makes, where parts turn even a Get request into a
// POST.
const char* methodName(const HttpClient::Request& request) {
    return request.method == HttpClient::Method::Post || !request.parts.empty() ? "POST" : "GET";
}

bool addPart(curl_mime* mime, const HttpClient::Part& part, Error* error) {
    curl_mimepart* field = curl_mime_addpart(mime);
    curl_mime_name(field, part.name.c_str());
    if (!part.filePath.empty()) {
        // The file is tried before anything is sent, so the error can name it. Opening alone is
        // not enough, since a folder can be opened for reading on Linux.
        std::ifstream probe(part.filePath, std::ios::binary);
        std::error_code ec;
        if (!probe || !std::filesystem::is_regular_file(part.filePath, ec)) {
            setError(error, std::string(HttpClient::kErrorDomain), HttpClient::kErrorReadFile,
                     "cannot read the upload file " + part.filePath);
            return false;
        }
        // curl_mime_filedata sets the file name from the path; ours replaces it when given.
        curl_mime_filedata(field, part.filePath.c_str());
    } else {
        // The length is passed along, so a value may hold zero bytes.
        curl_mime_data(field, part.value.data(), part.value.size());
    }
    // A file name is what makes a part held in memory look like a file to the server.
    if (!part.fileName.empty()) {
        curl_mime_filename(field, part.fileName.c_str());
    }
    if (!part.contentType.empty()) {
        curl_mime_type(field, part.contentType.c_str());
    }
    return true;
}

// Runs one exchange. The body goes to `fileSink` when given, else into the response.
HttpClient::Response run(const HttpClient::Request& request, FileSink* fileSink) {
    HttpClient::Response response;
    const std::string url = fullUrl(request);
    // Read before the stop flag: a stop that comes after this read moves the generation past it.
    const uint64_t generation = g_stopGeneration.load();
    if (g_stopped.load()) {
        setError(&response.error, std::string(HttpClient::kErrorDomain), HttpClient::kErrorStopped,
                 std::string(HttpClient::kStopped));
        KQ_LOG_INFO("HTTP {} {}: not sent, {}", methodName(request), HttpClient::maskedUrl(url),
                    HttpClient::kStopped);
        return response;
    }
    // Checked here so that a URL without a host is refused before libcurl can read one out of its
    // path.
    if (hostOf(url).empty()) {
        setError(&response.error, std::string(HttpClient::kErrorDomain), HttpClient::kErrorNoHost,
                 std::string(HttpClient::kNoHost));
        KQ_LOG_WARN("HTTP {} {}: refused, {}", methodName(request), HttpClient::maskedUrl(url),
                    HttpClient::kNoHost);
        return response;
    }
    initializeCurlOnce();
    // Counted from here on, so requests refused above do not show up as in flight.
    const InFlight counted;
    const auto started = std::chrono::steady_clock::now();

    const PooledHandle curl;
    CURL* h = curl.get();
    if (!h) {
        setError(&response.error, std::string(HttpClient::kErrorDomain), CURLE_FAILED_INIT,
                 "curl_easy_init failed");
        return response;
    }
    // Starts empty: if libcurl writes nothing into it, the code's general text is used instead. It
    // must live until the transfer is over.
    char errorText[CURL_ERROR_SIZE] = {};

    // Signals are process-wide: a resolver time-out must not raise one on an arbitrary thread.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A stopped or timed-out transfer leaves a look-up in flight to the resolver's thread instead of
    // waiting for it: the system's resolver may take many seconds to give up.
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
    // Turns the progress calls on; without them stopTransfers() could not end a running transfer.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &generation);
    applyEnvironmentProxy(h, url);
    openSocketsCloseOnExec(h);
    curl_easy_setopt(h, CURLOPT_MAXAGE_CONN, static_cast<long>(kIdleConnectionLife.count()));
    // The CA store is built once and lent to every connection, each store with its own share of
    // connections; where none can be lent libcurl reads the file for each new connection.
    const std::string caFile = request.caFile.empty() ? HttpClient::caFile() : request.caFile;
    const bool lent = CurlCaStore::lendTo(h, caFile);
    // With nothing lent and no file named, libcurl falls back on its own default store.
    if (!lent && !caFile.empty()) {
        curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
    }
    const LentShare connections(h, lent ? caFile : std::string());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are held to the same two protocols, so a reply cannot lead the exchange to a local
    // file or another service.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // 1.5 becomes 1500 ms. 0.0004 would round to 0, which libcurl takes as no limit, so it is
    // raised to 1 ms. A value of zero or less sets no limit here.
    if (request.timeoutSeconds > 0) {
        const long ms = std::max(1L, std::lround(request.timeoutSeconds * 1000.0));
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, ms);
    }

    // Servers behind some gateways stall on "Expect: 100-continue"; send bodies straight away.
    HeaderList headers(curl_slist_append(nullptr, "Expect:"));
    for (const auto& [name, value] : request.headers) {
        // "Name;" is libcurl's way to send a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // Appending usually returns the same head, so the old pointer is released first; a reset
        // alone would free the list just grown. On null the list built so far stays owned.
        if (curl_slist* grown = curl_slist_append(headers.get(), line.c_str())) {
            headers.release();
            headers.reset(grown);
        }
    }
    // libcurl keeps the pointer and makes no copy, so `headers` has to live until the transfer
    // ends.
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());

    Mime mime;
    // Parts take precedence: when there are some, request.body is not sent.
    if (!request.parts.empty()) {
        mime.reset(curl_mime_init(h));
        for (const auto& part : request.parts) {
            // The first part that cannot be read ends the request with nothing sent;
            // response.error is already filled in.
            if (!addPart(mime.get(), part, &response.error)) {
                KQ_LOG_WARN("HTTP POST {}: {}", HttpClient::maskedUrl(url), response.error.description);
                return response;
            }
        }
        curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    } else if (request.method == HttpClient::Method::Post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // The size is given because a body may contain zero bytes, where libcurl's own measuring
        // would stop. POSTFIELDS makes no copy, which is fine as `request` outlives the transfer.
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    } else {
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
    }

    curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h, CURLOPT_HEADERDATA, &response.headers);
    // False: for a body in memory the announced length can refuse the reply but does not narrow
    // the bound. Both sinks read the header list that onHeader fills.
    MemorySink memorySink{&response.body, BodyBound(&response.headers, request.maxBodyBytes, false)};
    if (fileSink) {
        fileSink->bound.emplace(&response.headers, request.maxBodyBytes, true);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBodyToFile);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, fileSink);
    } else {
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, onBodyToMemory);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &memorySink);
    }

    const CURLcode code = curl_easy_perform(h);
    long status = 0;
    // Stays 0 when no reply came at all.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    const BodyBound& bound = fileSink ? *fileSink->bound : memorySink.bound;
    // Looked at before the code, because libcurl reports this stop as a mere write error.
    if (bound.tooLarge()) {
        // What was read goes back at once: a body this size must not stay with the thread that read it.
        Bytes().swap(response.body);
        returnFreedMemory();
        setError(&response.error, std::string(HttpClient::kErrorDomain), HttpClient::kErrorReplyTooLarge,
                 fmt::format("{} (more than {} bytes)", HttpClient::kReplyTooLarge, bound.limit()));
        response.status = static_cast<int>(status);
        KQ_LOG_WARN("HTTP {} {}: {}", methodName(request), HttpClient::maskedUrl(url),
                    response.error.description);
        return response;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    // Both conditions are needed: a transfer that completed just as the stop came keeps its reply.
    if (code == CURLE_ABORTED_BY_CALLBACK && g_stopGeneration.load() != generation) {
        setError(&response.error, std::string(HttpClient::kErrorDomain), HttpClient::kErrorStopped,
                 std::string(HttpClient::kStopped));
        KQ_LOG_INFO("HTTP {} {}: {} after {} ms", methodName(request), HttpClient::maskedUrl(url),
                    HttpClient::kStopped, ms.count());
        return response;
    }
    if (code != CURLE_OK) {
        std::string text = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
        // A failed write of our own says more than libcurl's general text, for example that the
        // disk is full.
        if (fileSink && fileSink->writeErrno != 0) {
            text = std::string("cannot write the download: ") + std::strerror(fileSink->writeErrno);
        }
        setError(&response.error, std::string(HttpClient::kErrorDomain), code, std::move(text));
        response.status = static_cast<int>(status);
        KQ_LOG_WARN("HTTP {} {} failed after {} ms: {} ({})", methodName(request), HttpClient::maskedUrl(url),
                    ms.count(), response.error.description, static_cast<int>(code));
        return response;
    }
    // A 404 or 500 also arrives here: the exchange itself worked, so the error stays unset and the
    // caller has to look at the status.
    response.status = static_cast<int>(status);
    KQ_LOG_DEBUG("HTTP {} {} -> {} in {} ms", methodName(request), HttpClient::maskedUrl(url),
                 response.status, ms.count());
    return response;
}

}  // namespace

HttpClient::Part HttpClient::Part::field(std::string name, std::string value) {
    Part part;
    part.name = std::move(name);
    part.value = std::move(value);
    return part;
}

// The contents go into `value`, as for a field; filePath stays empty, which makes addPart send
// from memory.
HttpClient::Part HttpClient::Part::fileFromMemory(std::string name, std::string fileName,
                                                  std::string contentType, std::string contents) {
    Part part;
    part.name = std::move(name);
    part.fileName = std::move(fileName);
    part.contentType = std::move(contentType);
    part.value = std::move(contents);
    return part;
}

HttpClient::Part HttpClient::Part::fileFromPath(std::string name, std::string path, std::string contentType,
                                                std::string fileName) {
    Part part;
    part.name = std::move(name);
    // Taken from the path before the path is moved away on the next line: "/tmp/a.png" gives
    // "a.png".
    part.fileName = fileName.empty() ? std::filesystem::path(path).filename().string() : std::move(fileName);
    part.filePath = std::move(path);
    part.contentType = std::move(contentType);
    return part;
}

// Replaces the first header of that name whatever its case, keeping the spelling already there,
// and adds one when none matches.
void HttpClient::Request::setHeader(std::string_view name, std::string value) {
    for (auto& [existing, existingValue] : headers) {
        if (equalsIgnoringCase(existing, name)) {
            existingValue = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::string(name), std::move(value));
}

// Turns the request into a POST and replaces a Content-Type set earlier. The text is sent as
// given, without a check that it is JSON.
void HttpClient::Request::setJsonBody(std::string json) {
    method = Method::Post;
    body = std::move(json);
    setHeader("Content-Type", "application/json");
}

void HttpClient::Request::setFormBody(const Pairs& fields) {
    method = Method::Post;
    // A field "a" with the value "1 2" becomes "a=1%202".
    body = encodePairs(fields);
    setHeader("Content-Type", "application/x-www-form-urlencoded");
}

// The first match wins. An absent header and one with an empty value both give an empty string.
std::string HttpClient::Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoringCase(key, name)) return value;
    }
    return {};
}

// Takes effect for exchanges that read the path afterwards; one already past that point goes on
// with its own copy.
void HttpClient::setCaFile(std::string path) {
    Settings& shared = settings();
    std::lock_guard lock(shared.mutex);
    shared.caFile = std::move(path);
}

std::string HttpClient::caFile() {
    Settings& shared = settings();
    std::lock_guard lock(shared.mutex);
    // Returns a copy made under the lock, so a later setCaFile() cannot change it in the caller's
    // hands.
    return shared.caFile;
}

// Give the name in its decoded form; case does not matter. It applies to URLs masked from now on.
void HttpClient::addSecretParameterName(std::string name) {
    Settings& shared = settings();
    std::lock_guard lock(shared.mutex);
    shared.secretNames.push_back(std::move(name));
}

void HttpClient::setConnectionClock(std::shared_ptr<Clock> clock) {
    setIdleConnectionClock(std::move(clock));
}

void HttpClient::stopTransfers() {
    // The flag goes up before the generation, and run() reads them the other way round. With the
    // order swapped, an exchange could read the new generation, find the flag still down, and run
    // on untouched by the stop.
    g_stopped = true;
    ++g_stopGeneration;
    if (const int inFlight = g_inFlight.load(); inFlight > 0) {
        KQ_LOG_INFO("HTTP transfers stopped: {} in flight end now", inFlight);
    }
}

// Lets new exchanges begin. The generation stays as it is, so those begun before the stop still
// end.
void HttpClient::resumeTransfers() {
    g_stopped = false;
}

// Copies the URL and puts kMask in place of the values of secret parameters: in
// "?a=1&session=xyz#top" only "xyz" is replaced. Other items keep their original encoding, and a
// fragment is copied as it is.
std::string HttpClient::maskedUrl(std::string_view url) {
    const size_t question = url.find('?');
    if (question == std::string_view::npos) return std::string(url);
    const size_t hash = url.find('#', question);
    const std::string_view query =
        url.substr(question + 1, hash == std::string_view::npos ? url.npos : hash - question - 1);

    std::string out(url.substr(0, question + 1));
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string_view::npos) end = query.size();
        const std::string_view item = query.substr(start, end - start);
        const size_t equals = item.find('=');
        // An item without '=' has no value to hide and is copied whole.
        if (equals != std::string_view::npos && isSecretName(item.substr(0, equals))) {
            out.append(item.substr(0, equals + 1)).append(kMask);
        } else {
            out.append(item);
        }
        if (end < query.size()) out.push_back('&');
        start = end + 1;
    }
    if (hash != std::string_view::npos) out.append(url.substr(hash));
    return out;
}

// "%41" becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it
// stays as it is, so "100%" and "%zz" come back unchanged and decoding cannot fail.
std::string HttpClient::urlDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigitValue(text[i + 1]) >= 0 &&
            hexDigitValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2])));
            i += 2;
        } else if (plusIsSpace && text[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// Works byte by byte, so a UTF-8 character takes several escapes: C3 A9 becomes "%C3%A9". A space
// becomes "%20" and not '+'.
std::string HttpClient::urlEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters for each byte, so the string does not have to grow on the
    // way.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Shifting a negative char would give an index outside the digit table, hence the unsigned
        // byte.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kDigits[byte >> 4]);
            out.push_back(kDigits[byte & 15]);
        }
    }
    return out;
}

std::string HttpClient::encodePairs(const Pairs& pairs) {
    std::string out;
    for (const auto& [name, value] : pairs) {
        // The '=' is added even for an empty name and value, so `out` is empty for the first pair
        // alone and no separator gets lost.
        if (!out.empty()) out.push_back('&');
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

// Blocks the calling thread until the exchange is over, so it must not run on the main queue.
// Failures come back in the response's error.
HttpClient::Response HttpClient::perform(const Request& request) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    return run(request, nullptr);
}

HttpClient::Response HttpClient::get(std::string url, Pairs query, Pairs headers, double timeoutSeconds) {
    Request request;
    request.url = std::move(url);
    request.query = std::move(query);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return perform(request);
}

HttpClient::Response HttpClient::postJson(std::string url, std::string json, Pairs headers,
                                          double timeoutSeconds) {
    Request request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    // Called after the headers are in place, so the JSON content type replaces one given by the
    // caller.
    request.setJsonBody(std::move(json));
    return perform(request);
}

HttpClient::Response HttpClient::postForm(std::string url, const Pairs& fields, Pairs headers,
                                          double timeoutSeconds) {
    Request request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    // As in postJson(), the form's content type must be set after the caller's headers to win over
    // them.
    request.setFormBody(fields);
    return perform(request);
}

HttpClient::Response HttpClient::upload(std::string url, std::vector<Part> parts, Pairs headers,
                                        double timeoutSeconds) {
    Request request;
    // Matters when `parts` is empty: the request then still goes out as a POST, with an empty
    // body.
    request.method = Method::Post;
    request.url = std::move(url);
    request.parts = std::move(parts);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeoutSeconds;
    return perform(request);
}

// Writes the body to a temporary file and puts it in the target's place on success. Until the
// rename an existing target is untouched, so a failed download leaves the earlier file as it was.
HttpClient::Response HttpClient::download(const Request& request, const std::string& targetPath) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    namespace fs = std::filesystem;
    Response response;
    const fs::path target(targetPath);
    // Beside the target, so the final rename stays on one file system and is atomic.
    std::string tempName = (target.parent_path() / (target.filename().string() + ".part-XXXXXX")).string();
    FileSink sink;
    // Replaces the six X in `tempName` with a unique ending, so downloads to the same target do
    // not share a file. The target's folder must exist. O_CLOEXEC keeps the descriptor out of
    // programs started meanwhile.
    sink.fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (sink.fd < 0) {
        setError(&response.error, std::string(kErrorDomain), kErrorLocalFile,
                 std::string("cannot create a file beside ") + targetPath + ": " + std::strerror(errno));
        KQ_LOG_WARN("HTTP download {}: {}", maskedUrl(fullUrl(request)), response.error.description);
        return response;
    }
    // mkostemp makes the file private; a downloaded file is an ordinary one.
    ::fchmod(sink.fd, 0644);
    response = run(request, &sink);
    // Closed before the rename, since close() can be the first to report that written data did not
    // reach the disk. That failure must keep the file from replacing the target.
    const bool closed = ::close(sink.fd) == 0;
    std::error_code ec;
    if (response.ok() && !closed) {
        setError(&response.error, std::string(kErrorDomain), kErrorLocalFile,
                 std::string("cannot finish the download file: ") + std::strerror(errno));
    }
    if (response.isSuccess()) {
        fs::rename(tempName, target, ec);
        if (!ec) return response;
        setError(&response.error, std::string(kErrorDomain), kErrorLocalFile,
                 "cannot move the download to " + targetPath + ": " + ec.message());
        KQ_LOG_WARN("HTTP download {}: {}", maskedUrl(fullUrl(request)), response.error.description);
    } else if (response.ok()) {
        // Not the file: keep the server's explanation for the caller instead.
        std::ifstream in(tempName, std::ios::binary);
        // The reply went to the file and not into the response, so it is read back before the file
        // is removed.
        response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reached whenever the target was not replaced, so no temporary file is left behind. Its own
    // failure is ignored, as the response already carries the outcome.
    fs::remove(tempName, ec);
    return response;
}

}  // namespace kq
