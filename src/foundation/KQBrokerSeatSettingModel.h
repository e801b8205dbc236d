#pragma once

#include "platform/KeyedCoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// One broker-seat filter of the user's list: a seat number and what the queue screens do with it (0
// highlight, 1 positive filter, 2 negative filter). Archived in the per-user preferences under "brokerName",
// "brokerSeatNo" and "type". A filter is identified by its seat and type: the name is shown, never compared.
class KQBrokerSeatSettingModel : public KeyedCoding {
public:
    static constexpr int16_t kTypeHighlight = 0;
    static constexpr int16_t kTypePositive = 1;
    static constexpr int16_t kTypeNegative = 2;
    static constexpr std::string_view kKeyBrokerName = "brokerName";
    static constexpr std::string_view kKeyBrokerSeatNo = "brokerSeatNo";
    static constexpr std::string_view kKeyType = "type";

    KQBrokerSeatSettingModel() = default;
    KQBrokerSeatSettingModel(int32_t brokerSeatNo, std::optional<std::string> brokerName, int16_t type)
        : m_brokerName(std::move(brokerName)), m_brokerSeatNo(brokerSeatNo), m_type(type) {}

    const std::optional<std::string>& brokerName() const { return m_brokerName; }
    // Leaves the name in the other script as it was.
    void setBrokerName(std::optional<std::string> name) { m_brokerName = std::move(name); }
    int32_t brokerSeatNo() const { return m_brokerSeatNo; }
    void setBrokerSeatNo(int32_t seat) { m_brokerSeatNo = seat; }
    int16_t type() const { return m_type; }
    void setType(int16_t type) { m_type = type; }

    // The name in the script the interface language does not use, made on the first read and kept: none in
    // English. `lang` as AppSetting's (1 simplified, 2 traditional, 3 English); without it, the live one.
    const std::optional<std::string>& prepareBrokerName() const;
    const std::optional<std::string>& prepareBrokerName(uint64_t lang) const;
    // The seat as at least four digits.
    std::string strAKeyToTrack() const;

    bool isEqual(const KQBrokerSeatSettingModel& other) const {
        return m_brokerSeatNo == other.m_brokerSeatNo && m_type == other.m_type;
    }
    bool operator==(const KQBrokerSeatSettingModel& other) const { return isEqual(other); }

    std::string classNameForCoder() const override { return "KQBrokerSeatSettingModel"; }
    void encodeWithCoder(KeyedArchiver& coder) const override;
    // The stored name comes back in the script of the live language.
    bool initWithCoder(const KeyedUnarchiver& coder) override;
    bool initWithCoder(const KeyedUnarchiver& coder, uint64_t lang);

private:
    std::optional<std::string> m_brokerName;
    mutable std::optional<std::string> m_prepareBrokerName;
    int32_t m_brokerSeatNo = 0;
    int16_t m_type = kTypeHighlight;
};

}  // namespace kq
