/*
 * Keeps market states under short field names and finds the one for a security: the prefix of its
 * code is turned into a field name, valueForKey() reads that field, and
 * getRemovePrefixMarketStatus() cuts the mark off its text. A step that finds nothing leads to an
 * empty text, not an error.
 */
#include "features/marketoverview/core/MarketInfo.h"

#include "marketdata/model/records/ReportBase.h"

#include <cctype>

namespace kq {

MarketInfo MarketInfo::initWithDic(const nlohmann::json& dic) {
    MarketInfo info;
    auto& f = info.m_f;
    info.readLetters(dic);
    f.m_F = HeadPageJson::text(dic, "F");
    f.m_X = HeadPageJson::text(dic, "X");
    return info;
}

MarketInfo MarketInfo::initWithMarket(HeadPageText market, HeadPageText status) {
    MarketInfo info;
    info.m_f.m_martket = std::move(market);
    info.m_f.m_status = std::move(status);
    return info;
}

MarketInfo::KeyMap MarketInfo::replacedKeyFromPropertyName() {
    return {{"m_A", "A"},   {"m_B", "B"}, {"m_C", "C"}, {"m_E", "E"},
            {"m_EQ", "EQ"}, {"m_N", "N"}, {"m_F", "F"}, {"m_X", "X"}};
}

HeadPageText MarketInfo::valueForKey(std::string_view fieldName) const {
    // These are the same eight names that replacedKeyFromPropertyName() lists. An unknown name and
    // an unfilled field both come back as an absent text, so callers cannot tell them apart.
    const std::pair<std::string_view, const HeadPageText*> fields[] = {
        {"m_A", &m_letters.m_A}, {"m_B", &m_letters.m_B},   {"m_C", &m_letters.m_C}, {"m_E", &m_letters.m_E},
        {"m_N", &m_letters.m_N}, {"m_EQ", &m_letters.m_EQ}, {"m_F", &m_f.m_F},       {"m_X", &m_f.m_X}};
    for (const auto& [name, value] : fields) {
        if (name == fieldName) return *value;
    }
    return std::nullopt;
}

std::string MarketInfo::getStatusWithStockCode(std::string_view code, int32_t stockType) const {
    std::string fieldName = "m_";
    // A prefix "a" builds "m_A"; without a prefix the name stays "m_", which matches no field.
    if (const auto prefix = ReportBase::getPrefixStockCode(code)) {
        for (const char c : *prefix)
            fieldName += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    // Has to follow the prefix step, since it replaces the name built there.
    if (stockType == kHongKongFuturesCategory && ReportBase::isHK(code)) fieldName = "m_EQ";
    return getRemovePrefixMarketStatus(valueForKey(fieldName));
}

std::string MarketInfo::getRemovePrefixMarketStatus(const HeadPageText& status) {
    if (!status) return std::string();
    // "o_ab" gives "ab", but a plain "ab" with neither mark gives the empty text, not itself.
    if (status->find("o_") == std::string::npos && status->find("c_") == std::string::npos)
        return std::string();
    // Two characters, not two bytes: a status written in Chinese stays whole text.
    return ReportBase::getRemoveString(*status, 2);
}

}  // namespace kq
