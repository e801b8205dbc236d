/*
 * Carries the API's HTTP traffic: blocking GET, POST and upload calls that return parsed JSON, and
 * downloads that run on a background queue and report on the main one. GET and POST take the same
 * path: escape the address, note the re-login count, send with a bound on the reply, turn the
 * response into JSON, then look for an expired session. Uploads have a stricter reply check and
 * leave the session rule out. Timeout, bounds, re-login handler and JPEG encoder are process-wide
 * settings behind one mutex, copied out before use.
 */
#include "http/RequestManager.h"

#include "foundation/DateUtils.h"
#include "foundation/FileManager.h"
#include "foundation/JsonValue.h"
#include "foundation/Tools.h"
#include "http/DownLoadFileDelegate.h"
#include "http/HttpReloginHandler.h"
#include "http/Response.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Environment.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/ThreadAssert.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace kq {
namespace {

constexpr std::string_view kJsonContentType = "application/json";
// The content types a multipart upload accepts as a JSON reply.
constexpr std::string_view kJsonReplyTypes[] = {"application/json", "text/json", "text/javascript"};

std::mutex g_settingsMutex;
double g_defaultTimeOut = RequestManager::kDefaultTimeOut;             // guarded by g_settingsMutex
std::shared_ptr<HttpReloginHandler> g_reloginHandler;                  // guarded by g_settingsMutex
RequestManager::JpegEncoder g_jpegEncoder;                             // guarded by g_settingsMutex
size_t g_maxReplyBytes = RequestManager::kDefaultMaxReplyBytes;        // guarded by g_settingsMutex
size_t g_maxDownloadBytes = RequestManager::kDefaultMaxDownloadBytes;  // guarded by g_settingsMutex

// Counts the re-logins started. A request remembers the count when it is sent: an expired reply may only
// start a log-in while the count is unchanged, so replies to requests sent before it see it moved on.
std::atomic<uint64_t> g_reloginStarts{0};

// Hands out a copy of the pointer, so the handler is called without the lock held and stays alive
// even if another one is installed meanwhile.
std::shared_ptr<HttpReloginHandler> reloginHandler() {
    std::lock_guard lock(g_settingsMutex);
    return g_reloginHandler;
}

// Copied for the same reason: encoding a picture is slow and must not hold up every reader of the
// settings.
RequestManager::JpegEncoder jpegEncoder() {
    std::lock_guard lock(g_settingsMutex);
    return g_jpegEncoder;
}

// Prefers HOME and falls back to the user's passwd entry. With neither the result is empty, and
// downloadDestination() then yields a relative "Downloads" path.
std::string homeFolder() {
    if (std::string home = Environment::value("HOME"); !home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return {};
}

// China time as "yyyyMMddHHmmss".
std::string uploadTimestamp() {
    return DateUtils::dateFromFormatter("yyyyMMddHHmmss");
}

// Form fields of an upload: text values as they stand, others as their JSON text.
// The JSON of a reply: the server's own, or for a reply past its bound the failure every caller shows.
std::optional<nlohmann::json> jsonReply(const HttpClient::Response& response, const std::string& url) {
    // Asked first, so an oversized reply reaches the caller as an object with a result and a
    // message, not as nullopt.
    if (response.isTooLarge()) {
        return nlohmann::json{{std::string(Response::kKeyResult), RequestManager::kResultReplyTooLarge},
                              {std::string(Response::kKeyMsg),
                               LocalizedString(std::string(RequestManager::kMsgReplyTooLarge))}};
    }
    // Only ok() is asked here, not isSuccess() as in uploadReply(): a reply with an error status
    // is still parsed, so the server's own result and message get through.
    if (!response.ok()) {
        return std::nullopt;
    }
    std::string error;
    auto reply = RequestManager::replyJson(response.body, &error);
    if (!reply) {
        // The address can carry the session in its query, so it is masked before it goes into the
        // log.
        KQ_LOG_ERROR("\n==================json2dic error======================:\nurl:{}\nerror:{}",
                     HttpClient::maskedUrl(url), error);
    }
    return reply;
}

// Anything but an object, null included, gives no fields; the upload then consists of its pictures
// alone.
std::vector<HttpClient::Part> formFields(const nlohmann::json& parameters) {
    std::vector<HttpClient::Part> parts;
    if (!parameters.is_object()) return parts;
    for (const auto& [key, value] : parameters.items()) {
        parts.push_back(HttpClient::Part::field(key, Response::stringValue(value)));
    }
    return parts;
}

// The reply of a multipart upload, taken only from a 2xx JSON reply.
std::optional<nlohmann::json> uploadReply(const HttpClient::Response& response, const std::string& url) {
    if (!response.ok()) return std::nullopt;
    if (!response.isSuccess()) {
        KQ_LOG_ERROR("upload {}: status {}", HttpClient::maskedUrl(url), response.status);
        return std::nullopt;
    }
    std::string type = response.header("Content-Type");
    // Reduces the header to the bare type before comparing: "Application/JSON; charset=utf-8"
    // becomes "application/json". Without a semicolon find() returns npos and the whole text is
    // kept.
    type = type.substr(0, type.find(';'));
    // The unsigned char parameter matters here and below: isspace() and tolower() are undefined
    // for negative values, which a plain char may hold for non-ASCII bytes.
    type.erase(std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
               type.end());
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    if (std::find(std::begin(kJsonReplyTypes), std::end(kJsonReplyTypes), type) ==
        std::end(kJsonReplyTypes)) {
        KQ_LOG_ERROR("upload {}: unacceptable content type \"{}\"", HttpClient::maskedUrl(url), type);
        return std::nullopt;
    }
    std::string error;
    auto reply = RequestManager::replyJson(response.body, &error);
    if (!reply) {
        KQ_LOG_ERROR("\n==================json2dic error======================:\nurl:{}\nerror:{}",
                     HttpClient::maskedUrl(url), error);
    }
    return reply;
}

// The picture again at the quality that brings `data`, its first encoding, near `aimKB`: encoding the
// decoded picture, not decoding that encoding, saves a decode and a generation of JPEG loss.
Bytes compressImgData(const RequestManager::JpegPicture& picture, const Bytes& data, int aimKB) {
    // Also keeps the division below from dividing by zero.
    if (data.empty()) return data;
    // The quality is the wanted size over the present one, with 1000 bytes to the KB: an aim of
    // 300 for 1,200,000 bytes gives 0.25. Size does not follow quality exactly, so the aim is only
    // approached. If this encoding fails, the first one is kept.
    const double quality = aimKB * 1000.0 / static_cast<double>(data.size());
    return picture(quality).value_or(data);
}

// After every JSON call: an expired session starts one fresh log-in per burst; the reply goes back as is.
void applyExpiredSessionRule(const std::optional<nlohmann::json>& reply, uint64_t reloginStartsAtSend) {
    if (!reply || !reply->is_object()) return;
    const auto result = reply->find(Response::kKeyResult);
    if (result == reply->end() || Response::intValue(*result) != Response::kResultSessionExpired) return;
    KQ_LOG_ERROR("http session失效-1000，重新登录");
    uint64_t expected = reloginStartsAtSend;
    // Say three requests were sent at count 4 and all come back expired. The first moves the count
    // to 5 and logs in; the other two still expect 4, find 5 and leave. A request sent at 5 that
    // expires as well may start the next log-in. The exchange is atomic because the replies arrive
    // on different threads.
    if (!g_reloginStarts.compare_exchange_strong(expected, reloginStartsAtSend + 1)) {
        return;  // a log-in started after this request was sent brings the new session
    }
    // The count has already moved by now, so without a handler the warning too appears once per
    // burst.
    const auto handler = reloginHandler();
    if (!handler) {
        KQ_LOG_WARN("no HTTP log-in is installed; the session stays expired");
        return;
    }
    handler->removeCacheFromDisk();
    handler->loginInBackground();
}

// Folds the outcomes into one Error: the client's own for a transport or local file failure,
// kErrorHttpStatus for a reply outside 2xx, and an unset one on success. A completion can
// therefore judge by the error alone.
void finishDownload(const std::string& url, const std::string& destination, double timeOut,
                    RequestManager::DownloadCompletion completion) {
    HttpClient::Request request;
    request.url = url;
    request.timeoutSeconds = timeOut;
    request.maxBodyBytes = RequestManager::maxDownloadBytes();
    const HttpClient::Response response = HttpClient::download(request, destination);
    Error error = response.error;
    if (error.isSet()) {
        // A local file failure is logged by its description alone; the message in the other branch
        // is worded for a failed transfer.
        if (error.domain == HttpClient::kErrorDomain && error.code == HttpClient::kErrorLocalFile) {
            KQ_LOG_ERROR("{}", error.description);
        } else {
            KQ_LOG_ERROR("httpDownload:下载失败（{}）。下载路径：{}", error.description, destination);
        }
    } else if (!response.isSuccess()) {
        // The body is the server's explanation, not the file: the destination was left alone.
        error = Error{std::string(RequestManager::kErrorDomain), RequestManager::kErrorHttpStatus,
                      "HTTP status " + std::to_string(response.status)};
        KQ_LOG_ERROR("httpDownload:下载失败（{}）。下载路径：{}", error.description, destination);
    }
    if (!completion) return;
    // Everything is captured by value, since this function has returned by the time the main queue
    // runs the completion.
    DispatchQueue::main()->async([completion = std::move(completion), destination, status = response.status,
                                  error = std::move(error)] { completion(destination, status, error); });
}

}  // namespace

// `error` must point to a string: it is written without a check on failure and left untouched on
// success.
std::optional<nlohmann::json> RequestManager::replyJson(const Bytes& body, std::string* error) {
    Error parseError;
    auto value = JsonValue::parse(asText(body), &parseError);
    if (!value) {
        *error = parseError.description;
        return std::nullopt;
    }
    // A bare value such as 5 or "ok" is valid JSON but is refused, so callers only ever receive an
    // object or an array.
    if (value->is_object() || value->is_array()) return value;
    *error = "JSON text did not start with array or object";
    return std::nullopt;
}

size_t RequestManager::maxReplyBytes() {
    std::lock_guard lock(g_settingsMutex);
    return g_maxReplyBytes;
}

// Each request copies the bound before it is sent, so a change affects later requests and not
// those under way.
void RequestManager::setMaxReplyBytes(size_t bytes) {
    std::lock_guard lock(g_settingsMutex);
    g_maxReplyBytes = bytes;
}

size_t RequestManager::maxDownloadBytes() {
    std::lock_guard lock(g_settingsMutex);
    return g_maxDownloadBytes;
}

void RequestManager::setMaxDownloadBytes(size_t bytes) {
    std::lock_guard lock(g_settingsMutex);
    g_maxDownloadBytes = bytes;
}

double RequestManager::defaultTimeOut() {
    std::lock_guard lock(g_settingsMutex);
    return g_defaultTimeOut;
}

void RequestManager::setDefaultTimeOut(double seconds) {
    std::lock_guard lock(g_settingsMutex);
    g_defaultTimeOut = seconds;
}

// Null uninstalls the handler; an expired session is then only logged.
void RequestManager::setReloginHandler(std::shared_ptr<HttpReloginHandler> handler) {
    std::lock_guard lock(g_settingsMutex);
    g_reloginHandler = std::move(handler);
}

// With an empty encoder uploadImageData() returns pictures as they were given.
void RequestManager::setJpegEncoder(JpegEncoder encoder) {
    std::lock_guard lock(g_settingsMutex);
    g_jpegEncoder = std::move(encoder);
}

std::optional<nlohmann::json> RequestManager::postRequestWithURLString(const std::string& url,
                                                                       const nlohmann::json& parameters) {
    return postRequestWithURLString(url, parameters, defaultTimeOut());
}

std::optional<nlohmann::json> RequestManager::postRequestWithURLString(const std::string& url,
                                                                       const nlohmann::json& parameters,
                                                                       double timeOut) {
    // The call waits for the network, which on the main queue would freeze the interface.
    KQ_ASSERT_NOT_MAIN_QUEUE();
    HttpClient::Request request;
    request.method = HttpClient::Method::Post;
    request.url = escapedAddress(url);
    request.timeoutSeconds = timeOut;
    request.setHeader("Content-Type", std::string(kJsonContentType));
    // Other parameters, such as null, send the POST without a body.
    if (parameters.is_object()) {
        try {
            // dump() throws on text that is not valid UTF-8. Nothing is sent in that case, and the
            // caller gets nullopt as for a failed request.
            request.body = parameters.dump(2);
        } catch (const nlohmann::json::exception& e) {
            KQ_LOG_ERROR("\n==================data2Json error======================:\n{}", e.what());
            return std::nullopt;
        }
    }

    // Must be read before sending. Read after the reply, it would include a log-in that another
    // request started meanwhile, and this outdated expiry would pass for a new one and start a
    // second log-in.
    const uint64_t reloginStartsAtSend = g_reloginStarts.load();
    request.maxBodyBytes = maxReplyBytes();
    const HttpClient::Response response = HttpClient::perform(request);
    std::optional<nlohmann::json> reply = jsonReply(response, url);
    applyExpiredSessionRule(reply, reloginStartsAtSend);
    return reply;
}

std::optional<nlohmann::json> RequestManager::getRequestWithURLString(const std::string& url) {
    return getRequestWithURLString(url, defaultTimeOut());
}

std::optional<nlohmann::json> RequestManager::getNewRequestWithURLString(const std::string& url) {
    return getRequestWithURLString(url, defaultTimeOut());
}

std::optional<nlohmann::json> RequestManager::getRequestWithURLString(const std::string& url,
                                                                      double timeOut) {
    return getRequestWithURLString(url, timeOut, CachePolicy::UseProtocolCachePolicy);
}

std::optional<nlohmann::json> RequestManager::getRequestWithURLString(const std::string& url, double timeOut,
                                                                      CachePolicy /*cachePolicy*/) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    HttpClient::Request request;
    request.method = HttpClient::Method::Get;
    request.url = escapedAddress(url);
    request.timeoutSeconds = timeOut;

