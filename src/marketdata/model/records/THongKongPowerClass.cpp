#include "marketdata/model/records/THongKongPowerClass.h"

#include "platform/ByteReader.h"

namespace kq {

std::shared_ptr<THongKongPowerClass> THongKongPowerClass::objectWithTHongKongPower(ByteView record) {
    // A record cut short holds no power record: nothing is read past its end.
    if (record.size() < kSize) {
        return nullptr;
    }
    ByteReader reader(record.first(kSize));
    auto power = std::make_shared<THongKongPowerClass>();
    power->sign = reader.readUInt8();
    power->parm1 = reader.readFloat();
    power->parm2 = reader.readFloat();
    power->parm3 = reader.readFloat();
    power->fmdt = reader.readInt64();
    power->todt = reader.readInt64();
    power->prcety = reader.readUInt8();
    return power;
}

}  // namespace kq
