/*
 * Classifies stock codes by their leading letters and derives from that the display names, market
 * numbers, price texts and price steps of a security. Formatters of large amounts first ask for
 * the interface language: letter units go through g_formatBigInt(), otherwise a magnitude tier
 * picks the Chinese unit and its decimals. Several price formatters hand amounts from one million
 * up to those same functions. The one piece of state held here is an installable spread-table
 * lookup, guarded by a mutex and consulted for HK price steps.
 */
#include "marketdata/model/records/ReportBase.h"

#include "foundation/AppSetting.h"
#include "marketdata/model/records/FloatText.h"
#include "marketdata/model/records/WrapperStockAPI.h"
#include "platform/Bundle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace kq {

namespace {

// "E" is also the start of "EQ", so a code beginning with "EQ" satisfies isHK() as well; a
// function that tells the two apart must test isEQ() first. The other market letters are distinct,
// which leaves the order of their tests free.
constexpr std::string_view kPrefixSZ = "A";
constexpr std::string_view kPrefixSH = "B";
constexpr std::string_view kPrefixSB = "C";
constexpr std::string_view kPrefixHK = "E";
constexpr std::string_view kPrefixEQ = "EQ";
constexpr std::string_view kPrefixGF = "F";
constexpr std::string_view kPrefixUS = "N";
constexpr std::string_view kPrefixTW = "W";
constexpr std::string_view kPrefixKeChuang = "B688";

constexpr std::string_view kUnitWan = "万";
constexpr std::string_view kUnitYi = "亿";

// Tolerance of compareFloat(): the Chinese-unit thresholds are met a little early so that 9,999.999995
// already shows as 1.00万.
constexpr double kCompareTolerance = 0.00001;

// Result of GetMarkettype() for a code that is not SZ, SH, HK or US, an empty code included.
constexpr int kTradeMarketOther = 100;

// Lengths of UTF-8 sequences by their lead byte; continuation or invalid bytes count as one.
size_t sequenceLength(unsigned char lead) {
    // Judges by the lead byte alone and does not look at the bytes that follow, so callers must
    // cap the length at the end of their text.
    if (lead >= 0xF0 && lead < 0xF8) {
        return 4;
    }
    if (lead >= 0xE0 && lead < 0xF0) {
        return 3;
    }
    if (lead >= 0xC0 && lead < 0xE0) {
        return 2;
    }
    return 1;
}

// Decides between the two unit systems: when true, the ZXG formatters return g_formatBigInt() text
// with K, M or B instead of 万 and 亿.
bool letterUnits() {
    const uint64_t lang = AppSetting::defaultSetting().lang();
    return lang == AppSetting::kLangTraditionalChinese || lang == AppSetting::kLangEnglish;
}

// Rows of the Chinese-unit tables, from the largest magnitude down.
enum class ChineseTier { WanYi, YiWhole, Yi, WanWhole, Wan, Plain };

// Takes a magnitude, not a signed value; callers pass fabs() and keep the sign for the printed
// number. The thresholds must be tested from the largest down, because a large amount reaches the
// smaller ones too.
ChineseTier chineseTier(double magnitude) {
    // "At least T" with the tolerance: compareFloat() is not −1.
    const auto reaches = [magnitude](double threshold) {
        return ReportBase::compareFloat(magnitude, threshold) != -1;
    };
    if (reaches(1e12)) {
        return ChineseTier::WanYi;
    }
    if (reaches(1e10)) {
        return ChineseTier::YiWhole;
    }
    if (reaches(1e8)) {
        return ChineseTier::Yi;
    }
    if (reaches(1e6)) {
        return ChineseTier::WanWhole;
    }
    if (reaches(1e4)) {
        return ChineseTier::Wan;
    }
    return ChineseTier::Plain;
}

// Number and unit stay apart so that one caller can return them separately while the others join
// them.
struct ChineseNumber {
    std::string number;
    std::string unit;
};

// One Chinese-unit text, its decimals per row given by the caller (Plain row excluded: callers differ there).
ChineseNumber chineseNumber(double value, ChineseTier tier, const std::array<int, 5>& decimals) {
    // The tier fixes the divisor and `decimals` fixes the precision. For example, 1.234e10 is
    // YiWhole and is divided by 1e8 to 123.4, which gives 123亿 with kGeneralDecimals and 123.40亿
    // with kTradeDecimals.
    switch (tier) {
    case ChineseTier::WanYi:
        // 1e12 is 1e4 times 1e8, so the unit is the two characters joined, each localized on its
        // own.
        return {FloatText::fixed(value / 1e12, decimals[0]),
                ReportBase::localizedText(kUnitWan) + ReportBase::localizedText(kUnitYi)};
    case ChineseTier::YiWhole:
        return {FloatText::fixed(value / 1e8, decimals[1]), ReportBase::localizedText(kUnitYi)};
    case ChineseTier::Yi:
        return {FloatText::fixed(value / 1e8, decimals[2]), ReportBase::localizedText(kUnitYi)};
    case ChineseTier::WanWhole:
        return {FloatText::fixed(value / 1e4, decimals[3]), ReportBase::localizedText(kUnitWan)};
    case ChineseTier::Wan:
        return {FloatText::fixed(value / 1e4, decimals[4]), ReportBase::localizedText(kUnitWan)};
    case ChineseTier::Plain:
        break;
    }
    // Plain yields two empty texts; callers handle that tier before they come here.
    return {};
}

// Entries follow the order of ChineseTier from WanYi to Wan, because chineseNumber() picks them by
// fixed index. 1,500,000 is WanWhole: 150万 with the first table, 150.0万 with the second.
constexpr std::array<int, 5> kGeneralDecimals{2, 0, 2, 0, 2};
constexpr std::array<int, 5> kTradeDecimals{2, 2, 4, 1, 2};

}  // namespace

