#include "marketdata/messages/quote/VEZMobileItemExtData.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZMobileItemExtData> VEZMobileItemExtData::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto ext = std::make_shared<VEZMobileItemExtData>();
    ext->m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    ext->m_corrStockCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    ext->m_lotSize = reader.readInt32();
    ext->m_subscripUnit = reader.readFloat();
    ext->m_subscripPrice = reader.readFloat();
    ext->m_expriyDate = reader.readInt32();
    ext->m_mobileStockType = reader.readInt32();
    ext->m_impliedVolitility = reader.readFloat();
    ext->m_delta = reader.readFloat();
    ext->m_callPrice = reader.readFloat();
    ext->m_finCosts = reader.readFloat();
    ext->m_perWarrantsOutMarket = reader.readFloat();
    return ext;
}

}  // namespace kq
