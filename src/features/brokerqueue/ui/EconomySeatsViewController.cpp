#include "features/brokerqueue/ui/EconomySeatsViewController.h"

#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/quote/QuotePushTypes.h"
#include "marketdata/messages/quote/RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/service/KQQuoteRouting.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/QuoteChannels.h"
#include "marketdata/service/QuoteSnapshot.h"
#include "platform/MainQueue.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QWidget>

namespace kq {
namespace {

EconomySeatsArrangement::SideList sideOf(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

int64_t hkAuthority() {
    return AppUser::defaultUser().hkAuthority();
}

}  // namespace

EconomySeatsViewController::EconomySeatsViewController(std::shared_ptr<KQRDSDataManager> manager, Hooks hooks)
    : m_manager(std::move(manager)), m_hooks(std::move(hooks)) {}

EconomySeatsViewController::~EconomySeatsViewController() {
    *m_alive = false;
    closeChannel();
}

std::unique_ptr<QWidget> EconomySeatsViewController::loadView() {
    return std::make_unique<QWidget>();
}

EconomySeatsView* EconomySeatsViewController::economySeatsView() {
    view();
    return m_view;
}

void EconomySeatsViewController::addSubViews() {
    EconomySeatsView::Environment environment = m_hooks.view;
    if (!environment.openTracking) environment.openTracking = m_hooks.openTracking;
    if (!environment.openLV2) environment.openLV2 = m_hooks.openLV2;
    m_view = new EconomySeatsView(std::move(environment), view());
}

void EconomySeatsViewController::layoutSubViews() {
    // The view fills the tab, edge to edge.
    auto* layout = new QHBoxLayout(view());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void EconomySeatsViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    QObject::connect(m_view->settingButton(), &QAbstractButton::clicked, m_view, [this] {
        if (m_hooks.openSettings) m_hooks.openSettings(*this);
    });
    if (const auto preference = AppUserPreference::defaultPreference()) {
        m_view->setFilterArray(preference->brokerFilters());
    }
    addNotification();
    // The level may change on any thread: the change reaches the tab through the main queue, and not at all
    // once the tab has gone. Its first report follows set-up.
    const std::weak_ptr<bool> alive = m_alive;
    auto schedule = [this, alive] {
        MainQueue::shared().async([this, alive] {
            if (const auto living = alive.lock(); living && *living) authorityChanged();
        });
    };
    m_authorityObserver = AppUser::defaultUser().addObserver(std::string(AppUser::kKeyHkAuthority),
                                                             [schedule](const Notification&) { schedule(); });
    schedule();
}

void EconomySeatsViewController::authorityChanged() {
    m_stockCode.clear();
    changeStockItem(m_stockItemCode);
}

void EconomySeatsViewController::changeStockItem(const std::string& code) {
    if (hkAuthority() == kHkAuthorityWithheld) return;
    if (!code.empty() && code == m_stockCode) return;
    closeChannel();
    m_stockCode = code;
    m_stockItemCode = code;
    economySeatsView()->setStockCode(code);
    isAnPan();
    applyMask();
    if (isOnScreen()) onUpdateCmd();
}

void EconomySeatsViewController::applyMask() {
    if (hkAuthority() == AppUser::kHkAuthorityDelayed && !m_view->anpan()) {
        m_view->addMaskView();
    } else {
        m_view->clearAllViewData();
        m_view->removeMaskView();
    }
}

void EconomySeatsViewController::isAnPan() {
    m_view->setAnpan(m_manager && !m_stockCode.empty() && m_manager->isAnpanForStockCode(m_stockCode));
}

void EconomySeatsViewController::clean() {
    if (!m_view) return;
    m_view->clearAllViewData();
    m_view->setAnpan(false);
}

void EconomySeatsViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    m_appeared = true;
    play();
}

void EconomySeatsViewController::viewWillDisappear() {
    stop();
    m_appeared = false;
    KQBaseViewController::viewWillDisappear();
}

void EconomySeatsViewController::onUpdateCmd() {
    if (m_stockCode.empty() || !m_view) return;
    if (!m_view->hasPermission(m_stockCode)) return;
    openChannel();
    requestBrokerList();
}

void EconomySeatsViewController::openChannel() {
    if (hkAuthority() == kHkAuthorityWithheld || m_stockCode.empty() || !m_manager) return;
    if (m_openCode != m_stockCode) {
        closeChannel();
        sendQuoteChannels(m_manager, {m_stockCode}, true, QuoteChannel::kBrokersList, m_sender);
        sendQuoteChannels(m_manager, {m_stockCode}, true, QuoteChannel::kLevel0, m_sender);
        m_openCode = m_stockCode;
    }
    const std::weak_ptr<bool> alive = m_alive;
    m_brokerPushes = subscribeQuotes(m_manager, {m_stockCode}, {VEZItemBrokersListResponse::kPushType},
                                     [this, alive](const QuoteUpdate& update) {
                                         if (const auto living = alive.lock(); living && *living) {
                                             onReceiveBrokerList(update);
                                         }
                                     });
    m_quotePushes =
        subscribeQuotes(m_manager, {m_stockCode}, quotePushTypes(), [this, alive](const QuoteUpdate& update) {
            if (const auto living = alive.lock(); living && *living) {
                onReceiveQuote(update);
            }
        });
}

void EconomySeatsViewController::closeChannel() {
    m_brokerPushes.reset();
    m_quotePushes.reset();
    m_brokerReply.reset();
    m_snapshotReply.reset();
    if (m_openCode.empty() || hkAuthority() == kHkAuthorityWithheld) return;
    sendQuoteChannels(m_manager, {m_openCode}, false, QuoteChannel::kBrokersList, m_sender);
    sendQuoteChannels(m_manager, {m_openCode}, false, QuoteChannel::kLevel0, m_sender);
    m_openCode.clear();
}

void EconomySeatsViewController::requestBrokerList() {
    auto request = std::make_shared<VEZItemBrokersListRequest>();
    request->setItemCode(m_stockCode);
    const std::weak_ptr<bool> alive = m_alive;
    m_brokerReply =
        requestReplies(m_manager, request, m_stockCode, m_sender, [this, alive](const QuoteUpdate& update) {
            if (const auto living = alive.lock(); living && *living) onReceiveBrokerList(update);
        });
    m_snapshotReply =
        requestReplies(m_manager,
                       RDSREQUESTITEMSDATAHEADRequest::make(
                           RDSREQUESTITEMSDATAHEADRequest::ITEMSDATATYPE_REPORTSNAPSHOT_L10, m_stockCode),
                       m_stockCode, m_sender, [this, alive](const QuoteUpdate& update) {
                           if (const auto living = alive.lock(); living && *living) {
                               onReceiveQuote(update);
                               if (update.kind == RDSITEMSDATATYPE_REPORTSNAPSHOT_L10Response::kType)
                                   isAnPan();
                           }
                       });
    showCachedQuote();
}

void EconomySeatsViewController::showCachedQuote() {
    const auto cached = m_manager ? m_manager->cachedQuoteOfStockCode(m_stockCode) : nullptr;
    m_view->loadItemReportData(cached.get(), m_stockCode);
}

void EconomySeatsViewController::onReceiveQuote(const QuoteUpdate& update) {
    if (!isOnScreen() || update.code != m_stockCode) return;
    if (update.snapshot) {
        m_view->loadItemReportData(update.snapshot.get(), m_stockCode);
    } else {
        showCachedQuote();
    }
}

void EconomySeatsViewController::onReceiveBrokerList(const QuoteUpdate& update) {
    const auto* reply = update.as<VEZItemBrokersListResponse>();
    // Lists for another security (the previous one's late answers among them), and any while hidden, paint
    // nothing.
    if (!reply || !isOnScreen() || !reply->itemCode() || *reply->itemCode() != m_stockCode) return;
    // Under the covers the sample stays: a delayed user's queue is never painted live, however the server
    // answers.
    if (hkAuthority() == kHkAuthorityWithheld || m_view->isMasked()) return;
    m_view->LoadViewBlockStock(sideOf(reply->bid()), sideOf(reply->ask()));
}

void EconomySeatsViewController::didResetSystem() {
    KQBaseViewController::didResetSystem();
    if (!m_view) return;
    if (hkAuthority() == AppUser::kHkAuthorityDelayed && !m_view->anpan()) {
        m_view->addMaskView();
    } else {
        m_view->removeMaskView();
    }
}

void EconomySeatsViewController::applyFilters(const EconomySeatFilters::Filters& filters) {
    economySeatsView()->setFilterArray(filters);
    if (const auto preference = AppUserPreference::defaultPreference()) {
        preference->setBrokerFilters(filters);
        preference->save();
    }
}

}  // namespace kq
