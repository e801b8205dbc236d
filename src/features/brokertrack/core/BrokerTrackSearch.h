#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class CBnFile;
class OBCConvertor;

// The three values every tracking search ends as: a full stock code (empty or absent without one), the
// broker's short name in simplified characters, and whether all brokers are meant.
struct BrokerTrackQuery {
    std::optional<std::string> stockCode;
    std::optional<std::string> broker;
    bool all = false;
};

// What the seat / initials / name field makes of its text.
struct SeatFieldResult {
    enum class Kind {
        Keep,        // the pop-up keeps its choice
        AllBrokers,  // the pop-up goes back to its first item
        Broker,      // the pop-up shows `broker`
    };
    Kind kind = Kind::Keep;
    std::string broker;
};

// The tracking search bar's rules, apart from its widgets.
class BrokerTrackSearch {
public:
    // A seat number is four digits, and only four digits are one.
    static constexpr size_t kSeatDigits = 4;
    // The Hong Kong data level of a user who receives delayed quotes.
    static constexpr int64_t kDelayedAuthority = 2;

    // The field's text: empty goes back to all brokers; digits only are looked up once there are four;
    // letters and digits are initials; anything else a part of a name.
    static SeatFieldResult lookUpSeatField(std::string_view text, const CBnFile& names);

    // What the bar holds when the query runs.
    struct BarState {
        int64_t hkAuthority = 0;
        uint64_t lang = 1;
        std::string stockFieldText;
        // The last chosen or set full code; absent until one was.
        std::optional<std::string> stockCode;
        std::string selectedTitle;
        int64_t selectedIndex = 0;
    };
    enum class Outcome {
        Delayed,  // the delayed-quote label shows, nothing is searched
        Dropped,  // a stock of another market: nothing happens
        Search,
    };
    struct Result {
        Outcome outcome = Outcome::Dropped;
        BrokerTrackQuery query;
    };
    static Result resolveQuery(const BarState& bar, const OBCConvertor& convertor, const CBnFile& names);

    // A broker name given from outside, as the pop-up shows it in `lang` (2 traditional, 1 simplified, 3
    // English). In English the pop-up lists the English names: a Chinese name there would neither read nor
    // select its item, so it becomes the names file's English name where the file has one.
    static std::string brokerForDisplay(std::string_view broker, uint64_t lang, const OBCConvertor& convertor,
                                        const CBnFile& names);
    // The names file's English name of a Chinese broker name; the name itself where the file has none.
    static std::string englishBrokerName(std::string_view broker, const CBnFile& names);

    // The seat number of a text of exactly four digits between 1000 and 9998; nothing otherwise.
    static std::optional<int16_t> seatNumberOfText(std::string_view text);
};

}  // namespace kq
