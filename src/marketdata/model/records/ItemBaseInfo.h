#pragma once

#include "marketdata/model/records/VQMinutesTime.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class OBCConvertor;

// The static description of one security, held by its stock: code, name in the interface language, alias,
// security type, market type, lot size and trading sessions, with a copy of the 53-byte record it was filled
// from. Names are decoded in the language in force when the record arrives; a later change of language takes
// effect at the next load. No lock: the stock's lock guards it.
//
// The accessors drop the "m_" of the fields they read (name() reads m_name).
class ItemBaseInfo {
public:
    // A session table holds up to ten entries of two uint16 frame times (open, close).
    static constexpr size_t kMaxSessions = 10;
    static constexpr size_t kSessionEntrySize = 4;

    ItemBaseInfo() = default;

    // Fills code, name, alias, security type and market type from the record and keeps a copy of it; lot size
    // and sessions are left alone. The code is UTF-8. A Hong Kong name is Big5-HKSCS, made simplified under
    // language 1, read again as UTF-8 (the English name) under language 3; any other name is GB18030, made
    // traditional under language 2. A name that does not decode is nothing, except that a conversion between
    // simplified and traditional characters turns nothing into the empty text. The first form takes the
    // language from AppSetting and the shared converter.
    void setValueWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record);
    void setValueWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record, uint64_t lang,
                               const OBCConvertor& convertor);

    // Replaces the sessions with those of a packed session table, converted from frame times to HHmmss: up to
    // ten entries, ending at the first entry with a zero time or where `table` ends. An empty list is kept
    // too.
    void setMinuteTimeWithSession(ByteView table);

    // The first character of the security-type text; 0 when it is absent or empty.
    char getSecurityType() const;

    // The object's own 53-byte record.
    const tagQSO_BaseInfo_STRUCT& baseInfo() const { return m_tbaseInfo; }
    tagQSO_BaseInfo_STRUCT& baseInfo() { return m_tbaseInfo; }
    void setBaseInfo(const tagQSO_BaseInfo_STRUCT& record) { m_tbaseInfo = record; }

    int16_t marketType() const { return m_marketType; }
    void setMarketType(int16_t value) { m_marketType = value; }
    // Lot size: shares per trading lot.
    int32_t msgs() const { return m_msgs; }
    void setMsgs(int32_t value) { m_msgs = value; }
    // Market letter and exchange code.
    const std::optional<std::string>& itemcode() const { return m_itemcode; }
    void setItemcode(std::optional<std::string> value) { m_itemcode = std::move(value); }
    const std::optional<std::string>& name() const { return m_name; }
    void setName(std::optional<std::string> value) { m_name = std::move(value); }
    // Short name: pinyin initials.
    const std::optional<std::string>& alis() const { return m_alis; }
    void setAlis(std::optional<std::string> value) { m_alis = std::move(value); }
    // One character: "A" stock, "I" index, "W" warrant and so on.
    const std::optional<std::string>& szSecurityType() const { return m_szSecurityType; }
    void setSzSecurityType(std::optional<std::string> value) { m_szSecurityType = std::move(value); }
    // Trading sessions of the day in order, open and close as HHmmss.
    const std::vector<VQMinutesTime>& minuteTime() const { return m_minuteTime; }
    void setMinuteTime(std::vector<VQMinutesTime> value) { m_minuteTime = std::move(value); }

private:
    tagQSO_BaseInfo_STRUCT m_tbaseInfo;
    int16_t m_marketType = 0;
    int32_t m_msgs = 0;
    std::optional<std::string> m_itemcode;
    std::optional<std::string> m_name;
    std::optional<std::string> m_alis;
    std::optional<std::string> m_szSecurityType;
    std::vector<VQMinutesTime> m_minuteTime;
};

}  // namespace kq
