#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace kq {

class DownLoadFileDelegate;
class HttpReloginHandler;

// The one client of the JSON API. The JSON POST and GET and the uploads block the calling thread until the
// reply is parsed, so they belong on background queues, never the main thread; the downloads return at once
// and report on the main queue. Holds no state between calls besides its settings.
//
// Expired session: a JSON reply whose "result" is -1000 removes the cached log-in reply and starts a fresh
// log-in in the background through the installed HttpReloginHandler; the caller still gets that reply and
// the request is not repeated. A burst of such replies starts one log-in: a reply may start one only when no
// re-login has started since its request was sent.
//
// Addresses reach the log with their session masked.
class RequestManager {
public:
    static constexpr std::string_view kErrorDomain = "RequestManager";
    // A download answered with a status other than 2xx; the status is in the completion.
    static constexpr long long kErrorHttpStatus = 1;
    // A download address without a file name.
    static constexpr long long kErrorNoFileName = 2;

    static constexpr double kDefaultTimeOut = 22.0;
    static constexpr double kFeedbackUploadTimeOut = 15.0;
    static constexpr double kDownloadTimeOut = 15.0;
    // A file already at the destination is only being refreshed.
    static constexpr double kDownloadRefreshTimeOut = 6.0;
    static constexpr double kProgressDownloadTimeOut = 60.0;

    // Image data above these sizes is re-encoded aiming at the smaller size.
    static constexpr size_t kUploadLargeLimit = 1024000;
    static constexpr size_t kUploadMediumLimit = 512000;
    static constexpr int kUploadLargeAimKB = 512;
    static constexpr int kUploadMediumAimKB = 256;

    static constexpr std::string_view kUploadFieldName = "file";
    static constexpr std::string_view kUploadContentType = "image/jpeg";
    static constexpr std::string_view kUploadFileExtension = ".jpeg";

    // Reload ignoring cached data is accepted for callers that ask for it; no local cache exists.
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

    // Decodes an upload image once for all its JPEG passes: the answer encodes that picture at a quality from
    // 0 to 1, or is empty for an image that does not decode. The screen side installs one (the core has no
    // image codec). Without one, upload images are sent as they are given.
    using JpegPicture = std::function<std::optional<Bytes>(double quality)>;
    using JpegEncoder = std::function<JpegPicture(const Bytes& image)>;
    // `filePath` is the destination; an unset error means the file is there.
    using DownloadCompletion =
        std::function<void(const std::string& filePath, int statusCode, const Error& error)>;

    // A JSON call whose reply passes its bound gets this in place of a reply: result kResultReplyTooLarge
    // and the message "服务器回复过大" in the interface language.
    static constexpr int32_t kResultReplyTooLarge = -1001;
    static constexpr std::string_view kMsgReplyTooLarge = "服务器回复过大";
    // Bounds of what one reply may bring: JSON replies are read into memory, downloads go to their file
    // (and take no more than the length their server announced).
    static constexpr size_t kDefaultMaxReplyBytes = size_t{16} << 20;
    static constexpr size_t kDefaultMaxDownloadBytes = size_t{256} << 20;
    static size_t maxReplyBytes();
    static void setMaxReplyBytes(size_t bytes);
    static size_t maxDownloadBytes();
    static void setMaxDownloadBytes(size_t bytes);

    // A reply body as every call takes it: a top-level object or array within the nesting limit; nothing
    // otherwise, with the complaint in `error`.
    static std::optional<nlohmann::json> replyJson(const Bytes& body, std::string* error);

    // The time-out of the calls that do not name one (kDefaultTimeOut unless changed).
    static double defaultTimeOut();
    static void setDefaultTimeOut(double seconds);
    static void setReloginHandler(std::shared_ptr<HttpReloginHandler> handler);
    static void setJpegEncoder(JpegEncoder encoder);

    // --- JSON calls: the parsed top-level object or array, or nothing (transport failure, time-out, a body
    // that is not JSON). The HTTP status is not examined.

    // `parameters` that are an object travel as the pretty-printed JSON body; anything else sends no body.
    static std::optional<nlohmann::json> postRequestWithURLString(const std::string& url,
                                                                  const nlohmann::json& parameters);
    static std::optional<nlohmann::json> postRequestWithURLString(const std::string& url,
                                                                  const nlohmann::json& parameters,
                                                                  double timeOut);
    static std::optional<nlohmann::json> getRequestWithURLString(const std::string& url);
    static std::optional<nlohmann::json> getNewRequestWithURLString(const std::string& url);
    static std::optional<nlohmann::json> getRequestWithURLString(const std::string& url, double timeOut);
    static std::optional<nlohmann::json> getRequestWithURLString(const std::string& url, double timeOut,
                                                                 CachePolicy cachePolicy);

    // --- Multipart uploads: the parsed reply only for a 2xx JSON reply. No expired-session rule.

    // The bytes an image upload sends: the image JPEG-encoded at `definition`, and when that is over
    // kUploadLargeLimit (or kUploadMediumLimit) encoded again from the same picture at the quality that aims
    // at kUploadLargeAimKB (or kUploadMediumAimKB); the image as given without an encoder or when it does not
    // decode. Off the main queue.
    static Bytes uploadImageData(const Bytes& image, double definition);
    // One image as the part kUploadFieldName named "<yyyyMMddHHmmss>.jpeg", its data uploadImageData()'s.
    // The address is used as given.
    static std::optional<nlohmann::json> postUpLoadImgWithURLString(const std::string& url,
                                                                    const Bytes& image,
                                                                    const nlohmann::json& parameters,
                                                                    double definition);
    // One part per image named "<yyyyMMddHHmmss><index>.jpeg", data as given; `definition` is not used.
    static std::optional<nlohmann::json> postUpLoadFeedBackInfoWithURLString(const std::string& url,
                                                                             const std::vector<Bytes>& images,
                                                                             const nlohmann::json& parameters,
                                                                             double definition);

    // --- Downloads: return at once; the address is used as given.

    // Into `folder` (created when missing; empty: the home folder's "Downloads") as `fileName`, replacing a
    // file already there. The completion runs on the main queue.
    static void downLoadFileWithURLString(const std::string& url, const std::string& folder,
                                          const std::string& fileName, DownloadCompletion completion);
    // The file name is the last path component of the address.
    static void downLoadFileWithURLString(const std::string& url, const std::string& folder,
                                          DownloadCompletion completion);
    // Reports progress to `delegate` on the main queue; failures are not reported.
    static void downloadFileWithURL(const std::string& url, std::weak_ptr<DownLoadFileDelegate> delegate,
                                    const std::string& folder);

    // --- Helpers

    // The address percent-escaped as UTF-8, keeping letters, digits and "!$&'()*+,-./:;=?@_~%#[]", so an
    // escaped address passes unchanged.
    static std::string escapedAddress(std::string_view url);
    // The last path component of the address, query and fragment dropped, percent escapes decoded.
    static std::string lastPathComponent(std::string_view url);
    // `fileName` inside `folder`, or inside "$HOME/Downloads" when `folder` is empty.
    static std::string downloadDestination(const std::string& folder, const std::string& fileName);
};

}  // namespace kq
