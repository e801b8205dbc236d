#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"

#include "net/MarketDataFrame.h"

namespace kq {

std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kFrameSize) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSMONEYFLOW_ITEM_HISTORYResponse>(frame);
    ByteReader reader = reply->readItemCode(frame);
    return reply->readMoneyflows(reader, kRowCount) ? reply : nullptr;
}

}  // namespace kq
