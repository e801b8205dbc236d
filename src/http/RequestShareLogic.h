#pragma once

#include "http/BaseLogic.h"
#include "http/ResponseShareService.h"
#include "platform/Bytes.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kq {

// The upload of a picture to share: one exchange on the blocking pool, then exactly one of the two
// completions on the main queue, always after the call has returned, also when the caller has gone. Kept
// here rather than with the subjects' logic, which derives from it, because the shared screen code uploads
// too.
class RequestShareLogic : public BaseLogic {
public:
    using ShareBlock = std::function<void(std::shared_ptr<ResponseShareService>)>;
    // The JPEG quality the picture is sent at.
    static constexpr double kShareDefinition = 0.1;

    static void shareImg(Bytes image, const std::optional<std::string>& title,
                         const std::optional<std::string>& type, ShareBlock success, ShareBlock failed);
};

}  // namespace kq
