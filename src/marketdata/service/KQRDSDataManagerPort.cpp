#include "marketdata/model/records/ItemBaseInfo.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/WarrantLinks.h"
#include "marketdata/transport/VEZBaseRequest.h"

#include <algorithm>

namespace kq {

namespace {

using Channel = RDSREQUEST_ITEM_CHANNELRequest;

// The named securities a channel can be held for: no empty code and not every code, each once.
std::vector<std::string> channelCodes(std::vector<std::string> codes) {
    std::erase_if(codes, [](const std::string& code) { return code.empty() || code == kEveryQuoteCode; });
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    return codes;
}

// Who holds a subscription's channels in the send queue's counts: alive exactly until its closes are sent.
struct ChannelHolder {
    std::vector<std::string> codes;
    std::vector<int16_t> channels;
};

}  // namespace

KQSubscription KQRDSDataManager::subscribe(QuoteInterest interest, QuoteHandler handler) {
    if (interest.codes.empty()) {
        return {};
    }
    auto heard = std::make_shared<KQSubscription>();
    if (!interest.kinds.empty() && handler) {
        *heard = subscribeQuotes(interest.codes, std::move(interest.kinds), std::move(handler));
    }
    auto holder = std::make_shared<ChannelHolder>();
    holder->codes = channelCodes(std::move(interest.codes));
    holder->channels = std::move(interest.channels);
    if (holder->codes.empty() || holder->channels.empty()) {
        return heard->operator bool() ? std::move(*heard) : KQSubscription();
    }
    const auto send = [](KQRDSDataManager& service, const ChannelHolder& held,
                         const std::shared_ptr<ChannelHolder>& self, int8_t action) {
        for (const int16_t channel : held.channels) {
            for (const std::string& code : held.codes) {
                service.sendRequest(std::make_shared<Channel>(code, action, channel), code, self);
            }
        }
    };
    send(*this, *holder, holder, Channel::kActionOpen);
    return KQSubscription([weak = weak_from_this(), heard, holder, send]() mutable {
        heard->reset();  // nothing is heard from here on, whatever the closes meet
        if (const auto service = weak.lock()) {
            send(*service, *holder, holder, Channel::kActionClose);
        }
    });
}

KQSubscription KQRDSDataManager::request(std::shared_ptr<VEZBaseRequest> request, const std::string& code,
                                         std::weak_ptr<void> sender, QuoteHandler handler) {
    return requestReplies(shared_from_this(), std::move(request), code, std::move(sender),
                          std::move(handler));
}

std::shared_ptr<const ItemBaseInfo> KQRDSDataManager::baseInfo(const std::string& code) const {
    const auto info = m_cacheManager->basInfoOfStockCode(code);
    return info ? std::make_shared<const ItemBaseInfo>(*info) : nullptr;
}

std::shared_ptr<const QuoteSnapshot> KQRDSDataManager::quote(const std::string& code) const {
    return cachedQuoteOfStockCode(code);
}

std::vector<VQMinutesTime> KQRDSDataManager::sessions(const std::string& code) const {
    return m_cacheManager->getOpenTimeWithStockCode(code);
}

WarrantCodes KQRDSDataManager::warrantLinks(const std::string& code) const {
    const auto group = m_cacheManager->groupFile();
    WarrantCodes links;
    links.warrants =
        WarrantLinks::itemCodesOfWarrantWithStockCode(group.get(), code, false).value_or(links.warrants);
    links.bullBears =
        WarrantLinks::itemCodesOfWarrantWithStockCode(group.get(), code, true).value_or(links.bullBears);
    return links;
}

std::optional<std::vector<DayBarDiao>> KQRDSDataManager::minuteBars(const std::string& code, int32_t period,
                                                                    int16_t flag, const void* asker) const {
    return m_cacheManager->getItemChartingMinutesWithStockCode(code, period, flag, asker);
}

std::optional<BarSeries> KQRDSDataManager::dayBars(const std::string& code, int64_t chartingType,
                                                   int16_t flag, const void* asker) const {
    return m_cacheManager->getItemChartingWithStockCode(code, chartingType, flag, asker);
}

StockBaseInfroManager::Rows KQRDSDataManager::searchSecurities(std::string_view key) const {
    return StockBaseInfroManager::shareService().searchStockByKey(key);
}

std::unique_ptr<QuoteFreshness> KQRDSDataManager::freshness(std::function<void()> onLinkBack) const {
    return std::make_unique<QuoteFreshness>(*m_center, std::move(onLinkBack));
}

}  // namespace kq
