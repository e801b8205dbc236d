#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kq::localmarket {

// The securities of the local market, made from a seed: a few hundred Hong Kong, Shanghai, Shenzhen and US
// securities with names in simplified and traditional Chinese and in English, pinyin initials, a sector, a
// lot, a previous close on the market's price steps, and A+H pairs between Shanghai and Hong Kong. The same
// seed gives the same universe, so the data root does not change between runs.
class SecurityUniverse {
public:
    enum class Exchange { HongKong, Shanghai, Shenzhen, US };

    struct Sector {
        std::string id;  // file name of its member list
        std::string nameHans;
        std::string nameEn;
    };

    struct Security {
        std::string code;  // with its market letter: "E00700", "B600000", "A000001", "NAAPL"
        Exchange exchange = Exchange::HongKong;
        std::string nameHans;
        std::string nameHant;
        std::string nameEn;
        std::string initials;
        size_t sector = 0;
        int32_t lot = 0;
        float previousClose = 0;
        std::string pairCode;  // the other listing of an A+H pair, or empty
        char type = 'A';       // the security master's type letter

        // The code without its market letter.
        std::string bareCode() const { return code.substr(1); }
    };

    // The exchange rate of the pair file and of the A+H premiums: RMB for one HKD.
    static constexpr double kRMBPerHKD = 0.9213;
    static constexpr size_t kHongKongCount = 160;
    static constexpr size_t kShanghaiCount = 80;
    static constexpr size_t kShenzhenCount = 80;
    static constexpr size_t kUSCount = 100;
    static constexpr size_t kPairCount = 12;

    static SecurityUniverse generate(uint32_t seed);

    const std::vector<Security>& securities() const { return m_securities; }
    const std::vector<Sector>& sectors() const { return m_sectors; }
    // Null for an unknown code.
    const Security* find(std::string_view code) const;
    // One more security after the generated ones; a code already there is not added again.
    void add(Security security);
    std::vector<const Security*> ofExchange(Exchange exchange) const;

    // The minimum price step at `price` (the terminal's rules: Hong Kong table A, mainland 0.01, US 0.01 from
    // 1 up and 0.0001 below); downward steps use the band just below the price.
    static double stepUp(Exchange exchange, double price);
    static double stepDown(Exchange exchange, double price);
    // `price` brought onto the grid of steps.
    static double onGrid(Exchange exchange, double price);

private:
    std::vector<Security> m_securities;
    std::vector<Sector> m_sectors;
    std::map<std::string, size_t, std::less<>> m_index;
};

}  // namespace kq::localmarket
