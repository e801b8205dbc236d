#pragma once

#include <memory>
#include <string>

namespace kq {

class VEZBaseRequest;

// The developer console's road to the server: it sends what its operator built as it stands, channel opens
// and closes included, because it tries the server's answers rather than holding channels for a screen. No
// screen is handed this role; the screens' send() refuses channel requests.
class ConsolePort {
public:
    virtual ~ConsolePort() = default;

    // Sends `request` as it stands on behalf of `sender`: with a code, merged with equal pending requests
    // about that security; without one, queued under its own key.
    virtual void sendAsItStands(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                std::weak_ptr<void> sender) = 0;
};

}  // namespace kq
