// Console 2's secondary operations: log-ins and account queries against the test server, broker tracking,
// the news channel, the console's own link, and the shake of the code field.
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"

#include "devconsole/ui/Console2Link.h"
#include "foundation/ServerHost.h"
#include "marketdata/login/VEZBrokerRelated.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerAllItemsRequest.h"
#include "marketdata/messages/history/RDSSD_QueryBrokerRequest.h"
#include "marketdata/messages/history/VEZBrokerTradeTodayRequest.h"
#include "marketdata/messages/history/VEZItemTodayTradeTicksExtResponse.h"
#include "marketdata/messages/history/VEZQueryBrokerSearchRequest.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayRequest.h"
#include "marketdata/messages/quote/RDSREQUESTITEMSDATAHEADRequest.h"
#include "marketdata/messages/quote/RDSREQUEST_ITEM_CHANNELRequest.h"
#include "marketdata/model/CStockBrokerSums.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/model/records/CStock.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/older/VEZDataManager.h"
#include "marketdata/transport/KQSmartCommunicator.h"
#include "marketdata/transport/RDSUAP_VerifyAccountRequest.h"
#include "marketdata/transport/VEZAccountInfoRequest.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZFileWithTimeRequest.h"
#include "marketdata/transport/VEZLoginRequest.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZParser.h"
#include "net/KQCommunicator.h"
#include "platform/Error.h"

#include <QAbstractAnimation>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPropertyAnimation>

