#include "features/warrant/core/WarrantTermsOfCode.h"

#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "marketdata/model/records/ItemReport.h"
#include "marketdata/model/records/SnapShotInternet.h"
#include "marketdata/model/records/VQWarrantInfo.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/service/KQCacheProtocol.h"
#include "marketdata/service/KQRDSDataManager.h"

namespace kq {

WarrantTermsOfCode WarrantTermsOfCode::gather(KQRDSDataManager& manager, const std::string& code,
                                              const NameOfCode& nameOf, int64_t lang) {
    WarrantTermsOfCode out;
    out.model = VQWarrantTableViewModel::objectWithStockCode(code);
    out.lookups.lang = lang;
    const auto cache = manager.cache();
    if (!cache) {
        return out;
    }
    IndicatorsWarrantTerms::calcWarrantInfo(*cache, manager, code);
    out.model->setWarrantInfo(cache->warrantInfoOfStockCode(code));
    // The contract's name and price: its quote row as the manager has it.
    auto row = std::make_shared<SnapShotInternet>();
    row->setItemCode(code);
    row->setStockName(nameOf ? nameOf(code).value_or("") : "");
    if (const auto report = manager.itemReportOfStockCode(code)) {
        row->setNominal(report->nominal());
    }
    if (out.model->warrantInfo()) {
        row->setLot(out.model->warrantInfo()->getWarrantInfo()->hkFund.m_lLotSize);
    }
    out.model->setSnapShot(row);
    out.lookups.corrStockCode = IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(*cache, code);
    if (out.lookups.corrStockCode) {
        out.lookups.corrStockName = nameOf ? nameOf(*out.lookups.corrStockCode) : std::nullopt;
        if (const auto report = manager.itemReportOfStockCode(*out.lookups.corrStockCode)) {
            out.lookups.corrStockNominal = report->nominal();
        }
    }
    return out;
}

}  // namespace kq
