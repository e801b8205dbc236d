#include "marketdata/messages/history/MONEYFLOW_ITEM_HISTORYObject.h"

#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<MONEYFLOW_ITEM_HISTORYObject> MONEYFLOW_ITEM_HISTORYObject::objectWithData(ByteView row) {
    ByteReader reader(row);
    auto object = std::make_shared<MONEYFLOW_ITEM_HISTORYObject>(readRow(reader));
    return reader.ok() ? object : nullptr;
}

MONEYFLOW_ITEM_HISTORYObject MONEYFLOW_ITEM_HISTORYObject::readRow(ByteReader& reader) {
    MONEYFLOW_ITEM_HISTORYObject row;
    row.m_TradeTime = reader.readUInt16();
    row.m_inflow1 = reader.readFloat();
    row.m_inflow2 = reader.readFloat();
    row.m_inflow3 = reader.readFloat();
    row.m_inflow4 = reader.readFloat();
    row.m_outflow1 = reader.readFloat();
    row.m_outflow2 = reader.readFloat();
    row.m_outflow3 = reader.readFloat();
    row.m_outflow4 = reader.readFloat();
    if (!reader.ok()) {
        return MONEYFLOW_ITEM_HISTORYObject();
    }
    return row;
}

}  // namespace kq
