/*
 * Keeps the data the IPO screens share and refreshes it in the background. The broker and placing
 * fetches run on the blocking queue and store their results in a main-queue task, so main-thread
 * readers need no lock. Every fetch carries a weak handle to m_alive and drops its answer once the
 * holder is gone. init() copies the configured calculator address before it starts the home and
 * broker fetches, so that setting has to be in place before the shared instance is first asked
 * for.
 */
#include "features/ipo/core/KQShareVariable.h"

#include "features/ipo/core/IpoDetailRowKinds.h"
#include "features/ipo/core/NewStockBriefIZViewModel.h"
#include "features/ipo/core/NewStockTongViewModel.h"
#include "features/ipo/core/RequestPlacingResult.h"
#include "features/ipo/core/ResponsePlacingResult.h"
#include "http/AdvertisementListLogic.h"
#include "http/RequestManager.h"
#include "platform/DispatchGroup.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/Transliterator.h"

#include <algorithm>
#include <cctype>

namespace kq {
namespace {

std::mutex& calculatorSettingMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers hold calculatorSettingMutex while they use this reference; a function static exists from
// first use, whatever the start-up order of other statics.
std::string& calculatorSetting() {
    static std::string base;
    return base;
}

// The integer the text begins with (after blanks and a sign); 0 when it has none.
int64_t placingLeadingInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    // The cap stops a long run of digits from overflowing: from 2^40 one more step stays below
    // 2^44 before min brings it back. "12.5" stops at the dot and gives 12.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{1} << 40);
    return negative ? -value : value;
}

}  // namespace

KQShareVariable& KQShareVariable::kqShareGlobalVariable() {
    static KQShareVariable shared;
    static std::once_flag once;
    // The constructor fetches nothing, so init() runs here exactly once; a thread arriving
    // meanwhile waits until it has returned.
    std::call_once(once, [] { shared.init(); });
    return shared;
}

void KQShareVariable::setConfiguredCalculatorUrl(std::string base) {
    std::lock_guard lock(calculatorSettingMutex());
    calculatorSetting() = std::move(base);
}

std::string KQShareVariable::configuredCalculatorUrl() {
    std::lock_guard lock(calculatorSettingMutex());
    return calculatorSetting();
}

KQShareVariable::KQShareVariable() = default;

void KQShareVariable::init() {
    // A copy: a later setConfiguredCalculatorUrl does not reach a holder that has already run
    // init().
    m_calculatorUrlStr = configuredCalculatorUrl();
    getHKNewStocksHomeData();
    getCooperatingBrokers();
}

std::string KQShareVariable::placingResultAddress(const std::string& code) const {
    if (code.empty() || m_calculatorUrlStr.empty()) return {};
    std::string address = m_calculatorUrlStr + std::string(kPlacingResultPath) + code;
    return IpoDetailRowKinds::isOpenableAddress(address) ? address : std::string();
}

void KQShareVariable::getHKNewStocksHomeData() {
    const std::weak_ptr<int> alive = m_alive;
    NewStockTongViewModel::acquireNewStockData(
        std::string(NewStockTongViewModel::kMarketHongKong), std::string(NewStockTongViewModel::kTypeAll),
        [this, alive](std::shared_ptr<ResponseNewStocksHome> reply) {
            // A reply without data leaves the lists already held in place.
            if (!alive.expired() && reply->data()) m_hkNewStocksHomeData = reply->data();
        },
        nullptr);
}

void KQShareVariable::getCooperatingBrokers() {
    const std::weak_ptr<int> alive = m_alive;
    // The task calls a static function, so it touches no member until it is back on the main
    // queue, where the handle is checked first.
    DispatchQueue::blocking()->async([this, alive] {
        auto reply = queryBrokeragesList(RequestBrokeragesList(2, "E", "1", "50"));
        MainQueue::shared().async([this, alive, reply] {
            // A failed answer keeps the old brokers, while a successful one without a list empties
            // them.
            if (alive.expired() || !reply || reply->result() != Response::kResultSuccess) return;
            auto brokers = reply->m_list.value_or(std::vector<std::shared_ptr<BrokerageInfo>>());
            sortBrokersByPinyin(brokers);
            std::map<std::string, std::shared_ptr<BrokerageInfo>> byCode;
            for (const auto& broker : brokers) {
                // The map orders by code, so the sort above decides only which of several brokers
                // with one code stays: the last in name order.
                if (broker && broker->m_bo) byCode[*broker->m_bo] = broker;
            }
            m_cooperatingBrokers = std::move(byCode);
        });
    });
}

