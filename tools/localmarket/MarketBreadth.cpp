/*
 * Widens a security universe with more securities, familiar names and the blocks of the sector
 * tree, and tells which stocks make an index. widen works in a fixed order: new names, listed
 * securities, numbered boards, Taiwanese codes, A+H pairs, then the families, which are built from
 * the codes, names and sectors set before. Its chance comes from the one generator passed in, so a
 * draw added or moved changes what follows for the same seed. constituentsOf reads the universe
 * afterwards and finds the Hong Kong index members in the blocks that widen made.
 */
#include "localmarket/MarketBreadth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace kq::localmarket {

using Exchange = SecurityUniverse::Exchange;
using Security = SecurityUniverse::Security;

namespace {

// One character of an invented name: simplified, traditional, pinyin.
struct Word {
    const char* hans;
    const char* hant;
    // Starts with a capital: name() takes the first letter as an initial and lowers the second
    // word's when it joins the two.
    const char* pinyin;
};

// Twenty first words and the ten second words below give 200 openings for each trade.
constexpr Word kFirstWords[] = {
    {"博", "博", "Bo"},   {"创", "創", "Chuang"}, {"锦", "錦", "Jin"},  {"立", "立", "Li"},
    {"凯", "凱", "Kai"},  {"晨", "晨", "Chen"},   {"汇", "匯", "Hui"},  {"聚", "聚", "Ju"},
    {"领", "領", "Ling"}, {"德", "德", "De"},     {"睿", "睿", "Rui"},  {"欣", "欣", "Xin"},
    {"启", "啟", "Qi"},   {"弘", "弘", "Hong"},   {"和", "和", "He"},   {"思", "思", "Si"},
    {"景", "景", "Jing"}, {"宏", "宏", "Hong"},   {"卓", "卓", "Zhuo"}, {"信", "信", "Xin"},
};
constexpr Word kSecondWords[] = {
    {"微", "微", "Wei"}, {"芯", "芯", "Xin"},  {"联", "聯", "Lian"}, {"源", "源", "Yuan"},
    {"智", "智", "Zhi"}, {"航", "航", "Hang"}, {"峰", "峰", "Feng"}, {"诚", "誠", "Cheng"},
    {"拓", "拓", "Tuo"}, {"迅", "迅", "Xun"},
};

// The kind of company a board lists, as the last two characters of its names.
struct Trade {
    Word first;
    Word second;
    const char* english;
};
constexpr Trade kTrades[] = {
    {{"科", "科", "Ke"}, {"技", "技", "Ji"}, "Technology"},
    {{"电", "電", "Dian"}, {"子", "子", "Zi"}, "Electronics"},
    {{"生", "生", "Sheng"}, {"物", "物", "Wu"}, "Biotech"},
    {{"材", "材", "Cai"}, {"料", "料", "Liao"}, "Materials"},
    {{"智", "智", "Zhi"}, {"能", "能", "Neng"}, "Intelligence"},
    {{"精", "精", "Jing"}, {"密", "密", "Mi"}, "Precision"},
};

// A security's names in the three languages and its initials.
struct Names {
    const char* hans;
    const char* hant;
    const char* en;
    const char* initials;
};

struct Renamed {
    // The full code, exchange letter included, as the universe's index has it.
    const char* code;
    Names names;
};

// The codes a newcomer types first, under names that look familiar. The A share of a pair takes its H share's
// names afterwards.
constexpr Renamed kRenamed[] = {
    {"E00001", {"长荣集团", "長榮集團", "Cheung Wing Group", "CRJT"}},
    {"E00005", {"汇港控股", "滙港控股", "Wui Kong Holdings", "HGKG"}},
    {"E00700", {"腾云控股", "騰雲控股", "Tengyun Holdings", "TYKG"}},
    {"E00939", {"建华银行", "建華銀行", "Jianhua Bank", "JHYH"}},
    {"E01299", {"友安保险", "友安保險", "Yauon Insurance", "YABX"}},
    {"E02318", {"平泰保险", "平泰保險", "Pingtai Insurance", "PTBX"}},
    {"E03690", {"美途点评", "美途點評", "Meitu Review", "MTDP"}},
    {"E09988", {"阿里云集", "阿里雲集", "Aliyunji Group", "ALYJ"}},
    {"E00388", {"港联交易", "港聯交易", "HK Union Exchange", "GLJY"}},
    {"B600000", {"浦华银行", "浦華銀行", "Puhua Bank", "PHYH"}},
    {"A000001", {"深平银行", "深平銀行", "Shenping Bank", "SPYH"}},
    {"A300750", {"宁泰时代", "寧泰時代", "Ningtai Era", "NTSD"}},
    {"NAAPL", {"苹实科技", "蘋實科技", "Orchard Computer", "PSKJ"}},
    {"NBABA", {"阿里云集", "阿里雲集", "Aliyunji Group ADR", "ALYJ"}},
};

struct Listed {
    Exchange exchange;
    // Without the exchange letter, which add() puts in front. The letter keeps Shanghai's index
    // 000001 (B000001) apart from Shenzhen's bank 000001 (A000001).
    const char* bare;
    // Two values are treated apart here: 'A' counts as a stock when blocks and indices are filled,
    // and 'I' is an index, whose value is not put on the exchange's price grid.
    char type;
    double price;
    int32_t lot;
    Names names;
};

// Securities with names of their own: funds, a trust, indices (priced in points), Taiwan's best known.
constexpr Listed kListed[] = {
    {Exchange::HongKong,
     "HSCEI",
     'I',
     8350,
     0,
     {"国企指数", "國企指數", "HS China Enterprises Index", "GQZS"}},
    {Exchange::HongKong, "HSTECH", 'I', 5420, 0, {"恒生科技指数", "恒生科技指數", "HS Tech Index", "HSKJZS"}},
    {Exchange::HongKong, "02800", 'J', 25.1, 500, {"恒盈基金", "恒盈基金", "Hang Ying Fund", "HYJJ"}},
    {Exchange::HongKong,
     "02828",
     'J',
     88.4,
     200,
     {"中企指数基金", "中企指數基金", "China Enterprises Fund", "ZQZSJJ"}},
    {Exchange::HongKong, "03033", 'J', 4.1, 200, {"科指基金", "科指基金", "Tech Index Fund", "KZJJ"}},
    {Exchange::HongKong, "00823", 'O', 36.8, 100, {"领航房托", "領航房託", "Linghang REIT", "LHFT"}},
    {Exchange::Shanghai, "000001", 'I', 3285.5, 0, {"上证综指", "上證綜指", "SSE Composite", "SZZZ"}},
    {Exchange::Shenzhen, "399001", 'I', 10520.3, 0, {"深证成指", "深證成指", "SZSE Component", "SZCZ"}},
    {Exchange::Shenzhen, "399006", 'I', 2160.8, 0, {"创业板指", "創業板指", "ChiNext Index", "CYBZ"}},
    {Exchange::Shanghai, "510050", 'J', 2.69, 100, {"上证五十基金", "上證五十基金", "SSE 50 Fund", "SZWSJJ"}},
    {Exchange::Shanghai,
     "510300",
     'J',
     3.92,
     100,
     {"沪深三百基金", "滬深三百基金", "CSI 300 Fund", "HSSBJJ"}},
    {Exchange::Shenzhen, "159915", 'J', 2.15, 100, {"创业板基金", "創業板基金", "ChiNext Fund", "CYBJJ"}},
    {Exchange::Shenzhen, "159919", 'J', 3.88, 100, {"深市三百基金", "深市三百基金", "SZ 300 Fund", "SSSBJJ"}},
    {Exchange::Shanghai, "688981", 'A', 86.2, 100, {"中芯微电", "中芯微電", "Zhongxin Micro", "ZXWD"}},
    {Exchange::US,
     "BIGX",
     'A',
     512.3,
     1,
     {"大盘指数基金", "大盤指數基金", "Broad Market Index Fund", "DPZSJJ"}},
    {Exchange::US, "TEKX", 'A', 201.4, 1, {"科技精选基金", "科技精選基金", "Tech Select Fund", "KJJXJJ"}},
    {Exchange::US, "CHNL", 'A', 27.6, 1, {"中国做多基金", "中國做多基金", "China Bull Fund", "ZGZDJJ"}},
    {Exchange::US, "CHNS", 'A', 14.2, 1, {"中国做空基金", "中國做空基金", "China Bear Fund", "ZGZKJJ"}},
    {Exchange::US, "BNDX", 'A', 72.9, 1, {"债券综合基金", "債券綜合基金", "Aggregate Bond Fund", "ZQZHJJ"}},
    {Exchange::US, "GLDX", 'A', 189.5, 1, {"黄金信托基金", "黃金信託基金", "Gold Trust Fund", "HJXTJJ"}},
    {Exchange::Taiwan,
     "TWII",
     'I',
     22150.6,
     0,
     {"台湾加权指数", "臺灣加權指數", "Taiwan Weighted Index", "TWJQZS"}},
    {Exchange::Taiwan,
     "TW50",
     'I',
     16820.4,
     0,
     {"台湾五十指数", "臺灣五十指數", "Taiwan 50 Index", "TWWSZS"}},
    {Exchange::Taiwan, "2330", 'A', 1045, 1000, {"台芯电", "台芯電", "Taixin Semiconductor", "TXD"}},
    {Exchange::Taiwan, "2317", 'A', 182.5, 1000, {"鸿准精密", "鴻準精密", "Hongzhun Precision", "HZJM"}},
    {Exchange::Taiwan, "2454", 'A', 1315, 1000, {"联芯科技", "聯芯科技", "Lianxin Technology", "LXKJ"}},
    {Exchange::Taiwan, "2412", 'A', 126, 1000, {"中华电讯", "中華電訊", "Zhonghua Telecom", "ZHDX"}},
    {Exchange::Taiwan, "2881", 'A', 88.6, 1000, {"富远金控", "富遠金控", "Fuyuan Financial", "FYJK"}},
    {Exchange::Taiwan, "2882", 'A', 62.3, 1000, {"国华金控", "國華金控", "Guohua Financial", "GHJK"}},
    {Exchange::Taiwan, "1301", 'A', 45.15, 1000, {"台化塑胶", "臺化塑膠", "Taihua Plastics", "THSJ"}},
    {Exchange::Taiwan, "2303", 'A', 48.7, 1000, {"联晶电子", "聯晶電子", "Lianjing Electronics", "LJDZ"}},
    {Exchange::Taiwan, "2308", 'A', 372.5, 1000, {"台远电子", "臺遠電子", "Taiyuan Electronics", "TYDZ"}},
    {Exchange::Taiwan, "2002", 'A', 23.85, 1000, {"中台钢铁", "中臺鋼鐵", "Zhongtai Steel", "ZTGT"}},
    {Exchange::Taiwan,
     "0050",
     'O',
     192.35,
     1000,
     {"台湾五十基金", "臺灣五十基金", "Taiwan 50 Fund", "TWWSJJ"}},
    {Exchange::Taiwan,
     "0056",
     'O',
     36.42,
     1000,
     {"高息优选基金", "高息優選基金", "High Yield Select Fund", "GXYXJJ"}},
    {Exchange::Taiwan,
     "00878",
     'O',
     21.67,
     1000,
     {"永续高息基金", "永續高息基金", "Sustainable Yield Fund", "YXGXJJ"}},
    {Exchange::Taiwan, "030001", 'W', 1.85, 1000, {"台芯认购01", "台芯認購01", "Taixin Call 01", "TXRG01"}},
    {Exchange::Taiwan, "030002", 'W', 0.92, 1000, {"鸿准认购02", "鴻準認購02", "Hongzhun Call 02", "HZRG02"}},
    {Exchange::Taiwan, "030003", 'W', 0.64, 1000, {"联芯认售03", "聯芯認售03", "Lianxin Put 03", "LXRS03"}},
};

// Numbered boards: `count` codes from `first` (a width-`width` number), named by the board's trade.
struct Board {
    Exchange exchange;
    // Written without leading zeros, which a C++ literal would read as octal; `width` brings them
    // back.
    int first;
    int count;
    int width;
    // Both bounds must be above zero, since widen draws the price by the ratio between them.
    double low;
    double high;
    int32_t lot;
};
// The first row makes E08001 to E08012. A Hong Kong growth board has to stay within E08, the
// prefix isGrowthEnterprise goes by.
constexpr Board kBoards[] = {
    {Exchange::HongKong, 8001, 12, 5, 0.1, 5, 2000},    // growth enterprise market, 08xxx
    {Exchange::Shenzhen, 2001, 12, 6, 5, 80, 100},      // small and medium enterprise board, 002xxx
    {Exchange::Shenzhen, 300001, 12, 6, 10, 200, 100},  // growth enterprise board, 300xxx
    {Exchange::Shanghai, 688001, 10, 6, 20, 300, 100},  // science and technology board, 688xxx
};

// None of these is among the listed Taiwanese codes; add() would pass over a code already taken.
constexpr int kTaiwanCodes[] = {1101, 1216, 1326, 2105, 2207, 2357, 2382, 2395,
                                2408, 2603, 2609, 2884, 2886, 2891, 3008};

// The index a block of the sector files makes, or a market's stocks make.
struct IndexRule {
    const char* code;
    std::string_view family;
    // The id of a block within `family`. Null for a rule that takes a market's stocks; `family` is
    // then not read.
    const char* block;
    Exchange exchange;
    // Compared with the full code, letter included: "A300" takes A300750 but not A000001. It must
    // be set when `block` is null.
    const char* prefix;  // of the member codes when the rule takes a market's stocks
};
// The block ids have to match those widen gives the index blocks, or the index has no members.
// Keep one rule per index: constituentsOf appends the members of each rule that matches, so a
// second one could list a stock twice.
constexpr IndexRule kIndexRules[] = {
    {"EHSI", MarketBreadth::kIndices, "HSI", Exchange::HongKong, nullptr},
    {"EHSCEI", MarketBreadth::kIndices, "HSCEI", Exchange::HongKong, nullptr},
    {"EHSTECH", MarketBreadth::kIndices, "HSTECH", Exchange::HongKong, nullptr},
    {"B000001", {}, nullptr, Exchange::Shanghai, "B"},
    {"A399001", {}, nullptr, Exchange::Shenzhen, "A"},
    {"A399006", {}, nullptr, Exchange::Shenzhen, "A300"},
    {"WTWII", {}, nullptr, Exchange::Taiwan, "W"},
    {"WTW50", {}, nullptr, Exchange::Taiwan, "W2"},
};

// 2001 at width 6 becomes "002001". A number longer than the width stays whole: max() keeps the
// count of zeros from going negative, which the cast would turn into a huge size.
std::string breadthNumbered(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), '0') + text;
}

