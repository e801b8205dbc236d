#pragma once

#include "marketdata/messages/base/VEZBaseRequest.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kq {

// Opens (action 1) or closes (action 0) a push channel. No reply follows; the pushes do, and they carry no
// channel number, so receivers filter them by type and code. The service layer reference-counts opens per
// sender, code and channel and relies on `itemcode`, `actionType`, `channelType` and `sender`.
//
// Three forms, chosen in toData() by the current channel: 7 is the market-wide tick feed (type 10005,
// 12 bytes, market letter only), 10019 the news channel (type 10019, 7 bytes, action only), every other
// channel a per-security channel (type 11005, 22 bytes). The head's type is fixed at construction, so a
// request whose channel is changed afterwards keeps its first type.
class RDSREQUEST_ITEM_CHANNELRequest : public VEZBaseRequest {
public:
    static constexpr int16_t kTypeItemChannel = 11005;
    static constexpr int16_t kTypeMarketChannel = 10005;
    static constexpr int16_t kTypeNewsChannel = 10019;

    static constexpr int8_t kActionClose = 0;
    static constexpr int8_t kActionOpen = 1;

    static constexpr int32_t kChannelLevel5 = 0;
    static constexpr int32_t kChannelLevel1 = 1;
    static constexpr int32_t kChannelBrokersList = 2;
    static constexpr int32_t kChannelLevel5Ext = 3;
    static constexpr int32_t kChannelLevel1Ext = 4;
    static constexpr int32_t kChannelLevel0 = 6;
    static constexpr int32_t kChannelMarketTicks = 7;
    static constexpr int32_t kChannelLevel10 = 8;
    static constexpr int32_t kChannelNews = 10019;

    static constexpr size_t kItemFrameSize = 22;
    static constexpr size_t kMarketFrameSize = 12;
    static constexpr size_t kNewsFrameSize = 7;
    static constexpr size_t kCodeSize = 11;
    // The market-wide feed is Hong Kong's whatever code the request holds.
    static constexpr uint8_t kMarketChannelLetter = 'E';

    // Empty code, action 0, channel -1: type 11005.
    RDSREQUEST_ITEM_CHANNELRequest();
    // Type 10005 for channel 7, 10019 for channel 10019, 11005 for any other.
    RDSREQUEST_ITEM_CHANNELRequest(std::string itemcode, int8_t actionType, int16_t channelType);

    // The frame of the form the current channel selects. Packing cannot fail.
    Bytes toData() const override;

    // "stockCode:<code> reqType:<channel text> acctionType:打开|关闭".
    std::string description() const;
    // The channel's description text; "unknown" for channels outside the table (5, 7, 10019 included).
    std::string reqType() const;
    static std::string_view reqTypeOfChannel(int32_t channelType);
    // The head's type a request made for `channelType` gets.
    static int16_t typeOfChannel(int32_t channelType);
    // Whether a request of `type` opens or closes a channel, in any of the three forms.
    static constexpr bool isChannelType(int16_t type) {
        return type == kTypeItemChannel || type == kTypeMarketChannel || type == kTypeNewsChannel;
    }

    // Security code with its market letter ("E00700"); may be empty for channels 7 and 10019.
    const std::string& itemcode() const { return m_itemcode; }
    void setItemcode(std::string itemcode) { m_itemcode = std::move(itemcode); }
    int8_t actionType() const { return m_actionType; }
    void setActionType(int8_t actionType) { m_actionType = actionType; }
    int32_t channelType() const { return m_channelType; }
    void setChannelType(int32_t channelType) { m_channelType = channelType; }

private:
    std::string m_itemcode;
    int8_t m_actionType = kActionClose;
    int32_t m_channelType = -1;
};

}  // namespace kq
