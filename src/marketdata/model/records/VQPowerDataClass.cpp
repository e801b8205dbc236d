#include "marketdata/model/records/VQPowerDataClass.h"

#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<VQPowerDataClass> VQPowerDataClass::objectWithVQPowerData(ByteView record) {
    // A record cut short holds no power record: nothing is read past its end.
    if (record.size() < kSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kSize));
    auto power = std::make_shared<VQPowerDataClass>();
    power->m_time = reader.readInt32();
    power->m_fGive = reader.readFloat();
    power->m_fPei = reader.readFloat();
    power->m_fPeiPrice = reader.readFloat();
    power->m_fProfit = reader.readFloat();
    return power;
}

}  // namespace kq