void setNames(Security& security, const Names& names) {
    security.nameHans = names.hans;
    security.nameHant = names.hant;
    security.nameEn = names.en;
    security.initials = names.initials;
}

// Adds securities, invents names and picks members. It holds the universe, the generator and both
// containers by reference, so all of them must outlive it, and its draws move the caller's
// generator on.
class Builder {
public:
    Builder(SecurityUniverse& universe, std::mt19937& random, std::vector<Security>& securities,
            std::map<std::string, size_t, std::less<>>& index)
        : m_universe(universe), m_random(random), m_securities(securities), m_index(index) {
        // Names the universe already has are taken from the start, so name() does not give them
        // out again.
        for (const auto& security : securities)
            m_names.insert(security.nameHans);
    }

    // The generator's numbers are fixed by the standard, but this distribution and std::shuffle
    // are left to the library, so the same seed can make another market with another standard
    // library.
    double unit() { return std::uniform_real_distribution<double>(0, 1)(m_random); }

    // Appends a security and enters it in the code index. A code already taken gives null before
    // anything is drawn, so a refused code uses up no sector draw. The names are left for the
    // caller to set, and the pointer is good until the next add, which may move the vector.
    Security* add(Exchange exchange, const std::string& bare, char type, double price, int32_t lot) {
        const std::string code = std::string(1, SecurityUniverse::letterOf(exchange)) + bare;
        if (m_index.contains(code)) return nullptr;
        Security security;
        security.exchange = exchange;
        security.code = code;
        security.type = type;
        security.lot = lot;
        // max() keeps the remainder from dividing by zero when there are no sectors. Indices draw
        // a sector too, though isStock keeps them out of the sector blocks.
        security.sector = m_random() % std::max<size_t>(1, m_universe.sectors().size());
        // Index points are rounded to two decimals, 1234.567 to 1234.57; other prices go to a step
        // the exchange's grid allows.
        security.previousClose = static_cast<float>(type == 'I' ? std::round(price * 100) / 100
                                                                : SecurityUniverse::onGrid(exchange, price));
        // The size before the append is the position the new security gets, so this has to come
        // before push_back.
        m_index[code] = m_securities.size();
        m_securities.push_back(std::move(security));
        return &m_securities.back();
    }