// --- Market tests

bool ReportBase::isSZ(std::string_view code) {
    return code.starts_with(kPrefixSZ);
}

bool ReportBase::isSH(std::string_view code) {
    return code.starts_with(kPrefixSH);
}

bool ReportBase::isSB(std::string_view code) {
    return code.starts_with(kPrefixSB);
}

bool ReportBase::isChinaMarket(std::string_view code) {
    return isSZ(code) || isSH(code) || isSB(code);
}

bool ReportBase::isHK(std::string_view code) {
    return code.starts_with(kPrefixHK);
}

bool ReportBase::isEQ(std::string_view code) {
    return code.starts_with(kPrefixEQ);
}

bool ReportBase::isUS(std::string_view code) {
    return code.starts_with(kPrefixUS);
}

bool ReportBase::isTW(std::string_view code) {
    return code.starts_with(kPrefixTW);
}

bool ReportBase::isGF(std::string_view code) {
    return code.starts_with(kPrefixGF);
}

// The market letter is part of the tested prefix, so "B688001" matches while a bare "688001" does
// not.
bool ReportBase::isKeChuang(std::string_view code) {
    return code.starts_with(kPrefixKeChuang);
}

// Tests just the first character left after the market prefix and not the market itself; combine
// it with a market test where that matters.
bool ReportBase::isSZB(std::string_view code) {
    return getRemovePrefixStockCode(code).starts_with('2');
}

bool ReportBase::isSHB(std::string_view code) {
    return getRemovePrefixStockCode(code).starts_with('9');
}

// --- Security types

bool ReportBase::isStock(std::string_view type) {
    return type == "A";
}

bool ReportBase::isIndex(std::string_view type) {
    return type == "I";
}

bool ReportBase::isWL(std::string_view type) {
    return type == "W";
}

bool ReportBase::isNX(std::string_view type) {
    return type == "N";
}

bool ReportBase::isZQ(std::string_view type) {
    return type == "Z";
}

// --- Prefixes

std::string ReportBase::getRemovePrefixStockCode(std::string_view code) {
    // Must come before the one-letter prefixes: "EQ123" also passes isHK(), and cutting one letter
    // would leave "Q123" instead of "123".
    if (isEQ(code)) {
        return std::string(code.substr(kPrefixEQ.size()));
    }
    if (isChinaMarket(code) || isHK(code) || isGF(code) || isUS(code) || isTW(code)) {
        return std::string(code.substr(1));
    }
    // A code without a known prefix comes back unchanged, so removing the prefix from a bare
    // numeric code does no harm.
    return std::string(code);
}

std::optional<std::string> ReportBase::getPrefixStockCode(std::string_view code) {
    if (isEQ(code)) {
        return std::string(kPrefixEQ);
    }
    if (isChinaMarket(code) || isHK(code) || isGF(code) || isUS(code)) {
        return std::string(code.substr(0, 1));
    }
    return std::nullopt;
}