    // Read before sending, as in the POST, so that an expired reply is matched to the session it
    // was sent with.
    const uint64_t reloginStartsAtSend = g_reloginStarts.load();
    request.maxBodyBytes = maxReplyBytes();
    const HttpClient::Response response = HttpClient::perform(request);
    std::optional<nlohmann::json> reply = jsonReply(response, url);
    applyExpiredSessionRule(reply, reloginStartsAtSend);
    return reply;
}

// Encodes the picture at `definition` and, if the result is over a limit, once more at a lower
// quality worked out from its size. The second result is not measured again, so it may still be
// above the aim.
Bytes RequestManager::uploadImageData(const Bytes& image, double definition) {
    const JpegEncoder encoder = jpegEncoder();
    // The encoder returns a function that encodes the decoded picture at any quality, so both
    // passes work from one decode. Without an encoder, or when it returns no such function, the
    // original bytes are uploaded.
    const JpegPicture picture = encoder ? encoder(image) : nullptr;
    if (!picture) return image;
    Bytes data = picture(definition).value_or(image);
    // The larger limit has to be tested first: data above it would also satisfy the medium test
    // and get the wrong aim.
    if (data.size() > kUploadLargeLimit) {
        data = compressImgData(picture, data, kUploadLargeAimKB);
    } else if (data.size() > kUploadMediumLimit) {
        data = compressImgData(picture, data, kUploadMediumAimKB);
    }
    return data;
}

