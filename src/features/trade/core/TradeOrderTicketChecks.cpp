/*
 * Checks an order ticket's input before submission, and builds the two-number question texts this
 * needs. The checks run in a fixed order: the later ones rely on the price, quantity, step and lot
 * size worked out by the earlier ones. A failed check either stops with a message key or puts a
 * question through `ask`, whose answer decides whether the order proceeds. The row number in the
 * result tells where the run ended.
 */
#include "features/trade/core/TradeOrderTicketChecks.h"

#include "platform/Bundle.h"

namespace kq {

namespace TON = TradeOrderTicketNumbers;

// Any number not listed counts as priced, so a new order type has to pass the price, step and
// distance checks unless it gets a case here.
TradeOrderPriceClass priceClassOfType(int32_t priceType) {
    switch (priceType) {
    case 3:  // auction
    case 6:  // market order
        return TradeOrderPriceClass::NoPrice;
    case 4:
        return TradeOrderPriceClass::StopLoss;
    default:
        return TradeOrderPriceClass::Priced;
    }
}

namespace {

// Accepts exactly two "%d" and no other percent sign: "%s", "%%", "%1$d" or a trailing "%" makes
// the text unfit.
bool hasTwoIntegerPlaces(std::string_view format) {
    int places = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        if (i + 1 >= format.size() || format[i + 1] != 'd') return false;
        ++places;
        ++i;
    }
    return places == 2;
}

// Rows 11 and 12 compare the price with the daily limits for these markets alone.
bool isLimitPriceMarket(int32_t market) {
    using namespace TradeOrderMarket;
    return market == kShanghaiA || market == kShenzhenA || market == kShanghaiConnect ||
           market == kShenzhenConnect;
}

}  // namespace

std::string TradeOrderTicketChecks::fillTwoIntegers(std::string_view key, int64_t first, int64_t second) {
    return fillTwoIntegers(LocalizedString(key), key, first, second);
}

