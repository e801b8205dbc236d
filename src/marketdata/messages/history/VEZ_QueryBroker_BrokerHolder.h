#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kq {

class KQReferenceNames;
class OBCConvertor;

// One row of a broker-holdings reply as a packed record. The code fields hold text bytes zero-padded, with
// no terminator when full.
struct BrokerHolderRecord {
    int32_t dwPublishDate = 0;
    std::array<uint8_t, 11> ItemCode{};
    std::array<uint8_t, 12> BrokerCode{};
    float fTodayHoldShare = 0;
    float fHoldShare = 0;
    float fHoldPer = 0;
    float dayQty = 0;
    float dayPer = 0;
    float weekQty = 0;
    float weekPer = 0;
    float monthQty = 0;
    float monthPer = 0;
    float fCost = 0;
};

// A broker's holding of one security: one row of RDSSD_QueryBrokerResponse, or a sum the broker-tracking
// screens make themselves.
class VEZ_QueryBroker_BrokerHolder {
public:
    // The reply type of the securities one broker holds: rows of it are named after the security.
    static constexpr int16_t kBrokerItemsType = 12103;

    VEZ_QueryBroker_BrokerHolder() = default;

    const BrokerHolderRecord& getHolder() const { return m_holder; }
    void setHolder(const BrokerHolderRecord& holder) { m_holder = holder; }

    // Reply type of the row; 0 for holders made by other code.
    int16_t type() const { return m_type; }
    void setType(int16_t type) { m_type = type; }

    int32_t dwPublishDate() const { return m_holder.dwPublishDate; }
    // The record's code as GB 18030 text up to its first zero byte; empty when it does not decode.
    std::string ItemCode() const;
    float fHoldShare() const { return m_holder.fHoldShare; }
    float fHoldPer() const { return m_holder.fHoldPer; }
    float dayQty() const { return m_holder.dayQty; }
    float dayPer() const { return m_holder.dayPer; }
    float weekQty() const { return m_holder.weekQty; }
    float weekPer() const { return m_holder.weekPer; }
    float monthQty() const { return m_holder.monthQty; }
    float monthPer() const { return m_holder.monthPer; }
    float fCost() const { return m_holder.fCost; }

    // Not the record's field: today's traded change, which the broker-tracking screen stores here.
    float fTodayHoldShare() const { return m_fTodayHoldShare; }
    void setFTodayHoldShare(float value) { m_fTodayHoldShare = value; }

    // The display name. Unless set, it is made on first read and kept: for rows of 12103 the security's
    // name, for the others the broker's name in the interface language (traditional characters for 2, the
    // English name for 3 where the broker-number table has one). While no name can be made the result is
    // empty and the next read tries again. Reads the shared settings, converter and reference names.
    std::string nameOF() const;
    // The same with the language, converter and reference names given.
    std::string nameOF(uint64_t lang, const OBCConvertor& convertor, const KQReferenceNames* names) const;
    void setNameOF(std::string name) { m_nameOF = std::move(name); }
    // ItemCode for type 5, nameOF otherwise.
    std::string name() const;

    std::string description() const;

private:
    std::optional<std::string> makeName(uint64_t lang, const OBCConvertor& convertor,
                                        const KQReferenceNames* names) const;

    BrokerHolderRecord m_holder;
    int16_t m_type = 0;
    float m_fTodayHoldShare = 0;
    // Filled on first read; the object is read by one thread at a time.
    mutable std::optional<std::string> m_nameOF;
};

}  // namespace kq