std::optional<nlohmann::json> RequestManager::postUpLoadImgWithURLString(const std::string& url,
                                                                         const Bytes& image,
                                                                         const nlohmann::json& parameters,
                                                                         double definition) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    const Bytes data = uploadImageData(image, definition);
    std::vector<HttpClient::Part> parts = formFields(parameters);
    parts.push_back(HttpClient::Part::fileFromMemory(
        std::string(kUploadFieldName), uploadTimestamp() + std::string(kUploadFileExtension),
        std::string(kUploadContentType), std::string(data.begin(), data.end())));
    return uploadReply(HttpClient::upload(url, std::move(parts)), url);
}

// Unlike the single-picture upload, this sends the pictures exactly as given, without re-encoding.
std::optional<nlohmann::json> RequestManager::postUpLoadFeedBackInfoWithURLString(
    const std::string& url, const std::vector<Bytes>& images, const nlohmann::json& parameters,
    double /*definition*/) {
    KQ_ASSERT_NOT_MAIN_QUEUE();
    const std::string address = escapedAddress(url);
    // Taken once for the whole batch; the index added below (0, 1, 2) is what keeps the file names
    // apart.
    const std::string timestamp = uploadTimestamp();
    std::vector<HttpClient::Part> parts = formFields(parameters);
    for (size_t i = 0; i < images.size(); ++i) {
        parts.push_back(HttpClient::Part::fileFromMemory(
            std::string(kUploadFieldName), timestamp + std::to_string(i) + std::string(kUploadFileExtension),
            std::string(kUploadContentType), std::string(images[i].begin(), images[i].end())));
    }
    return uploadReply(HttpClient::upload(address, std::move(parts), {}, kFeedbackUploadTimeOut), address);
}

