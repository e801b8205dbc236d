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
    enum class Exchange { HongKong, Shanghai, Shenzhen, US, Taiwan };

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
        // The security-type letter: 'A' stock, 'I' index, 'J' fund, 'W' warrant, 'O' other.
        char type = 'A';
        // An A share of an A+H pair: its price is the H share's times this (the exchange rate and a steady
        // premium); 0 for every other security.
        double pairRatio = 0;
        // A security that shows another's quote rather than one of its own: the continuous index future shows
        // its near month's, so the two never disagree. Empty for every other security.
        std::string quoteOf;
        // A future's open interest at the open; 0 for every other security.
        float openInterest = 0;
        // A grey-market venue's copy of a listing ("E99" and the listing's number): the listing's code. Empty
        // for every other security.
        std::string venueCopyOf;
        // A stock whose first trading day is today: its previousClose is its issue price, the reference of
        // the day's change and limits, and it has no day before today.
        bool firstDay = false;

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

    // A list of securities of the sector files, and a family of them (one folder of the sector tree).
    struct Block {
        std::string id;
        std::string nameHans;
        std::string nameEn;
        std::vector<std::string> codes;
    };
    struct BlockFamily {
        std::string id;  // the folder's name
        std::string nameHans;
        std::string nameEn;
        std::vector<Block> blocks;
    };

    static SecurityUniverse generate(uint32_t seed);

    const std::vector<Security>& securities() const { return m_securities; }
    const std::vector<Sector>& sectors() const { return m_sectors; }
    // The block families of the market lists' menus (MarketBreadth).
    const std::vector<BlockFamily>& families() const { return m_families; }
    // The block of `familyId` with `blockId`, else the first of any family with `blockId`; null when none.
    const Block* findBlock(std::string_view familyId, std::string_view blockId) const;
    // Null for an unknown code.
    const Security* find(std::string_view code) const;
    // One more security after the generated ones; a code already there is not added again.
    void add(Security security);
    // Makes `code` show the quote of `other` from its previous close on; nothing when either is unknown.
    void showQuoteOf(std::string_view code, std::string_view other);
    std::vector<const Security*> ofExchange(Exchange exchange) const;

    // The market letter of a code: 'E', 'B', 'A', 'N', 'W'.
    static char letterOf(Exchange exchange);
    // The minimum price step at `price` (the terminal's rules: Hong Kong table A, mainland 0.01, US 0.01 from
    // 1 up and 0.0001 below; Taiwan's own bands); downward steps use the band just below the price.
    static double stepUp(Exchange exchange, double price);
    static double stepDown(Exchange exchange, double price);
    // `price` brought onto the grid of steps.
    static double onGrid(Exchange exchange, double price);

private:
    friend class MarketBreadth;

    static SecurityUniverse generateAfresh(uint32_t seed);

    std::vector<Security> m_securities;
    std::vector<Sector> m_sectors;
    std::vector<BlockFamily> m_families;
    std::map<std::string, size_t, std::less<>> m_index;
};

}  // namespace kq::localmarket
