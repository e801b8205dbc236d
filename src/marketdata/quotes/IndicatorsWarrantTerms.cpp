#include "marketdata/quotes/IndicatorsWarrantTerms.h"

#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/CGroupFile.h"

namespace kq {

namespace {

constexpr size_t kCorrCodeLength = 7;

std::string warrantTermsTrimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<std::string> IndicatorsWarrantTerms::corrStockCodeIn(const CGroupFile* group,
                                                                   const std::string& code) {
    if (!group || code.empty()) {
        return std::nullopt;
    }
    const int64_t index = group->FindItem(code);
    if (index < 0) {
        return std::nullopt;
    }
    const auto fund = group->GetFund(index);
    if (!fund) {
        return std::nullopt;
    }
    // The record's underlying carries "E" in front; the market letter is the warrant's own.
    std::string corr = fund->getCorrStockCode().substr(1);
    corr = warrantTermsTrimmed(corr.substr(0, kCorrCodeLength));
    if (corr.empty()) {
        return std::nullopt;
    }
    const auto prefix = ReportBase::getPrefixStockCode(code);
    return prefix.value_or(code.substr(0, 1)) + corr;
}

std::optional<std::string> IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(const ReferencePort& port,
                                                                                const std::string& code) {
    return corrStockCodeIn(port.groupFile().get(), code);
}

}  // namespace kq
