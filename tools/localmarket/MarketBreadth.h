#pragma once

#include <cstddef>
#include <random>
#include <string_view>
#include <vector>

#include "localmarket/SecurityUniverse.h"

namespace kq::localmarket {

// The breadth of the local market beyond its numbered stocks: every board and list the market-list menus
// offer gets members. Hong Kong growth-enterprise stocks, funds, a trust and two indices; Shenzhen
// small-and-medium and growth boards, Shanghai science-and-technology board, funds and three mainland
// indices; US funds; the Taiwan market with its stocks, indices, funds and warrants. The first codes a
// newcomer types get names that look familiar (ours, invented). The block families of the sector files (Hong
// Kong industries, index constituents and concepts, mainland industries, both connect lists, US groups with
// their constituents and funds) are drawn from the same seed, and the A share of every A+H pair is priced
// from its H share at a steady premium.
class MarketBreadth {
public:
    // Family ids of the sector tree.
    static constexpr std::string_view kHongKongIndustries = "Industries";
    static constexpr std::string_view kIndices = "indices";
    static constexpr std::string_view kConcepts = "hotspot";
    static constexpr std::string_view kChinaIndustries = "chinaIndustries";
    static constexpr std::string_view kShanghaiConnect = "hgt";
    static constexpr std::string_view kShenzhenConnect = "hhsgt";
    // The US families travel in their own archive (bin\USGroup.Zip): the industries of the US group folder,
    // its six constituent lists, and the funds of its "etf" sub-folder.
    static constexpr std::string_view kUSGroup = "usgroup";
    static constexpr std::string_view kUSConstituents = "usgroup constituents";
    static constexpr std::string_view kUSFunds = "etf";
    // The premium of an A share over its H share lies in [kLowPremium, kHighPremium).
    static constexpr double kLowPremium = 0.02;
    static constexpr double kHighPremium = 0.08;

    // Adds the securities and families to a universe the seed has just made, drawing from `random`.
    static void widen(SecurityUniverse& universe, std::mt19937& random);

    // The securities an index follows (indices into the universe), empty for any other security.
    static std::vector<size_t> constituentsOf(const SecurityUniverse& universe, size_t index);
    // Whether a family is written to the sector folder itself (the US ones travel in their archive).
    static bool inSectorFolder(std::string_view familyId);
};

}  // namespace kq::localmarket
