/*
 * Builds rows either from a reply's JSON object or from four given texts, and lists the reply keys
 * of the fields. initWithDic works from two tables of equal length, keys and members, so a row
 * needs no code per key.
 */
#include "features/marketoverview/core/StockInList.h"

namespace kq {

StockInList StockInList::initWithDic(const nlohmann::json& dic) {
    // The keys a row reads, ascending, each with the text it fills.
    static constexpr std::array<std::string_view, 22> kKeys = {
        "code", "gx", "hi",   "hs", "jk", "lo",  "lot", "market", "msje", "name", "org",
        "sy",   "sz", "type", "xj", "zd", "zdf", "ze",  "zf",     "zl",   "zs",   "zx"};
    // A key out of ascending order stops the build here.
    static_assert(HeadPageJson::ascending(kKeys));
    static constexpr std::array<HeadPageText Fields::*, kKeys.size()> kTexts = {
        &Fields::m_itemcode, &Fields::m_gx,       &Fields::hi,       &Fields::m_hs,   &Fields::jk,
        &Fields::lo,         &Fields::lot,        &Fields::m_market, &Fields::msje,   &Fields::m_name,
        &Fields::m_org,      &Fields::sy,         &Fields::sz,       &Fields::m_type, &Fields::m_price,
        &Fields::m_chg,      &Fields::m_chgRatio, &Fields::m_ze,     &Fields::zf,     &Fields::zl,
        &Fields::zs,         &Fields::zx};

    StockInList row;
    auto& f = row.m_f;
    // Every key read gives "" when the reply lacks it.
    for (const auto text : kTexts)
        f.*text = std::string();
    HeadPageJson::forEachMember(dic, kKeys, [&f](size_t at, const nlohmann::json& value) {
        f.*kTexts[at] = HeadPageJson::textOf(value);
    });
    // No key feeds this text; it is set so that it is present and empty.
    f.m_classifySignName = std::string();
    // These two copies must follow the read, since before it they would take "". After it m_ze
    // equals ze and m_hs equals hs.
    f.ze = f.m_ze;
    f.hs = f.m_hs;
    return row;
}

StockInList StockInList::stockWithCode(HeadPageText code, HeadPageText stockType, HeadPageText zdf,
                                       HeadPageText currentPrice) {
    StockInList row;
    row.m_f.m_itemcode = std::move(code);
    row.m_f.m_type = std::move(stockType);
    row.m_f.m_chgRatio = std::move(zdf);
    row.m_f.m_price = std::move(currentPrice);
    return row;
}

// Lists keys that initWithDic does not read: "trading.Qty", for example, does not fill m_Qty
// there, which stays 0.
StockInList::KeyMap StockInList::replacedKeyFromPropertyName() {
    return {{"m_itemcode", "code"},
            {"m_name", "name"},
            {"m_price", "xj"},
            {"m_type", "type"},
            {"m_chg", "zd"},
            {"m_chgRatio", "zdf"},
            {"m_hs", "hs"},
            {"m_ze", "ze"},
            {"m_org", "org"},
            {"m_Qty", "trading.Qty"},
            {"m_QtyT1", "trading.QtyT1"},
            {"m_QtyT2", "trading.QtyT2"},
            {"m_QtyOnHold", "trading.QtyOnHold"},
            {"m_avgPrice", "trading.AvgPrice"},
            {"m_prevclosePrice", "trading.PrevClose"},
            {"m_gx", "gx"},
            {"m_hgt", "hgt"},
            {"m_sgt", "sgt"},
            {"m_ts", "status"},
            {"m_halt", "halt"},
            {"m_bbi", "bbi"}};
}

}  // namespace kq
