/*
 * Fills one terms-panel record for a contract code in a single pass over the market-data port. The
 * model gets its analytics first, because the quote row built next takes its lot size from them.
 * The underlying's name and price come last, since they depend on its code being found.
 */
#include "features/warrant/core/WarrantTermsOfCode.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/model/records/QuoteReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"

namespace kq {

WarrantTermsOfCode WarrantTermsOfCode::gather(const MarketDataPort& port, const std::string& code,
                                              const NameOfCode& nameOf, int64_t lang) {
    WarrantTermsOfCode out;
    out.model = VQWarrantTableViewModel::objectWithStockCode(code);
    out.lookups.lang = lang;
    // The panel remembers texts in its terms: a copy of its own.
    const auto terms = port.warrantTerms(code);
    // With no terms the model is given null analytics, and the lot size below is not set.
    out.model->setWarrantInfo(terms ? terms->copy() : nullptr);
    // The contract's name and price: its quote row as the service has it.
    auto row = std::make_shared<SnapShotInternet>();
    row->setItemCode(code);
    row->setStockName(nameOf ? nameOf(code).value_or("") : "");
    // Without a report the row keeps its initial nominal.
    if (const auto report = port.quoteReport(code)) {
        row->setNominal(report->nominal());
    }
    if (out.model->warrantInfo()) {
        row->setLot(out.model->warrantInfo()->getWarrantInfo()->hkFund.m_lLotSize);
    }
    out.model->setSnapShot(row);
    out.lookups.corrStockCode = IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(port, code);
    // Without an underlying code, its name and price are not looked up and those lookups keep
    // their initial values.
    if (out.lookups.corrStockCode) {
        out.lookups.corrStockName = nameOf ? nameOf(*out.lookups.corrStockCode) : std::nullopt;
        if (const auto report = port.quoteReport(*out.lookups.corrStockCode)) {
            out.lookups.corrStockNominal = report->nominal();
        }
    }
    return out;
}

}  // namespace kq
