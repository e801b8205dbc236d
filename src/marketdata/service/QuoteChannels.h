#pragma once

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class KQRDSDataManagerProtocol;

// The push channels a screen opens for the securities it shows, named once for the screens; the server sends
// a security's pushes of a channel while some sender holds it open (the service counts opens and closes per
// sender and code, so a screen closes exactly what it opened).
struct QuoteChannel {
    static constexpr int16_t kLevel5 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5;
    static constexpr int16_t kLevel1 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1;
    static constexpr int16_t kBrokersList = RDSREQUEST_ITEM_CHANNELRequest::kChannelBrokersList;
    static constexpr int16_t kLevel5Ext = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5Ext;
    static constexpr int16_t kLevel1Ext = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1Ext;
    static constexpr int16_t kLevel0 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel0;
    static constexpr int16_t kMarketTicks = RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks;
    static constexpr int16_t kLevel10 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10;
};

// Opens (`open`) or closes the `channel` of every code through `manager` on behalf of `sender`; nothing
// without a manager.
void sendQuoteChannels(const std::shared_ptr<KQRDSDataManagerProtocol>& manager,
                       const std::vector<std::string>& codes, bool open, int16_t channel,
                       const std::weak_ptr<void>& sender);

}  // namespace kq
