#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kq {

class VEZBaseRequest;

// The quote requests the transport's own shortcuts send (a security's report, its index data, its
// properties). Their classes live with the messages above the transport, which install the makers at
// start-up; a maker left empty means the shortcut sends nothing of that kind.
struct KQQuoteRequestFactory {
    // Items data of one data type (8, 9, 11, 17 …) for one security.
    std::function<std::shared_ptr<VEZBaseRequest>(int32_t dataType, const std::string& code)> itemsData;
    // A one-row page snapshot of one security.
    std::function<std::shared_ptr<VEZBaseRequest>(const std::string& code)> lightPageSnapShot;
    // Extended index data of kind 0 or 1.
    std::function<std::shared_ptr<VEZBaseRequest>(int32_t indexType, const std::string& code)> indexDataEx;
    // Item properties of one security.
    std::function<std::shared_ptr<VEZBaseRequest>(const std::string& code)> itemProps;

    static KQQuoteRequestFactory installed();
    static void install(KQQuoteRequestFactory factory);
};

}  // namespace kq
