/*
 * Fills a base-information record from raw bytes, leaving its texts undecoded, and offers the
 * start of the code as an integer.
 */
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace kq {

std::optional<tagQSO_BaseInfo_STRUCT> tagQSO_BaseInfo_STRUCT::fromBytes(ByteView data) {
    if (data.size() < kSize) {
        return std::nullopt;
    }
    ByteReader reader(data);
    tagQSO_BaseInfo_STRUCT record;
    // The destination array's size sets how much is read, so array sizes and call order together
    // fix the offsets.
    const auto readField = [&reader](auto& field) {
        const ByteView bytes = reader.readView(field.size());
        std::copy(bytes.begin(), bytes.end(), field.begin());
    };
    readField(record.StockCode);
    readField(record.StockName);
    readField(record.szAlis);
    readField(record.szSecurityType);
    record.sMarketType = reader.readUInt16();
    return record;
}

int64_t tagQSO_BaseInfo_STRUCT::iCode() const {
    // Only the first eight bytes of StockCode count towards the number.
    ByteReader reader(ByteView(StockCode).first(sizeof(int64_t)));
    return reader.readInt64();
}

}  // namespace kq
