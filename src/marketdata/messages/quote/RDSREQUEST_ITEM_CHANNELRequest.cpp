#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"

#include "platform/ByteWriter.h"

#include <spdlog/fmt/fmt.h>

#include <utility>

namespace kq {

RDSREQUEST_ITEM_CHANNELRequest::RDSREQUEST_ITEM_CHANNELRequest()
    : RDSREQUEST_ITEM_CHANNELRequest(std::string(), kActionClose, -1) {}

RDSREQUEST_ITEM_CHANNELRequest::RDSREQUEST_ITEM_CHANNELRequest(std::string itemcode, int8_t actionType,
                                                               int16_t channelType)
    : m_itemcode(std::move(itemcode)), m_actionType(actionType), m_channelType(channelType) {
    setType(typeOfChannel(channelType));
}

int16_t RDSREQUEST_ITEM_CHANNELRequest::typeOfChannel(int32_t channelType) {
    if (channelType == kChannelMarketTicks) {
        return kTypeMarketChannel;
    }
    if (channelType == kChannelNews) {
        return kTypeNewsChannel;
    }
    return kTypeItemChannel;
}

Bytes RDSREQUEST_ITEM_CHANNELRequest::toData() const {
    ByteWriter writer(kItemFrameSize);
    if (m_channelType == kChannelMarketTicks) {
        writer.writeInt32(static_cast<int32_t>(kMarketFrameSize));
        writer.writeInt16(type());
        writer.writeUInt8(kMarketChannelLetter);
        writer.writeInt8(m_actionType);
        writer.writeInt32(m_channelType);
    } else if (m_channelType == kChannelNews) {
        writer.writeInt32(static_cast<int32_t>(kNewsFrameSize));
        writer.writeInt16(type());
        writer.writeInt8(m_actionType);
    } else {
        writer.writeInt32(static_cast<int32_t>(kItemFrameSize));
        writer.writeInt16(type());
        // Raw bytes cut at the field's width: the server matches codes byte for byte and they are ASCII.
        writer.writeFixedBytes(asBytes(m_itemcode), kCodeSize);
        writer.writeInt8(m_actionType);
        writer.writeInt32(m_channelType);
    }
    return writer.take();
}

std::string_view RDSREQUEST_ITEM_CHANNELRequest::reqTypeOfChannel(int32_t channelType) {
    switch (channelType) {
    case kChannelLevel5:
        return "5档报价";
    case kChannelLevel1:
        return "1档报价";
    case kChannelBrokersList:
        return "经纪队列";
    case kChannelLevel5Ext:
        return "5档报价扩展";
    case kChannelLevel1Ext:
        return "1档报价扩展";
    case kChannelLevel0:
        return "0档报价";
    case kChannelLevel10:
        return "10档报价";
    default:
        return "unknown";
    }
}

std::string RDSREQUEST_ITEM_CHANNELRequest::reqType() const {
    return std::string(reqTypeOfChannel(m_channelType));
}

std::string RDSREQUEST_ITEM_CHANNELRequest::description() const {
    return fmt::format("stockCode:{} reqType:{} acctionType:{}", m_itemcode, reqTypeOfChannel(m_channelType),
                       m_actionType != 0 ? "打开" : "关闭");
}

}  // namespace kq
