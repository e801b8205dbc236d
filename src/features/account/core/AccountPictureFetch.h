#pragma once

#include "platform/Bytes.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The bytes of a captcha or head picture named by a server. Only http(s) addresses are fetched, with a
// bound on the size and the time; the screen still checks that the bytes decode before it shows them.
class AccountPictureFetch {
public:
    static constexpr size_t kDefaultMaxBytes = size_t{2} << 20;
    static constexpr double kTimeOutSeconds = 22.0;

    // Nothing (no address, another scheme, a transport failure, a status other than 2xx, a body over the
    // bound) or the body. Blocks: never on the main thread.
    static std::optional<Bytes> fetchPicture(const std::string& url, size_t maxBytes = kDefaultMaxBytes);
    // The same on the blocking pool, answered on the main queue.
    static void fetchPictureAsync(const std::string& url,
                                  std::function<void(std::optional<Bytes>)> completion,
                                  size_t maxBytes = kDefaultMaxBytes);
    static bool isWebAddress(std::string_view url);
};

}  // namespace kq