    // A name of the board's trade that no security has yet.
    void name(Security& security) {
        // Drawn once for each security, outside the loop: a retry changes the first two characters
        // and keeps the trade. A board therefore mixes trades.
        const auto& trade = kTrades[m_random() % std::size(kTrades)];
        // Ends only on a free name. A trade has 200 openings, while the boards and Taiwanese codes
        // ask for at most 46 + 15 = 61 names in all; much longer boards would need more words.
        while (true) {
            const auto& first = kFirstWords[m_random() % std::size(kFirstWords)];
            const auto& second = kSecondWords[m_random() % std::size(kSecondWords)];
            const std::string hans =
                std::string(first.hans) + second.hans + trade.first.hans + trade.second.hans;
            // insert both tests and reserves the name. Only the simplified form is kept unique:
            // 欣微科技 and 信微科技 are different names, yet both read "Xinwei Technology" in English.
            if (!m_names.insert(hans).second) continue;
            security.nameHans = hans;
            security.nameHant = std::string(first.hant) + second.hant + trade.first.hant + trade.second.hant;
            // Lowered to join the first word: 博 and 微 with the technology trade give "Bowei
            // Technology" and the initials BWKJ.
            std::string tail = second.pinyin;
            std::transform(tail.begin(), tail.end(), tail.begin(), [](char c) {
                // tolower is undefined for a negative char, hence the cast to unsigned char first.
                return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            });
            security.nameEn = std::string(first.pinyin) + tail + " " + trade.english;
            security.initials = std::string(1, first.pinyin[0]) + second.pinyin[0] + trade.first.pinyin[0] +
                                trade.second.pinyin[0];
            return;
        }
    }

