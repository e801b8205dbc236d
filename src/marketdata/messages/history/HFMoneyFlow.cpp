#include "marketdata/messages/history/HFMoneyFlow.h"

#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<HFMoneyFlow> HFMoneyFlow::objectWithData(ByteView record) {
    if (record.size() < kRecordSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kRecordSize));
    auto flow = std::make_shared<HFMoneyFlow>();
    flow->m_date = reader.readInt32();
    for (float& value : flow->m_inflow) {
        value = reader.readFloat();
    }
    for (float& value : flow->m_outflow) {
        value = reader.readFloat();
    }
    for (int32_t& broker : flow->m_buyBroker) {
        broker = reader.readUInt16();
    }
    for (float& value : flow->m_buyTurnover) {
        value = reader.readFloat();
    }
    for (int32_t& broker : flow->m_sellBroker) {
        broker = reader.readUInt16();
    }
    for (float& value : flow->m_sellTurnover) {
        value = reader.readFloat();
    }
    flow->m_brokerAccuracy = reader.readFloat();
    return flow;
}

}  // namespace kq
