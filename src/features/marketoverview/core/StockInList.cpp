#include "features/marketoverview/core/StockInList.h"

namespace kq {

StockInList StockInList::initWithDic(const nlohmann::json& dic) {
    StockInList row;
    auto& f = row.m_f;
    f.m_itemcode = HeadPageJson::text(dic, "code");
    f.m_name = HeadPageJson::text(dic, "name");
    f.m_type = HeadPageJson::text(dic, "type");
    f.m_price = HeadPageJson::text(dic, "xj");
    f.m_chg = HeadPageJson::text(dic, "zd");
    f.m_chgRatio = HeadPageJson::text(dic, "zdf");
    f.m_hs = HeadPageJson::text(dic, "hs");
    f.m_ze = HeadPageJson::text(dic, "ze");
    f.m_gx = HeadPageJson::text(dic, "gx");
    f.m_org = HeadPageJson::text(dic, "org");
    f.m_market = HeadPageJson::text(dic, "market");
    f.m_classifySignName = std::string();
    f.jk = HeadPageJson::text(dic, "jk");
    f.zs = HeadPageJson::text(dic, "zs");
    f.ze = f.m_ze;
    f.msje = HeadPageJson::text(dic, "msje");
    f.hi = HeadPageJson::text(dic, "hi");
    f.lo = HeadPageJson::text(dic, "lo");
    f.zf = HeadPageJson::text(dic, "zf");
    f.sy = HeadPageJson::text(dic, "sy");
    f.zx = HeadPageJson::text(dic, "zx");
    f.hs = f.m_hs;
    f.zl = HeadPageJson::text(dic, "zl");
    f.sz = HeadPageJson::text(dic, "sz");
    f.lot = HeadPageJson::text(dic, "lot");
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