std::string ReportBase::getRemovePrefixBlock(std::string_view blockId) {
    if (blockId.empty()) {
        return {};
    }
    // Removes one whole UTF-8 character rather than one byte, so a multi-byte first character is
    // not split. The cap keeps substr() within range when the text ends in the middle of a
    // sequence.
    const size_t lead = sequenceLength(static_cast<unsigned char>(blockId.front()));
    const size_t first = std::min(lead, blockId.size());
    return std::string(blockId.substr(first));
}

// `index` counts UTF-16 units, while the text is UTF-8. An index of zero or less returns the whole
// text, and one past the end returns an empty text.
std::string ReportBase::getRemoveString(std::string_view text, int64_t index) {
    size_t at = 0;
    int64_t units = 0;
    while (units < index && at < text.size()) {
        const size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        // A four-byte sequence takes a surrogate pair in UTF-16, hence two units. An index that
        // falls inside such a pair drops the whole character: index 1 on a text starting with one
        // removes all four bytes.
        units += length == 4 ? 2 : 1;
        at = std::min(at + length, text.size());
    }
    return std::string(text.substr(at));
}

// --- Names and display forms

std::string ReportBase::getStockTypeWithCode(std::string_view code) {
    if (code.empty()) {
        return {};
    }
    // These codes get no market suffix and must be caught before isHK(), which would append ".HK".
    // An HK code such as "E00700" becomes "00700.HK".
    if (isEQ(code)) {
        return getRemovePrefixStockCode(code);
    }
    const std::string bare = getRemovePrefixStockCode(code);
    if (isHK(code)) {
        return bare + ".HK";
    }
    if (isSZ(code)) {
        return bare + ".SZ";
    }
    if (isSH(code)) {
        return bare + ".SH";
    }
    if (isSB(code)) {
        return bare + ".SB";
    }
    if (isTW(code)) {
        return bare + ".TW";
    }
    if (isGF(code) || isUS(code)) {
        return bare;
    }
    return std::string(code);
}

std::string ReportBase::getStockMarketNameWithCode(std::string_view code) {
    if (code.empty()) {
        return "UNKNOW";
    }
    if (isEQ(code)) {
        return "EQ";
    }
    if (isHK(code)) {
        return "HK";
    }
    if (isSZ(code)) {
        return "SZ";
    }
    if (isSH(code)) {
        return "SH";
    }
    if (isSB(code)) {
        return "SB";
    }
    if (isGF(code)) {
        return "GF";
    }
    if (isUS(code)) {
        return "US";
    }
    if (isTW(code)) {
        return "TW";
    }
    return "UNKNOW";
}

// SZ and SH share one name here. There is no separate isEQ() test, so codes with that prefix take
// the HK name through their first letter.
std::string ReportBase::getStockMarketChineseNameWithStockCode(std::string_view code) {
    std::string_view key = "未知";
    if (isHK(code)) {
        key = "港股";
    } else if (isSZ(code) || isSH(code)) {
        key = "沪深";
    } else if (isSB(code)) {
        key = "三板";
    } else if (isGF(code)) {
        key = "期货";
    } else if (isUS(code)) {
        key = "美股";
    } else if (isTW(code)) {
        key = "台股";
    }
    // The keys are the Chinese texts themselves, looked up once after the market has been chosen.
    return localizedText(key);
}

// --- Numbers derived from a code

int ReportBase::GetMarkettype(std::string_view code) {
    const std::string bare = getRemovePrefixStockCode(code);
    // The market letter picks the group and the leading digits of the bare code refine it:
    // "A300750" gives 19, "B600000" gives 18, and "B688001" matches neither digit test and gives
    // 4.
    if (isSZ(code)) {
        if (bare.starts_with("300") || bare.starts_with("00")) {
            return 19;
        }
        if (bare.starts_with("200") || bare.starts_with("900")) {
            return 3;
        }
        return 2;
    }
    if (isSH(code)) {
        if (bare.starts_with("60")) {
            return 18;
        }
        if (bare.starts_with("900")) {
            return 5;
        }
        return 4;
    }
    if (isHK(code)) {
        return 1;
    }
    if (isUS(code)) {
        return 6;
    }
    return kTradeMarketOther;
}

