/*
 * Turns one packed base-info record into the fields of a security, and a packed session table into
 * its trading hours. The code is decoded first because its market decides how the name bytes are
 * read; the language then decides whether the name is converted or decoded again. The type byte is
 * stored as UTF-8 text, and getSecurityType() reverses that encoding.
 */
#include "marketdata/model/records/ItemBaseInfo.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/ByteReader.h"

namespace kq {

namespace {

// The type byte as a one-character text; bytes above ASCII stand for the Latin-1 character of that value.
std::string securityTypeText(uint8_t byte) {
    if (byte == 0) {
        return {};
    }
    if (byte < 0x80) {
        return std::string(1, static_cast<char>(byte));
    }
    // Two-byte UTF-8 form: 0xE9 becomes 0xC3 0xA9, from its top two bits and its low six.
    return {static_cast<char>(0xC0 | (byte >> 6)), static_cast<char>(0x80 | (byte & 0x3F))};
}

}  // namespace

void ItemBaseInfo::setValueWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record) {
    setValueWithTBaseInfo(record, AppSetting::defaultSetting().lang(), OBCConvertor::getInstance());
}

void ItemBaseInfo::setValueWithTBaseInfo(const tagQSO_BaseInfo_STRUCT& record, uint64_t lang,
                                         const OBCConvertor& convertor) {
    m_itemcode = PackedRecord::fixedText(record.StockCode, TextEncoding::UTF8);
    // A code that did not decode is tested as the empty text, so the market check always has a
    // string to work on.
    if (ReportBase::isHK(m_itemcode.value_or(""))) {
        m_name = PackedRecord::fixedText(record.StockName, TextEncoding::Big5HKSCS);
        if (lang == AppSetting::kLangSimplifiedChinese) {
            m_name = convertor.t2s(m_name.value_or(""));
        } else if (lang == AppSetting::kLangEnglish) {
            // Under English the Hong Kong market puts the UTF-8 English name in the field.
            m_name = PackedRecord::fixedText(record.StockName, TextEncoding::UTF8);
        }
    } else {
        m_name = PackedRecord::fixedText(record.StockName, TextEncoding::GB18030);
        if (lang == AppSetting::kLangTraditionalChinese) {
            m_name = convertor.s2t(m_name.value_or(""));
        }
    }
    m_alis = PackedRecord::fixedText(record.szAlis, TextEncoding::UTF8);
    m_szSecurityType = securityTypeText(record.szSecurityType[0]);
    m_marketType = static_cast<int16_t>(record.sMarketType);
    m_tbaseInfo = record;
}

void ItemBaseInfo::setMinuteTimeWithSession(ByteView table) {
    std::vector<VQMinutesTime> sessions;
    ByteReader reader(table);
    // Both limits are tested before reading, so a trailing piece shorter than four bytes is
    // ignored: a 10-byte table gives at most two sessions.
    while (sessions.size() < kMaxSessions && reader.remaining() >= kSessionEntrySize) {
        const TTFrameTime open = reader.readUInt16();
        const TTFrameTime close = reader.readUInt16();
        if (open == 0 || close == 0) {
            break;
        }
        sessions.emplace_back(Tools::TTFrameTime2HHmmss(open), Tools::TTFrameTime2HHmmss(close));
    }
    // The list is built aside and swapped in whole, so sessions from an earlier table never mix
    // with the new ones.
    m_minuteTime = std::move(sessions);
}

char ItemBaseInfo::getSecurityType() const {
    if (!m_szSecurityType || m_szSecurityType->empty()) {
        return 0;
    }
    const auto first = static_cast<uint8_t>((*m_szSecurityType)[0]);
    // A Latin-1 character (a type byte above ASCII, as setValueWithTBaseInfo() writes it) gives that byte.
    if ((first == 0xC2 || first == 0xC3) && m_szSecurityType->size() >= 2) {
        const auto second = static_cast<uint8_t>((*m_szSecurityType)[1]);
        // Rebuilds the byte from its two halves: 0xC3 0xA9 gives 0xC0 | 0x29 = 0xE9.
        return static_cast<char>(((first & 0x03) << 6) | (second & 0x3F));
    }
    return static_cast<char>(first);
}

}  // namespace kq
