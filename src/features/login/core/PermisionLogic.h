#pragma once

#include "http/BaseLogic.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class Response;

// Applications for market-data service packages. Each call returns at once, posts on a worker of the blocking
// queue and calls exactly one of its handlers on the main queue: the success handler when the server granted
// the package (result 1), the failure handler with the reply otherwise (-4: the free applications are used
// up). A reply that never arrived is still a reply, whose result stays 0.
class PermisionLogic : public BaseLogic {
public:
    using Handler = std::function<void(std::shared_ptr<Response>)>;

    // The free package whose code the server takes as it stands.
    static constexpr std::string_view kPlainPackageCode = "30900";
    static constexpr int32_t kResultFreeApplicationsOver = -4;
    static constexpr std::chrono::seconds kSimulatedRefusalDelay{3};

    // Every other package code, and the days, travel field-encrypted.
    static void requestRenewServiceWithPackageCode(const std::string& packageCode, const std::string& number,
                                                   Handler success, Handler failed);
    // The package code and the days always travel field-encrypted; the number is "1".
    static void applyAmericaServiceWithPackageCode(const std::string& packageCode, const std::string& days,
                                                   Handler success, Handler failed);
    // A refused application after the simulated delay (kSimulatedRefusalDelay), without the server.
    static void testWithSuccessBlock(Handler success, Handler failed);
    static void setSimulatedRefusalDelay(std::chrono::milliseconds delay);
};

}  // namespace kq