int ReportBase::getStockAndMarketType(std::string_view type, std::string_view code) {
    // Has to precede the general HK branch below, which would return 4 for this type. The test is
    // on the first letter, so longer type texts starting with 'F' count too.
    if (isHK(code) && type.starts_with('F')) {
        return 9;
    }
    // For GF and SB codes, as for TW further down, the type has no influence on the result.
    if (isGF(code)) {
        return 10;
    }
    if (isSB(code)) {
        return 11;
    }
    if (isSZ(code) || isSH(code)) {
        return type == "I" ? 1 : 2;
    }
    if (isHK(code)) {
        if (type == "I") {
            return 3;
        }
        if (type == "W") {
            return 5;
        }
        if (type == "N") {
            return 6;
        }
        return 4;
    }
    if (isUS(code)) {
        return type == "I" ? 7 : 8;
    }
    if (isTW(code)) {
        return 12;
    }
    // No known market prefix; an empty code ends here as well.
    return -1;
}

// The view points at the by-value parameter and is valid just for this call, which is enough
// because the callee returns a plain int.
int ReportBase::typeOfStockWithStockCode(std::string_view code, char type) {
    // A one-character type string follows exactly the character rule ('F' begins with "F").
    return getStockAndMarketType(std::string_view(&type, 1), code);
}

// Not a full inverse of KTH2Igp_SecurityType(): 'B' maps to 1 and comes back as 'A', and an
// unlisted number becomes 'O', which maps back to 0.
char ReportBase::Igp2KTH_SecurityType(int16_t type) {
    switch (type) {
    case 1:
        return 'A';
    case 2:
        return 'W';
    case 3:
        return 'I';
    case 4:
        return 'F';
    case 7:
        return 'N';
    default:
        return 'O';
    }
}

int16_t ReportBase::KTH2Igp_SecurityType(char type) {
    switch (type) {
    case 'A':
    case 'B':
        return 1;
    case 'W':
        return 2;
    case 'I':
        return 3;
    case 'F':
        return 4;
    case 'N':
        return 7;
    default:
        return 0;
    }
}

// Turns "09:30-16:00" into "09301600". Dropping single bytes cannot damage UTF-8 text, since
// multi-byte sequences contain no ASCII bytes.
std::string ReportBase::replaceBeforeSort(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != '-' && c != ':' && c != ' ') {
            out.push_back(c);
        }
    }
    return out;
}

// --- Big numbers

int ReportBase::compareFloat(double a, double b) {
    // The tolerance is absolute and not scaled to the operands. A difference of exactly the
    // tolerance counts as equal, and so does a NaN difference, because it fails both tests.
    const double difference = a - b;
    if (difference > kCompareTolerance) {
        return 1;
    }
    if (difference < -kCompareTolerance) {
        return -1;
    }
    return 0;
}

std::string ReportBase::ZXG_alloc_bigFloatPrecision_2(double value) {
    if (letterUnits()) {
        return g_formatBigInt(value);
    }
    const ChineseTier tier = chineseTier(std::fabs(value));
    // Below the 万 threshold the value is shown whole and without a unit: 1234 stays "1234", while
    // 12345 becomes 1.23万.
    if (tier == ChineseTier::Plain) {
        return FloatText::fixed(value, 0);
    }
    ChineseNumber text = chineseNumber(value, tier, kGeneralDecimals);
    return text.number + text.unit;
}

// Same path as ZXG_alloc_bigFloatPrecision_2() but with finer decimals for amounts from a million
// up, except in the top tier, where both tables give two.
std::string ReportBase::ZXG_alloc_bigFloatPrecision_Trade(double value) {
    if (letterUnits()) {
        return g_formatBigInt(value);
    }
    const ChineseTier tier = chineseTier(std::fabs(value));
    if (tier == ChineseTier::Plain) {
        return FloatText::fixed(value, 0);
    }
    ChineseNumber text = chineseNumber(value, tier, kTradeDecimals);
    return text.number + text.unit;
}

std::string ReportBase::ZXG_alloc_bigFloatPrecision_2(double value, int decimm) {
    return ZXG_alloc_bigFloatPrecision_2(value, decimm, 0);
}

// `decimm` and `width` take effect in the Plain tier alone; scaled amounts use the fixed table,
// and letter units ignore both arguments.
std::string ReportBase::ZXG_alloc_bigFloatPrecision_2(double value, int decimm, int width) {
    if (letterUnits()) {
        return g_formatBigInt(value);
    }
    const ChineseTier tier = chineseTier(std::fabs(value));
    if (tier == ChineseTier::Plain) {
        return FloatText::fixed(value, decimm, width);
    }
    ChineseNumber text = chineseNumber(value, tier, kGeneralDecimals);
    return text.number + text.unit;
}

