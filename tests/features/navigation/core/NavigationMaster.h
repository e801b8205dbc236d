/*
 * Supplies the navigation tests with a fixed set of securities, inserted one by one into a master
 * the caller owns.
 */
#pragma once

#include "marketdata/reference/StockBaseInfroManager.h"

#include <memory>
#include <string>
#include <utility>

namespace kq::test {

// A small security master of every market, filled row by row as the reference tests fill theirs.
inline void addSecurity(StockBaseInfroManager& master, std::string code, std::string name,
                        std::string initials, std::string type = "A") {
    auto row = std::make_shared<StockBaseInfor>();
    row->stockCode = std::move(code);
    row->stockName = std::move(name);
    row->stockJP = std::move(initials);
    row->SecurityType = std::move(type);
    master.insertStockBaseInfo(std::move(row));
}

// The search tests compare whole result lists, so another row whose code contains 700 or whose
// initials contain TX changes their expected answers. E99999 has to stay out, because a history
// test relies on its being unknown at first.
inline void fillNavigationMaster(StockBaseInfroManager& master) {
    addSecurity(master, "A000700", "模塑科技", "MSKJ");
    addSecurity(master, "E00700", "腾讯控股", "TXKG");
    addSecurity(master, "E12700", "腾讯认购", "TXRG", "W");
    addSecurity(master, "NAAPL", "苹果", "PG");
    addSecurity(master, "W00700", "台股", "TG");
    addSecurity(master, "B600000", "浦发银行", "PFYH");
    addSecurity(master, "C430700", "三板七百", "SBQB");
    addSecurity(master, "E00005", "汇丰控股", "HFKG");
    addSecurity(master, "N7000", "七千", "QQ");
}

}  // namespace kq::test
