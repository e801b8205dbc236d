/*
 * Unpacks one search match from a copy brought to the full record size, so short data still yields
 * an object.
 */
#include "marketdata/messages/quote/VEZMobileItemBaseInfo.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZMobileItemBaseInfo> VEZMobileItemBaseInfo::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto info = std::make_shared<VEZMobileItemBaseInfo>();
    // Read order is the layout: 11 + 32 + 1 + 1 = 45 bytes, the whole record.
    info->m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    info->m_itemName = PackedRecord::fixedText(reader.readView(kItemNameSize), TextEncoding::UTF8);
    info->m_precision = reader.readUInt8();
    info->m_itemType = reader.readUInt8();
    return info;
}

}  // namespace kq