// Returns the number without its unit and hands the unit out through `danwei`, which may be null.
// With letter units the letter stays in the returned text and `*danwei` is not written.
std::string ReportBase::ZXG_alloc_bigFloatPrecision_2(double value, std::string* danwei) {
    if (letterUnits()) {
        return g_formatBigInt(value);
    }
    const ChineseTier tier = chineseTier(std::fabs(value));
    ChineseNumber text;
    if (tier == ChineseTier::Plain) {
        text.number = FloatText::fixed(value, 2);
    } else {
        text = chineseNumber(value, tier, kGeneralDecimals);
    }
    // Written for the Plain tier too, where the unit is empty, so a unit from an earlier call does
    // not linger.
    if (danwei) {
        *danwei = std::move(text.unit);
    }
    return text.number;
}

std::string ReportBase::g_formatBigInt(double value, char* cUnit) {
    // Values beyond these bounds, infinities included, give an empty text, and `*cUnit` is left as
    // it was.
    if (value > 1e63 || value < -1e60) {
        return {};
    }
    struct Unit {
        double size;
        char letter;
    };
    // Sorted from the largest unit down, because the loop stops at the first one that fits.
    static constexpr std::array<Unit, 3> kUnits{{{1e9, 'B'}, {1e6, 'M'}, {1e3, 'K'}}};
    const double magnitude = std::fabs(value);
    const Unit* unit = nullptr;
    for (const Unit& candidate : kUnits) {
        if (magnitude >= candidate.size) {
            unit = &candidate;
            break;
        }
    }
    // Amounts from 1,000 to just under 10,000 do match 'K' but are still printed in full: 9999
    // stays "9999", while 12000 becomes "12K".
    if (unit && magnitude >= 10000) {
        const double divided = magnitude / unit->size;
        // The first two decimals, rounded; their trailing zeros are not shown.
        const int hundredths = static_cast<int>(0.5 + 100 * (divided - std::trunc(divided)));
        // 12,340 divides to 12.34, giving 34 hundredths and two decimals ("12.34K"); 12,500 gives
        // 50 hundredths and one decimal ("12.5K"); 12,000 gives none.
        const int decimals = hundredths % 10 > 0 ? 2 : (hundredths / 10 > 0 ? 1 : 0);
        if (cUnit) {
            *cUnit = unit->letter;
        }
        // `divided` comes from the magnitude, so the sign is put back here. The letter is part of
        // the returned text even when `cUnit` receives it as well.
        return FloatText::fixed(value < 0 ? -divided : divided, decimals) + unit->letter;
    }
    if (cUnit) {
        *cUnit = 0;
    }
    return FloatText::fixed(value, 0, 4);
}

// Shortens to K, M or B by cutting digits, not by rounding, and shows as many decimals as the kept
// digits need: up to three for M and B, at most one for K.
std::string ReportBase::DLS_alloc_bigFloatPrecision(float value) {
    static constexpr std::array<double, 4> kPowers{1, 10, 100, 1000};
    const double wide = value;
    const double magnitude = std::fabs(wide);
    const double whole = std::trunc(magnitude);
    double unit = 0;
    char letter = 0;
    int decimals = 0;
    if (magnitude >= 1e6) {
        unit = magnitude >= 1e9 ? 1e9 : 1e6;
        letter = magnitude >= 1e9 ? 'B' : 'M';
        // The part below one whole unit, cut to thousandths of the unit. For 1,234,567 it is
        // 234,000, whose last kept digit needs three decimals, giving "1.234M"; 1,250,000 leaves
        // 250,000 and gives "1.25M"; 1,000,999 leaves 0 and gives "1M".
        double rest = std::fmod(whole, unit);
        rest -= std::fmod(rest, unit / 1000);
        if (std::fmod(rest, unit / 100) > 0) {
            decimals = 3;
        } else if (std::fmod(rest, unit / 10) > 0) {
            decimals = 2;
        } else if (rest > 0) {
            decimals = 1;
        }
    } else if (magnitude >= 1000) {
        unit = 1000;
        letter = 'K';
        // Keeps whole hundreds: 1,234 leaves 200 and gives "1.2K", while 1,050 leaves 0 and gives
        // "1K".
        double rest = std::fmod(whole, unit);
        rest -= std::fmod(rest, 100);
        decimals = rest != 0 ? 1 : 0;
    } else {
        // Zero gives an empty text rather than "0"; callers that need a visible zero must supply
        // it.
        return wide == 0 ? std::string() : FloatText::fixed(wide, 0);
    }
    const double power = kPowers[static_cast<size_t>(decimals)];
    // Cut toward zero, so 1,999,999 stays 1.999M instead of carrying to 2.000M.
    const double shown = std::trunc(wide / (unit / power)) / power;
    return FloatText::fixed(shown, decimals) + letter;
}

