/*
 * Sends one open or close request per code for a single channel, in the order of the codes; the
 * codes are passed on as given, so one listed twice is requested twice.
 */
#include "marketdata/service/QuoteChannels.h"

#include "marketdata/service/KQRDSDataManagerProtocol.h"

namespace kq {

using Channel = RDSREQUEST_ITEM_CHANNELRequest;

void sendQuoteChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                       const std::vector<std::string>& codes, bool open, int16_t channel,
                       const std::weak_ptr<void>& sender) {
    if (!manager) {
        return;
    }
    const int8_t action = open ? Channel::kActionOpen : Channel::kActionClose;
    for (const std::string& code : codes) {
        manager->sendRequest(std::make_shared<Channel>(code, action, channel), code, sender);
    }
}

}  // namespace kq
