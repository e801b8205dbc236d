#pragma once

#include "platform/Error.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Base of the configuration and reference-file readers: fetches one file into a folder in the background.
//
// The file keeps the name the caller gives; without one, the name the server suggests (Content-Disposition),
// else the last segment of the address. A name from the caller that is not one plain file name fails the
// download; a name from the server or the address is cut to its last component, so no download ever lands
// outside its folder.
class KQReader {
public:
    using Completion = std::function<void(std::optional<Error> error)>;

    static constexpr std::string_view kErrorDomain = "kq.KQReader";
    static constexpr long long kErrorBadFileName = 1;
    static constexpr long long kErrorHttpStatus = 2;  // a reply arrived, but not a 2xx one
    static constexpr long long kErrorLocalFile = 3;

    static constexpr double kDownloadTimeoutSeconds = 15.0;
    // A file already there only needs refreshing; a slow server should not hold the start-up for long.
    static constexpr double kRefreshTimeoutSeconds = 6.0;
    // The name given to a download whose server and address name nothing usable.
    static constexpr std::string_view kFallbackFileName = "download";

    KQReader() = default;
    virtual ~KQReader() = default;

    // Fetches `url` into `folder`/name (the folder is made when missing; an empty folder means the user's
    // Downloads folder), replacing an earlier file of that name. `completion` runs once on the main queue
    // with the failure, or nothing on success; it is never called when empty. Returns at once.
    void downloadFilesWithURL(std::string url, std::string folder, std::optional<std::string> fileName,
                              Completion completion) const;

    double downloadTimeout() const { return m_downloadTimeout; }
    void setDownloadTimeout(double seconds) { m_downloadTimeout = seconds; }
    double refreshTimeout() const { return m_refreshTimeout; }
    void setRefreshTimeout(double seconds) { m_refreshTimeout = seconds; }

    // `name` if it is one plain file name (not empty, ".", "..", nor holding "/", "\" or a zero byte).
    static bool isPlainFileName(std::string_view name);
    // The last component of a name a server or an address suggested; nothing when none is usable.
    static std::optional<std::string> lastComponent(std::string_view suggested);
    // The file name a server suggests in a Content-Disposition header (filename*= preferred), raw.
    static std::optional<std::string> fileNameFromContentDisposition(std::string_view header);
    // The last segment of the address's path, percent-decoded; nothing when the path has none.
    static std::optional<std::string> fileNameFromURL(std::string_view url);

private:
    double m_downloadTimeout = kDownloadTimeoutSeconds;
    double m_refreshTimeout = kRefreshTimeoutSeconds;
};

}  // namespace kq