    // Member codes of `exchange` that pass `keep`, in universe order.
    template <typename Keep>
    std::vector<std::string> codes(Exchange exchange, Keep keep) const {
        std::vector<std::string> out;
        for (const auto& security : m_securities) {
            if (security.exchange == exchange && keep(security)) out.push_back(security.code);
        }
        return out;
    }

    // `count` of `pool` picked by the seed, `first` ones always, in the pool's order.
    std::vector<std::string> pick(const std::vector<std::string>& pool, size_t count,
                                  const std::vector<std::string>& first = {}) {
        // The fixed codes count towards `count`: 20 with nine fixed leaves eleven to the seed. A
        // fixed code that is not in the pool still takes up a place but is not returned, so the
        // result is then one shorter.
        std::set<std::string> chosen(first.begin(), first.end());
        std::vector<std::string> rest;
        for (const auto& code : pool) {
            if (!chosen.contains(code)) rest.push_back(code);
        }
        // Shuffles the whole rest even when few or no places are left, so the draws used depend on
        // the pool's size and not on `count`.
        std::shuffle(rest.begin(), rest.end(), m_random);
        // A pool smaller than `count` is taken whole. When the fixed codes alone reach `count`,
        // all of them stay and nothing is added.
        for (size_t i = 0; i < rest.size() && chosen.size() < count; ++i)
            chosen.insert(rest[i]);
        std::vector<std::string> out;
        // A second walk over the pool restores its order, which the shuffle and the sorted set
        // have lost.
        for (const auto& code : pool) {
            if (chosen.contains(code)) out.push_back(code);
        }
        return out;
    }

private:
    SecurityUniverse& m_universe;
    std::mt19937& m_random;
    std::vector<Security>& m_securities;
    // Full code to position in m_securities. The positions hold because add() only appends;
    // removing or sorting securities would break them.
    std::map<std::string, size_t, std::less<>>& m_index;
    // Simplified names that are taken: those found at construction and those name() has given
    // since.
    std::set<std::string> m_names;
};

