// The quote pieces' form over the service itself and its cache: the warrant terms the cache recomputes in
// its own records.
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CGroupFile.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManagerProtocol.h"

#include <cstdlib>

namespace kq {

namespace {

// Cuts spaces and tabs at both ends only: "  700 " becomes "700", and a text of blanks alone
// becomes empty.
std::string cacheTermsTrimmed(std::string text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Gives 0 for an empty code and for a code without a cached report, so the calculation receives 0
// as the price in both cases.
float cacheReportPrice(const KQRDSDataManagerProtocol& quotes, const std::string& code) {
    if (code.empty()) {
        return 0;
    }
    const auto report = quotes.itemReportOfStockCode(code);
    return report ? VQWarrantInfo::priceOf(report->nominal(), report->prevclose()) : 0;
}

}  // namespace

// Collects the inputs from the group file, the extra data file and the cached reports of the
// warrant and its underlying, then lets the cached warrant record compute from them. The result
// stays in that record. Nothing changes without a group file, a code, a fund row or a warrant
// record.
void IndicatorsWarrantTerms::calcWarrantInfo(const KQCacheProtocol& cache,
                                             const KQRDSDataManagerProtocol& quotes,
                                             const std::string& code) {
    const auto group = cache.groupFile();
    if (!group || code.empty()) {
        return;
    }
    const int64_t index = group->FindItem(code);
    // A negative index means that the group file has no such item.
    const auto fund = index < 0 ? nullptr : group->GetFund(index);
    const auto info = cache.warrantInfoOfStockCode(code);
    if (!fund || !info) {
        return;
    }
    VQWarrantInfo::Inputs inputs;
    if (const auto own = cache.basInfoOfStockCode(code)) {
        inputs.warrant = own->baseInfo();
    }
    inputs.fund.m_fSubscripPrice = fund->subscripPrice();
    inputs.fund.m_lExpiryDate = fund->expiryDate();
    inputs.fund.m_fSubscripUnit = fund->subscripUnit();
    inputs.fund.m_lLotSize = fund->lotSize();
    inputs.fund.m_szCorrStockCode = cacheTermsTrimmed(fund->getCorrStockCode().substr(1));
    if (const auto item = group->FindItem2(code)) {
        inputs.securityType = ReportBase::Igp2KTH_SecurityType(item->securityType());
        inputs.direction = item->securitySubType1();
    }
    // The extra data file is keyed by the code without its prefix, while the group file and the
    // cache are asked with the full code.
    const std::string bare = ReportBase::getRemovePrefixStockCode(code);
    if (const auto ext = cache.ExtDataFile()) {
        inputs.bullBear = ext->nCBBC_TypeForKey(bare);
        inputs.callPrice = ext->CallPriceForKey(bare);
        inputs.financingCharge = ext->FinChargeForKey(bare);
        if (const auto ltd = ext->LTDObjectForKey(bare)) {
            // Reads the leading decimal digits; a text that does not start with a number gives 0.
            inputs.lastTradeDate = std::strtoll(ltd->c_str(), nullptr, 10);
        }
    }
    inputs.warrantPrice = cacheReportPrice(quotes, code);
    // Without an underlying this is empty: its price becomes 0, and the report and base info
    // lookups below are skipped, leaving those inputs as they were.
    const std::string corr = corrStockCodeIn(group.get(), code).value_or("");
    inputs.corrStockPrice = cacheReportPrice(quotes, corr);
    if (const auto report = corr.empty() ? nullptr : quotes.itemReportOfStockCode(corr)) {
        // The nominal goes in as it stands, beside corrStockPrice, which priceOf() works out from
        // the nominal and the previous close.
        inputs.corrStockNominal = report->nominal();
        inputs.corrStockHigh = report->high();
        inputs.corrStockLow = report->low();
    }
    if (const auto base = corr.empty() ? nullptr : cache.basInfoOfStockCode(corr)) {
        inputs.corrStockSecurityType = base->getSecurityType();
    }
    info->calcWarrantInfo(inputs);
}

}  // namespace kq
