#include "marketdata/messages/quote/RDSTTFRAME_DATA_BID_ASK_1Response.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"

namespace kq {

size_t RDSTTFRAME_DATA_BID_ASK_1Response::bodySizeOfType(int16_t type) {
    switch (type) {
    case kTypePrices:
        return 27;
    case kTypeQuantities:
        return 35;
    default:
        return 39;
    }
}

std::shared_ptr<RDSTTFRAME_DATA_BID_ASK_1Response> RDSTTFRAME_DATA_BID_ASK_1Response::objectWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head) {
        return nullptr;
    }
    const size_t formSize = kFrameHeadSize + bodySizeOfType(head->type);
    if (frame.size() < formSize) {
        return nullptr;
    }
    // Only the form's own bytes are read: a longer 11012 frame must not lend its tail to the broker counts.
    return objectWithItemData<RDSTTFRAME_DATA_BID_ASK_1Response>(
        frame.first(formSize), [](RDSTTFRAME_DATA_BID_ASK_1Response& reply, ByteReader& reader) {
            reply.m_bid = reader.readFloat();
            if (reply.type() == kTypePrices) {
                reply.m_ask = reader.readFloat();
                return;
            }
            reply.m_bidQunlity = reader.readFloat();
            reply.m_ask = reader.readFloat();
            reply.m_askQunlity = reader.readFloat();
            if (reader.remaining() > 0) {
                reply.m_bidBrokerSize = reader.readInt16();
                reply.m_askBrokerSize = reader.readInt16();
            }
        });
}

}  // namespace kq
