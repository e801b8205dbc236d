/*
 * Turns one quote into everything the depth panel draws: header texts first, then one bean per
 * level and the ask share. Missing price or rights blank the header, while a missing quote or
 * time-sharing permission ends the work before the rows, leaving rowsFilled false.
 */
#include "features/trade/depth/core/DepthFill.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/BidAskLadder.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/QuoteReportSnapshot.h"

#include <cmath>

namespace kq {

namespace {

constexpr const char* kNoValue = "--";

}  // namespace

int DepthFill::volumeFactor(const std::string& code) {
    return ReportBase::isChinaMarket(code) ? kMainlandFactor : kLotFactor;
}

DepthFill DepthFill::fill(const QuoteReport* report, bool tenLevelsWanted, const TradingQuoteRights& rights) {
    // The temporary snapshot lives until the end of this full expression, so the raw pointer stays
    // valid throughout the inner call.
    return fill(report ? screenQuoteOfReport(*report).get() : nullptr, tenLevelsWanted, rights);
}

DepthFill DepthFill::fill(const QuoteSnapshot* quote, bool tenLevelsWanted,
                          const TradingQuoteRights& rights) {
    DepthFill out;
    const std::string code = quote ? quote->code : std::string();
    out.nominal = quote ? quote->value(QuoteSnapshot::kLast) : 0.0f;
    out.prevClose = quote ? quote->value(QuoteSnapshot::kPrevClose) : 0.0f;
    const bool noUSRights = ReportBase::isUS(code) && !(rights.hasUSRealTime && rights.hasUSRealTime());
    const bool hasTimeSharing = !rights.hasOverSeaInFSPermission || rights.hasOverSeaInFSPermission(code);
    // A null quote gives nominal 0 and so sets noPrice, which is why the else branch further down
    // can dereference quote without its own check.
    const bool noPrice = out.nominal == 0 || noUSRights || !hasTimeSharing;
    out.neutralColor = out.nominal == 0 || noUSRights;

    if (quote) {
        const std::string step =
            ReportBase::formatPrice(ReportBase::spreadForStockCode(code, out.nominal), code);
        out.stepText = step + "/" + step;
    } else {
        out.stepText = kNoValue;
    }
    if (noPrice) {
        out.nominalText = out.firstChangeText = out.secondChangeText = kNoValue;
    } else {
        out.nominalText = ReportBase::formatPrice(std::string_view(code), out.nominal) +
                          Preferences::getArrowStringWithNomailPrice(out.nominal, out.prevClose);
        const std::string percent = ReportBase::formatStringWithFloatValue(quote->changePercent, true, false);
        const std::string change = ReportBase::formatPrice(std::string_view(code), quote->change);
        // Without a security type callback the code is treated as an ordinary security and the
        // change comes first.
        const bool index = rights.securityType && ReportBase::isIndex(rights.securityType(code));
        out.firstChangeText = index ? percent : change;
        out.secondChangeText = index ? change : percent;
    }
    if (!quote || !hasTimeSharing) {
        return out;
    }

    out.rowsFilled = true;
    const int factor = volumeFactor(code);
    // A quote without a book still yields the full number of rows, filled from this empty ladder.
    static const BidAskLadder kEmptyBook;
    const BidAskLadder& ladder = quote->book ? *quote->book : kEmptyBook;
    // Mainland codes stay at five levels even when ten are wanted.
    const size_t count = tenLevelsWanted && factor == kLotFactor ? 10 : 5;
    out.levels.reserve(count);
    float bidTotal = 0;
    float askTotal = 0;
    for (size_t i = 0; i < count; ++i) {
        BuyOrSellBean bean;
        bean.stockCode = code;
        bean.buyIndex = static_cast<int32_t>(i);
        bean.buyBrokersCount = ladder.BidBrokerSize[i];
        bean.buyPrice = ladder.bid[i];
        // Outside the mainland 3 lots become 300 shares; mainland volumes pass through unchanged.
        // The totals below add these scaled figures.
        bean.buyVolume = ladder.BidQunlity[i] * static_cast<float>(factor);
        bean.sellIndex = static_cast<int32_t>(i);
        bean.sellBrokersCount = ladder.AskBrokerSize[i];
        bean.sellPrice = ladder.ask[i];
        bean.sellVolume = ladder.AskQunlity[i] * static_cast<float>(factor);
        bean.nominalPrice = out.nominal;
        bean.preClosePrice = out.prevClose;
        bidTotal += bean.buyVolume;
        askTotal += bean.sellVolume;
        out.levels.push_back(std::move(bean));
    }
    // Bids of 300 and asks of 100 give 1 - 300/400 = 0.25. With both totals 0 the division 0/0 is
    // NaN, which the finite check keeps out of askShare.
    const float share = 1.0f - bidTotal / (bidTotal + askTotal);
    if (std::isfinite(share)) {
        out.askShare = share;
    }
    return out;
}

}  // namespace kq