// The funds listed for the US have type 'A' as well and pass this test, so the US lists in widen
// separate them by name.
bool isStock(const Security& security) {
    return security.type == 'A';
}

bool isGrowthEnterprise(const Security& security) {
    return security.exchange == Exchange::HongKong && security.code.starts_with("E08");
}

}  // namespace

void MarketBreadth::widen(SecurityUniverse& universe, std::mt19937& random) {
    auto& securities = universe.m_securities;
    // Every security added below may move the vector: the builder hands out no pointer that outlives an add.
    securities.reserve(securities.size() + 200);
    Builder builder(universe, random, securities, universe.m_index);

    for (const auto& renamed : kRenamed) {
        // A code the universe does not have is passed over. Only names change here; price, type
        // and lot stay.
        if (const auto found = universe.m_index.find(renamed.code); found != universe.m_index.end()) {
            setNames(securities[found->second], renamed.names);
        }
    }
    for (const auto& listed : kListed) {
        // A code the universe already has keeps its own names and price, as add() then returns
        // null.
        if (auto* security =
                builder.add(listed.exchange, listed.bare, listed.type, listed.price, listed.lot)) {
            setNames(*security, listed.names);
        }
    }
    for (const auto& board : kBoards) {
        for (int i = 0; i < board.count; ++i) {
            // Draws evenly by ratio rather than by amount, so that low prices are as common as
            // high ones: from 0.1 to 5, a draw of 0.5 gives 0.1 * sqrt(50), about 0.71, where an
            // even spread would give 2.55.
            const double price = board.low * std::pow(board.high / board.low, builder.unit());
            if (auto* security = builder.add(board.exchange, breadthNumbered(board.first + i, board.width),
                                             'A', price, board.lot)) {
                builder.name(*security);
            }
        }
    }
    for (const int code : kTaiwanCodes) {
        // The same draw by ratio, from 15 up to 600: a draw of 0.5 gives about 95.
        if (auto* security = builder.add(Exchange::Taiwan, breadthNumbered(code, 4), 'A',
                                         15 * std::pow(40.0, builder.unit()), 1000)) {
            builder.name(*security);
        }
    }
    // A+H pairs: the A share takes the H share's names and its price at a steady premium.
    for (auto& a : securities) {
        // Runs after the renaming, so that the A share gets the H share's new names. The loop
        // changes fields and adds nothing, so its references into the vector stay good.
        if (a.exchange != Exchange::Shanghai || a.pairCode.empty()) continue;
        const auto h = universe.m_index.find(a.pairCode);
        if (h == universe.m_index.end()) continue;
        const Security& hShare = securities[h->second];
        a.nameHans = hShare.nameHans;
        a.nameHant = hShare.nameHant;
        a.nameEn = hShare.nameEn;
        a.initials = hShare.initials;
        // One draw for each pair, evenly between the two bounds.
        const double premium = kLowPremium + (kHighPremium - kLowPremium) * builder.unit();
        // Yuan of the A share for one Hong Kong dollar of the H share, premium included. At a
        // ratio of 1.1 an H close of 50 gives an A close of 55.
        a.pairRatio = SecurityUniverse::kRMBPerHKD * (1 + premium);
        // Replaces the close the A share had before, so that the two closes agree with the ratio
        // up to the rounding on the grid.
        a.previousClose = static_cast<float>(
            SecurityUniverse::onGrid(Exchange::Shanghai, hShare.previousClose * a.pairRatio));
    }

    // The families of the sector tree.
    using Block = SecurityUniverse::Block;
    using Family = SecurityUniverse::BlockFamily;
    // The pool for the Hong Kong indices, concepts and southbound lists. Growth enterprise stocks
    // such as E08001 are left out of it but still appear in the industries, which filter by
    // isStock alone.
    const auto hkStocks = builder.codes(
        Exchange::HongKong, [](const Security& s) { return isStock(s) && !isGrowthEnterprise(s); });
    // One block for each sector, in the order of sectors(), even when no stock falls in it. The
    // prefix sets the ids of one market's blocks apart from another's for the same sector.
    const auto bySector = [&](Exchange exchange, const std::string& prefix) {
        std::vector<Block> blocks;
        for (size_t i = 0; i < universe.sectors().size(); ++i) {
            const auto& sector = universe.sectors()[i];
            blocks.push_back(
                {prefix + sector.id, sector.nameHans, sector.nameEn,
                 builder.codes(exchange, [i](const Security& s) { return isStock(s) && s.sector == i; })});
        }
        return blocks;
    };
    const auto aShares = [&](Exchange exchange) { return builder.codes(exchange, isStock); };
    std::vector<std::string> chinaStocks = aShares(Exchange::Shanghai);
    for (const auto& code : aShares(Exchange::Shenzhen))
        chinaStocks.push_back(code);
    auto chinaIndustries = bySector(Exchange::Shanghai, "C");
    const auto shenzhenIndustries = bySector(Exchange::Shenzhen, "C");
    // Joining by position works because both lists have one block for each sector in the same
    // order. Shanghai's codes come first within a block.
    for (size_t i = 0; i < chinaIndustries.size(); ++i) {
        const auto& more = shenzhenIndustries[i].codes;
        chinaIndustries[i].codes.insert(chinaIndustries[i].codes.end(), more.begin(), more.end());
    }
    // The pool for the HSCEI block: Hong Kong securities that name a pair, whether or not the A
    // share was found above.
    std::vector<std::string> hShares;
    for (const auto& security : securities) {
        if (security.exchange == Exchange::HongKong && !security.pairCode.empty())
            hShares.push_back(security.code);
    }
    // Always in the HSI and southbound picks, as long as the pool has them; they are the Hong Kong
    // codes renamed at the top.
    const std::vector<std::string> famous = {"E00001", "E00005", "E00700", "E00939", "E01299",
                                             "E02318", "E03690", "E09988", "E00388"};
    const auto hsi = builder.pick(hkStocks, 20, famous);
    const auto hscei = builder.pick(hShares, 15, {"E00939", "E02318", "E03690", "E09988"});
    const auto hstech = builder.pick(hkStocks, 10, {"E00700", "E03690", "E09988"});
    // Also the fixed part of Shenzhen's southbound pick of 90 below: with 80 codes here, that
    // block has the same 80 and ten more.
    const auto southbound = builder.pick(hkStocks, 80, famous);
    // Funds are told from companies by "Fund" in the English name, as the type is the same. A new
    // US fund needs the word in its name, and a company must not have it.
    const auto usStocks = builder.codes(Exchange::US, [](const Security& s) {
        return isStock(s) && s.nameEn.find("Fund") == std::string::npos;
    });
    const auto usFunds = builder.codes(
        Exchange::US, [](const Security& s) { return s.nameEn.find("Fund") != std::string::npos; });
    // Codes written by hand, exchange letter included (CHNL is NCHNL), and not looked up here; a
    // change in the listed US funds has to be made in these lists too.
    const auto fundsOf = [&](std::initializer_list<const char*> codes) {
        return std::vector<std::string>(codes.begin(), codes.end());
    };
    std::vector<std::string> chinaConcept = builder.pick(usStocks, 12, {"NBABA"});

    // Replaces the families as a whole. Braced lists are evaluated from left to right, so the
    // picks inside draw in the order written: moving a block or changing a pool changes the later
    // picks for the same seed.
    universe.m_families = {
        Family{std::string(kHongKongIndustries), "行业", "Industries", bySector(Exchange::HongKong, "")},
        Family{std::string(kIndices),
               "指数成分股",
               "Index Constituents",
               {Block{"HSI", "恒生指数成份股", "HSI Constituents", hsi},
                Block{"HSCEI", "国企指数成份股", "HSCEI Constituents", hscei},
                Block{"HSTECH", "恒生科技指数成份股", "HS Tech Constituents", hstech}}},
        Family{std::string(kConcepts),
               "概念",
               "Concepts",
               {Block{"GN001", "人工智能", "Artificial Intelligence", builder.pick(hkStocks, 10, {"E00700"})},
                Block{"GN002", "新能源车", "New Energy Vehicles", builder.pick(hkStocks, 8)},
                Block{"GN003", "半导体", "Semiconductors", builder.pick(hkStocks, 8)},
                Block{"GN004", "内房股", "Mainland Property", builder.pick(hkStocks, 8)}}},
        Family{std::string(kChinaIndustries), "A股行业", "A-share Industries", chinaIndustries},
        Family{std::string(kShanghaiConnect),
               "沪港通",
               "Shanghai Connect",
               {Block{"hgt", "沪股通", "Northbound (Shanghai)",
                      builder.pick(aShares(Exchange::Shanghai), 50, {"B600000"})},
                Block{"ggt", "港股通(沪)", "Southbound (Shanghai)", southbound}}},
        Family{
            std::string(kShenzhenConnect),
            "深港通",
            "Shenzhen Connect",
            {Block{"sgt", "深股通", "Northbound (Shenzhen)",
                   builder.pick(aShares(Exchange::Shenzhen), 50, {"A000001", "A300750"})},
             Block{"ggts", "港股通(深)", "Southbound (Shenzhen)", builder.pick(hkStocks, 90, southbound)}}},
        Family{std::string(kUSGroup), "美股", "US Stocks", bySector(Exchange::US, "U")},
        Family{std::string(kUSConstituents),
               "成份股",
               "Constituents",
               {Block{"标准普尔500指数成份股", "标准普尔500指数成份股", "S&P 500 Constituents",
                      builder.pick(usStocks, 40, {"NAAPL"})},
                Block{"道琼斯指数成份股", "道琼斯指数成份股", "Dow Jones Constituents",
                      builder.pick(usStocks, 15, {"NAAPL"})},
                Block{"纳斯达克100指数成份股", "纳斯达克100指数成份股", "Nasdaq-100 Constituents",
                      builder.pick(usStocks, 30, {"NAAPL"})},
                Block{"中国概念股及adr", "中国概念股及adr", "China Concept Stocks and ADRs", chinaConcept},
                Block{"中国相关etf-做多", "中国相关etf-做多", "China ETFs, Long", fundsOf({"NCHNL"})},
                Block{"中国相关etf-做空", "中国相关etf-做空", "China ETFs, Short", fundsOf({"NCHNS"})}}},
        Family{std::string(kUSFunds),
               "etf",
               "ETF",
               {Block{"ETF01", "指数基金", "Index Funds", fundsOf({"NBIGX", "NTEKX", "NBNDX"})},
                Block{"ETF02", "主题基金", "Theme Funds", fundsOf({"NCHNL", "NCHNS", "NGLDX"})},
                Block{"ETF03", "全部基金", "All Funds", usFunds}}},
    };
}

