// Console 2's launcher entries: which road each one takes, by index.
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/ServerHost.h"
#include "marketdata/messages/history/CustomBlk.h"
#include "marketdata/messages/history/VEZDownloadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListRequest.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "marketdata/messages/history/VEZItemHisDataDayRequest.h"
#include "marketdata/messages/history/VEZItemHisDataMinuteRequest.h"
#include "marketdata/messages/history/VEZItemHistoryDataRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZUploadCustomBlkRequest.h"
#include "marketdata/messages/history/VEZ_QueryIndexContribution_Ext_Request.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/messages/quote/REQUESTIndexDataEx.h"
#include "marketdata/messages/quote/VEZItemBaseInfoRequest.h"
#include "marketdata/messages/quote/VEZQueryItemDataRequest.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotRequest.h"
#include "marketdata/messages/quote/VEZSearchItemRequest.h"
#include "marketdata/messages/quote/VEZ_ITEM_PROPS_Request.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/port/ConsolePort.h"
#include "marketdata/service/KQCacheManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZProxy.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/NotificationCenter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kq::devconsole {

namespace {

template <class T>
std::shared_ptr<T> console2RequestFor(const std::string& code) {
    auto request = std::make_shared<T>();
    request->setItemCode(code);
    return request;
}

std::shared_ptr<VEZSearchItemRequest> console2SearchFor(const std::string& code, int64_t searchType) {
    auto request = console2RequestFor<VEZSearchItemRequest>(code);
    request->setMaxRet(10);
    request->setSearchType(searchType);
    return request;
}

constexpr const char* kCachedReportCode = "E00700";
constexpr const char* kWatchlistGroup = "MyStock";
const std::vector<std::string> kSnapshotCodes = {"E00004", "E00002", "E00003"};
constexpr int16_t kSnapshotPageCount = 20;
constexpr int16_t kSnapshotByType = 2;
constexpr int16_t kChartingFlag = 0;

std::string barsText(const std::optional<CHistoryFile::Bars>& bars) {
    std::string text;
    if (!bars) return text;
    for (const DayBarDiao& bar : *bars)
        text += bar.description() + "\n";
    return text;
}

int32_t console2Argument(const QLineEdit* field) {
    // A text that is not a number counts as 0.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

}  // namespace

bool RDSAPIPlaygroundViewController2::runTestClientEntry(int index, const std::string& code) {
    const std::string title = defaultTitle1()[static_cast<size_t>(index)];
    const auto send = [&](const std::shared_ptr<VEZBaseRequest>& request,
                          void (VEZServiceRequests::*operation)(const VEZServiceRequests::Request&,
                                                                VEZService::Block, VEZService::Block)) {
        if (pending(title, request->responseType())) return;
        (m_requests.*operation)(request, replyBlock(title), failureBlock(title));
    };
    // The entries that refuse an empty code shake the field and send nothing.
    const auto codeGiven = [&] {
        if (!code.empty()) return true;
        shakeAnimation();
        return false;
    };
    switch (index) {
    case 1: {
        auto request = std::make_shared<VEZAccountInfoRequest>();
        request->setSessionID(m_settings.sessionID);
        request->setUserPassport(m_settings.firstTestAccount());
        send(request, &VEZServiceRequests::requestAccountInfo);
        return true;
    }
    case 2: {
        if (!codeGiven()) return true;
        auto request = console2RequestFor<VEZQueryItemDataRequest>(code);
        request->setDataType(4);
        send(request, &VEZServiceRequests::requestItemData);
        return true;
    }
    case 3:
        // The search request is what the ticks operation is handed.
        if (codeGiven()) send(console2SearchFor(code, 0), &VEZServiceRequests::requestItemTicks);
        return true;
    case 4:
        if (codeGiven()) send(console2SearchFor(code, 1), &VEZServiceRequests::requestSearchItem);
        return true;
    case 29:
        if (codeGiven())
            send(console2RequestFor<VEZItemHisDataDayRequest>(code),
                 &VEZServiceRequests::requestItemHisDataDay);
        return true;
    case 30:
        if (codeGiven())
            send(console2RequestFor<VEZItemHisDataMinuteRequest>(code),
                 &VEZServiceRequests::requestItemHisDataMinute);
        return true;
    case 35:
        send(console2RequestFor<VEZItemBaseInfoRequest>(code), &VEZServiceRequests::requestItemBaseInfo);
        return true;
    case 39:
        send(console2RequestFor<VEZ_ITEM_PROPS_Request>(code), &VEZServiceRequests::requestItemProps);
        return true;
    case 45: {
        auto request = console2RequestFor<VEZItemBrokersListRequest>(code);
        if (pending(title, request->responseType())) return true;
        std::weak_ptr<int> alive = m_alive;
        m_requests.requestItemBrokersList(
            request,
            [this, alive, title, code](std::shared_ptr<VEZBaseResponse> reply) {
                if (alive.expired()) return;
                printReply(title, reply);
                onReceiveBrokerList(dynamic_cast<const VEZItemBrokersListResponse*>(reply.get()), code);
            },
            failureBlock(title));
        return true;
    }
    default:
        return false;
    }
}

bool RDSAPIPlaygroundViewController2::runDataManagerEntry(int index, const std::string& code) {
    switch (index) {
    case 12:
        // Only reads the cache.
        (void)m_managers.dataManager->itemReportOfStockCode(kCachedReportCode);
        return true;
    case 13:
        showAllTicksData(code);
        sendToDataManager(console2RequestFor<VEZItemTodayTradeTicksExtRequest>(code));
        sendChannel(code, RDSREQUEST_ITEM_CHANNELRequest::kActionOpen,
                    RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10);
        return true;
    case 16:
    case 17:
        sendChannel(code,
                    index == 16 ? RDSREQUEST_ITEM_CHANNELRequest::kActionOpen
                                : RDSREQUEST_ITEM_CHANNELRequest::kActionClose,
                    RDSREQUEST_ITEM_CHANNELRequest::kChannelBrokersList);
        return true;
    case 36:
    case 41:
        sendChannel(code,
                    index == 36 ? RDSREQUEST_ITEM_CHANNELRequest::kActionOpen
                                : RDSREQUEST_ITEM_CHANNELRequest::kActionClose,
                    RDSREQUEST_ITEM_CHANNELRequest::kChannelLevel10);
        return true;
    case 54:
        // Both data managers start a new trading day.
        (m_managers.center ? *m_managers.center : NotificationCenter::defaultCenter())
            .post(std::string(kNotificationOtherDay));
        return true;
    default:
        return false;
    }
}

void RDSAPIPlaygroundViewController2::sendChannel(const std::string& code, int8_t action, int16_t channel) {
    // The console opens and closes channels by hand, past the screens' leases: through its own role.
    ConsolePort& console = *m_managers.dataManager;
    console.sendAsItStands(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(code, action, channel), code,
                           sender());
}

void RDSAPIPlaygroundViewController2::sendToDataManager(std::shared_ptr<VEZBaseRequest> request) {
    ConsolePort& console = *m_managers.dataManager;
    console.sendAsItStands(std::move(request), {}, sender());
}

bool RDSAPIPlaygroundViewController2::runLegacyEntry(int index, const std::string& code) {
    VEZDataManager& legacy = *m_managers.legacyManager;
    std::weak_ptr<int> alive = m_alive;
    switch (index) {
    case 28:
        if (code.empty()) {
            shakeAnimation();
            return true;
        }
        m_managers.legacyProxy->requestItemTodayTradeTicks<VEZItemTodayTradeTicksExtResponse>(
            console2RequestFor<VEZItemTodayTradeTicksExtRequest>(code),
            [](std::shared_ptr<VEZItemTodayTradeTicksExtResponse>) {});
        return true;
    case 32:
        requestGroupFile();
        return true;
    case 34:
        unzipGroups();
        return true;
    case 37:
        showOlderTicks(code);
        return true;
    case 38:
        showOlderReport(code);
        return true;
    case 43:
    case 49: {
        if (m_argumentsTextField->text().isEmpty()) return true;
        const int32_t argument = console2Argument(m_argumentsTextField);
        const auto show = [this, alive](std::optional<CHistoryFile::Bars> bars) {
            if (!alive.expired() && bars && !bars->empty()) replaceText(m_tickDataTextView, barsText(bars));
        };
        const auto bars = index == 43 ? legacy.getItemChartingMinutesWithStockCode(
                                            code, argument, kChartingFlag, sender(), show)
                                      : legacy.getMultipleFSDataWithStockCode(code, argument, sender(), show);
        show(bars);
        return true;
    }
    case 44:
        showMinuteData(code);
        return true;
    case 46: {
        auto request = std::make_shared<VEZDownloadCustomBlkRequest>();
        request->setUserPassport("VAZ." + AppUser::defaultUser().UAPID().value_or(""));
        legacy.requestDownloadCustomBlk(request, sender(),
                                        [](std::shared_ptr<VEZDownloadCustomBlkResponse>) {});
        return true;
    }
    case 48: {
        auto request = std::make_shared<VEZUploadCustomBlkRequest>();
        request->setUserPassport("VAZ." + AppUser::defaultUser().UAPID().value_or(""));
        request->setZxgGroups({std::make_shared<CustomBlk>(kWatchlistGroup, std::vector<std::string>{code})});
        legacy.requestUploadCustomBlk(request, sender(), [](std::shared_ptr<VEZUploadCustomBlkResponse>) {});
        return true;
    }
    case 50: {
        auto request = std::make_shared<VEZ_QueryIndexContribution_Ext_Request>();
        request->setStockCode(code);
        legacy.requestQueryIndexContributionExt(
            request, sender(), [](std::shared_ptr<VEZ_QueryIndexContribution_Ext_Response>) {});
        return true;
    }
    case 51: {
        auto request = std::make_shared<REQUESTIndexDataEx>();
        request->setItemCode(code);
        legacy.requestIndexDataEx(request, sender(), [](std::shared_ptr<RESPONSEIndexDataExt>) {});
        return true;
    }
    case 52:
        changeLegacyServer();
        return true;
    case 53:
        KQCacheManager::setSimulateOtherDayPending(true);
        return true;
    default:
        return false;
    }
}

void RDSAPIPlaygroundViewController2::requestGroupFile() {
    const auto name = FileManager::getRequestFilePathWithFileName(kDataFileUSGroup);
    if (!name) return;
    auto request = std::make_shared<VEZFileWithTimeRequest>(*name);
    request->setReqFileType(0);
    // The proxy waits up to 12 s for the file: not on the main thread.
    DispatchQueue::global()->async(
        [proxy = m_managers.legacyProxy, request] { (void)proxy->requestFileWithReq(*request); });
}

void RDSAPIPlaygroundViewController2::unzipGroups() {
    // Fails without effect when the file is missing or not an archive.
    if (const auto path = FileManager::getFilePathWithFileName(kDataFileGroupsMng)) {
        (void)FileManager::archiverZlibFileFromPath(*path, FileManager::binPath());
    }
}

void RDSAPIPlaygroundViewController2::changeLegacyServer() {
    auto server = ServerHost::serverWithHost(m_settings.host, m_settings.port);
    AppUser::defaultUser().setServer(server);
    m_managers.legacyProxy->changeServer(server);
}

void RDSAPIPlaygroundViewController2::showOlderTicks(const std::string& code) {
    std::weak_ptr<int> alive = m_alive;
    const auto ticks = m_managers.legacyManager->requestItemTodayTradeTicksWithStockCode(
        code, strongSender(), [this, alive](std::shared_ptr<VEZItemTodayTradeTicksExtResponse> reply) {
            if (alive.expired() || !reply) return;
            replaceText(m_tickDataTextView, olderTickText(reply->tradeTicks()));
        });
    replaceText(m_tickDataTextView, ticks ? olderTickText(*ticks) : std::string());
}

void RDSAPIPlaygroundViewController2::showOlderReport(const std::string& code) {
    std::weak_ptr<int> alive = m_alive;
    DispatchQueue::global()->async([this, alive, code, legacy = m_managers.legacyManager] {
        const auto report = legacy->requestItemIndexReportDataWithStockCode(code, alive);
        MainQueue::shared().async([this, alive, report] {
            if (alive.expired()) return;
            replaceText(m_reportBaseTextView, report ? clickQuoteReportText(*report) : std::string());
            m_L10TextView->clear();
        });
    });
}

void RDSAPIPlaygroundViewController2::showMinuteData(const std::string& code) {
    const auto bars = m_managers.legacyManager->getItemFSDataWithStockCode(code);
    if (!bars || bars->empty()) return;
    std::string text;
    for (auto bar = bars->rbegin(); bar != bars->rend(); ++bar)
        text += bar->description() + "\n";
    replaceText(m_minuteTextView, text);
}

bool RDSAPIPlaygroundViewController2::runSecondaryEntry(int index) {
    switch (index) {
    case 0:
        httpDownload();
        return true;
    case 11:
        loginOnlyVEZ();
        return true;
    case 14:
        verifyAccountByPassport();
        return true;
    case 15:
        loginUAP();
        return true;
    case 55:
        queryBroker();
        return true;
    case 56:
        queryItem();
        return true;
    case 57:
        queryBrokerItem();
        return true;
    case 58:
        queryBrokerAlert();
        return true;
    case 59:
        queryBrokerTradeToday();
        return true;
    case 60:
        queryBrokerAllItems();
        return true;
    case 61:
        queryAllBrokers();
        return true;
    case 62:
        queryBrokerNo();
        return true;
    case 63:
        queryMDFLeast();
        return true;
    case 64:
        loginByTrading();
        return true;
    case 65:
        loginByOneStep();
        return true;
    case 66:
        queryAccountInfo();
        return true;
    case 67:
        requestTodayMessage();
        requestMsg();
        openMsgChannel();
        return true;
    case 68:
        requestMsg();
        openMsgChannel();
        return true;
    case 69:
        openMsgChannel();
        return true;
    case 70:
        closeMsgChannel();
        return true;
    default:
        // The entries listed for their numbers that send nothing.
        return false;
    }
}

void RDSAPIPlaygroundViewController2::secondAction(int index) {
    if (index >= 0 && index < m_secondParamChoose->count()) m_secondParamChoose->setCurrentIndex(index);
    const std::string code = this->code();
    if (code.empty()) {
        shakeAnimation();
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    switch (m_popUpButton->currentIndex()) {
    case kHistoryEntry: {
        auto request = console2RequestFor<VEZItemHistoryDataRequest>(code);
        request->setHisDataType(index - 1);
        m_requests.requestItemHistoryData(request, replyBlock("31.个股历史数据请求"),
                                          failureBlock("31.个股历史数据请求"));
        return;
    }
    case kBarPeriodEntry: {
        const auto show = [this, alive](std::optional<CHistoryFile::Bars> bars) {
            if (!alive.expired()) replaceText(m_tickDataTextView, barsText(bars));
        };
        const auto bars = m_managers.legacyManager->getItemChartingWithStockCode(code, index, kChartingFlag,
                                                                                 sender(), show);
        if (bars && !bars->empty()) replaceText(m_tickDataTextView, barsText(bars));
        return;
    }
    case kSnapshotEntry: {
        auto request = std::make_shared<VEZQueryPageSnapShotRequest>();
        request->setReqType(index - 1);
        request->setSortID(0);
        request->setPageFirst(0);
        request->setPageCount(kSnapshotPageCount);
        request->setByType(kSnapshotByType);
        request->setClassName("custom");
        request->setGroupName(std::string(kWatchlistGroup));
        request->setItemCodes(kSnapshotCodes);
        m_managers.legacyManager->requestQueryPageSnapShot(
            request, sender(), [](std::shared_ptr<VEZQueryPageSnapShotResponse>) {});
        return;
    }
    default:
        // The money-flow list has no action.
        return;
    }
}

}  // namespace kq::devconsole
