/*
 * Fetches a picture over HTTP with a blocking call, and wraps that call for callers on the main
 * thread: the work goes to the blocking pool and the result comes back through the main queue.
 * Every failure becomes nullopt.
 */
#include "features/account/core/AccountPictureFetch.h"

#include "platform/DispatchQueue.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"

#include <algorithm>
#include <cctype>

namespace kq {

bool AccountPictureFetch::isWebAddress(std::string_view url) {
    std::string lower(url.substr(0, std::min<size_t>(url.size(), 8)));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

std::optional<Bytes> AccountPictureFetch::fetchPicture(const std::string& url, size_t maxBytes) {
    if (!isWebAddress(url)) {
        return std::nullopt;
    }
    HttpClient::Request request;
    request.method = HttpClient::Method::Get;
    request.url = url;
    request.timeoutSeconds = kTimeOutSeconds;
    request.maxBodyBytes = maxBytes;
    HttpClient::Response reply = HttpClient::perform(request);
    if (!reply.isSuccess()) {
        KQ_LOG_INFO("picture of {} not fetched: status {}, {}", HttpClient::maskedUrl(url), reply.status,
                    reply.error.description);
        return std::nullopt;
    }
    // A member is not moved implicitly on return; without std::move the body would be copied.
    return std::move(reply.body);
}

void AccountPictureFetch::fetchPictureAsync(const std::string& url,
                                            std::function<void(std::optional<Bytes>)> completion,
                                            size_t maxBytes) {
    // The address is captured by value, since the caller's string may be gone when the task runs.
    DispatchQueue::blocking()->async([url, maxBytes, completion = std::move(completion)]() mutable {
        auto bytes = fetchPicture(url, maxBytes);
        MainQueue::shared().async([bytes = std::move(bytes), completion = std::move(completion)]() mutable {
            if (completion) completion(std::move(bytes));
        });
    });
}

}  // namespace kq
