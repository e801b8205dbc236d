#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// One row of a two-column trade-tick list: two ticks side by side, slot 1 the left column and slot 2 the
// right one. Slot accessors take the slot number k of 1 or 2; a slot without a tick keeps the defaults.
class TickBean {
public:
    static constexpr int kSlots = 2;

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> code) { m_itemCode = std::move(code); }
    float preClosePrice() const { return m_preClosePrice; }
    void setPreClosePrice(float price) { m_preClosePrice = price; }

    // The tick's id in the day's sequence, not a time.
    int32_t nTime(int k) const { return slot(k).nTime; }
    void setNTime(int k, int32_t id) { slot(k).nTime = id; }
    // "HH:mm".
    const std::optional<std::string>& time(int k) const { return slot(k).time; }
    void setTime(int k, std::optional<std::string> text) { slot(k).time = std::move(text); }
    char type(int k) const { return slot(k).type; }
    void setType(int k, char type) { slot(k).type = type; }
    float price(int k) const { return slot(k).price; }
    void setPrice(int k, float price) { slot(k).price = price; }
    const std::optional<std::string>& volume(int k) const { return slot(k).volume; }
    void setVolume(int k, std::optional<std::string> text) { slot(k).volume = std::move(text); }
    double fVolume(int k) const { return slot(k).fVolume; }
    void setFVolume(int k, double volume) { slot(k).fVolume = volume; }
    // 0: no broker attributed.
    int32_t wBrokerNo(int k) const { return slot(k).wBrokerNo; }
    void setWBrokerNo(int k, int32_t broker) { slot(k).wBrokerNo = broker; }
    // 1 buy-initiated, -1 sell-initiated, 0 neither.
    int16_t inOutFlag(int k) const { return slot(k).inOutFlag; }
    void setInOutFlag(int k, int16_t flag) { slot(k).inOutFlag = flag; }
    bool isNewTick(int k) const { return slot(k).newTick; }
    void setNewTick(int k, bool isNew) { slot(k).newTick = isNew; }

private:
    struct Slot {
        int32_t nTime = 0;
        std::optional<std::string> time;
        char type = 0;
        float price = 0;
        std::optional<std::string> volume;
        double fVolume = 0;
        int32_t wBrokerNo = 0;
        int16_t inOutFlag = 0;
        bool newTick = false;
    };
    Slot& slot(int k) { return k == 2 ? m_slots[1] : k == 1 ? m_slots[0] : m_spare; }
    const Slot& slot(int k) const { return k == 2 ? m_slots[1] : k == 1 ? m_slots[0] : m_spare; }

    std::optional<std::string> m_itemCode;
    float m_preClosePrice = 0;
    std::array<Slot, kSlots> m_slots;
    Slot m_spare;
};

}  // namespace kq
