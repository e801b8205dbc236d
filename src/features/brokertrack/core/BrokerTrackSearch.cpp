/*
 * Turns what the search bar holds into a query, and a broker name back into what the bar shows.
 * resolveQuery checks the delayed-quote level first, then the market of the stock, and only then
 * brings the broker's name to simplified characters. brokerForDisplay goes the other way, from a
 * given name to the language of the session. No state is kept between calls: the bar, the names
 * file and the convertor all come in as arguments.
 */
#include "features/brokertrack/core/BrokerTrackSearch.h"

#include "foundation/AppSetting.h"
#include "foundation/OBCConvertor.h"
#include "foundation/StringUtils.h"
#include "foundation/Tools.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/CBnFile.h"

#include <algorithm>

namespace kq {
namespace {

bool allDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

constexpr int kFirstSeat = 1000;
constexpr int kLastSeat = 9998;

}  // namespace

SeatFieldResult BrokerTrackSearch::lookUpSeatField(std::string_view text, const CBnFile& names) {
    if (text.empty()) {
        return {SeatFieldResult::Kind::AllBrokers, {}};
    }
    // A number of another length than four, such as 123, keeps the pop-up's choice, so it does not
    // jump while a seat is being typed.
    if (Tools::isValidateNumber(text) && text.size() != kSeatDigits) {
        return {};
    }
    std::optional<std::string> name;
    if (StringUtils::isCharacterOrNumber(text)) {
        name = allDigits(text) ? names.brokerNameOfCode(std::stoi(std::string(text)))
                               : names.brokerNameOfJianPin(text);
    } else {
        name = names.brokerNameOfChinese(text);
    }
    // No match gives Keep, the default kind, not AllBrokers: only an emptied field resets the
    // choice.
    if (!name) {
        return {};
    }
    return {SeatFieldResult::Kind::Broker, std::move(*name)};
}

BrokerTrackSearch::Result BrokerTrackSearch::resolveQuery(const BarState& bar, const OBCConvertor& convertor,
                                                          const CBnFile& names) {
    Result result;
    if (bar.hkAuthority == kDelayedAuthority) {
        result.outcome = Outcome::Delayed;
        return result;
    }
    // Typed text that was never chosen does not count: the last chosen code does.
    std::optional<std::string> code =
        bar.stockFieldText.empty() ? std::optional<std::string>(std::string()) : bar.stockCode;
    // An absent code passes like an empty one: the search goes on without a stock.
    if (code && !code->empty() && !ReportBase::isHK(*code)) {
        return result;
    }
    std::optional<std::string> broker = bar.selectedTitle;
    if (bar.lang == AppSetting::kLangTraditionalChinese) {
        broker = convertor.t2s(*broker);
    } else if (bar.lang == AppSetting::kLangEnglish && bar.selectedIndex != 0) {
        // An English session reads the names file unconverted: its Chinese names are traditional, and the
        // server keys its records by the simplified name.
        broker = names.brokerCnNameOfEnName(*broker);
        // A name the file lacks leaves broker absent while the outcome stays Search; with all
        // false, brokerTrackModeOf rates such a query None.
        if (broker) broker = convertor.t2s(*broker);
    }
    result.outcome = Outcome::Search;
    result.query = {std::move(code), std::move(broker), bar.selectedIndex == 0};
    return result;
}

std::string BrokerTrackSearch::brokerForDisplay(std::string_view broker, uint64_t lang,
                                                const OBCConvertor& convertor, const CBnFile& names) {
    if (lang == AppSetting::kLangTraditionalChinese) {
        return convertor.s2t(broker);
    }
    if (lang == AppSetting::kLangSimplifiedChinese) {
        return convertor.t2s(broker);
    }
    if (lang == AppSetting::kLangEnglish) {
        return englishBrokerName(broker, names);
    }
    return std::string(broker);
}

std::string BrokerTrackSearch::englishBrokerName(std::string_view broker, const CBnFile& names) {
    return names.brokerEnNameOfCnName(broker).value_or(std::string(broker));
}

std::optional<int16_t> BrokerTrackSearch::seatNumberOfText(std::string_view text) {
    if (text.size() != kSeatDigits || !allDigits(text)) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(text));
    // 0999 has four digits but reads 999 and falls below the range; 9998, the largest value let
    // through, fits int16_t.
    if (value < kFirstSeat || value > kLastSeat) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

}  // namespace kq