std::string ReportBase::alphabetUnitTransferToChineseUnit(std::string_view text, std::string_view stockCode) {
    // The empty test also protects the back() call below, which is undefined on an empty view.
    if (text.empty() || text == "--") {
        return "0";
    }
    double amount = 0;
    switch (text.back()) {
    case 'K':
    case 'k':
        amount = FloatText::leadingValue(text.substr(0, text.size() - 1)) * 1000;
        break;
    case 'M':
    case 'm':
        amount = FloatText::leadingValue(text.substr(0, text.size() - 1)) * 1000000;
        break;
    default:
        amount = FloatText::leadingValue(text);
        break;
    }
    // For SZ and SH codes the amount is divided by 100 before formatting: "250K" with an "A" code
    // is 250,000, then 2,500, and shows as "2500". Other codes keep the full amount.
    if (isSZ(stockCode) || isSH(stockCode)) {
        amount /= 100;
    }
    return ZXG_alloc_bigFloatPrecision_2(amount);
}

// --- Prices

std::string ReportBase::formatPrice(double price) {
    if (price >= 1000000) {
        return ZXG_alloc_bigFloatPrecision_2(price);
    }
    // Signed comparisons: every negative price gets three decimals.
    int decimals = 3;
    if (price >= 10000) {
        decimals = 0;
    } else if (price >= 1000) {
        decimals = 1;
    } else if (price >= 100) {
        decimals = 2;
    }
    // Handled apart because the cut below would leave a bare decimal point ("12345."). This branch
    // therefore rounds, whereas prices under 10,000 lose their surplus digits.
    if (decimals == 0) {
        return FloatText::fixed(price, 0);
    }
    // The nearest three-decimal text, then the surplus digits dropped without carrying.
    std::string text = FloatText::fixed(price, 3);
    // With two decimals allowed, 123.456 becomes "123.45", not "123.46"; 1234.56 is first
    // "1234.560" and then "1234.5".
    const size_t point = text.find('.');
    if (point != std::string::npos) {
        text.resize(std::min(text.size(), point + 1 + static_cast<size_t>(decimals)));
    }
    return text;
}

std::string ReportBase::formatPrice(std::string_view code, double price) {
    if (code.empty()) {
        return formatPrice(price);
    }
    // Magnitudes up to and including 1 get four decimals: 0.5 shows as "0.5000" and 1.5 as "1.50".
    // This branch has no large-number form, so a price of a million or more is written out.
    if (isUS(code) || isGF(code)) {
        return FloatText::fixed(price, std::fabs(price) <= 1 ? 4 : 2);
    }
    if (isSH(code) || isSB(code) || isSZ(code)) {
        if (price >= 1000000) {
            return ZXG_alloc_bigFloatPrecision_2(price);
        }
        // B stocks get three decimals on SH but two on SZ, hence the extra market test in the last
        // term.
        const bool threeDecimals = WrapperStockAPI::isFund(code) || WrapperStockAPI::isWarrant(code) ||
                                   WrapperStockAPI::isZaiQuan(code) ||
                                   (WrapperStockAPI::isBStock(code) && isSH(code));
        return FloatText::fixed(price, threeDecimals ? 3 : 2);
    }
    // HK, TW and unrecognised codes follow the decimals by price size.
    return formatPrice(price);
}

std::string ReportBase::formatPrice(double price, std::string_view itemCode) {
    return formatPrice(itemCode, price);
}

std::string ReportBase::formatPrice(double price, int point) {
    if (price >= 1000000) {
        return ZXG_alloc_bigFloatPrecision_2(price);
    }
    // `point` applies above a magnitude of 1; smaller prices get four decimals whatever the caller
    // asked for.
    return FloatText::fixed(price, std::fabs(price) <= 1 ? 4 : point);
}

