#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class DispatchQueue;

// The seat search of the seat settings form: a four-digit seat number finds its broker, the start of a
// broker's name (Chinese or English) finds the names that begin with it, and in a Chinese interface Latin
// letters also find the Chinese names whose pinyin initials begin with them. The initials map is built off
// the main thread and handed back through a weak handle: a search closed meanwhile drops it. Main thread
// only, apart from the build.
class BrokerSeatSearch : public std::enable_shared_from_this<BrokerSeatSearch> {
    struct Private {
        explicit Private() = default;
    };

public:
    // Pinyin initials (upper-case letters) → the Chinese short name stored under them.
    using JianPinMap = std::map<std::string, std::string>;

    struct Names {
        // The broker-number table's Chinese short names and English names, in table order.
        std::vector<std::string> chineseShortNames;
        std::vector<std::string> englishNames;
        // The broker of a seat number in the interface language; nothing when the number has none.
        std::function<std::optional<std::string>(int32_t seat)> brokerOfSeat;
        // 1 simplified Chinese, 2 traditional Chinese, 3 English.
        uint64_t lang = 1;
        // The script conversions of a compare text; unchanged when unset.
        std::function<std::string(std::string_view)> toSimplified;
        std::function<std::string(std::string_view)> toTraditional;
    };

    static std::shared_ptr<BrokerSeatSearch> create(Names names);
    BrokerSeatSearch(Private, Names names);

    // Every Chinese short name whose first character is a CJK ideograph, under its initials; a later name
    // with the same initials replaces the earlier one.
    static JianPinMap makeUpJianPinJianChengMap(const std::vector<std::string>& names);
    // Builds the map on `queue` and hands it to the main queue; `done` runs there once it is in place.
    void buildJianPinMap(const std::shared_ptr<DispatchQueue>& queue, std::function<void()> done = {});
    const JianPinMap& jianPinMap() const { return m_jianPin; }
    void setJianPinMap(JianPinMap map) { m_jianPin = std::move(map); }

    // Nothing for no text; a four-digit number gives its broker (or nothing); otherwise the name matches in
    // table order, then the initials matches, possibly none.
    std::optional<std::vector<std::string>> arrayMatchItem(std::string_view text) const;

private:
    Names m_names;
    JianPinMap m_jianPin;
};

}  // namespace kq
