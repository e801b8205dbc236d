#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kq {
class ItemReport;
class ItemTradeTick;
}  // namespace kq

namespace kq::devconsole {

using Console2Ticks = std::vector<std::shared_ptr<ItemTradeTick>>;

// "↑" for an outer-side tick (-1), "↓" for an inner-side one (1), nothing otherwise.
std::string tickDirectionMark(int16_t inOutFlag);
// A tick of the cached list: shares with six decimals.
std::string tickListLine(const ItemTradeTick& tick);
// A pushed tick: shares with two decimals.
std::string pushedTickLine(const ItemTradeTick& tick);
// A tick of the older manager's list: time, type, price, whole shares, mark, turnover.
std::string olderTickLine(const ItemTradeTick& tick);
// The lines of `ticks` from the last to the first, each ending with a line break.
std::string tickListText(const Console2Ticks& ticks);
std::string olderTickText(const Console2Ticks& ticks);
// "证券名称：name(code)\n…": empty fields without a report.
std::string snapshotText(const ItemReport* report);
// "证券名称：name(code) <market states><report>".
std::string clickQuoteReportText(const ItemReport& report);
// One line a broker number; 32767 marks an empty place ("***").
std::string brokerLines(const std::array<int16_t, 40>& queue);
// "<text><percent>%".
std::string downloadProgressText(const std::string& text, float fraction);

}  // namespace kq::devconsole
