#pragma once

#include <memory>
#include <string>
#include <vector>

namespace kq {

// One constituent of an index on the contribution card: the points it moves the index by (from the
// contribution reply) and its price (from the page snapshot that follows it). Prices stay 0 until a
// snapshot of the code arrives.
struct StockContributionModel {
    std::string Contribution_StockCode;
    // Empty when the security master does not list the code.
    std::string Contribution_StockName;
    float Contribution_Contribution = 0;
    float Contribution_OneMinuteChange = 0;
    float Contribution_NowPrice = 0;
    float Contribution_YesterdayPrice = 0;
    // In percent: 1.5 means 1.5 %.
    float Contribution_RiseAndFall = 0;
};

using StockContributionRows = std::vector<std::shared_ptr<StockContributionModel>>;

}  // namespace kq