// Returns at once; the transfer runs on the blocking queue and the completion on the main queue,
// also when there is no file name.
void RequestManager::downLoadFileWithURLString(const std::string& url, const std::string& folder,
                                               const std::string& fileName, DownloadCompletion completion) {
    // Worked out before the name is checked, because the log and the completion report a path on
    // failure too.
    const std::string destination = downloadDestination(folder, fileName);
    if (fileName.empty()) {
        Error error{std::string(kErrorDomain), kErrorNoFileName, "the address names no file"};
        KQ_LOG_ERROR("httpDownload:下载失败（{}）。下载路径：{}", error.description, destination);
        if (completion) {
            // Status 0 tells the completion that no HTTP reply was involved.
            DispatchQueue::main()->async([completion = std::move(completion), destination, error] {
                completion(destination, 0, error);
            });
        }
        return;
    }
    FileManager::createFilePathIfNotExist(destination, false);
    std::error_code ec;
    // A file already in place makes this a refresh with its own timeout. The error_code overload
    // does not throw, and a failed check counts as no file.
    const double timeOut =
        std::filesystem::exists(destination, ec) ? kDownloadRefreshTimeOut : kDownloadTimeOut;
    // The job is mutable so that the completion can be moved on; in a const closure std::move
    // would only copy it.
    DispatchQueue::blocking()->async(
        [url, destination, timeOut, completion = std::move(completion)]() mutable {
            finishDownload(url, destination, timeOut, std::move(completion));
        });
}