// The bands go by magnitude, so a negative price gets the same decimals as its positive
// counterpart, unlike in formatPrice(double).
std::string ReportBase::g_formatPrice(float price, bool add, bool percent) {
    const double wide = price;
    const double magnitude = std::fabs(wide);
    // Whole prices below 100 drop their decimals: 12 shows as "12", while 12.5 shows as "12.500".
    const bool whole = magnitude - std::trunc(magnitude) == 0;
    std::string text;
    if (magnitude >= 1000000) {
        text = ZXG_alloc_bigFloatPrecision_2(wide);
    } else if (magnitude >= 10000) {
        text = FloatText::fixed(wide, 0, 6);
    } else if (magnitude >= 1000) {
        text = FloatText::fixed(wide, 1);
    } else if (magnitude >= 100) {
        text = FloatText::fixed(wide, 2);
    } else if (magnitude >= 10) {
        text = FloatText::fixed(wide, whole ? 0 : 3);
    } else {
        text = whole ? FloatText::fixed(wide, 0, 6) : FloatText::fixed(wide, 4, 6);
    }
    // Negative numbers already carry their minus, and zero stays unsigned.
    if (add && wide > 0) {
        text.insert(0, "+");
    }
    if (percent) {
        text.push_back('%');
    }
    return text;
}

std::string ReportBase::g_formatPrice(float price) {
    return g_formatPrice(price, false, false);
}

std::string ReportBase::g_formatMaxPrice(float price) {
    return FloatText::fixed(price, 2);
}

// The plus goes in front and the percent sign at the end without scaling the value: 2.5 with two
// decimals and both flags gives "+2.50%".
std::string ReportBase::formatStringWithFloatValue(float value, int decimal, bool hasPercent, bool add) {
    const double wide = value;
    std::string text = FloatText::fixed(wide, decimal);
    if (add && wide > 0) {
        text.insert(0, "+");
    }
    if (hasPercent) {
        text.push_back('%');
    }
    return text;
}

std::string ReportBase::formatStringWithFloatValue(float value, bool hasPercent, bool add) {
    return formatStringWithFloatValue(value, 2, hasPercent, add);
}

// --- Grouped decimals

std::string ReportBase::g_NumberFormatter(double value) {
    return g_NumberFormatter(value, 2);
}

std::string ReportBase::g_NumberFormatter(double value, unsigned fractionDigits) {
    // Capped while still unsigned; a huge count converted to int first could turn negative and
    // slip under the limit.
    const unsigned digits = std::min(fractionDigits, static_cast<unsigned>(FloatText::kMaxDecimals));
    return FloatText::grouped(value, static_cast<int>(digits));
}

std::optional<double> ReportBase::g_DelNumberFormatter(std::string_view text) {
    return FloatText::parseGrouped(text);
}

std::string ReportBase::positiveFormat(std::string_view text) {
    const double value = FloatText::leadingValue(text);
    // Zero is answered here because the format below, which asks for no integer digit, would drop
    // its leading "0".
    if (value == 0) {
        return "0.00";
    }
    // ",###.00" asks for no integer digit below 1: 0.5 shows as ".50".
    return FloatText::grouped(value, 2, 0);
}

std::string ReportBase::localizedText(std::string_view key) {
    // The table of the interface language the formatters follow, not of the environment.
    if (const auto language = AppSetting::defaultSetting().lanTable()) {
        return Bundle::localizedString(key, Bundle::kDefaultTable, *language);
    }
    // Fallback for when the setting names no language table.
    return LocalizedString(key);
}

// --- Price steps

