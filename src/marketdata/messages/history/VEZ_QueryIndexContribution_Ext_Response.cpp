/*
 * Decodes the contributions to an index's move from one frame. The head and fixed part are checked
 * first, then the member count against the bytes left, and only then are the records read in turn.
 * The reply object is made last, so a refused frame leaves no half-filled reply.
 */
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Response.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {


}  // namespace

std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response>
VEZ_QueryIndexContribution_Ext_Response::objectWithData(ByteView frame) {
    const auto head = MarketDataFrame::readHead(frame);
    if (!head || head->type != kType || frame.size() < kFixedSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    auto itemCode = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
    const int16_t count = reader.readInt16();
    const size_t members = count > 0 ? static_cast<size_t>(count) : 0;
    // Dividing the bytes left gives the whole records present: 40 bytes hold 2 of 19, so a count
    // of 3 is refused. It also bounds the reserve below.
    if (!reader.ok() || reader.remaining() / IndexContribution::kRecordSize < members) {
        return nullptr;
    }
    std::vector<std::shared_ptr<IndexContribution>> contributions;
    contributions.reserve(members);
    for (size_t i = 0; i < members; ++i) {
        // A member whose code does not decode is still added, with its code absent.
        auto code = reader.readOptionalFixedText(HistoryWire::kItemCodeSize, TextEncoding::UTF8);
        const float fCtrib = reader.readFloat();
        const float fChg = reader.readFloat();
        contributions.push_back(IndexContribution::objectWithItemCode(std::move(code), fCtrib, fChg));
    }
    if (!reader.ok()) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZ_QueryIndexContribution_Ext_Response>(frame);
    reply->m_itemCode = std::move(itemCode);
    reply->m_contributions = std::move(contributions);
    return reply;
}

}  // namespace kq
