#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Bytes.h"
#include "platform/Error.h"

namespace kq {

class Clock;

// Blocking HTTP(S) exchanges over libcurl. Calls may run on many threads at once, each on an easy handle of
// its own taken from a pool; open connections, TLS sessions and resolved names are shared between them, so
// sequential calls reuse one connection and one loaded CA store. None may run on the main thread, nor on the
// short-task pool: they belong on DispatchQueue::blocking(). TLS peer and host verification is always on:
// tests point the client at their own CA instead of turning it off. The proxy is the one the environment
// named when the program started (http_proxy, https_proxy, all_proxy, no_proxy and their capitals).
class HttpClient {
public:
    // Name/value pairs kept in the order given; names may repeat.
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr std::string_view kErrorDomain = "HttpClient";
    static constexpr double kDefaultTimeoutSeconds = 30.0;
    // Error codes are libcurl's; these are the ones callers tell apart.
    static constexpr long long kErrorTimedOut = 28;   // CURLE_OPERATION_TIMEDOUT
    static constexpr long long kErrorLocalFile = 23;  // CURLE_WRITE_ERROR: temp file or rename failed
    static constexpr long long kErrorReadFile = 26;   // CURLE_READ_ERROR: an upload file is unreadable
    // The reply's body is longer than the request allows (or than the server announced); none of it is kept.
    static constexpr long long kErrorReplyTooLarge = 1001;
    static constexpr std::string_view kReplyTooLarge = "reply too large";
    // The address names no host ("https:///path"): refused before any name look-up.
    static constexpr long long kErrorNoHost = 1002;
    static constexpr std::string_view kNoHost = "the address names no host";
    // Ended by stopTransfers(), or begun while transfers were stopped (CURLE_ABORTED_BY_CALLBACK).
    static constexpr long long kErrorStopped = 42;
    static constexpr std::string_view kStopped = "transfers stopped";
    // The bound of a reply kept in memory unless a request names its own.
    static constexpr size_t kDefaultMaxBodyBytes = size_t{16} << 20;
    static constexpr std::string_view kMask = "******";

    enum class Method { Get, Post };

    // One part of a multipart/form-data upload: a plain field, or a file part (a file name is set)
    // whose contents come from memory or from a path.
    struct Part {
        std::string name;
        std::string value;        // the field's text, or the file's contents when sent from memory
        std::string filePath;     // non-empty: the contents are read from this file instead
        std::string fileName;     // non-empty makes it a file part
        std::string contentType;  // empty: libcurl's default

        static Part field(std::string name, std::string value);
        static Part fileFromMemory(std::string name, std::string fileName, std::string contentType,
                                   std::string contents);
        // `fileName` empty: the last component of `path`.
        static Part fileFromPath(std::string name, std::string path, std::string contentType = {},
                                 std::string fileName = {});
    };

    struct Request {
        Method method = Method::Get;
        std::string url;
        // Appended URL-encoded, in order, after any query already in `url`.
        Pairs query;
        Pairs headers;
        // Sent as is (POST); see setJsonBody and setFormBody.
        std::string body;
        // Non-empty: a multipart/form-data POST, and `body` is ignored.
        std::vector<Part> parts;
        // The whole exchange; <= 0: no limit.
        double timeoutSeconds = kDefaultTimeoutSeconds;
        // Overrides HttpClient::caFile() for this request.
        std::string caFile;
        // The most body bytes taken (after decoding); 0: no bound. A download also takes no more than the
        // length its server announced.
        size_t maxBodyBytes = kDefaultMaxBodyBytes;

        // Sets the body and the Content-Type header (replacing one already given).
        void setJsonBody(std::string json);
        void setFormBody(const Pairs& fields);
        void setHeader(std::string_view name, std::string value);
    };

    struct Response {
        // 0 when no reply arrived.
        int status = 0;
        // Of the final reply, names as the server sent them.
        Pairs headers;
        Bytes body;
        // Set on transport failure; a reply of any status is not one.
        Error error;

        bool ok() const { return !error.isSet(); }
        bool isSuccess() const { return ok() && status >= 200 && status < 300; }
        bool isTimedOut() const { return error.code == kErrorTimedOut && error.domain == kErrorDomain; }
        bool isTooLarge() const { return error.code == kErrorReplyTooLarge && error.domain == kErrorDomain; }
        bool isStopped() const { return error.code == kErrorStopped && error.domain == kErrorDomain; }
        std::string text() const { return std::string(asText(body)); }
        // The first header of that name, compared without case; empty when absent.
        std::string header(std::string_view name) const;
    };

    // The CA bundle used when a request names none; empty means the system's store.
    static void setCaFile(std::string path);
    static std::string caFile();

    // Parameters whose values never reach a log line ("session" and "password" from the start);
    // names are compared without case.
    static void addSecretParameterName(std::string name);
    // `url` with the values of secret parameters replaced by kMask.
    static std::string maskedUrl(std::string_view url);
    // RFC 3986 percent-encoding: everything but unreserved characters is escaped.
    static std::string urlEncode(std::string_view text);
    // Reverses percent-encoding; a malformed escape is kept as it stands. Query strings are
    // form-encoded, where '+' is a space: pass `plusIsSpace` for them, not for paths.
    static std::string urlDecode(std::string_view text, bool plusIsSpace = false);
    // "a=1&b=2" from pairs, each side URL-encoded, order kept.
    static std::string encodePairs(const Pairs& pairs);

    // The clock that times how long an open connection may stay unused before it is closed (a minute; its
    // server may have closed its side long before). Null: the system's; tests move one of their own.
    static void setConnectionClock(std::shared_ptr<Clock> clock);

    // Ends every exchange in flight within a moment, wherever it stands (a name look-up, a connection, a
    // body; a look-up's resolver thread is left to finish on its own), and refuses new ones at once, until
    // resumeTransfers(). The quit and a test's end call it before they wait for the pools.
    static void stopTransfers();
    static void resumeTransfers();

    static Response perform(const Request& request);
    static Response get(std::string url, Pairs query = {}, Pairs headers = {},
                        double timeoutSeconds = kDefaultTimeoutSeconds);
    static Response postJson(std::string url, std::string json, Pairs headers = {},
                             double timeoutSeconds = kDefaultTimeoutSeconds);
    static Response postForm(std::string url, const Pairs& fields, Pairs headers = {},
                             double timeoutSeconds = kDefaultTimeoutSeconds);
    static Response upload(std::string url, std::vector<Part> parts, Pairs headers = {},
                           double timeoutSeconds = kDefaultTimeoutSeconds);
    // Streams the reply body into a temporary file beside `targetPath` and renames it over the target
    // once a 2xx reply is complete. Any other status leaves the target alone and returns the reply's
    // body in memory; a failed write or rename is an error (kErrorLocalFile).
    static Response download(const Request& request, const std::string& targetPath);
};

}  // namespace kq
