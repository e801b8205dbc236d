/*
 * Builds trade ticks from four packed layouts and checks whether one tick directly follows
 * another. Each factory tests the record length before reading, then consumes the fields in wire
 * order, so the order of the setter calls is the layout itself. The two longer pushed forms share
 * one reader for their common part. Frame times become HHmmss on the way in, which lets ticks be
 * compared by time as plain integers.
 */
#include "marketdata/model/records/ItemTradeTick.h"

#include "foundation/Tools.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/PackedRecord.h"
#include "platform/ByteReader.h"

namespace kq {

ItemTradeTick::ItemTradeTick() = default;

namespace {

// The 33 bytes shared by the pushed tick and its _EXT form.
std::shared_ptr<ItemTradeTick> readFrameTradeTick(ByteReader& reader) {
    // The reads add up to 4 + 2 + 11 + 1 + 4 + 4 + 4 + 2 + 1 = 33 bytes; moving or dropping one
    // shifts every field after it.
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setDate(reader.readInt32());
    tick->setTime(Tools::TTFrameTime2HHmmss(reader.readUInt16()));
    // The view always consumes the full 11 bytes, however short the code in it is, so the type
    // byte is found at offset 17.
    tick->setItemCode(PackedRecord::fixedText(reader.readView(ItemTradeTick::kCodeSize), TextEncoding::UTF8));
    tick->setType(static_cast<char>(reader.readUInt8()));
    tick->setPrice(reader.readFloat());
    tick->setShares(reader.readInt32());
    tick->setTurnover(reader.readFloat());
    tick->setTickId(reader.readUInt16());
    tick->setInOutFlag(reader.readInt8());
    return tick;
}

}  // namespace

std::shared_ptr<ItemTradeTick> ItemTradeTick::objectWithTRADETICK(ByteView record) {
    // Only shorter records are refused; bytes beyond the first 22 are ignored.
    if (record.size() < kTradeTickSize) {
        return nullptr;
    }
    ByteReader reader(record);
    auto tick = std::make_shared<ItemTradeTick>();
    tick->setType(static_cast<char>(reader.readUInt8()));
    tick->setTime(Tools::TTFrameTime2HHmmss(reader.readUInt16()));
    // The skip must stay, since the price starts at offset 5, after type, time and these two
    // bytes.
    reader.skip(2);  // the key, which nothing reads
    tick->setPrice(reader.readFloat());
    // The quantity is a float in this layout, but an int32 in the pushed and reply layouts.
    tick->setShares(reader.readFloat());
    tick->setTurnover(reader.readFloat());
    tick->setTickId(reader.readUInt16());
    tick->setInOutFlag(reader.readInt8());
    tick->setWBrokerNo(reader.readUInt16());
    return tick;
}

std::shared_ptr<ItemTradeTick> ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK(ByteView record) {
    if (record.size() < kFrameTradeTickSize) {
        return nullptr;
    }
    ByteReader reader(record);
    return readFrameTradeTick(reader);
}

std::shared_ptr<ItemTradeTick> ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK_EXT(ByteView record) {
    if (record.size() < kFrameTradeTickExtSize) {
        return nullptr;
    }
    ByteReader reader(record);
    auto tick = readFrameTradeTick(reader);
    // The helper takes the reader by reference and leaves it at offset 33, where the broker number
    // starts.
    tick->setWBrokerNo(reader.readUInt16());
    return tick;
}

std::shared_ptr<ItemTradeTick> ItemTradeTick::objectWithTTFRAME_DATA_TRADETICK2_EXT(ByteView record) {
    if (record.size() < kFrameTradeTick2ExtSize) {
        return nullptr;
    }
    ByteReader reader(record);
    auto tick = std::make_shared<ItemTradeTick>();
    // Here the time comes before the type, the reverse of the stored tick, and no key follows.
    tick->setTime(Tools::TTFrameTime2HHmmss(reader.readUInt16()));
    tick->setType(static_cast<char>(reader.readUInt8()));
    tick->setPrice(reader.readFloat());
    tick->setShares(reader.readInt32());
    tick->setTurnover(reader.readFloat());
    tick->setTickId(reader.readUInt16());
    tick->setInOutFlag(reader.readInt8());
    tick->setWBrokerNo(reader.readUInt16());
    return tick;
}

bool ItemTradeTick::compareWithTick(const ItemTradeTick& next) const {
    // Equal times pass, since several trades can share one two-second frame; dates are not
    // compared.
    if (next.time() < time()) {
        return false;
    }
    // Widened so that an id set by hand to the largest int32 cannot overflow.
    const int64_t expected = (static_cast<int64_t>(m_tickId) + 1) % kTickIdModulus;
    // After id 65535 the expected id is 65536 % 65536 = 0; a repeated id or a gap gives false.
    return expected == next.tickId();
}

std::string ItemTradeTick::description() const {
    return "code:" + m_itemCode.value_or("(null)") + " date:" + std::to_string(date()) +
           " time:" + std::to_string(time()) + ", tickID:" + std::to_string(m_tickId) +
           " price:" + FloatText::fixed(price(), 2);
}

}  // namespace kq
