#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class RightSeting;
struct StockBaseInfor;
class StockBaseInfroManager;

// Which cards the stock detail page lists for the security on screen, and in which order: from the
// security's stock type, the page's chart-hidden flag and the user's card settings. It repairs a stored order
// that no longer fits its family (and saves the preferences), and rebuilds for the same security when the
// card settings dialog announces a change. The screen side owns the card controllers and follows `array()`.
// Main thread only.
class StockDetailCardList {
public:
    using CardIds = std::vector<std::string>;
    // Posted by the card settings dialog; the object is the edited RightSeting.
    static constexpr std::string_view kNotificationRightSetting = "getNewRightTableViewWtihRightseting";

    // The chart card of "RelatedShares": which security it shows and under which title key.
    struct RelatedTarget {
        std::optional<std::string> code;
        std::string titleKey;
    };

    explicit StockDetailCardList(bool hiddenKline);

    // Takes the security (none gives stock type -1), runs the settings check and builds the list.
    void changeStockItem(std::shared_ptr<const StockBaseInfor> record);
    // The stored card settings, with the current family's order repaired and saved when it has the wrong
    // length; a new, unstored record when the user has no preferences yet.
    std::shared_ptr<RightSeting> checkInitBackRightSet();
    // The list from `settings` for the same security, as after a settings change.
    void rebuildWithRightSeting(const RightSeting& settings);

    bool hiddenKline() const { return m_hiddenKline; }
    int32_t stockType() const { return m_stockType; }
    const std::shared_ptr<const StockBaseInfor>& stockBaseInfo() const { return m_stockBaseInfo; }
    // The code of the security on screen; empty before the first one.
    std::string stockCode() const;
    const CardIds& array() const { return m_array; }
    bool contains(std::string_view cardId) const;

    // The security's type is read from `securities`.
    RelatedTarget relatedSharesTarget(const StockBaseInfroManager& securities) const;
    // The underlying of a warrant or CBBC; none until the warrant reference data supplies it.
    void setUnderlyingLookup(std::function<std::optional<std::string>(const std::string&)> lookup) {
        m_underlyingOf = std::move(lookup);
    }

private:
    enum class Family { none, stock, index, futures, warrant, cbbc };
    Family familyOf() const;
    CardIds candidatesOf(Family family, const RightSeting& settings) const;
    const std::optional<CardIds>& orderOf(Family family, const RightSeting& settings) const;
    void build(const RightSeting& settings, bool firstBuild);

    const bool m_hiddenKline;
    int32_t m_stockType = 0;
    std::shared_ptr<const StockBaseInfor> m_stockBaseInfo;
    CardIds m_array;
    std::function<std::optional<std::string>(const std::string&)> m_underlyingOf;
};

}  // namespace kq
