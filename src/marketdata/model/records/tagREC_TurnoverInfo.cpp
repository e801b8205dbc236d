/*
 * Decodes the turnover record with one length check ahead of five sequential reads.
 */
#include "marketdata/model/records/tagREC_TurnoverInfo.h"

#include "platform/ByteReader.h"

namespace kq {

std::optional<tagREC_TurnoverInfo> tagREC_TurnoverInfo::fromBytes(ByteView data) {
    if (data.size() < kSize) {
        return std::nullopt;
    }
    ByteReader reader(data);
    tagREC_TurnoverInfo record;
    // Each read advances four bytes, so this order must match the header's offsets, 0 to 16.
    record.date = reader.readInt32();
    record.MarketTurnover = reader.readFloat();
    record.StockTurnover = reader.readFloat();
    record.WarrantTurnover = reader.readFloat();
    record.CBBC_Turnover = reader.readFloat();
    return record;
}

}  // namespace kq
