#include "marketdata/messages/quote/VEZMobleItemFinanceDY.h"

#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VEZMobleItemFinanceDY> VEZMobleItemFinanceDY::objectWithData(ByteView data) {
    const Bytes record = PackedRecord::zeroFilled(data, kRecordSize);
    ByteReader reader(record);
    auto finance = std::make_shared<VEZMobleItemFinanceDY>();
    finance->m_itemCode = PackedRecord::fixedText(reader.readView(kItemCodeSize), TextEncoding::UTF8);
    finance->m_lotSize = reader.readInt32();
    finance->m_currencyCode = PackedRecord::fixedText(reader.readView(kCurrencyCodeSize), TextEncoding::UTF8);
    finance->m_fin_reportType = reader.readUInt8();
    finance->m_fin_CASHPS = reader.readFloat();
    finance->m_fin_EPS1 = reader.readFloat();
    finance->m_fin_EPS4 = reader.readFloat();
    finance->m_fin_NTA = reader.readFloat();
    finance->m_fin_TSHARES = reader.readFloat();
    finance->m_fin_HSHARES = reader.readFloat();
    finance->m_fin_ASHARES = reader.readFloat();
    finance->m_fin_BSHARES = reader.readFloat();
    return finance;
}

}  // namespace kq
