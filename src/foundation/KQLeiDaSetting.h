#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <string>

namespace kq {

// The user's radar-alert settings; a fresh record holds their defaults. Kept in the per-user preferences.
// Nothing here checks values: any number is stored and archived as given.
class KQLeiDaSetting : public KeyedCoding {
public:
    // Signal-kind bits of the filter index, as the feed marks a trade's tick id.
    static constexpr uint16_t kKindBigTrades = 1;
    static constexpr uint16_t kKindDenseTrades = 2;
    static constexpr uint16_t kKindRapidMoves = 4;
    static constexpr uint16_t kKindRunsOfBuysOrSells = 8;
    static constexpr uint16_t kAllKinds = 15;
    static constexpr int32_t kDefaultNumberOfBi = 5;

    std::string classNameForCoder() const override { return "KQLeiDaSetting"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    // A missing key reads as off or 0; an archive holding none of the keys (as earlier builds stored for
    // every user) reads as a new record.
    bool initWithCoder(const KeyedUnarchiver& coder) override;

    bool Jiben() const { return m_Jiben; }
    void setJiben(bool value) { m_Jiben = value; }
    bool Stock() const { return m_Stock; }
    void setStock(bool value) { m_Stock = value; }
    bool Qihuo() const { return m_Qihuo; }
    void setQihuo(bool value) { m_Qihuo = value; }
    bool Ziqidong() const { return m_Ziqidong; }
    void setZiqidong(bool value) { m_Ziqidong = value; }
    int32_t NumberOfBi() const { return m_NumberOfBi; }
    void setNumberOfBi(int32_t value) { m_NumberOfBi = value; }
    uint16_t filterIndex() const { return m_filterIndex; }
    void setFilterIndex(uint16_t value) { m_filterIndex = value; }
    bool IsHaveSound() const { return m_IsHaveSound; }
    void setIsHaveSound(bool value) { m_IsHaveSound = value; }

private:
    bool m_Jiben = true;
    bool m_Stock = true;
    bool m_Qihuo = true;
    bool m_Ziqidong = false;
    int32_t m_NumberOfBi = kDefaultNumberOfBi;
    uint16_t m_filterIndex = kAllKinds;
    bool m_IsHaveSound = true;
};

}  // namespace kq
