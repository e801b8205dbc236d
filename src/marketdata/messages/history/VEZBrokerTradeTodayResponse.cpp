#include "marketdata/messages/history/VEZBrokerTradeTodayResponse.h"
#include "marketdata/messages/history/HistoryWire.h"

#include "platform/ByteReader.h"

namespace kq {
namespace {

constexpr size_t kBrokerCodeOffset = 6;

// Negative counts are taken as none, so no count can reach past the frame or shrink another's share.
size_t rowCount(int16_t count) {
    return count > 0 ? static_cast<size_t>(count) : 0;
}

template <class Make>
std::optional<VEZBrokerTradeTodayResponse::Rows> readRows(ByteReader& reader, size_t count, size_t rowSize,
                                                          Make make) {
    VEZBrokerTradeTodayResponse::Rows rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto row = make(reader.readView(rowSize));
        if (!row) {
            return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

std::shared_ptr<VEZBrokerTradeTodayResponse> VEZBrokerTradeTodayResponse::objectWithData(ByteView frame) {
    if (frame.size() < kHeadSize) {
        return nullptr;
    }
    ByteReader reader(frame);
    reader.skip(kBrokerCodeOffset);
    auto brokerCode = reader.readOptionalFixedText(HistoryWire::kBrokerCodeSize, TextEncoding::GB18030);
    const size_t firstCount = rowCount(reader.readInt16());
    const size_t secondCount = rowCount(reader.readInt16());
    auto reply = VEZBaseResponse::objectWithData<VEZBrokerTradeTodayResponse>(frame);

    const bool shares = reply->type() == kSharesType;
    const size_t rowSize =
        shares ? RDSBROKERTRADEITEMResponse::kStockItemRecSize : RDSBROKERTRADEITEMResponse::kItemSize;
    const size_t rows = shares ? firstCount : firstCount + secondCount;
    if (reader.remaining() / rowSize < rows) {
        return nullptr;
    }
    if (shares) {
        auto buys = readRows(reader, firstCount, rowSize, RDSBROKERTRADEITEMResponse::objectWithSTOCKITEMREC);
        if (!buys) {
            return nullptr;
        }
        reply->m_buys = std::move(*buys);
    } else {
        auto buys = readRows(reader, firstCount, rowSize, RDSBROKERTRADEITEMResponse::objectWithItem);
        auto sells = readRows(reader, secondCount, rowSize, RDSBROKERTRADEITEMResponse::objectWithItem);
        if (!buys || !sells) {
            return nullptr;
        }
        reply->m_buys = std::move(*buys);
        reply->m_sells = std::move(sells);
    }
    reply->m_brokerCode = std::move(brokerCode);
    return reply;
}

std::string VEZBrokerTradeTodayResponse::description() const {
    return {};
}

}  // namespace kq
