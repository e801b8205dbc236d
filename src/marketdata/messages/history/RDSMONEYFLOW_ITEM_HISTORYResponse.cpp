#include "marketdata/messages/history/RDSMONEYFLOW_ITEM_HISTORYResponse.h"

#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kCodeWidth = 11;

}  // namespace

std::shared_ptr<RDSMONEYFLOW_ITEM_HISTORYResponse> RDSMONEYFLOW_ITEM_HISTORYResponse::objectWithData(
    ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    auto itemCode = reader.readOptionalFixedText(kCodeWidth, TextEncoding::UTF8);
    std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>> moneyflows;
    moneyflows.reserve(kRowCount);
    for (size_t i = 0; i < kRowCount; ++i) {
        moneyflows.push_back(
            std::make_shared<MONEYFLOW_ITEM_HISTORYObject>(MONEYFLOW_ITEM_HISTORYObject::readRow(reader)));
    }
    if (!reader.ok()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<RDSMONEYFLOW_ITEM_HISTORYResponse>(frame);
    reply->m_itemCode = std::move(itemCode);
    reply->m_moneyflows = std::move(moneyflows);
    return reply;
}

}  // namespace kq
