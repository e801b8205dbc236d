/*
 * Calculates the figures of a warrant or a bull/bear certificate and turns them into display text.
 * A run of calcWarrantInfo copies the inputs into the record, derives premium, break-even, gearing
 * and conversion ratio, and then either the call-price figures of a certificate or the
 * option-model figures of a plain warrant. The text getters work from what the last run left, and
 * show a placeholder where a figure is missing. Expiry days and stock name are worked out on
 * demand and cached, so their getters change the object.
 */
#include "marketdata/model/records/VQWarrantInfo.h"

#include "foundation/AppSetting.h"
#include "foundation/CBM1976Wrapper.h"
#include "foundation/CBSMWrapper.h"
#include "foundation/DateUtils.h"
#include "foundation/OBCConvertor.h"
#include "foundation/OptionVolatilitySearch.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/PackedRecord.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "platform/MarketClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kq {

namespace {

// Call and bull are both 1, put and bear both 2; isGouOrBull relies on this when it tests either
// kind against the direction constants.
constexpr int32_t kDirectionCall = 1;
constexpr int32_t kDirectionPut = 2;
constexpr int32_t kBull = 1;
constexpr int32_t kBear = 2;
constexpr double kSecondsPerDay = 86400;
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2049;
constexpr int kFallbackYear = 2000;
// How near the underlying may come to the call price before the distance reads as a warning.
constexpr double kCallNear = 0.025;
constexpr double kCallWatch = 0.05;
constexpr std::string_view kAppColorKey = "g-appColor";

// Figures from the server may be anything: a text of a non-finite figure reads as missing.
std::string warrantFixed(const char* format, double value) {
    if (!std::isfinite(value)) {
        return std::string(VQWarrantInfo::kNoValue);
    }
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    // A figure that rounds to nothing reads without a sign: theta of a long-dated warrant is "0.000", not
    // "-0.000".
    std::string out(text);
    // Any digit other than 0 keeps the sign: "-0.00%" becomes "0.00%", while "-0.01%" stays as it
    // is.
    if (out.size() > 1 && out.front() == '-' && out.find_first_not_of("0.%", 1) == std::string::npos) {
        out.erase(out.begin());
    }
    return out;
}

// For figures where 0 means that nothing could be calculated, such as the conversion ratio when
// the subscription unit is 0.
std::string warrantFixedOrNone(const char* format, float value) {
    return value == 0 ? std::string(VQWarrantInfo::kNoValue) : warrantFixed(format, value);
}

int32_t directionOf(const VQWarrantInfo::Record& r) {
    // The second type byte holds the number 1 or 2 itself, not a digit character. The cast keeps a
    // byte above 127 from turning negative where char is signed.
    return static_cast<unsigned char>(r.szSecurityType[1]);
}

// Repairs the parts of the date before parsing: a year outside 1900 to 2049 becomes 2000, month
// and day are clamped. So 0 turns into 20000101, a moment long past, and 20251301 into 20251201.
std::optional<VQWarrantInfo::TimePoint> expiryMoment(int32_t expiryDate) {
    int year = expiryDate / 10000;
    if (year < kFirstYear || year > kLastYear) {
        year = kFallbackYear;
    }
    const int month = std::clamp(expiryDate % 10000 / 100, 1, 12);
    const int day = std::clamp(expiryDate % 100, 1, 31);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return DateUtils::convertDateFromString(text, "yyyyMMdd", "yyyyMMdd");
}

// Negative when `to` lies before `from`; the remaining time in CalcWarrantInfo_Ysbf depends on
// that sign.
double secondsBetween(VQWarrantInfo::TimePoint from, VQWarrantInfo::TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

// Warrants on underlyings of these security types are priced by Black-Scholes-Merton, the others by Black-76.
bool pricedAsShare(char letter) {
    return letter == 'A' || letter == 'J' || letter == 'R';
}

}  // namespace

VQWarrantInfo::VQWarrantInfo(std::string stockCode) : m_stockCode(std::move(stockCode)) {}

std::shared_ptr<VQWarrantInfo> VQWarrantInfo::copy() const {
    return std::shared_ptr<VQWarrantInfo>(new VQWarrantInfo(*this));
}

// Reads the clock once, so the whole run rests on a single instant.
void VQWarrantInfo::calcWarrantInfo(const Inputs& inputs) {
    calcWarrantInfo(inputs, MarketClock::now());
}

void VQWarrantInfo::calcWarrantInfo(const Inputs& inputs, TimePoint now) {
    Record& r = m_record;
    // Without a new quote record the previous one stays; in the same way a security type of 0
    // below leaves the stored type and direction bytes alone.
    if (inputs.warrant) {
        r.warrant = *inputs.warrant;
    }
    r.hkFund = inputs.fund;
    // A negative kind counts as 0, a plain warrant, because the branch below treats every other
    // value as a certificate.
    r.sBullBear = inputs.bullBear < 0 ? 0 : inputs.bullBear;
    if (inputs.securityType != 0) {
        r.szSecurityType[0] = inputs.securityType;
        r.szSecurityType[1] = static_cast<char>(inputs.direction);
    }
    const float w = inputs.warrantPrice;
    const float s = inputs.corrStockPrice;
    m_warrantPrice = w;
    m_corrStockPrice = s;
    m_corrStockNominal = inputs.corrStockNominal;
    // These four read the fund terms from the record, and the first two also its direction byte,
    // so the assignments above must come first. The conversion ratio must be stored before
    // calcCBBC, which divides by it.
    r.fYJ = CalcWarrantInfo_YJ(s, w);
    r.fDHJ = CalcWarrantInfo_DHJ(s, w);
    r.fGGBL = CalcWarrantInfo_GGBL(s, w);
    r.fHGBL = CalcWarrantInfo_HGBL(s, w);
    r.lLastTradeDate = inputs.lastTradeDate;
    // Each branch clears figures that belong to the other kind, so that an object reused for
    // another security does not show a call price or model result from an earlier run.
    if (r.sBullBear != 0) {
        calcCBBC(inputs);
        r.bsminfo = {};
    } else {
        r.fSHJ = 0;
        r.fCWFY = 0;
        r.fDTNZJZ = 0;
        CalcWarrantInfo_Ysbf(inputs, now);
    }
}

// Fills the call-price figures of a certificate. Needs fHGBL from the current run; where that
// ratio or the day's extreme is not positive, fDTNZJZ stays 0 and reads as missing.
void VQWarrantInfo::calcCBBC(const Inputs& inputs) {
    Record& r = m_record;
    r.fSHJ = inputs.callPrice;
    r.fCWFY = static_cast<float>(inputs.financingCharge);
    r.fDTNZJZ = 0;
    const float k = r.hkFund.m_fSubscripPrice;
    const float nominal = inputs.corrStockNominal;
    const float high = inputs.corrStockHigh;
    const float low = inputs.corrStockLow;
    if (r.sBullBear == kBull) {
        // A day's low at or under the call price means the certificate was called, even if the
        // underlying has recovered since. With a call price of 20, a low of 19.5 gives -0.5, which
        // strSHJC reports as ended; a low of 21 and a nominal of 22 give 2.
        r.fSHJC = low > 0 && low <= r.fSHJ ? low - r.fSHJ : nominal - r.fSHJ;
        r.fSHJXSJC = r.fSHJ - k;
        if (low > 0 && r.fHGBL > 0) {
            const float p = low <= r.fSHJ ? low : nominal;
            // Intrinsic value per certificate: price 22, strike 18 and ratio 10 give 0.4.
            r.fDTNZJZ = (p - k) / r.fHGBL;
        }
    } else {
        // For a bear the day's high decides: a call price of 20 and a high of 20.5 give -0.5.
        r.fSHJC = high > 0 && high >= r.fSHJ ? r.fSHJ - high : r.fSHJ - inputs.corrStockPrice;
        r.fSHJXSJC = k - r.fSHJ;
        if (high > 0 && r.fHGBL > 0) {
            const float p = high >= r.fSHJ ? high : nominal;
            r.fDTNZJZ = (k - p) / r.fHGBL;
        }
    }
}

// Searches for the volatility that explains the warrant's market price and stores the model
// figures that go with it. The type of the underlying must be known, since it selects the model;
// the result tells whether the search succeeded.
bool VQWarrantInfo::CalcWarrantInfo_Ysbf(const Inputs& inputs, TimePoint now) {
    Record& r = m_record;
    if (!inputs.corrStockSecurityType) {
        return false;
    }
    const Fund& f = r.hkFund;
    tagWARRANTOPT opt;
    opt.isCall = r.szSecurityType[0] != 0 && directionOf(r) == kDirectionCall ? 1 : 0;
    opt.warrantPrice = inputs.warrantPrice;
    // The same ratio as CalcWarrantInfo_HGBL, but in double precision and with 1 in place of 0
    // when the unit is 0.
    opt.conversionRatio = f.m_fSubscripUnit != 0
                              ? static_cast<double>(f.m_lLotSize) / static_cast<double>(f.m_fSubscripUnit)
                              : 1.0;
    opt.currentAssetPrice = inputs.corrStockPrice;
    opt.R = 0;
    opt.exercisePrice = f.m_fSubscripPrice;
    opt.riskFreeInterestRate = kRiskFreeInterestRate;
    opt.sd = kStartVolatility;
    // An expiry that does not read counts as passed: the search then prices nothing. The date is read once
    // per expiry: reading it costs more than the model.
    if (!m_expiryRead || m_expiryReadDate != f.m_lExpiryDate) {
        m_expiryRead = true;
        m_expiryReadDate = f.m_lExpiryDate;
        m_expiryMoment = expiryMoment(f.m_lExpiryDate);
    }
    // Whole days, counting the one already begun, as a fraction of a year: an expiry 10.5 days
    // ahead gives trunc(11.5) = 11 days, one that passed half a day ago gives 0.
    opt.T_t = m_expiryMoment
                  ? std::trunc(secondsBetween(now, *m_expiryMoment) / kSecondsPerDay + 1) / kDaysPerYear
                  : 0;
    tagBSMCALINFO info;
    const bool priced = pricedAsShare(*inputs.corrStockSecurityType)
                            ? CBSMWrapper::CalIV_BySection(opt, info)
                            : CBM1976Wrapper::CalIV_BySection(opt, info);
    // A failed search empties the figures, so results of an earlier run do not linger.
    r.bsminfo = priced ? info : tagBSMCALINFO{};
    return priced;
}

// Premium in per cent: how far the underlying must move for a holder to break even. With lot
// 10000, unit 1000, warrant price 0.3 and underlying 20, a call struck at 18 gives 2100 / 20 - 100
// = 5, and a put struck at 22 gives (20 - 22 + 3) / 20 * 100 = 5.
float VQWarrantInfo::CalcWarrantInfo_YJ(float s, float p) const {
    const Fund& f = m_record.hkFund;
    const float k = f.m_fSubscripPrice;
    const float u = f.m_fSubscripUnit;
    const auto l = static_cast<float>(f.m_lLotSize);
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // input.
    if (!(s > 0) || !(p > 0) || u == 0 || !(l > 0)) {
        return 0;
    }
    switch (directionOf(m_record)) {
    case kDirectionCall:
        return (k * u + p * l) * 100 / u / s - 100;
    case kDirectionPut:
        return (s - k + p * l / u) / s * 100;
    default:
        return 0;
    }
}

// Break-even price of the underlying: with a warrant price of 0.3 and ratio 10, a call struck at
// 18 gives 21 and a put struck at 22 gives 19. A warrant price of 0 gives the strike itself.
float VQWarrantInfo::CalcWarrantInfo_DHJ(float, float p) const {
    const Fund& f = m_record.hkFund;
    const float u = f.m_fSubscripUnit;
    const auto l = static_cast<float>(f.m_lLotSize);
    if (!(u > 0)) {
        return 0;
    }
    switch (directionOf(m_record)) {
    case kDirectionCall:
        return p * l / u + f.m_fSubscripPrice;
    case kDirectionPut:
        return f.m_fSubscripPrice - p * l / u;
    default:
        return 0;
    }
}

// Gearing: the underlying's price over the cost of the warrants that cover one share. 20 * 1000 /
// 0.3 / 10000 is about 6.67.
float VQWarrantInfo::CalcWarrantInfo_GGBL(float s, float p) const {
    const Fund& f = m_record.hkFund;
    const auto l = static_cast<float>(f.m_lLotSize);
    if (!(s > 0) || !(p > 0) || f.m_fSubscripUnit == 0 || !(l > 0)) {
        return 0;
    }
    return s * f.m_fSubscripUnit / p / l;
}

// Warrants per share of the underlying: lot 10000 over unit 1000 gives 10.
float VQWarrantInfo::CalcWarrantInfo_HGBL(float, float) const {
    const Fund& f = m_record.hkFund;
    return f.m_fSubscripUnit == 0 ? 0 : static_cast<float>(f.m_lLotSize) / f.m_fSubscripUnit;
}

// 1 for a call or bull, 0 for a put or bear, -1 when neither is known. The certificate kind takes
// precedence over the direction byte.
int16_t VQWarrantInfo::isGouOrBull() const {
    const int32_t type = m_record.sBullBear > 0 ? m_record.sBullBear : directionOf(m_record);
    if (type == kDirectionCall) {
        return 1;
    }
    return type == kDirectionPut ? 0 : -1;
}

std::string VQWarrantInfo::priceText(float price) const {
    if (price == 0 || !std::isfinite(price)) {
        return std::string(kNoValue);
    }
    return ReportBase::formatPrice(static_cast<double>(price), m_stockCode);
}

// Model figures are shown only for a plain warrant whose implied volatility lies strictly between
// 0 and 200 per cent; NaN fails the comparison too.
bool VQWarrantInfo::optionFiguresShown() const {
    const double v = m_record.bsminfo.impliedVolitility;
    return !(m_record.sBullBear > 0) && v > 0 && v < 2;
}

std::string VQWarrantInfo::modelText(const char* format, double value, std::string_view otherwise) const {
    // Finiteness is tested here as well as in warrantFixed, because warrantFixed would answer
    // kNoValue where the caller may have asked for a different placeholder.
    if (!optionFiguresShown() || !std::isfinite(value)) {
        return std::string(otherwise);
    }
    return warrantFixed(format, value);
}

std::string VQWarrantInfo::strYJ(bool percent) const {
    return warrantFixed(percent ? "%.2f%%" : "%.2f", m_record.fYJ);
}

std::string VQWarrantInfo::strOutofMarketPer() const {
    return warrantFixed("%.2f", m_record.fOutofMarketPer);
}

std::string VQWarrantInfo::strSHJ() const {
    return priceText(m_record.fSHJ);
}

std::string VQWarrantInfo::strSubscripPrice() const {
    return priceText(m_record.hkFund.m_fSubscripPrice);
}

std::string VQWarrantInfo::strHGBL() const {
    return warrantFixedOrNone("%.0f", m_record.fHGBL);
}

std::string VQWarrantInfo::strGGBL() const {
    return warrantFixed("%.2f", m_record.fGGBL);
}

std::string VQWarrantInfo::strDHJ() const {
    return priceText(m_record.fDHJ);
}

std::string VQWarrantInfo::strDTNZJZ() const {
    return warrantFixedOrNone("%.3f", m_record.fDTNZJZ);
}

std::string VQWarrantInfo::strSHJXSJC() const {
    const float v = m_record.fSHJXSJC;
    if (v == 0 || !std::isfinite(v)) {
        return std::string(kNoValue);
    }
    return ReportBase::ZXG_alloc_bigFloatPrecision_2(static_cast<double>(v));
}

std::string VQWarrantInfo::strZBL() const {
    const Record& r = m_record;
    const float w = GetWarrantPrice();
    // A plain warrant ends here, since its fDTNZJZ is 0, and so does a certificate whose call
    // price has been reached.
    if (!(r.fSHJC > 0) || r.fDTNZJZ == 0 || !(w > 0)) {
        return std::string(kNoValue);
    }
    return warrantFixed("%.4f", r.fDTNZJZ / w);
}

std::string VQWarrantInfo::strSHJC() const {
    // Missing prices are ruled out first; otherwise a distance of 0 or less for want of quotes
    // would read as an ended certificate.
    if (!(GetWarrantPrice() > 0) || !(GetCorrStockPrice() > 0)) {
        return std::string(kNoValue);
    }
    if (m_record.fSHJC > 0) {
        return priceText(m_record.fSHJC);
    }
    return LocalizedString("交易终止");
}

std::string VQWarrantInfo::strSJGG() const {
    // Effective gearing: a delta of 0.5 and a gearing of 8 give "4.00".
    return modelText("%.2f", m_record.bsminfo.delta * m_record.fGGBL, kNoValue);
}

std::string VQWarrantInfo::strDelta() const {
    return modelText("%.2f", m_record.bsminfo.delta * 100, kNoValue);
}

std::string VQWarrantInfo::strImplieVolitility() const {
    return modelText("%.2f", m_record.bsminfo.impliedVolitility * 100, kNoValue);
}

std::string VQWarrantInfo::strSJSHZ() const {
    return modelText("%.2f%%", m_record.bsminfo.TimeDecaysPerDay, kNotAvailable);
}

std::string VQWarrantInfo::strYSBFMGD() const {
    return modelText("%.2f%%", m_record.bsminfo.IV_Sensitivity, kNotAvailable);
}

std::string VQWarrantInfo::strQZLLJG() const {
    return modelText("%.3f", m_record.bsminfo.modelledOptionPrice, kNotAvailable);
}

std::string VQWarrantInfo::strVega() const {
    return modelText("%.3f", m_record.bsminfo.vega, kNotAvailable);
}

std::string VQWarrantInfo::strGamma() const {
    return modelText("%.3f", m_record.bsminfo.gamma, kNotAvailable);
}

std::string VQWarrantInfo::strOmega() const {
    return modelText("%.3f", m_record.bsminfo.omega, kNotAvailable);
}

std::string VQWarrantInfo::strRho() const {
    return modelText("%.3f", m_record.bsminfo.rho, kNotAvailable);
}

std::string VQWarrantInfo::strTheta() const {
    return modelText("%.3f", m_record.bsminfo.theta, kNotAvailable);
}

std::string VQWarrantInfo::strJHLBFF() const {
    return std::string(kNotAvailable);
}

// Gives the distance between underlying and strike as text and sets the matching colour value on
// the way: 0 at the money, -1 in, 1 out. Call it before reading that colour.
std::string VQWarrantInfo::strMoneyness() {
    const float s0 = m_corrStockNominal;
    const float k = m_record.hkFund.m_fSubscripPrice;
    if (!(s0 > 0) || !(k > 0) || !std::isfinite(s0) || !std::isfinite(k)) {
        return std::string(kNoValue);
    }
    // Tested before the direction, because at the money reads the same for calls and puts.
    if (s0 == k) {
        m_sMoneynessColorValue = 0;
        return LocalizedString("平价");
    }
    const int32_t direction = directionOf(m_record);
    if (direction != kDirectionCall && direction != kDirectionPut) {
        return std::string(kNoValue);
    }
    // In the money when the underlying is past the strike in the warrant's direction.
    const bool above = s0 > k;
    const bool inTheMoney = direction == kDirectionCall ? above : !above;
    // Both forms give the gap as a share of the underlying's price: 25 against a strike of 20
    // gives 20 per cent, 20 against a strike of 25 gives 25 per cent.
    const float m = above ? 1 - k / s0 : k / s0 - 1;
    m_sMoneynessColorValue = inTheMoney ? -1 : 1;
    char number[48];
    std::snprintf(number, sizeof number, "%.2f%% ", static_cast<double>(100 * m));
    return number + LocalizedString(inTheMoney ? "价内" : "价外");
}

const std::string& VQWarrantInfo::strExpiryDays() {
    return strExpiryDays(MarketClock::now());
}

const std::string& VQWarrantInfo::strExpiryDays(TimePoint now) {
    const int32_t today = MarketClock::today(now);
    // The text is kept for one market day and worked out again on the first call of another day.
    if (m_strExpiryDays && m_expiryDaysComputedOn == today) {
        return *m_strExpiryDays;
    }
    char number[32];
    std::snprintf(number, sizeof number, "%d", m_record.hkFund.m_lExpiryDate);
    const auto expiry = DateUtils::convertDateFromString(number, "yyyyMMdd", "yyyyMMdd");
    int days = 0;
    if (expiry) {
        const auto span = static_cast<float>(std::fabs(secondsBetween(now, *expiry)) / kSecondsPerDay);
        // A part of a day counts as a whole one: 2.25 days read as 3. An expiry that cannot be
        // parsed leaves 0.
        days = static_cast<int>(std::ceil(span));
    }
    m_strExpiryDays = std::to_string(days);
    m_expiryDaysComputedOn = today;
    return *m_strExpiryDays;
}

void VQWarrantInfo::setStrExpiryDays(std::optional<std::string> text) {
    m_strExpiryDays = std::move(text);
    // A text set from outside counts as today's and so lasts until the market day changes. The
    // test is on the member because `text` has already been moved from.
    m_expiryDaysComputedOn = m_strExpiryDays ? MarketClock::today() : 0;
}

std::string VQWarrantInfo::strStockName() {
    return strStockName(AppSetting::defaultSetting().lang(), OBCConvertor::getInstance());
}

std::string VQWarrantInfo::strStockName(uint64_t lang, const OBCConvertor& convertor) {
    if (m_strStockName) {
        return *m_strStockName;
    }
    // A name that does not decode is shown as none rather than as replacement characters.
    auto name = PackedRecord::fixedText(m_record.warrant.StockName, TextEncoding::Big5HKSCS);
    // An empty result is not cached, so the next call tries again with whatever the record holds
    // then.
    if (!name || name->empty()) {
        return std::string();
    }
    // Follow-system is treated like simplified Chinese; for other languages the decoded name stays
    // unconverted.
    if (lang == AppSetting::kLangFollowSystem || lang == AppSetting::kLangSimplifiedChinese) {
        name = convertor.t2s(*name);
    }
    m_strStockName = std::move(name);
    return *m_strStockName;
}

std::string VQWarrantInfo::strWarrantType(bool full) const {
    switch (directionOf(m_record)) {
    case kDirectionCall:
        return LocalizedString(full ? "认购" : "购");
    case kDirectionPut:
        return LocalizedString(full ? "认沽" : "沽");
    default:
        return std::string(kNoType);
    }
}

std::string VQWarrantInfo::strBullBearType(bool full) const {
    switch (m_record.sBullBear) {
    case kBull:
        return LocalizedString(full ? "牛证" : "牛");
    case kBear:
        return LocalizedString(full ? "熊证" : "熊");
    default:
        return std::string(kNoType);
    }
}

// The certificate kind wins over the direction byte, as in isGouOrBull.
std::string VQWarrantInfo::strType(bool full) const {
    return m_record.sBullBear > 0 ? strBullBearType(full) : strWarrantType(full);
}

// Picks a colour by how far the underlying is from the call price, in proportion. For a bull with
// call price 20, an underlying at 20.4 (0.02) gives the rise colour, 20.8 (0.04) the app colour
// and 21.5 (0.075) the fall colour.
std::string_view VQWarrantInfo::SHJCColor() const {
    const Record& r = m_record;
    const float s = GetCorrStockPrice();
    double d = 0;
    if (r.sBullBear == kBull && r.fSHJ != 0) {
        d = s / r.fSHJ - 1;
    } else if (r.sBullBear == kBear && s != 0) {
        d = r.fSHJ / s - 1;
    }
    // Comes before the steps on `d`, so a certificate already called keeps the rise colour even if
    // the underlying has since moved well away.
    if (!(r.fSHJC > 0)) {
        return Preferences::riseColorKey();
    }
    if (d < 0) {
        return Preferences::fallColorKey();
    }
    if (d < kCallNear) {
        return Preferences::riseColorKey();
    }
    return d < kCallWatch ? kAppColorKey : Preferences::fallColorKey();
}

// Splits a yyyymmdd number and pads month and day: 20250307 with '-' gives "2025-03-07". A date of
// 0 means none is known.
std::string VQWarrantInfo::dateTextOf(int64_t date, char separator) const {
    if (date == 0) {
        return std::string(kNoValue);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%lld%c%02lld%c%02lld", static_cast<long long>(date / 10000), separator,
                  static_cast<long long>(date % 10000 / 100), separator, static_cast<long long>(date % 100));
    return text;
}

std::string VQWarrantInfo::strExpiryDateWithSeparator(char separator) const {
    return dateTextOf(m_record.hkFund.m_lExpiryDate, separator);
}

std::string VQWarrantInfo::strLastTradeDateWithSeparator(char separator) const {
    return dateTextOf(m_record.lLastTradeDate, separator);
}

std::string VQWarrantInfo::strExpiryDate() const {
    return dateTextOf(m_record.hkFund.m_lExpiryDate);
}

std::string VQWarrantInfo::strLastTradeDate() const {
    return dateTextOf(m_record.lLastTradeDate);
}

}  // namespace kq
