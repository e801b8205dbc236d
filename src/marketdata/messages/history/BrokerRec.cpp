/*
 * Reads one broker queue record from raw bytes and formats it as text.
 */
#include "marketdata/messages/history/BrokerRec.h"

#include "platform/ByteReader.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>

namespace kq {

std::shared_ptr<BrokerRec> BrokerRec::objectWithData(ByteView bytes) {
    // The zeroed copy lets the reader always find 18 bytes (11 + 1 + 2 + 4): a 12-byte input keeps
    // its code and side, with grade and price 0.
    std::array<uint8_t, kRecordSize> record{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());

    ByteReader reader(record);
    auto rec = std::make_shared<BrokerRec>();
    rec->m_itemCode = reader.readOptionalFixedText(kItemCodeWidth, TextEncoding::UTF8);
    rec->m_isAsk = reader.readInt8();
    rec->m_grade = reader.readInt16();
    rec->m_price = reader.readFloat();
    return rec;
}

std::string BrokerRec::description() const {
    return fmt::format("{} {} {} {}", m_itemCode.value_or(std::string()), m_isAsk ? "ask" : "bid", m_grade,
                       m_price);
}

}  // namespace kq
