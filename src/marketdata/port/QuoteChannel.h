#pragma once

#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include <cstdint>

namespace kq {

// The push channels a subscription holds open for the securities it names: the server sends a security's
// pushes of a channel while some holder keeps it open. The market-wide tick feed and the news name no
// security: they are held once for the whole market, whatever codes the subscription names.
struct QuoteChannel {
    static constexpr int16_t kLevel5 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5;
    static constexpr int16_t kLevel1 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1;
    static constexpr int16_t kBrokersList = RDSREQUEST_ITEM_CHANNELRequest::kChannelBrokersList;
    static constexpr int16_t kLevel5Ext = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel5Ext;
    static constexpr int16_t kLevel1Ext = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel1Ext;
    static constexpr int16_t kLevel0 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel0;
    static constexpr int16_t kMarketTicks = RDSREQUEST_ITEM_CHANNELRequest::kChannelMarketTicks;
    static constexpr int16_t kLevel10 = RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10;
    static constexpr int16_t kNews = RDSREQUEST_ITEM_CHANNELRequest::kChannelNews;

    static constexpr bool isMarketWide(int16_t channel) {
        return channel == kMarketTicks || channel == kNews;
    }
};

}  // namespace kq
