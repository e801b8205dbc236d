#include "marketdata/messages/history/VEZ_MF_QueryMarketOL_Ext_Response.h"

#include "marketdata/transport/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kCodeWidth = 11;

}  // namespace

std::shared_ptr<VEZ_MF_QueryMarketOL_Ext_Response> VEZ_MF_QueryMarketOL_Ext_Response::objectWithData(
    ByteView frame) {
    if (frame.size() < kFixedSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    auto itemCode = reader.readOptionalFixedText(kCodeWidth, TextEncoding::UTF8);
    const int16_t count = reader.readInt16();
    const size_t rows = count > 0 ? static_cast<size_t>(count) : 0;
    if (!reader.ok() || reader.remaining() / MONEYFLOW_ITEM_HISTORYObject::kRowSize < rows) {
        return nullptr;
    }
    std::vector<std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject>> moneyflows;
    moneyflows.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        moneyflows.push_back(
            std::make_shared<MONEYFLOW_ITEM_HISTORYObject>(MONEYFLOW_ITEM_HISTORYObject::readRow(reader)));
    }
    if (!reader.ok()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_MF_QueryMarketOL_Ext_Response>(frame);
    reply->m_itemCode = std::move(itemCode);
    reply->m_moneyflows = std::move(moneyflows);
    return reply;
}

}  // namespace kq