// Positions in securities() of the stocks that make the index at `index`, which must be a valid
// position. A security without a rule, such as an ordinary stock, gives an empty list.
std::vector<size_t> MarketBreadth::constituentsOf(const SecurityUniverse& universe, size_t index) {
    const auto& securities = universe.securities();
    const auto& code = securities[index].code;
    std::vector<size_t> members;
    for (const auto& rule : kIndexRules) {
        if (code != rule.code) continue;
        if (rule.block) {
            // Finds the block only once widen has set the families; without it the list stays
            // empty.
            if (const auto* block = universe.findBlock(rule.family, rule.block)) {
                for (const auto& member : block->codes) {
                    if (const auto* security = universe.find(member)) {
                        // find points into the same vector, so the distance from its start is the
                        // position. A member code the universe does not have was passed over
                        // above.
                        members.push_back(static_cast<size_t>(security - securities.data()));
                    }
                }
            }
        } else {
            for (size_t i = 0; i < securities.size(); ++i) {
                const auto& security = securities[i];
                // isStock keeps out the index itself and the funds that share its letter: A399001
                // takes the Shenzhen stocks, those from A300 included, but neither A399006 nor the
                // fund A159915.
                if (security.exchange == rule.exchange && isStock(security) &&
                    security.code.starts_with(rule.prefix)) {
                    members.push_back(i);
                }
            }
        }
    }
    return members;
}

// Names the families that stay out, so a new or unknown id counts as inside; a further US family
// would have to be added here.
bool MarketBreadth::inSectorFolder(std::string_view familyId) {
    return familyId != kUSGroup && familyId != kUSConstituents && familyId != kUSFunds;
}

}  // namespace kq::localmarket
