#pragma once

#include <cstdint>
#include <string>

namespace kq {

// The warrant and callable bull/bear analytics of one security. Every stock makes one on first use and hands
// it out; the quote report writes the outstanding percentage of a list row into it, and the screens that
// show a warrant or CBBC have it recomputed (calcWarrantInfo) from the terms of the reference files and the
// latest prices before they read its texts. Main thread, apart from the quote report's one field.
class VQWarrantInfo {
public:
    // The terms of the group file's fundamental record.
    struct Fund {
        float m_fSubscripPrice = 0;  // strike
        int32_t m_lExpiryDate = 0;   // yyyymmdd
        float m_fSubscripUnit = 0;   // with the lot size, the conversion ratio
        int32_t m_lLotSize = 0;
        std::string m_szCorrStockCode;  // the underlying without market letter
    };
    // The option model's figures, as fractions. The model belongs to the warrant screens; until it is
    // there they stay 0 and read as "--".
    struct BSMInfo {
        double impliedVolitility = 0;
        double delta = 0;
    };
    // The analytics record; all zero when made.
    struct Record {
        // Outstanding percentage of the issue.
        float fOutofMarketPer = 0;
        Fund hkFund;
        // Security-type letter, then the direction: 1 call or bull, 2 put or bear.
        char szSecurityType[2] = {0, 0};
        BSMInfo bsminfo;
        // CBBC type of the extension data: 1 bull, 2 bear, 0 unknown (every warrant).
        int32_t sBullBear = 0;
        float fHGBL = 0;  // conversion ratio
        float fYJ = 0;    // premium, per cent
        float fGGBL = 0;  // gearing
        float fDHJ = 0;   // break-even point
        float fSHJ = 0;   // call price
        float fCWFY = 0;  // financing charge
        float fSHJC = 0;  // distance to the call price, per cent
        float fSHJXSJC = 0;
        float fDTNZJZ = 0;
        int64_t lLastTradeDate = 0;  // yyyymmdd
    };

    // What one recomputation takes from the reference files and the quote cache.
    struct Inputs {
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
        float warrantPrice = 0;    // P: last, or previous close while there is no last
        float corrStockPrice = 0;  // S: the same of the underlying
    };

    explicit VQWarrantInfo(std::string stockCode);
    VQWarrantInfo(const VQWarrantInfo&) = delete;
    VQWarrantInfo& operator=(const VQWarrantInfo&) = delete;

    const std::string& stockCode() const { return m_stockCode; }

    // The object's own record, written in place by its users.
    Record* getWarrantInfo() { return &m_record; }
    const Record* getWarrantInfo() const { return &m_record; }

    // Takes the terms and recomputes premium, break-even, gearing and conversion ratio, the CBBC's call
    // price and distance, or (for a warrant) the option model's figures.
    void calcWarrantInfo(const Inputs& inputs);
    // The price rule of GetWarrantPrice and GetCorrStockPrice: the last price, or the previous close while
    // the last is not above 0.
    static float priceOf(float nominal, float prevclose) { return nominal > 0 ? nominal : prevclose; }

    float CalcWarrantInfo_YJ(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_DHJ(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_GGBL(float fCorrStockPrice, float fWarrantPrice) const;
    float CalcWarrantInfo_HGBL(float fCorrStockPrice, float fWarrantPrice) const;

    // The texts the key-figure grid shows; "--" where a term is missing.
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

private:
    // The option model (implied volatility and the Greeks) belongs to the warrant screens: here the figures
    // stay 0, which the texts show as "--".
    static BSMInfo optionModel(const Inputs& inputs, float hgbl);
    std::string priceText(float price) const;
    bool optionFiguresShown() const;

    std::string m_stockCode;
    Record m_record;
};

}  // namespace kq
