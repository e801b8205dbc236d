/*
 * Decodes one security's money-flow totals, reading code and row into locals before the reply is
 * made.
 */
#include "marketdata/messages/history/VEZ_QueryMarketMF_SUMResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {


}  // namespace

std::shared_ptr<VEZ_QueryMarketMF_SUMResponse> VEZ_QueryMarketMF_SUMResponse::objectWithData(ByteView frame) {
    // The 51 bytes are the 6-byte head, 11 of code and 34 of row.
    if (frame.size() < kFrameSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    auto itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    const MONEYFLOW_ITEM_HISTORYObject row = readRow(reader);
    if (!reader.ok()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_QueryMarketMF_SUMResponse>(frame);
    reply->m_itemCode = std::move(itemCode);
    // The cast assigns the row part alone, leaving the reply's code and response base untouched.
    static_cast<MONEYFLOW_ITEM_HISTORYObject&>(*reply) = row;
    return reply;
}

}  // namespace kq