void RequestManager::downLoadFileWithURLString(const std::string& url, const std::string& folder,
                                               DownloadCompletion completion) {
    downLoadFileWithURLString(url, folder, lastPathComponent(url), std::move(completion));
}

// Reports to a delegate, not a completion, and only on success: an address without a file name or
// a failed download brings no call.
void RequestManager::downloadFileWithURL(const std::string& url, std::weak_ptr<DownLoadFileDelegate> delegate,
                                         const std::string& folder) {
    const std::string fileName = lastPathComponent(url);
    if (fileName.empty()) return;
    const std::string destination = downloadDestination(folder, fileName);
    DispatchQueue::blocking()->async([url, destination, delegate = std::move(delegate)] {
        FileManager::createFilePathIfNotExist(destination, false);
        HttpClient::Request request;
        request.url = url;
        request.timeoutSeconds = kProgressDownloadTimeOut;
        request.maxBodyBytes = maxDownloadBytes();
        // The client reports no progress of its own, so the whole file is the one step there is.
        if (!HttpClient::download(request, destination).isSuccess()) return;
        // The weak pointer is locked only here, on the main queue, so a waiting download does not
        // keep its delegate alive. If the delegate has gone, the file stays and nobody is told.
        DispatchQueue::main()->async([delegate] {
            if (const auto target = delegate.lock()) target->didDownloadDataPercent(1.0);
        });
    });
}

std::string RequestManager::escapedAddress(std::string_view url) {
    return Tools::encodedStringOfUrl(url);
}

std::string RequestManager::lastPathComponent(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    if (const size_t scheme = url.find("://"); scheme != std::string_view::npos) {
        url.remove_prefix(scheme + 3);
        const size_t slash = url.find('/');
        // An address that is only a host has no path, so the result is empty and the host is not
        // mistaken for a file name.
        url = slash == std::string_view::npos ? std::string_view() : url.substr(slash);
    }
    // Trailing slashes are dropped, so "/a/b/" gives "b".
    while (!url.empty() && url.back() == '/')
        url.remove_suffix(1);
    const size_t slash = url.rfind('/');
    return HttpClient::urlDecode(slash == std::string_view::npos ? url : url.substr(slash + 1));
}

// An empty folder means "Downloads" in the user's home. Only the path is formed here; nothing is
// created on disk.
std::string RequestManager::downloadDestination(const std::string& folder, const std::string& fileName) {
    const std::filesystem::path base =
        folder.empty() ? std::filesystem::path(homeFolder()) / "Downloads" : std::filesystem::path(folder);
    return (base / fileName).string();
}

}  // namespace kq