void KQShareVariable::setActualQuotationStocks(std::vector<std::string> codes) {
    // The codes change at once, the quantities only when the group has finished, so until then the
    // two can describe different stocks.
    m_actualQuotationStocks = codes;
    struct Gathered {
        std::mutex mutex;
        std::map<std::string, int64_t> quantities;
    };
    // Each call gathers into its own store, kept alive by the tasks that share it, so overlapping
    // calls do not mix their quantities.
    auto gathered = std::make_shared<Gathered>();
    DispatchGroup group;
    for (const auto& code : codes) {
        group.async(DispatchQueue::blocking(), [gathered, code] {
            const auto reply = requestPlacingResult(RequestPlacingResult(code));
            if (!reply || reply->result() != Response::kResultSuccess) return;
            const int64_t quantity = winningQuantity(*reply);
            // A code that failed or won nothing gets no entry; readers have to treat a missing
            // code as no quantity.
            if (quantity <= 0) return;
            std::lock_guard lock(gathered->mutex);
            gathered->quantities[code] = quantity;
        });
    }
    const std::weak_ptr<int> alive = m_alive;
    group.notify(DispatchQueue::blocking(), [this, alive, gathered] {
        std::map<std::string, int64_t> quantities;
        {
            std::lock_guard lock(gathered->mutex);
            quantities = gathered->quantities;
        }
        MainQueue::shared().async([this, alive, quantities = std::move(quantities)] {
            if (!alive.expired()) m_actualQuotationStockWinningRates = quantities;
        });
    });
}

void KQShareVariable::sortBrokersByPinyin(std::vector<std::shared_ptr<BrokerageInfo>>& brokers) {
    std::vector<std::pair<std::string, std::shared_ptr<BrokerageInfo>>> keyed;
    keyed.reserve(brokers.size());
    for (auto& broker : brokers) {
        // The name is read before the broker moves out below; a null broker is keyed as an empty
        // name.
        const std::string name = broker && broker->m_cn ? *broker->m_cn : std::string();
        keyed.emplace_back(Transliterator::mandarinToLatin(name), std::move(broker));
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    brokers.clear();
    for (auto& [key, broker] : keyed)
        brokers.push_back(std::move(broker));
}

int64_t KQShareVariable::winningQuantity(const ResponsePlacingResult& reply) {
    // A rate of "65%" and a lot of "500" give 65 / 10 = 6 and 6 * 500 = 3000; a rate below 10
    // gives 0.
    const int64_t n = placingLeadingInteger(reply.lotWinningRate().value_or(std::string()));
    const int64_t lot = placingLeadingInteger(reply.lotSize().value_or(std::string()));
    // Each is held below 2^40, their product not: a quantity past what 64 bits hold is no lot's, and shows
    // none.
    int64_t quantity = 0;
    return __builtin_mul_overflow(lot, n / 10, &quantity) ? 0 : quantity;
}

bool KQShareVariable::isNewStockAdvertisement(std::string_view url) {
    return url.find("MsgSubscribe") == std::string_view::npos;
}

void KQShareVariable::refreshNewStockAdsSuccess(
    std::function<void(const ResponseAdvertisementList::AdsList& ads)> completion) {
    const std::weak_ptr<int> alive = m_alive;
    AdvertisementListLogic::refreshNewStockAds(
        [this, alive, completion = std::move(completion)](const ResponseAdvertisementList::AdsList& ads) {
            if (alive.expired()) return;
            m_adsModelsOfNewStock = ads;
            if (completion) completion(m_adsModelsOfNewStock);
        });
}

std::shared_ptr<ResponseBrokeragesList> KQShareVariable::queryBrokeragesList(
    const RequestBrokeragesList& request) {
    return ResponseBrokeragesList::send(request);
}

std::shared_ptr<ResponsePlacingResult> KQShareVariable::requestPlacingResult(
    const RequestPlacingResult& request) {
    return NewStockBriefIZViewModel::requestPlacingResult(request);
}

}  // namespace kq