namespace {

struct SpreadBand {
    double below;
    double step;
};

// Bands from the lowest up, each holding the prices from the previous bound (included) to `below`
// (excluded); a price that no band holds takes `kTop`.
constexpr SpreadBand kTableA[] = {{0.25, 0.001}, {0.50, 0.005}, {10, 0.01},  {20, 0.02},    {100, 0.05},
                                  {200, 0.1},    {500, 0.2},    {1000, 0.5}, {2000, 1},     {5000, 2}};
constexpr double kTableATop = 5;
// Floors are compared with the price after rounding to four decimals. A tiny negative price such
// as -0.00003 rounds to 0 and so still lands in the first band of table A.
constexpr double kTableAFloor = 0;
constexpr SpreadBand kTableB[] = {{1, 0.001},   {5, 0.002},   {10, 0.005},   {20, 0.01},   {100, 0.02},
                                  {200, 0.05},  {500, 0.1},   {1000, 0.2},   {2000, 0.5}};
constexpr double kTableBTop = 1;
constexpr double kTableBFloor = 0.01;
constexpr double kSpread03 = 0.05;
constexpr double kSpreadDefault = 0.01;
constexpr double kSpreadSHB = 0.001;
constexpr double kSpreadUSBelowOne = 0.0001;

// Nothing when the price cannot be held as a 32-bit count of ten-thousandths (too large, or not a number):
// such a price belongs to the top band rather than to whatever an overflowed count would say.
std::optional<double> fourDecimals(float price) {
    // Adding a half before the truncating cast rounds positive prices to the nearest
    // ten-thousandth. A float just under a bound then counts as on it: 19.99999 becomes 20.0 and
    // takes the step 0.05 of table A, not 0.02.
    const double scaled = static_cast<double>(price) * 10000.0 + 0.5;
    // Converting a double outside the int32_t range is undefined behaviour, so the limits are
    // tested before the cast. The upper limit is reached at a price of about 214,748.36.
    if (std::isnan(scaled) || scaled >= 2147483648.0) {
        return std::nullopt;
    }
    // The cast cuts toward zero, so values just above this limit still become -2147483648, which
    // fits.
    if (scaled <= -2147483649.0) {
        // Far below every band's floor; the band test needs no rounding for it.
        return static_cast<double>(price);
    }
    return static_cast<int32_t>(scaled) / 10000.0;
}

// Order matters: a price that cannot be counted takes the top step, then the floor is tested, and
// then the bands are searched.
template <size_t N>
double bandStep(float price, const SpreadBand (&bands)[N], double floor, double belowFloor, double top) {
    const auto value = fourDecimals(price);
    if (!value) {
        return top;
    }
    if (*value < floor) {
        return belowFloor;
    }
    // The first bound above the price wins, so the bands must stay in ascending order. In table A,
    // 0.25 is not below the first bound and takes 0.005 from the second.
    for (const auto& band : bands) {
        if (*value < band.below) {
            return band.step;
        }
    }
    return top;
}

// A function-local static is built on first use, with thread-safe initialisation, so a caller
// running during static initialisation still finds a ready mutex.
std::mutex& spreadLookupMutex() {
    static std::mutex mutex;
    return mutex;
}

// Guarded by spreadLookupMutex(); called only after the lock is released.
std::shared_ptr<const ReportBase::SpreadTableCodeLookup>& spreadLookup() {
    static std::shared_ptr<const ReportBase::SpreadTableCodeLookup> lookup;
    return lookup;
}

}  // namespace

void ReportBase::setSpreadTableCodeLookup(SpreadTableCodeLookup lookup) {
    // An empty function is stored as a null pointer, which uninstalls the lookup.
    auto installed = lookup ? std::make_shared<const SpreadTableCodeLookup>(std::move(lookup)) : nullptr;
    std::lock_guard lock(spreadLookupMutex());
    // The swap leaves the previous lookup in `installed`. The lock is declared later and so
    // released first, which means the old callable is destroyed outside the mutex, or later still
    // if a running spreadForStockCode() holds it.
    spreadLookup().swap(installed);
}

double ReportBase::CalcNextSpread(float price) {
    // Table A has no floor of its own: a negative price falls through to its top step.
    return bandStep(price, kTableA, kTableAFloor, kTableATop, kTableATop);
}

// Rounded prices below 0.01 have a step of 0 here, so callers must not divide by the result
// unchecked.
double ReportBase::p_hkexSpread(float price) {
    return bandStep(price, kTableB, kTableBFloor, 0.0, kTableBTop);
}

double ReportBase::spreadForStockCode(std::string_view code, float price) {
    if (code.empty()) {
        return 0;
    }
    if (isHK(code)) {
        // The pointer is copied under the lock and called after it is released. The copy keeps the
        // callable alive if another thread replaces it, and the callable may itself install a new
        // lookup without deadlock.
        std::shared_ptr<const SpreadTableCodeLookup> lookup;
        {
            std::lock_guard lock(spreadLookupMutex());
            lookup = spreadLookup();
        }
        // With no lookup installed the table stays empty. An empty optional equals none of the
        // codes below, so the price falls through to kSpreadDefault, as it does for an unlisted
        // table code.
        const auto table = lookup ? (*lookup)(code) : std::nullopt;
        if (table == "01" || table == "04") {
            return CalcNextSpread(price);
        }
        if (table == "03") {
            return kSpread03;
        }
        if (table == "05") {
            return p_hkexSpread(price);
        }
    }
    if (isSH(code) || isSZ(code)) {
        // The step here does not depend on the price: "B900901" gets 0.001 and "B600000" gets
        // 0.01.
        return isSHB(code) ? kSpreadSHB : kSpreadDefault;
    }
    // Compares the raw float without rounding; a price of exactly 1 already takes the default
    // step.
    if (isUS(code) && price < 1.0f) {
        return kSpreadUSBelowOne;
    }
    return kSpreadDefault;
}

}  // namespace kq
