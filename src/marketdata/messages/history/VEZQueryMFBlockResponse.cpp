#include "marketdata/messages/history/VEZQueryMFBlockResponse.h"

#include "marketdata/messages/history/HistoryWire.h"
#include "marketdata/messages/history/VEZQueryMFBlockRequest.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/tagMONEYFLOW_BLOCK.h"
#include "net/MarketDataFrame.h"
#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr int64_t kMFBlockLastBlockKind = 1;
constexpr int64_t kMFBlockLastHistoryKind = 6;

// The rows from 17 read by `Row`, or nothing when the frame is shorter than `count` rows of `size` bytes.
template <class Row>
std::optional<std::vector<std::shared_ptr<Row>>> readMFBlockRows(ByteView frame, int16_t count, size_t size) {
    if (!HistoryWire::holds(frame, VEZQueryMFBlockResponse::kHeadSize, count, size)) {
        return std::nullopt;
    }
    const size_t rows = count > 0 ? static_cast<size_t>(count) : 0;
    std::vector<std::shared_ptr<Row>> list;
    list.reserve(rows);
    for (size_t i = 0; i < rows; ++i) {
        const size_t offset = VEZQueryMFBlockResponse::kHeadSize + i * size;
        list.push_back(Row::objectWithData(frame.subspan(offset, size)));
    }
    return list;
}

}  // namespace

std::shared_ptr<VEZQueryMFBlockResponse> VEZQueryMFBlockResponse::objectWithData(ByteView frame) {
    return objectWithData(frame, 0);
}

std::optional<int64_t> VEZQueryMFBlockResponse::kindOfReplyType(int16_t replyType) {
    for (int64_t kind = 0; kind < VEZQueryMFBlockRequest::kKinds; ++kind) {
        if (VEZQueryMFBlockRequest::typesOfKind(kind)->responseType == replyType) {
            return kind;
        }
    }
    return std::nullopt;
}

std::shared_ptr<VEZQueryMFBlockResponse> VEZQueryMFBlockResponse::objectWithData(ByteView frame,
                                                                                 int64_t type) {
    const auto* types = VEZQueryMFBlockRequest::typesOfKind(type);
    if (!types || MarketDataFrame::readHeadPadded(frame).type != types->responseType) {
        return nullptr;
    }
    const Bytes head = PackedRecord::zeroFilled(frame, kHeadSize);
    ByteReader reader(head);
    reader.skip(kCountOffset);
    const int16_t count = reader.readInt16();
    std::optional<Blocks> blocks;
    std::optional<Histories> histories;
    std::optional<HistoriesExt> historiesExt;
    if (type <= kMFBlockLastBlockKind) {
        blocks = readMFBlockRows<MoneyFlowBlock>(frame, count, tagMONEYFLOW_BLOCK::kSize);
    } else if (type <= kMFBlockLastHistoryKind) {
        histories = readMFBlockRows<MoneyFlowItemHistory>(frame, count, MoneyFlowItemHistory::kRowSize);
    } else {
        historiesExt =
            readMFBlockRows<MoneyFlowItemHistoryExt>(frame, count, MoneyFlowItemHistoryExt::kRowSize);
    }
    if (!blocks && !histories && !historiesExt) {
        return nullptr;
    }
    auto reply = VEZBaseResponse::objectWithData<VEZQueryMFBlockResponse>(frame);
    if (!reply) {
        return nullptr;
    }
    reply->m_moneyFlowBlocks = std::move(blocks);
    reply->m_moneyFlowItemHistory = std::move(histories);
    reply->m_moneyFlowItemHistoryExt = std::move(historiesExt);
    return reply;
}

}  // namespace kq
