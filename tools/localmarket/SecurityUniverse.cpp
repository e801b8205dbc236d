/*
 * Builds a made-up market of securities from a seed and answers lookups in it. generateAfresh
 * draws sectors, prices and names from one random generator, so the order of its steps is part of
 * the result: an extra draw changes what is drawn after it. The securities sit in one vector, and
 * m_index maps a code to its position there, so the two must grow together. The price-step
 * functions use none of this state; they put generated prices on the grid of their market.
 */
#include "localmarket/SecurityUniverse.h"

#include "localmarket/GeneratedMemo.h"
#include "localmarket/MarketBreadth.h"
#include "marketdata/model/records/ReportBase.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

namespace kq::localmarket {

namespace {

// In kSyllables the pinyin is a whole syllable; in a sector's suffix it is one capital letter,
// which goes into the initials alone.
struct Syllable {
    const char* hans;
    const char* hant;
    const char* pinyin;
};

// Name parts: simplified, traditional and pinyin of one character each.
constexpr Syllable kSyllables[] = {
    {"华", "華", "Hua"},   {"中", "中", "Zhong"}, {"新", "新", "Xin"},   {"海", "海", "Hai"},
    {"东", "東", "Dong"},  {"南", "南", "Nan"},   {"金", "金", "Jin"},   {"宝", "寶", "Bao"},
    {"安", "安", "An"},    {"康", "康", "Kang"},  {"恒", "恆", "Heng"},  {"丰", "豐", "Feng"},
    {"泰", "泰", "Tai"},   {"盛", "盛", "Sheng"}, {"龙", "龍", "Long"},  {"星", "星", "Xing"},
    {"天", "天", "Tian"},  {"云", "雲", "Yun"},   {"鸿", "鴻", "Hong"},  {"达", "達", "Da"},
    {"远", "遠", "Yuan"},  {"通", "通", "Tong"},  {"嘉", "嘉", "Jia"},   {"富", "富", "Fu"},
    {"瑞", "瑞", "Rui"},   {"润", "潤", "Run"},   {"长", "長", "Chang"}, {"江", "江", "Jiang"},
    {"光", "光", "Guang"}, {"明", "明", "Ming"},  {"永", "永", "Yong"},  {"利", "利", "Li"},
};

// The first three fields make the universe's sector list; the others go into company names.
struct SectorText {
    const char* id;
    const char* nameHans;
    const char* nameEn;
    // The suffix a company of the sector takes in its name.
    Syllable suffix[2];
    const char* suffixEn;
};

// A security stores its row's position here, and m_sectors is filled in the same order. Another
// number of rows would also change which sector a draw picks, and so the names.
constexpr SectorText kSectors[] = {
    {"101", "科技", "Technology", {{"科", "科", "K"}, {"技", "技", "J"}}, "Technology"},
    {"102", "银行", "Banks", {{"银", "銀", "Y"}, {"行", "行", "H"}}, "Bank"},
    {"103", "地产", "Property", {{"地", "地", "D"}, {"产", "產", "C"}}, "Properties"},
    {"104", "能源", "Energy", {{"能", "能", "N"}, {"源", "源", "Y"}}, "Energy"},
    {"105", "医药", "Healthcare", {{"医", "醫", "Y"}, {"药", "藥", "Y"}}, "Pharmaceutical"},
    {"106", "汽车", "Autos", {{"汽", "汽", "Q"}, {"车", "車", "C"}}, "Motors"},
    {"107", "保险", "Insurance", {{"保", "保", "B"}, {"险", "險", "X"}}, "Insurance"},
    {"108", "食品", "Food", {{"食", "食", "S"}, {"品", "品", "P"}}, "Foods"},
};

// Codes a newcomer looks for first; the rest are numbered on from the lowest.
constexpr const char* kHongKongCodes[] = {"00001", "00005", "00700", "00939",
                                          "01299", "02318", "03690", "09988"};
// 600000 lies below 600001, where the numbering starts, so it exists only because it is listed
// here.
constexpr const char* kShanghaiCodes[] = {"600000", "600519", "601318", "601628"};
constexpr const char* kShenzhenCodes[] = {"000001", "000002", "300750"};

// 2 at width 6 gives "000002". A number wider than the width stays whole: without the max, the
// negative padding would turn into a huge size.
std::string universeNumbered(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
}

}  // namespace

char SecurityUniverse::letterOf(Exchange exchange) {
    switch (exchange) {
    case Exchange::HongKong:
        return 'E';
    case Exchange::Shanghai:
        return 'B';
    case Exchange::Shenzhen:
        return 'A';
    case Exchange::US:
        return 'N';
    case Exchange::Taiwan:
        return 'W';
    }
    return 'E';
}

// A price on a band's edge takes the upper band's step: in Taiwan 49.95 moves by 0.05, but 50 by
// 0.1.
double SecurityUniverse::stepUp(Exchange exchange, double price) {
    switch (exchange) {
        case Exchange::HongKong: return ReportBase::CalcNextSpread(static_cast<float>(price));
        case Exchange::Shanghai:
        case Exchange::Shenzhen: return 0.01;
        case Exchange::US: return price < 1.0 ? 0.0001 : 0.01;
        case Exchange::Taiwan:
            return price < 10     ? 0.01
                   : price < 50   ? 0.05
                   : price < 100  ? 0.1
                   : price < 500  ? 0.5
                   : price < 1000 ? 1
                                  : 5;
    }
    return 0.01;
}

double SecurityUniverse::stepDown(Exchange exchange, double price) {
    // The band below a band's first price has the smaller step.
    return stepUp(exchange, price - 0.00005);
}

// Taiwan at 123.3 has a step of 0.5: 246.6 steps round to 247, which is 123.5. A price that would
// round to zero becomes one step instead.
double SecurityUniverse::onGrid(Exchange exchange, double price) {
    const double step = stepUp(exchange, price);
    return std::max(step, std::round(price / step) * step);
}

SecurityUniverse SecurityUniverse::generate(uint32_t seed) {
    // Every local market a process starts, and many tests, generate the same seed's universe.
    static GeneratedMemo<uint32_t, SecurityUniverse> memo;
    // The seed is the whole key, so generateAfresh may depend on nothing else that changes. The
    // universe is returned by value, so what a caller adds goes into its own object.
    return memo.get(seed, [seed] { return generateAfresh(seed); });
}

SecurityUniverse SecurityUniverse::generateAfresh(uint32_t seed) {
    SecurityUniverse universe;
    std::mt19937 random(seed);
    for (const auto& sector : kSectors)
        universe.m_sectors.push_back({sector.id, sector.nameHans, sector.nameEn});

    std::set<std::string> names;
    const auto makeName = [&](Security& security) {
        // Each try takes two draws, whether its name is kept or not. A sector has 32 * 31 = 992
        // names, and the loop would not end once they were all taken.
        while (true) {
            const auto& first = kSyllables[random() % std::size(kSyllables)];
            const auto& second = kSyllables[random() % std::size(kSyllables)];
            const auto& sector = kSectors[security.sector];
            const std::string hans =
                std::string(first.hans) + second.hans + sector.suffix[0].hans + sector.suffix[1].hans;
            // The set spans all exchanges and compares the simplified names, so no two calls give
            // the same one.
            if (&first == &second || !names.insert(hans).second) continue;
            security.nameHans = hans;
            security.nameHant =
                std::string(first.hant) + second.hant + sector.suffix[0].hant + sector.suffix[1].hant;
            std::string english = std::string(first.pinyin) + second.pinyin;
            // Turns "HuaZhong" into "Huazhong". The cast to unsigned char is needed because
            // tolower is undefined for negative values.
            std::transform(english.begin() + 1, english.end(), english.begin() + 1, [](char c) {
                return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            });
            security.nameEn = english + " " + sector.suffixEn;
            // Four letters: 华中科技 gives "HZKJ".
            security.initials = std::string(1, first.pinyin[0]) + second.pinyin[0] + sector.suffix[0].pinyin +
                                sector.suffix[1].pinyin;
            return;
        }
    };
    const auto add = [&](Exchange exchange, const std::string& bare, double low, double high, int32_t lot) {
        Security security;
        security.exchange = exchange;
        security.code = std::string(1, letterOf(exchange)) + bare;
        // Must be set before makeName, which takes the suffix from it.
        security.sector = random() % std::size(kSectors);
        security.lot = lot;
        // Prices spread evenly in logarithm between the market's usual low and high.
        const double unit = std::uniform_real_distribution<double>(0, 1)(random);
        security.previousClose = static_cast<float>(onGrid(exchange, low * std::pow(high / low, unit)));
        makeName(security);
        // The size before the push is the new element's position. A code is not checked for
        // duplicates here; the callers see to that.
        universe.m_index[security.code] = universe.m_securities.size();
        universe.m_securities.push_back(std::move(security));
    };
    const auto fill = [&](Exchange exchange, const auto& known, size_t count, int first, int width,
                          double low, double high, int32_t lot) {
        // The known codes count towards `count`, and the set absorbs repeats: Shenzhen counts from
        // 2, finds 000002 there already and goes on with 000003.
        std::set<std::string> codes(std::begin(known), std::end(known));
        for (int number = first; codes.size() < count; ++number)
            codes.insert(universeNumbered(number, width));
        // The set yields the codes in ascending order, so a new known code shifts the draws of
        // those sorted after it.
        for (const auto& code : codes) add(exchange, code, low, high, lot);
    };
    fill(Exchange::HongKong, kHongKongCodes, kHongKongCount, 1, 5, 0.8, 400, 500);
    fill(Exchange::Shanghai, kShanghaiCodes, kShanghaiCount, 600001, 6, 3, 200, 100);
    fill(Exchange::Shenzhen, kShenzhenCodes, kShenzhenCount, 2, 6, 3, 150, 100);
    // US symbols from the English names' initials, made unique with a letter.
    std::set<std::string> symbols;
    for (size_t i = 0; i < kUSCount; ++i) {
        Security probe;
        probe.sector = random() % std::size(kSectors);
        makeName(probe);
        std::string symbol = probe.initials;
        // If "HZKJ" is taken, the fourth letter is replaced: "HZKA", then "HZKB", until one is
        // free.
        for (char extra = 'A'; symbols.contains(symbol); ++extra)
            symbol = probe.initials.substr(0, 3) + extra;
        symbols.insert(symbol);
        Security security = probe;
        security.exchange = Exchange::US;
        security.code = "N" + symbol;
        security.lot = 1;
        // The same logarithmic spread, from 5 to 500: a draw of 0.5 gives 50.
        const double unit = std::uniform_real_distribution<double>(0, 1)(random);
        security.previousClose = static_cast<float>(onGrid(Exchange::US, 5 * std::pow(100.0, unit)));
        universe.m_index[security.code] = universe.m_securities.size();
        universe.m_securities.push_back(std::move(security));
    }
    // A+H pairs: a Shanghai listing takes the names of a Hong Kong one.
    const auto hongKong = universe.ofExchange(Exchange::HongKong);
    const auto shanghai = universe.ofExchange(Exchange::Shanghai);
    // Pairs the last of each list, so the highest codes, working backwards. The lists point into
    // m_securities, so nothing may be added to it before this loop ends.
    for (size_t i = 0; i < kPairCount && i < hongKong.size() && i < shanghai.size(); ++i) {
        auto& h = universe.m_securities[universe.m_index[hongKong[hongKong.size() - 1 - i]->code]];
        auto& a = universe.m_securities[universe.m_index[shanghai[shanghai.size() - 1 - i]->code]];
        a.nameHans = h.nameHans;
        a.nameHant = h.nameHant;
        a.nameEn = h.nameEn;
        a.initials = h.initials;
        a.sector = h.sector;
        // The link is kept on both sides. The Shanghai listing keeps its own price and lot, and
        // its former name stays in `names`, so it is not given out again.
        a.pairCode = h.code;
        h.pairCode = a.code;
    }
    // Codes a new user's watchlist starts with that the numbering above leaves out. Added last, so that
    // every security before them stays as the seed made it.
    struct Extra {
        Exchange exchange;
        const char* bare;
        double low;
        double high;
        int32_t lot;
    };
    constexpr Extra kWatchlistExtras[] = {{Exchange::HongKong, "00388", 0.8, 400, 500},
                                          {Exchange::HongKong, "08017", 0.8, 400, 500},
                                          {Exchange::US, "AAPL", 5, 500, 1},
                                          {Exchange::US, "BABA", 5, 500, 1}};
    for (const auto& extra : kWatchlistExtras) {
        // The local add would store a second entry under the same code, so a code the numbering
        // already reached is skipped, and takes no draws.
        if (!universe.find(std::string(1, letterOf(extra.exchange)) + extra.bare)) {
            add(extra.exchange, extra.bare, extra.low, extra.high, extra.lot);
        }
    }
    // Receives the same generator, so what it draws continues the sequence and depends on every
    // step above.
    MarketBreadth::widen(universe, random);
    return universe;
}

void SecurityUniverse::add(Security security) {
    // The first security with a code wins; a later one is dropped without notice.
    if (m_index.contains(security.code)) return;
    m_index[security.code] = m_securities.size();
    // Growth may move the vector's storage, which ends the pointers that find and ofExchange gave
    // out. The move also comes after the index entry, which still needs the code.
    m_securities.push_back(std::move(security));
}

void SecurityUniverse::showQuoteOf(std::string_view code, std::string_view other) {
    const auto shown = m_index.find(code);
    const auto source = m_index.find(other);
    // Both codes must exist and differ, otherwise nothing changes.
    if (shown == m_index.end() || source == m_index.end() || shown == source) return;
    Security& security = m_securities[shown->second];
    security.quoteOf = std::string(other);
    // Copied once, at this call: a later change to the source's close or open interest does not
    // follow.
    security.previousClose = m_securities[source->second].previousClose;
    security.openInterest = m_securities[source->second].openInterest;
}

// Null for an unknown code; otherwise the pointer holds until a security is added.
const SecurityUniverse::Security* SecurityUniverse::find(std::string_view code) const {
    const auto it = m_index.find(code);
    return it == m_index.end() ? nullptr : &m_securities[it->second];
}

const SecurityUniverse::Block* SecurityUniverse::findBlock(std::string_view familyId,
                                                           std::string_view blockId) const {
    // The family's own block wins. Failing that, the first block with the id in another family is
    // returned, so a wrong family still finds one; null means no family has the id.
    const Block* anyFamily = nullptr;
    for (const auto& family : m_families) {
        for (const auto& block : family.blocks) {
            if (block.id != blockId) continue;
            if (family.id == familyId) return &block;
            if (!anyFamily) anyFamily = &block;
        }
    }
    return anyFamily;
}

// The pointers keep the order in which the securities were added, on which the pairing in
// generateAfresh relies.
std::vector<const SecurityUniverse::Security*> SecurityUniverse::ofExchange(Exchange exchange) const {
    std::vector<const Security*> out;
    for (const auto& security : m_securities) {
        if (security.exchange == exchange) out.push_back(&security);
    }
    return out;
}

}  // namespace kq::localmarket
