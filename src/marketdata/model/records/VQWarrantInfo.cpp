#include "marketdata/model/records/VQWarrantInfo.h"

#include "marketdata/model/records/ReportBase.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace kq {

namespace {

constexpr int32_t kDirectionCall = 1;
constexpr int32_t kDirectionPut = 2;

// Figures from the server may be anything: a text of a non-finite figure reads as missing.
std::string fixed(const char* format, double value) {
    if (!std::isfinite(value)) {
        return "--";
    }
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string dateText(int64_t date) {
    if (date == 0) {
        return "--";
    }
    char text[48];
    std::snprintf(text, sizeof text, "%lld.%02lld.%02lld", static_cast<long long>(date / 10000),
                  static_cast<long long>(date % 10000 / 100), static_cast<long long>(date % 100));
    return text;
}

int32_t directionOf(const VQWarrantInfo::Record& r) {
    return static_cast<unsigned char>(r.szSecurityType[1]);
}

}  // namespace

VQWarrantInfo::VQWarrantInfo(std::string stockCode) : m_stockCode(std::move(stockCode)) {}

void VQWarrantInfo::calcWarrantInfo(const Inputs& inputs) {
    Record& r = m_record;
    r.hkFund = inputs.fund;
    r.sBullBear = inputs.bullBear < 0 ? 0 : inputs.bullBear;
    if (inputs.securityType != 0) {
        r.szSecurityType[0] = inputs.securityType;
        r.szSecurityType[1] = static_cast<char>(inputs.direction);
    }
    const float p = inputs.warrantPrice;
    const float s = inputs.corrStockPrice;
    r.fYJ = CalcWarrantInfo_YJ(s, p);
    r.fDHJ = CalcWarrantInfo_DHJ(s, p);
    r.fGGBL = CalcWarrantInfo_GGBL(s, p);
    r.fHGBL = CalcWarrantInfo_HGBL(s, p);
    r.lLastTradeDate = inputs.lastTradeDate;
    if (r.sBullBear != 0) {
        r.fSHJ = inputs.callPrice;
        r.fCWFY = static_cast<float>(inputs.financingCharge);
        r.fSHJC = s > 0 && std::isfinite(s) ? (s - r.fSHJ) / s * 100 : 0;
        r.fSHJXSJC = r.fSHJC;
        r.fDTNZJZ = 0;
        r.bsminfo = {};
    } else {
        r.fSHJ = 0;
        r.fCWFY = 0;
        r.fDTNZJZ = 0;
        r.bsminfo = optionModel(inputs, r.fHGBL);
    }
}

VQWarrantInfo::BSMInfo VQWarrantInfo::optionModel(const Inputs&, float) {
    return {};
}

float VQWarrantInfo::CalcWarrantInfo_YJ(float s, float p) const {
    const Fund& f = m_record.hkFund;
    const float k = f.m_fSubscripPrice;
    const float u = f.m_fSubscripUnit;
    const auto l = static_cast<float>(f.m_lLotSize);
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

float VQWarrantInfo::CalcWarrantInfo_GGBL(float s, float p) const {
    const Fund& f = m_record.hkFund;
    const auto l = static_cast<float>(f.m_lLotSize);
    if (!(s > 0) || !(p > 0) || f.m_fSubscripUnit == 0 || !(l > 0)) {
        return 0;
    }
    return s * f.m_fSubscripUnit / p / l;
}

float VQWarrantInfo::CalcWarrantInfo_HGBL(float, float) const {
    const Fund& f = m_record.hkFund;
    return f.m_fSubscripUnit == 0 ? 0 : static_cast<float>(f.m_lLotSize) / f.m_fSubscripUnit;
}

std::string VQWarrantInfo::priceText(float price) const {
    if (price == 0) {
        return "--";
    }
    if (!std::isfinite(price)) {
        return "--";
    }
    return ReportBase::formatPrice(static_cast<double>(price), m_stockCode);
}

bool VQWarrantInfo::optionFiguresShown() const {
    const double v = m_record.bsminfo.impliedVolitility;
    return !(m_record.sBullBear > 0) && v > 0 && v < 2;
}

std::string VQWarrantInfo::strYJ(bool percent) const {
    return fixed(percent ? "%.2f%%" : "%.2f", m_record.fYJ);
}

std::string VQWarrantInfo::strOutofMarketPer() const {
    return fixed("%.2f", m_record.fOutofMarketPer);
}

std::string VQWarrantInfo::strSHJ() const {
    return priceText(m_record.fSHJ);
}

std::string VQWarrantInfo::strImplieVolitility() const {
    return optionFiguresShown() ? fixed("%.2f", m_record.bsminfo.impliedVolitility * 100) : "--";
}

std::string VQWarrantInfo::strSubscripPrice() const {
    return priceText(m_record.hkFund.m_fSubscripPrice);
}

std::string VQWarrantInfo::strHGBL() const {
    return m_record.fHGBL == 0 ? "--" : fixed("%.0f", m_record.fHGBL);
}

std::string VQWarrantInfo::strGGBL() const {
    return fixed("%.2f", m_record.fGGBL);
}

std::string VQWarrantInfo::strDelta() const {
    return optionFiguresShown() ? fixed("%.2f", m_record.bsminfo.delta * 100) : "--";
}

std::string VQWarrantInfo::strDHJ() const {
    return priceText(m_record.fDHJ);
}

std::string VQWarrantInfo::strExpiryDate() const {
    return dateText(m_record.hkFund.m_lExpiryDate);
}

std::string VQWarrantInfo::strLastTradeDate() const {
    return dateText(m_record.lLastTradeDate);
}

}  // namespace kq
