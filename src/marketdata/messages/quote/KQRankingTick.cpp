/*
 * Unpacks one row in field order, 9 + 4 + 4 + 1 = 18 bytes, and ignores bytes beyond them. The
 * sorting type is not in the record and stays 0 until a caller sets it.
 */
#include "marketdata/messages/quote/KQRankingTick.h"

#include "platform/ByteReader.h"
#include "platform/TextCodec.h"

namespace kq {

std::shared_ptr<KQRankingTick> KQRankingTick::objectWithSORTINGDATA(ByteView record) {
    if (record.size() < kRecordSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kRecordSize));
    auto tick = std::make_shared<KQRankingTick>();
    tick->m_ItemCode =
        reader.readOptionalFixedText(kItemCodeSize, TextEncoding::UTF8).value_or(std::string());
    tick->m_nominal = reader.readFloat();
    tick->m_indicator = reader.readFloat();
    tick->m_cRF = static_cast<char>(reader.readInt8());
    return tick;
}

}  // namespace kq
