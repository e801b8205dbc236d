/*
 * Downloads one file on the blocking queue and reports the outcome on the main queue. A name given
 * by the caller is checked before any request and written to directly. Without one, the reply is
 * first stored under a temporary name, then renamed after the Content-Disposition header, the
 * address or a fixed fallback, in that order. Names from the header and the address are decoded
 * raw and must pass through lastComponent before they become part of a path.
 */
#include "foundation/KQReader.h"

#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace kq {

namespace {

namespace fs = std::filesystem;

// Turns each valid %XX into one byte and copies everything else as it is: "%41" gives 4 * 16 + 1 =
// 65, "A", while "%zz" or a cut-off "%4" stays literal. The result may hold a slash or a zero
// byte, so it is not yet a usable file name.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hex(text[i + 1]);
            const int low = hex(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                // Skips the two digits; the loop's own step passes the percent sign.
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be, hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A name no other download in this process uses, for a file whose final name the reply decides.
std::string pendingName() {
    // Downloads may run at the same time, so the counter is atomic; the process id keeps two
    // running processes that share a folder apart.
    static std::atomic<unsigned long> counter{0};
    return ".download-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

void finish(const KQReader::Completion& completion, std::optional<Error> error) {
    if (!completion) {
        return;
    }
    DispatchQueue::main()->async([completion, error = std::move(error)] { completion(error); });
}

// Returns an optional so that the result can go straight to finish or into the error variable of a
// download.
std::optional<Error> failure(long long code, std::string text) {
    return Error{std::string(KQReader::kErrorDomain), code, std::move(text)};
}

}  // namespace

// Only the exact names "." and ".." are refused, so ".profile" and "a..b" pass. A zero byte is
// refused because C path functions stop at it and would open a shorter name than the one checked.
bool KQReader::isPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<std::string> KQReader::lastComponent(std::string_view suggested) {
    const auto zero = suggested.find('\0');
    if (zero != std::string_view::npos) {
        suggested = suggested.substr(0, zero);
    }
    // Trailing separators go first, so "a/b.txt/" gives "b.txt" rather than an empty component.
    // Backslashes count as separators on every platform, and "a/.." ends as nothing through the
    // final check.
    while (!suggested.empty() && (suggested.back() == '/' || suggested.back() == '\\')) {
        suggested.remove_suffix(1);
    }
    const auto separator = suggested.find_last_of("/\\");
    if (separator != std::string_view::npos) {
        suggested.remove_prefix(separator + 1);
    }
    if (!isPlainFileName(suggested)) {
        return std::nullopt;
    }
    return std::string(suggested);
}

// Walks the parameters between semicolons and remembers both spellings, so their order does not
// matter: attachment; filename="a.txt"; filename*=UTF-8''b.txt gives "b.txt". The leading
// "attachment" has no equals sign and is passed over.
std::optional<std::string> KQReader::fileNameFromContentDisposition(std::string_view header) {
    std::optional<std::string> plain;
    std::optional<std::string> extended;
    while (!header.empty()) {
        const auto semicolon = header.find(';');
        std::string_view parameter = trimmed(header.substr(0, semicolon));
        header = semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1);
        const auto equals = parameter.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view name = trimmed(parameter.substr(0, equals));
        std::string_view value = trimmed(parameter.substr(equals + 1));
        if (equalsNoCase(name, "filename*")) {
            // charset'language'percent-encoded: only the encoded text matters to us.
            const auto quote = value.rfind('\'');
            extended = percentDecoded(quote == std::string_view::npos ? value : value.substr(quote + 1));
        } else if (equalsNoCase(name, "filename")) {
            // The length test keeps a lone quote mark from being taken as both the opening and the
            // closing one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            }
            plain = std::string(value);
        }
    }
    return extended ? extended : plain;
}

std::optional<std::string> KQReader::fileNameFromURL(std::string_view url) {
    // The query and fragment go first, since a slash in them would otherwise pass for a path
    // separator: "/a/b%20c.txt?v=1/2" gives "b c.txt".
    const auto end = url.find_first_of("?#");
    std::string_view path = url.substr(0, end);
    const auto scheme = path.find("://");
    if (scheme != std::string_view::npos) {
        // The search starts behind "://", so an address with a host but no path yields nothing
        // instead of the host name.
        const auto slash = path.find('/', scheme + 3);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash);
    }
    const auto slash = path.find_last_of('/');
    const std::string_view segment = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (segment.empty()) {
        return std::nullopt;
    }
    // Decoded only after the split, so an encoded slash stays inside the segment here;
    // lastComponent cuts at it later.
    return percentDecoded(segment);
}

void KQReader::downloadFilesWithURL(std::string url, std::string folder, std::optional<std::string> fileName,
                                    Completion completion) const {
    const double downloadTimeout = m_downloadTimeout;
    const double refreshTimeout = m_refreshTimeout;
    // The work holds copies only: a download outlives the reader that started it.
    DispatchQueue::blocking()->async([url = std::move(url), folder = std::move(folder),
                                    fileName = std::move(fileName), completion = std::move(completion),
                                    downloadTimeout, refreshTimeout] {
        // An empty name counts as no name given and leaves the choice to the reply.
        const bool named = fileName && !fileName->empty();
        if (named && !isPlainFileName(*fileName)) {
            KQ_LOG_WARN("download refused: file name \"{}\" is not a plain name", *fileName);
            finish(completion, failure(kErrorBadFileName, "not a plain file name: " + *fileName));
            return;
        }
        const fs::path directory =
            folder.empty() ? StandardPaths::homeDirectory() / "Downloads" : fs::path(folder);
        std::error_code ec;
        fs::create_directories(directory, ec);

        const fs::path target = directory / (named ? *fileName : pendingName());
        HttpClient::Request request;
        request.url = url;
        // The shorter limit applies only to a named file that already exists; a temporary name is
        // new and gets the full download time.
        request.timeoutSeconds = named && fs::exists(target, ec) ? refreshTimeout : downloadTimeout;
        HttpClient::Response response = HttpClient::download(request, target.string());

        std::optional<Error> error;
        if (!response.ok()) {
            error = response.error;
        } else if (!response.isSuccess()) {
            error = failure(kErrorHttpStatus, "HTTP status " + std::to_string(response.status));
        }
        // A named download is already in its final place; only an unnamed one that succeeded still
        // has to move.
        fs::path destination = target;
        if (!error && !named) {
            std::optional<std::string> suggested;
            if (auto disposition = fileNameFromContentDisposition(response.header("Content-Disposition"))) {
                suggested = lastComponent(*disposition);
            }
            // Also reached when the header was present but held no usable name, such as "..".
            if (!suggested) {
                if (auto fromUrl = fileNameFromURL(url)) {
                    suggested = lastComponent(*fromUrl);
                }
            }
            destination = directory / suggested.value_or(std::string(kFallbackFileName));
            fs::rename(target, destination, ec);
            if (ec) {
                // The message is built before the removal below, which reuses ec and would
                // overwrite the reason.
                error = failure(kErrorLocalFile,
                                "cannot move the download to " + destination.string() + ": " + ec.message());
                fs::remove(target, ec);
            }
        }
        if (error) {
            KQ_LOG_WARN("httpDownload:下载失败（{}）。下载路径：{}", error->description,
                        destination.string());
        }
        // Comes after the log line because the error is moved away here.
        finish(completion, std::move(error));
    });
}

}  // namespace kq