namespace kq::devconsole {

namespace {

// Log-in kinds of the log-in request.
constexpr int64_t kLoginGuest = 0;
constexpr int64_t kLoginTrading = 1;
constexpr int64_t kLoginOneStep = 3;
constexpr int64_t kLoginUAP = 7;
constexpr const char* kClientUserType = "ClientMac";
constexpr const char* kTradingUserType = "Trading";
constexpr const char* kGuestUser = "visitor";
constexpr const char* kTerminalType = "VEVAVA_ZED";
constexpr const char* kTrackedItem = "E00700";
constexpr const char* kClickQuoteCode = "NAAPL";
constexpr int16_t kSearchedBrokerNo = 8127;
constexpr int64_t kAccountTypeOfOneStep = 3;
// What the one-step log-in and the account query ask to wait; the parser caps both at its own limit.
constexpr double kOneStepLoginWait = 250;
constexpr double kAccountInfoWait = 5;
constexpr const char* kNewsFileName = "Data\\news\\context\\20180330\\4637339.txt";
constexpr int kShakeMilliseconds = 600;
constexpr int kShakeOffsets[] = {-15, 15, -10, 10, -8, 8, -6, 6, -4, 4, -2, 2};

std::shared_ptr<VEZLoginRequest> console2Login(const char* userType, int64_t loginType, std::string user,
                                               std::string password) {
    auto request = std::make_shared<VEZLoginRequest>();
    request->setUserType(userType);
    request->setLoginType(loginType);
    request->setUserName(std::move(user));
    request->setUserPassword(std::move(password));
    return request;
}

}  // namespace

void RDSAPIPlaygroundViewController2::loginOnlyVEZ() {
    connectDataManagerAndSend(
        console2Login(kClientUserType, kLoginGuest, kGuestUser, m_settings.guestTestPassword()),
        m_settings.remoteHost, m_settings.remoteLoginPort);
}

void RDSAPIPlaygroundViewController2::verifyAccountByPassport() {
    auto request = std::make_shared<RDSUAP_VerifyAccountRequest>();
    request->setPassPortType(0);
    request->setUserPassport(m_settings.secondTestAccount());
    request->setUserPassword(m_settings.guestTestPassword());
    request->setUnionid("");
    request->setTermialType(kTerminalType);
    connectDataManagerAndSend(request, m_settings.remoteHost, m_settings.remotePort);
}

void RDSAPIPlaygroundViewController2::loginUAP() {
    sendToDataManager(console2Login(kClientUserType, kLoginUAP, m_settings.secondTestAccount(),
                                    m_settings.guestTestPassword()));
}

void RDSAPIPlaygroundViewController2::connectDataManagerAndSend(std::shared_ptr<VEZBaseRequest> request,
                                                                const std::string& host, uint16_t port) {
    auto link = KQSmartCommunicator::smartWithCommunicator(
        std::make_shared<KQCommunicator>(Console2Link::kQueueName));
    link->setServerHost(ServerHost::serverWithHost(host, port));
    Error error;
    // On failure the manager keeps the link it had.
    if (!link->connectServerWithTimeOut(kConnectTimeOut, &error)) {
        printReplyLines({"no connection to " + host + ":" + std::to_string(port) + ": " + error.description});
        return;
    }
    // From here on the whole process's market data runs over the test link.
    m_managers.dataManager->setCommunicator(link);
    receiveFromDataManager();
    sendToDataManager(std::move(request));
}

void RDSAPIPlaygroundViewController2::queryBroker() {
    auto request = RDSSD_QueryBrokerRequest::requestWithType(0);
    request->setBrokerCode(m_settings.brokerCode);
    m_managers.legacyManager->requestQueryBroker(request, sender(),
                                                 [](std::shared_ptr<RDSSD_QueryBrokerResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryItem() {
    auto request = RDSSD_QueryBrokerRequest::requestWithType(1);
    request->setItemCode(kTrackedItem);
    m_managers.legacyManager->requestQueryBroker(request, sender(),
                                                 [](std::shared_ptr<RDSSD_QueryBrokerResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryBrokerItem() {
    auto request = RDSSD_QueryBrokerRequest::requestWithType(2);
    request->setItemCode(kTrackedItem);
    request->setBrokerCode(m_settings.brokerCode);
    m_managers.legacyManager->requestQueryBroker(request, sender(),
                                                 [](std::shared_ptr<RDSSD_QueryBrokerResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryBrokerAlert() {
    m_managers.legacyManager->requestQueryBroker(RDSSD_QueryBrokerRequest::requestWithType(3), sender(),
                                                 [](std::shared_ptr<RDSSD_QueryBrokerResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryBrokerTradeToday() {
    auto request = std::make_shared<VEZBrokerTradeTodayRequest>();
    request->setBrokerCode("");
    m_managers.legacyManager->requestQueryBrokerTradeToday(
        request, sender(), [](std::shared_ptr<VEZBrokerTradeTodayResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryBrokerAllItems() {
    m_managers.legacyManager->requestQueryBrokerAllItems(
        std::make_shared<RDSSD_QueryBrokerAllItemsRequest>(), sender(),
        [](std::shared_ptr<RDSSD_QueryBrokerAllItemsResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryAllBrokers() {
    std::weak_ptr<int> alive = m_alive;
    const auto ticks = m_managers.legacyManager->requestItemTodayTradeTicksWithStockCode(
        kTrackedItem, strongSender(), [this, alive](std::shared_ptr<VEZItemTodayTradeTicksExtResponse>) {
            if (!alive.expired()) getAllBroker(kTrackedItem);
        });
    if (ticks && !ticks->empty()) getAllBroker(kTrackedItem);
}

void RDSAPIPlaygroundViewController2::getAllBroker(const std::string& code) {
    // The stock tallies its brokers from its ticks; nothing of it is shown.
    if (const auto stock = m_managers.legacyManager->getStockWithStockCode(code)) {
        (void)CStockBrokerSums::getAllBroker(*stock, *m_managers.legacyManager->referenceTables().brokerNames,
                                             1);
    }
}

void RDSAPIPlaygroundViewController2::queryBrokerNo() {
    m_managers.legacyManager->requestQueryBrokerSearch(
        VEZQueryBrokerSearchRequest::objectWithBrokerNo(kSearchedBrokerNo), sender(),
        [](std::shared_ptr<VEZQueryBrokerSearchResponse>) {});
}

void RDSAPIPlaygroundViewController2::queryMDFLeast() {
    // Refused, and not looked at, while the console's own link is down.
    (void)m_link->smartComm()->sendData(Console2Link::clickQuoteBalanceFrame(kClickQuoteCode),
                                        RDSREQUESTITEMSDATAHEADRequest::kType);
}

void RDSAPIPlaygroundViewController2::loginByTrading() {
    const auto request = console2Login(kTradingUserType, kLoginTrading, m_settings.firstTestAccount(), "");
    (void)m_link->smartComm()->sendData(request->toData(), request->type());
    m_link->smartComm()->startPingTimer();
}

void RDSAPIPlaygroundViewController2::loginByOneStep() {
    auto parser = VEZParser::create();
    if (!parser->connectServer(ServerHost::serverWithHost(m_settings.host, m_settings.port))) return;
    const auto request = console2Login(kClientUserType, kLoginOneStep, m_settings.firstTestAccount(),
                                       m_settings.oneStepTestPassword());
    const auto answer = parser->writeDataWaitUntil(request->toData(), kOneStepLoginWait);
    const auto reply = answer ? VEZLoginResponse::objectWithData(*answer) : nullptr;
    // A failed log-in keeps the parser of the last one that succeeded.
    if (reply && reply->responseState() == 0) {
        m_parser = parser;
    } else {
        parser->disconnectServer();
    }
}

void RDSAPIPlaygroundViewController2::queryAccountInfo() {
    if (!m_parser) return;
    VEZAccountInfoRequest request;
    request.setUserPassport(m_settings.firstTestAccount());
    request.setAccountType(kAccountTypeOfOneStep);
    bool timedOut = false;
    const auto answer = m_parser->writeDataWaitUntil(request.toData(), kAccountInfoWait, &timedOut);
    if (timedOut) {
        replaceText(m_tickDataTextView, "查询账户信息超时");
        return;
    }
    if (!answer) return;
    if (const auto reply = VEZAccountInfoResponse::objectWithData(*answer)) {
        replaceText(m_tickDataTextView, reply->description());
    }
}

void RDSAPIPlaygroundViewController2::qeuryReportWithParser() {
    std::weak_ptr<int> alive = m_alive;
    m_managers.legacyManager->brokerRelated()->request_MDF_ItemReportWithStockCode(
        code(), m_settings.firstTestAccount(),
        [this, alive](std::shared_ptr<ItemReport> report, const std::string& error) {
            if (alive.expired()) return;
            if (report) {
                replaceText(m_reportBaseTextView, clickQuoteReportText(*report));
                m_L10TextView->clear();
            } else {
                replaceText(m_L10TextView, error.empty() ? "未知错误" : error);
            }
        });
}

void RDSAPIPlaygroundViewController2::requestTodayMessage() {
    sendToDataManager(std::make_shared<KQClassifyNews_TodayRequest>());
}

void RDSAPIPlaygroundViewController2::requestMsg() {
    VEZFileWithTimeRequest request(kNewsFileName);
    request.setTimeOut(kFileRequestTimeOut);
    (void)m_managers.dataManager->requestFileWithReq(request, true);
}

void RDSAPIPlaygroundViewController2::openMsgChannel() {
    sendToDataManager(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
        "", RDSREQUEST_ITEM_CHANNELRequest::kActionOpen, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews));
}

void RDSAPIPlaygroundViewController2::closeMsgChannel() {
    sendToDataManager(std::make_shared<RDSREQUEST_ITEM_CHANNELRequest>(
        "", RDSREQUEST_ITEM_CHANNELRequest::kActionClose, RDSREQUEST_ITEM_CHANNELRequest::kChannelNews));
}

void RDSAPIPlaygroundViewController2::shakeAnimation() {
    ++m_shakeCount;
    m_itemCodeTextField->clearFocus();
    const QPoint home = m_itemCodeTextField->pos();
    auto* shake = new QPropertyAnimation(m_itemCodeTextField, "pos", this);
    shake->setDuration(kShakeMilliseconds);
    const int steps = static_cast<int>(std::size(kShakeOffsets));
    for (int i = 0; i < steps; ++i)
        shake->setKeyValueAt(static_cast<double>(i) / (steps - 1), home + QPoint(kShakeOffsets[i], 0));
    m_shaking = true;
    // Finished or cut short, the field goes home and takes the focus again.
    connect(shake, &QAbstractAnimation::stateChanged, this, [this, home](QAbstractAnimation::State state) {
        if (state != QAbstractAnimation::Stopped) return;
        m_itemCodeTextField->move(home);
        m_itemCodeTextField->setFocus();
        m_shaking = false;
    });
    shake->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace kq::devconsole
