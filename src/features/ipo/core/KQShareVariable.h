#pragma once

#include "http/ResponseAdvertisementList.h"

#include "features/ipo/core/ResponseNewStocksHome.h"
#include "http/BrokerageInfo.h"
#include "http/RequestBrokeragesList.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class RequestPlacingResult;
class ResponsePlacingResult;

// The data the IPO screens share: the IPO calculator's base address (a setting; none built in), the Hong
// Kong home lists and the cooperating brokers fetched once at creation, and the one-lot winning quantities
// of the stocks last given. Properties are written and read on the main thread; the placing results are
// gathered off it under a lock.
class KQShareVariable {
public:
    static constexpr std::string_view kPlacingResultPath = "/IPOCalculator/PlacingResult?code=";

    // The one instance, made (and its two fetches started) once whoever asks first.
    static KQShareVariable& kqShareGlobalVariable();
    // The calculator address new holders take; empty until the program's settings name one.
    static void setConfiguredCalculatorUrl(std::string base);
    static std::string configuredCalculatorUrl();

    // A holder that fetches nothing until asked; init() is what the shared one runs.
    KQShareVariable();
    void init();

    const std::string& calculatorUrlStr() const { return m_calculatorUrlStr; }
    void setCalculatorUrlStr(std::string value) { m_calculatorUrlStr = std::move(value); }
    // The placing-result page of `code` as held: the base address, the path, the code unchanged; empty
    // without a code, a base or a base that is not http or https.
    std::string placingResultAddress(const std::string& code) const;

    bool hasBullBearIcon() const { return m_hasBullBearIcon; }
    void setHasBullBearIcon(bool value) { m_hasBullBearIcon = value; }
    const std::optional<NewStocksHomeData>& hkNewStocksHomeData() const { return m_hkNewStocksHomeData; }
    const std::map<std::string, std::shared_ptr<BrokerageInfo>>& cooperatingBrokers() const {
        return m_cooperatingBrokers;
    }
    const std::vector<std::string>& actualQuotationStocks() const { return m_actualQuotationStocks; }
    const std::map<std::string, int64_t>& actualQuotationStockWinningRates() const {
        return m_actualQuotationStockWinningRates;
    }

    void getHKNewStocksHomeData();
    void getCooperatingBrokers();
    // Starts one placing-result fetch per code, all at once; the quantities replace the old ones when the
    // last has answered.
    void setActualQuotationStocks(std::vector<std::string> codes);

    // The brokers by the Latin transliterations of their Chinese names.
    static void sortBrokersByPinyin(std::vector<std::shared_ptr<BrokerageInfo>>& brokers);
    // One lot's winning quantity: the lot size times the whole tenths of the rate's leading integer.
    static int64_t winningQuantity(const ResponsePlacingResult& reply);
    // An advertisement of the new-stock pages: every link but the subscription message's.
    static bool isNewStockAdvertisement(std::string_view url);
    // The advertisements of the new-stock pages as last fetched.
    const ResponseAdvertisementList::AdsList& adsModelsOfNewStock() const { return m_adsModelsOfNewStock; }
    // Starts the advertisement fetch: an answer of result 1 replaces the stored ones and reaches `completion`
    // (which may be empty); any other answer changes nothing.
    void refreshNewStockAdsSuccess(
        std::function<void(const ResponseAdvertisementList::AdsList& ads)> completion);

    // Blocking; never on the main thread.
    static std::shared_ptr<ResponseBrokeragesList> queryBrokeragesList(const RequestBrokeragesList& request);
    static std::shared_ptr<ResponsePlacingResult> requestPlacingResult(const RequestPlacingResult& request);

private:
    std::string m_calculatorUrlStr;
    bool m_hasBullBearIcon = false;
    std::optional<NewStocksHomeData> m_hkNewStocksHomeData;
    std::map<std::string, std::shared_ptr<BrokerageInfo>> m_cooperatingBrokers;
    std::vector<std::string> m_actualQuotationStocks;
    std::map<std::string, int64_t> m_actualQuotationStockWinningRates;
    ResponseAdvertisementList::AdsList m_adsModelsOfNewStock;
    // Fetches that answer after the holder has gone change nothing.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace kq
