#pragma once

#include "foundation/tagBSMCALINFO.h"
#include "marketdata/model/records/tagQSO_BaseInfo_STRUCT.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

class OBCConvertor;

// The warrant and callable bull/bear analytics of one security. Every stock makes one on first use and hands
// it out; the quote report writes the outstanding percentage of a list row into it, and the screens that
// show a warrant or CBBC have it recomputed (calcWarrantInfo) from the terms of the reference files and the
// latest prices before they read its texts. Main thread, apart from the quote report's one field.
class VQWarrantInfo {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The terms of the group file's fundamental record.
    struct Fund {
        float m_fSubscripPrice = 0;  // strike
        int32_t m_lExpiryDate = 0;   // yyyymmdd
        float m_fSubscripUnit = 0;   // with the lot size, the conversion ratio
        int32_t m_lLotSize = 0;
        std::string m_szCorrStockCode;  // the underlying without market letter
    };
    // The analytics record; all zero when made.
    struct Record {
        // The security's own base information; its name is the Hong Kong market's Big5-HKSCS text.
        tagQSO_BaseInfo_STRUCT warrant;
        // Outstanding percentage of the issue.
        float fOutofMarketPer = 0;
        Fund hkFund;
        // Security-type letter, then the direction: 1 call or bull, 2 put or bear.
        char szSecurityType[2] = {0, 0};
        // The option model's figures of a warrant, as fractions; zero for a CBBC.
        tagBSMCALINFO bsminfo;
        // CBBC type of the extension data: 1 bull, 2 bear, 0 unknown (every warrant).
        int32_t sBullBear = 0;
        float fHGBL = 0;             // conversion ratio
        float fYJ = 0;               // premium, per cent
        float fGGBL = 0;             // gearing
        float fDHJ = 0;              // break-even point
        float fSHJ = 0;              // call price
        float fCWFY = 0;             // financing charge
        float fSHJC = 0;             // the underlying's distance to the call price
        float fSHJXSJC = 0;          // call price against the strike
        float fDTNZJZ = 0;           // intrinsic value per contract unit
        int64_t lLastTradeDate = 0;  // yyyymmdd
    };

    // What one recomputation takes from the reference files and the quote cache.
    struct Inputs {
        // The security's base information; nothing leaves the record's as it was.
        std::optional<tagQSO_BaseInfo_STRUCT> warrant;
        Fund fund;
        // Direction of the security master's record; 0 when the record is missing.
        char securityType = 0;
        int32_t direction = 0;
        // The extension data's CBBC type (-1 when it lacks the code), call price, financing charge and last
        // trading date (0 without one).
        int32_t bullBear = -1;
        float callPrice = 0;
        double financingCharge = 0;
        int64_t lastTradeDate = 0;
        float warrantPrice = 0;    // W: last, or previous close while there is no last
        float corrStockPrice = 0;  // S: the same of the underlying
        // The underlying's report as it stands (0 without one): last, high and low of the day.
        float corrStockNominal = 0;
        float corrStockHigh = 0;
        float corrStockLow = 0;
        // The underlying's security-type letter; nothing without base information, which prices nothing.
        std::optional<char> corrStockSecurityType;
    };

    // The model parameters every warrant is priced with.
    static constexpr double kRiskFreeInterestRate = 0.05;
    static constexpr double kStartVolatility = 0.18;
    static constexpr double kDaysPerYear = 365;
    // Texts of figures that are missing, of model figures that are not available and of other types.
    static constexpr std::string_view kNoValue = "--";
    static constexpr std::string_view kNotAvailable = "N/A";
    static constexpr std::string_view kNoType = "-";

    explicit VQWarrantInfo(std::string stockCode);
    VQWarrantInfo& operator=(const VQWarrantInfo&) = delete;
    // A detached copy: what the copy's user writes into it (remembered texts) stays its own.
    std::shared_ptr<VQWarrantInfo> copy() const;

    const std::string& stockCode() const { return m_stockCode; }

    // The object's own record, written in place by its users.
    Record* getWarrantInfo() { return &m_record; }
    const Record* getWarrantInfo() const { return &m_record; }

