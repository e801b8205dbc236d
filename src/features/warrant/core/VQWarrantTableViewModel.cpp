/*
 * Turns a row's figures into two-decimal text, with "--" standing in for a value that is not
 * finite.
 */
#include "features/warrant/core/VQWarrantTableViewModel.h"

#include <cmath>
#include <cstdio>

namespace kq {

namespace {

std::string warrantRowFixed(const char* format, float value) {
    if (!std::isfinite(value)) {
        return "--";
    }
    // The widest finite float has 39 digits before the point, so sign, decimals and percent sign
    // still fit.
    char text[64];
    std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return text;
}

}  // namespace

std::shared_ptr<VQWarrantTableViewModel> VQWarrantTableViewModel::objectWithStockCode(std::string stockCode) {
    return std::make_shared<VQWarrantTableViewModel>(std::move(stockCode));
}

bool VQWarrantTableViewModel::isEqualTo(const VQWarrantTableViewModel* other) const {
    return other != nullptr && m_stockCode == other->m_stockCode;
}

std::string VQWarrantTableViewModel::strHisVolitity() const {
    // Zero is the starting value and reads as no figure yet, unlike the two below, where 0 prints
    // as "0.00" or "0.00%".
    return m_fHisVolitity == 0 ? "--" : warrantRowFixed("%.2f", m_fHisVolitity);
}

std::string VQWarrantTableViewModel::strJHLBWF() const {
    return warrantRowFixed("%.2f", m_fJHLBWF);
}

std::string VQWarrantTableViewModel::strJHBFB() const {
    return warrantRowFixed("%.2f%%", m_fJHBFB);
}

}  // namespace kq
