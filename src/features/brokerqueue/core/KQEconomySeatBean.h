#pragma once

#include "features/brokerqueue/core/SeatColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

// One row of one side of the broker queue: four seat slots, numbered 1 to 4 from the left, each with its
// queue value (a seat above 0, a level marker below 0, 0 empty), its texts and the marks the seat filters
// give it. Slot accessors take the slot number k of 1 to 4.
class KQEconomySeatBean {
public:
    static constexpr int kSlots = 4;

    const std::optional<std::string>& itemCode() const { return m_itemCode; }
    void setItemCode(std::optional<std::string> code) { m_itemCode = std::move(code); }
    bool bidAsk() const { return m_bidAsk; }
    void setBidAsk(bool bid) { m_bidAsk = bid; }
    bool buyOrSell() const { return m_buyOrSell; }
    void setBuyOrSell(bool bid) { m_buyOrSell = bid; }

    int32_t MarketCode(int k) const { return slot(k).marketCode; }
    void setMarketCode(int k, int32_t value) { slot(k).marketCode = value; }
    const std::optional<std::string>& CompanyCode(int k) const { return slot(k).companyCode; }
    void setCompanyCode(int k, std::optional<std::string> text) { slot(k).companyCode = std::move(text); }
    const std::optional<std::string>& CompanyName(int k) const { return slot(k).companyName; }
    void setCompanyName(int k, std::optional<std::string> text) { slot(k).companyName = std::move(text); }
    const std::optional<SeatColor>& color(int k) const { return slot(k).color; }
    void setColor(int k, std::optional<SeatColor> color) { slot(k).color = color; }
    int16_t negative(int k) const { return slot(k).negative; }
    void setNegative(int k, int16_t weight) { slot(k).negative = weight; }
    int16_t positive(int k) const { return slot(k).positive; }
    void setPositive(int k, int16_t weight) { slot(k).positive = weight; }

    // With a weight set, the slot is hidden when the weights add up below 0, and that is kept; with none,
    // the kept flag.
    bool hidden(int k) const;
    void setHidden(int k, bool hidden) { slot(k).hidden = hidden; }
    void hiddenAll(bool hidden);
    // Clears colours, weights and hidden flags; values and texts stay.
    void reset();

private:
    struct Slot {
        std::optional<std::string> companyCode;
        std::optional<std::string> companyName;
        int32_t marketCode = 0;
        std::optional<SeatColor> color;
        mutable bool hidden = false;
        int16_t negative = 0;
        int16_t positive = 0;
    };
    // Out-of-range slot numbers reach a spare slot that nothing shows.
    Slot& slot(int k) { return k >= 1 && k <= kSlots ? m_slots[static_cast<size_t>(k - 1)] : m_spare; }
    const Slot& slot(int k) const {
        return k >= 1 && k <= kSlots ? m_slots[static_cast<size_t>(k - 1)] : m_spare;
    }

    std::optional<std::string> m_itemCode;
    bool m_bidAsk = false;
    bool m_buyOrSell = false;
    std::array<Slot, kSlots> m_slots;
    Slot m_spare;
};

}  // namespace kq
