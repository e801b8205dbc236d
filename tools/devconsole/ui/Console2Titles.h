#pragma once

#include <string>
#include <vector>

namespace kq::devconsole {

// Console 2's lists: the launcher (acted on by index), and the second lists some launcher entries fill.
std::vector<std::string> console2LauncherTitles();
// Money-flow protocols.
std::vector<std::string> console2MoneyFlowTitles();
// History kinds, bar periods and snapshot variants: each starts with an empty item, which sends the request
// with the kind it was made with.
std::vector<std::string> console2HistoryKindTitles();
std::vector<std::string> console2BarPeriodTitles();
std::vector<std::string> console2SnapshotTitles();

}  // namespace kq::devconsole