// A translation without exactly two places gives way to the key, which then serves as the format
// itself. With 20 and 30, "a %d b %d" becomes "a 20 b 30".
std::string TradeOrderTicketChecks::fillTwoIntegers(std::string_view translated, std::string_view key,
                                                    int64_t first, int64_t second) {
    const std::string_view format = hasTwoIntegerPlaces(translated) ? translated : key;
    std::string out;
    int filled = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && filled < 2) {
            out += std::to_string(filled == 0 ? first : second);
            ++filled;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

TradeOrderTicketChecks::Result TradeOrderTicketChecks::run(const Input& in, const Ask& ask) {
    Result result;
    // Ends the run with a message key and no question; `end` below leaves the key unset.
    const auto stop = [&result](int row, std::string_view key) {
        result.proceed = false;
        result.row = row;
        result.stopKey = std::string(key);
        return result;
    };
    const auto end = [&result](int row, bool proceed) {
        result.proceed = proceed;
        result.row = row;
        return result;
    };
    const bool priced = in.priceClass != TradeOrderPriceClass::NoPrice;

    // Row 1.
    if (in.stockCode.empty()) return stop(1, kKeyNoCode);
    // Rows 2 and 3: a text that is not a plain price is refused like a price of zero, on both sides (a zero
    // sell would only be refused by the broker).
    Decimal price;
    // Types without a price keep `price` at zero; row 8 ends their run before any comparison uses
    // it.
    if (priced) {
        if (in.priceText.empty()) return stop(2, kKeyNoPrice);
        const auto parsed = TON::parsePrice(in.priceText);
        if (!parsed || parsed->isZero()) return stop(3, kKeyBadPrice);
        price = *parsed;
    }
    // Row 4.
    const auto quantity = TON::parseQuantity(in.quantityText);
    // A sell asks for what can be sold, not bought.
    if (!quantity || *quantity <= 0) return stop(4, in.buy ? kKeyBadQuantity : kKeyBadSellQuantity);
    // Row 5: the step of the band the typed price lies in.
    const Decimal step = priced ? TON::stepAt(in.steps, price) : Decimal();
    if (priced && !TON::isOnStepGrid(price, step)) return stop(5, kKeyBadPrice);
    // Row 6.
    if (in.priceClass == TradeOrderPriceClass::StopLoss) {
        if (in.stopLossText.empty()) return stop(6, kKeyNoStopLoss);
        const auto trigger = TON::parsePrice(in.stopLossText);
        if (!trigger || trigger->isZero()) return stop(6, kKeyBadPrice);
    }
    // Row 7.
    result.lots = in.reportLot < 1 ? 1 : in.reportLot;
    // A lot size below 1 was raised to 1, which avoids a division by zero and lets any whole
    // quantity through. With lots of 100, a quantity of 250 leaves 50 and stops.
    if (*quantity % result.lots > 0) return stop(7, kKeyOddLot);
    // Row 8.
    if (!priced) return end(8, true);

    const bool hongKong = in.market == TradeOrderMarket::kHongKong;
    if (!in.buy) {
        // Row 9.
        if (hongKong && price < in.limitDown) return end(9, ask(LocalizedString(kKeySellBelow20)));
        // Row 10: a maximum of 0 or less counts as exceeded.
        if (in.maxSell <= 0 || *quantity > in.maxSell) {
            // The simulated broker refuses outright; elsewhere the user may insist, and OK carries
            // on with the rows below.
            if (in.org == kOrgSimulated) return stop(10, kKeyOverMaxSellStop);
            if (!ask(LocalizedString(kKeyOverMaxSell))) return end(10, false);
        }
    }
    // Rows 11 and 12.
    if (isLimitPriceMarket(in.market)) {
        // A limit of zero counts as unknown and is not compared. A price equal to the limit
        // passes.
        if (in.limitUp > Decimal() && price > in.limitUp)
            return end(11, ask(LocalizedString(kKeyAboveLimitUp)));
        if (in.limitDown > Decimal() && price < in.limitDown) {
            return end(12, ask(LocalizedString(kKeyBelowLimitDown)));
        }
    }
    // Row 13.
    if (hongKong && *quantity > result.lots * kLargeOrderLots)
        return end(13, ask(LocalizedString(kKeyLargeOrder)));
    // Row 14.
    if (in.inlineWarrant && price > Decimal::fromInt64(1)) {
        // Unlike rows 11 to 13, where the answer ends the run, OK here still leads to the distance
        // rows.
        if (!ask(LocalizedString(kKeyInlineCap))) return end(14, false);
    }
    // Row 15: without a real-time package the nominal is delayed, so its distance means nothing.
    if (in.hkAuthority != 0) return end(15, true);
    // Without a nominal there is nothing to measure the distance from.
    if (!hongKong || in.nominal.isZero()) return end(19, true);
    // Row 16.
    if (in.buyLimit != 0 && in.sellLimit != 0) {
        // With a nominal of 10.00, a step of 0.02 and limits of 20 and 30, prices from 9.60 to
        // 10.60 pass, both ends included. The step is that of the typed price's band, not the
        // nominal's.
        const Decimal low = in.nominal - step * Decimal::fromInt64(in.buyLimit);
        const Decimal high = in.nominal + step * Decimal::fromInt64(in.sellLimit);
        if (price < low || price > high) {
            // The sell text takes the two limits in the opposite order.
            const std::string text = in.buy ? fillTwoIntegers(kKeyBuyDistance, in.buyLimit, in.sellLimit)
                                            : fillTwoIntegers(kKeySellDistance, in.sellLimit, in.buyLimit);
            return end(16, ask(text));
        }
        return end(16, true);
    }
    // Rows 17 and 18.
    const Decimal reach = step * Decimal::fromInt64(kDefaultDistanceSteps);
    if (price < in.nominal - reach) return end(17, ask(LocalizedString(kKeyBelowSell20)));
    if (price > in.nominal + reach) return end(18, ask(LocalizedString(kKeyAboveBuy20)));
    return end(19, true);
}

}  // namespace kq
