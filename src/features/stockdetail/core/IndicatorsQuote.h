#pragma once

#include "marketdata/model/records/BidAskLadder.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kq {

class QuoteReport;

// What the key-figure grid shows of a security: a copy of the cache's report and of its stock's warrant
// terms, taken when the feed hands it on, so that one fill never mixes figures of two updates.
struct IndicatorsQuote {
    std::string code;
    // The security category by the stock's security-type text and the code (the fill to run).
    int32_t category = 0;
    // The category the depth levels of the order imbalance are looked up by (the stock's own code and
    // market letter).
    int32_t bookCategory = 0;
    // The stock's security-type text; "" without a stock.
    std::string securityType;

    float nominal = 0;
    float prevclose = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    float avgPrice = 0;
    float hsl = 0;
    float ssl = 0;
    float shakePer = 0;
    float mgsy = 0;
    float lb = 0;
    // Whether a snapshot or push has carried the volume ratio yet.
    bool lbKnown = false;
    float h52 = 0;
    float l52 = 0;
    float jzc = 0;
    float fZtjg = 0;
    float fDtjg = 0;
    float fshijinglv = 0;
    float ltgb = 0;
    float zgb = 0;
    double shares = 0;
    double turnover = 0;
    double totalValue = 0;
    double ltTotalValue = 0;
    int64_t lp = 0;
    int64_t wp = 0;
    int32_t tickCount = 0;
    int32_t lot = 0;
    int32_t hgt = 0;
    int32_t csz = 0;
    int32_t cxd = 0;
    int32_t cpp = 0;
    int32_t nzongbi = 0;
    int32_t hk_csz = 0;
    int32_t hk_cxd = 0;
    int32_t hk_cpp = 0;
    BidAskLadder book{};

    // The texts of a warrant's or CBBC's terms, as the stock's analytics held them at the copy.
    struct WarrantTexts {
        std::string premium;  // strYJ(true)
        std::string impliedVolatility;
        std::string callPrice;        // strSHJ
        std::string equivalentPrice;  // strDHJ
        std::string outOfMarketPer;
        std::string subscriptionPrice;
        std::string hgbl;
        std::string ggbl;
        std::string delta;
        std::string expiryDate;
        std::string lastTradeDate;
    };
    // Filled for the warrant and CBBC categories only.
    WarrantTexts warrant;

    static std::shared_ptr<const IndicatorsQuote> of(const QuoteReport& report);
    // Reads the report into a quote already made, every field, keeping its texts' buffers.
    static void read(IndicatorsQuote& into, const QuoteReport& report);
    // The copy of a report that holds nothing.
    static const std::shared_ptr<const IndicatorsQuote>& empty();
};

}  // namespace kq
