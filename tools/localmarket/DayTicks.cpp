#include "localmarket/DayTicks.h"

#include "localmarket/Wire.h"
#include "localmarket/WireCodes.h"
#include "peers/FrameBuilder.h"

#include <algorithm>

namespace kq::localmarket {

using peers::FrameBuilder;

namespace {

constexpr size_t kVerifyOffset = 17;
constexpr uint8_t kVerifyVersion = 1;

// The 29-byte verify record: what a side holds of the day.
struct Verify {
    int32_t date = 0;
    uint8_t ver = 0;
    int32_t startID = 0;
    int32_t endID = 0;
    int32_t tickSize = 0;
    uint16_t firstTime = 0;
    float firstPrice = 0;
    uint16_t lastTime = 0;
    float lastPrice = 0;
};

Verify readVerify(ByteView frame) {
    Verify verify;
    verify.date = Wire::int32At(frame, kVerifyOffset);
    verify.ver = Wire::at<uint8_t>(frame, kVerifyOffset + 4);
    verify.startID = Wire::int32At(frame, kVerifyOffset + 5);
    verify.endID = Wire::int32At(frame, kVerifyOffset + 9);
    verify.tickSize = Wire::int32At(frame, kVerifyOffset + 13);
    verify.firstTime = Wire::at<uint16_t>(frame, kVerifyOffset + 17);
    verify.firstPrice = Wire::at<float>(frame, kVerifyOffset + 19);
    verify.lastTime = Wire::at<uint16_t>(frame, kVerifyOffset + 23);
    verify.lastPrice = Wire::at<float>(frame, kVerifyOffset + 25);
    return verify;
}

}  // namespace

DayTicks::DayTicks(size_t securities) : m_days(securities) {
}

void DayTicks::record(size_t index, int32_t date, const Tick& tick) {
    std::lock_guard lock(m_mutex);
    if (index >= m_days.size()) return;
    Day& day = m_days[index];
    if (day.date != date) {
        day.date = date;
        day.ticks.clear();
    }
    day.ticks.push_back(tick);
}

size_t DayTicks::count(size_t index) const {
    std::lock_guard lock(m_mutex);
    return index < m_days.size() ? m_days[index].ticks.size() : 0;
}

std::vector<DayTicks::Tick> DayTicks::ticks(size_t index) const {
    std::lock_guard lock(m_mutex);
    if (index >= m_days.size()) return {};
    return {m_days[index].ticks.begin(), m_days[index].ticks.end()};
}

void DayTicks::read(size_t index, const std::function<void(std::span<const Tick>)>& reader) const {
    std::lock_guard lock(m_mutex);
    if (index >= m_days.size()) {
        reader({});
        return;
    }
    reader(m_days[index].ticks);
}

std::vector<Bytes> DayTicks::reply(size_t index, std::string_view code, ByteView request) const {
    const Verify held = readVerify(request);
    std::vector<Tick> ticks;
    Verify own;
    {
        std::lock_guard lock(m_mutex);
        if (index >= m_days.size()) return {};
        const Day& day = m_days[index];
        own.date = day.date;
        if (!day.ticks.empty()) {
            const Tick& first = day.ticks.front();
            const Tick& last = day.ticks.back();
            own = {day.date, kVerifyVersion, first.id, last.id, static_cast<int32_t>(day.ticks.size()),
                   first.frameTime, first.price, last.frameTime, last.price};
        }
        // What the client holds continues only when it is the start of this record, tick for tick at both
        // ends; anything else (another day, a record that has moved on, nothing held) gets the whole record.
        size_t from = 0;
        if (held.ver != 0 && held.date == own.date && held.startID == own.startID && held.tickSize > 0 &&
            static_cast<size_t>(held.tickSize) <= day.ticks.size()) {
            const Tick& first = day.ticks.front();
            const Tick& last = day.ticks[static_cast<size_t>(held.tickSize) - 1];
            if (held.firstTime == first.frameTime && held.firstPrice == first.price &&
                held.endID == last.id && held.lastTime == last.frameTime && held.lastPrice == last.price) {
                from = static_cast<size_t>(held.tickSize);
            }
        }
        ticks.assign(day.ticks.begin() + static_cast<std::ptrdiff_t>(from), day.ticks.end());
    }

    std::vector<Bytes> packets;
    size_t at = 0;
    do {
        const size_t n = std::min(kTicksPerPacket, ticks.size() - at);
        FrameBuilder packet(kTypeReply);
        packet.fixedText(code, kCodeWidth);
        packet.i32(own.date).u8(own.ver).i32(own.startID).i32(own.endID).i32(own.tickSize);
        packet.u16(own.firstTime).f32(own.firstPrice).u16(own.lastTime).f32(own.lastPrice);
        packet.u32(0).u8(static_cast<uint8_t>(at + n == ticks.size() ? 1 : 0)).i32(static_cast<int32_t>(n));
        for (size_t i = at; i < at + n; ++i) {
            const Tick& tick = ticks[i];
            packet.u16(tick.frameTime).u8(kTradeType).f32(tick.price).i32(tick.shares).f32(tick.turnover);
            packet.u16(tick.id).u8(static_cast<uint8_t>(tick.flag)).u16(tick.broker);
        }
        packets.push_back(packet.build());
        at += n;
    } while (at < ticks.size());
    return packets;
}

}  // namespace kq::localmarket