    // Takes the terms and recomputes premium, break-even, gearing and conversion ratio, then the CBBC's call
    // figures or (for a warrant) the option model's, with the time to expiry counted from `now`.
    void calcWarrantInfo(const Inputs& inputs);
    void calcWarrantInfo(const Inputs& inputs, TimePoint now);
    // The price rule of GetWarrantPrice and GetCorrStockPrice: the last price, or the previous close while
    // the last is not above 0.
    static float priceOf(float nominal, float prevclose) { return nominal > 0 ? nominal : prevclose; }

    float CalcWarrantInfo_YJ(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_DHJ(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_GGBL(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_HGBL(float fCorrStockPrice, float fWarrantPrice) const;
    // Runs the option model for the record's terms; false (figures zero) when it cannot price.
    bool CalcWarrantInfo_Ysbf(const Inputs& inputs, TimePoint now);

    // The prices of the last recomputation, which the texts read.
    float GetWarrantPrice() const { return m_warrantPrice; }
    float GetCorrStockPrice() const { return m_corrStockPrice; }

    // 1 call or bull, 0 put or bear, -1 anything else.
    int16_t isGouOrBull() const;

    // The figure texts; "--" where a term is missing, "N/A" for a model figure without a model.
    std::string strYJ(bool percent) const;
    std::string strOutofMarketPer() const;
    std::string strSHJ() const;
    std::string strImplieVolitility() const;
    std::string strSubscripPrice() const;
    std::string strHGBL() const;
    std::string strGGBL() const;
    std::string strDelta() const;
    std::string strDHJ() const;
    std::string strExpiryDate() const;
    std::string strLastTradeDate() const;
    // The same dates as year, month and day of two digits, between `separator`s ("2027/06/29").
    std::string strExpiryDateWithSeparator(char separator) const;
    std::string strLastTradeDateWithSeparator(char separator) const;
    std::string strDTNZJZ() const;
    std::string strSHJXSJC() const;
    std::string strZBL() const;
    std::string strSHJC() const;
    std::string strSJGG() const;
    std::string strSJSHZ() const;
    std::string strYSBFMGD() const;
    std::string strQZLLJG() const;
    std::string strVega() const;
    std::string strGamma() const;
    std::string strOmega() const;
    std::string strRho() const;
    std::string strTheta() const;
    std::string strJHLBFF() const;
    // Moneyness against the underlying's last price, and its colour value (-1 in, 0 at, 1 out of the money).
    std::string strMoneyness();
    int16_t sMoneynessColorValue() const { return m_sMoneynessColorValue; }
    void setSMoneynessColorValue(int16_t value) { m_sMoneynessColorValue = value; }
    // Calendar days between now and expiry; kept for the day it was computed on, so a page left open over
    // midnight counts on.
    const std::string& strExpiryDays();
    const std::string& strExpiryDays(TimePoint now);
    void setStrExpiryDays(std::optional<std::string> text);
    // The base information's name, decoded as Big5-HKSCS and made simplified under languages 0 and 1; kept
    // from the first call that finds a name, so a name asked for before the record came is asked again.
    std::string strStockName();
    std::string strStockName(uint64_t lang, const OBCConvertor& convertor);
    void setStrStockName(std::optional<std::string> text) { m_strStockName = std::move(text); }
    std::string strWarrantType(bool full) const;
    std::string strBullBearType(bool full) const;
    std::string strType(bool full) const;
    // The theme key of the distance to the call price: how near the underlying is to calling the contract.
    std::string_view SHJCColor() const;

private:
    VQWarrantInfo(const VQWarrantInfo&) = default;
    void calcCBBC(const Inputs& inputs);
    std::string priceText(float price) const;
    bool optionFiguresShown() const;
    std::string modelText(const char* format, double value, std::string_view otherwise) const;
    std::string dateTextOf(int64_t date, char separator = '.') const;

    std::string m_stockCode;
    Record m_record;
    float m_warrantPrice = 0;
    float m_corrStockPrice = 0;
    float m_corrStockNominal = 0;
    int16_t m_sMoneynessColorValue = 0;
    std::optional<std::string> m_strExpiryDays;
    std::optional<std::string> m_strStockName;
    // The last expiry date read for the model, and its moment (nothing when it does not read).
    bool m_expiryRead = false;
    int32_t m_expiryReadDate = 0;
    std::optional<TimePoint> m_expiryMoment;
    int32_t m_expiryDaysComputedOn = 0;
};

}  // namespace kq
