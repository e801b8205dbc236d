#include "app/KQTestViewController.h"

#include "features/pricealert/core/PorfolioLogic.h"
#include "features/stockdetail/core/RequestCommentGrade.h"
#include "features/stockdetail/core/ResponseCommentGrade.h"
#include "features/trade/ui/TradeBrokerListPanels.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/DateUtils.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/TickRefreshThrottle.h"
#include "foundation/Tools.h"
#include "foundation/UserTradeAccountInfor.h"
#include "http/RequestManager.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "marketdata/service/KQRDSDataManager.h"
#include "marketdata/service/KQRDSRequestProxy.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/MainQueue.h"
#include "platform/MarketClock.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/KQCashIOReq.h"
#include "trade/messages/KQQueryBankAccountReq.h"
#include "trade/messages/KQQueryHisTransferReq.h"
#include "trade/messages/ReqAccountInfor.h"
#include "trade/messages/ReqIpoQuery.h"
#include "trade/messages/ReqIpolist.h"
#include "ui/QtOwnership.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#include <fmt/format.h>

#include <cmath>

namespace kq {

namespace {

float g_tickRefreshThrottle = KQTestViewController::kInitialTickRefreshThrottle;  // main thread only

MainQueue::Duration testDelay(double value) {
    return std::chrono::duration_cast<MainQueue::Duration>(std::chrono::duration<double>(value));
}

void scheduleSamples(const MainViewControllerShell::Notify& schedule,
                     const std::shared_ptr<const ReferencePort>& reference) {
    if (!schedule) {
        return;
    }
    const uint64_t lang = AppSetting::defaultSetting().lang();
    const StockBaseInfroManager none;
    const StockBaseInfroManager& securities = reference ? reference->securities() : none;
    for (const std::string_view code : KQTestViewController::kSampleCodes) {
        schedule(KQTestViewController::sampleNotification(std::string(code), lang, securities), nullptr);
    }
}

}  // namespace

float KQTestViewController::tickRefreshThrottle() {
    return g_tickRefreshThrottle;
}

void KQTestViewController::setTickRefreshThrottle(float seconds) {
    g_tickRefreshThrottle = seconds;
}

std::atomic<bool>& KQTestViewController::simulatingReconnectTimeOut() {
    static std::atomic<bool> flag{false};
    return flag;
}

std::atomic<bool>& KQTestViewController::simulatingOtherDay() {
    static std::atomic<bool> flag{false};
    return flag;
}

UserNotification KQTestViewController::sampleNotification(const std::string& code, uint64_t lang,
                                                          const StockBaseInfroManager& securities) {
    const std::string date = DateUtils::convertDateToStringWithIntValue(
        kSampleDay, "yyyyMMdd", lang == AppSetting::kLangEnglish ? "MM/dd/yyyy" : "yyyy-MM-dd");
    const StockBaseInfroManager::Row security = securities.searchStockByCode(code);
    UserNotification notification;
    notification.identifier = code;
    notification.title = fmt::format("{}    {}", LocalizedString("todayAnPan"), date);
    notification.informativeText = fmt::format("{}({})", security ? security->stockName : std::string(),
                                               ReportBase::getStockTypeWithCode(code));
    notification.deliveryDate = MarketClock::now();
    return notification;
}

KQTestViewController::KQTestViewController(Shell shell) : m_shell(std::move(shell)) {}

KQTestViewController::~KQTestViewController() = default;

std::unique_ptr<QWidget> KQTestViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    auto grid = std::make_unique<QGridLayout>();
    grid->setContentsMargins(20, 36, 20, 20);
    const auto button = [&](const char* title, int row, int column, void (KQTestViewController::*action)()) {
        QPushButton* made =
            adoptByParent(std::make_unique<QPushButton>(QString::fromUtf8(title)), view.get());
        QObject::connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        grid->addWidget(made, row, column);
    };
    button("断开行情", 0, 0, &KQTestViewController::simulateDisconnect);
    button("重连超时", 0, 1, &KQTestViewController::simulateReconnectTimeOut);
    button("模拟新交易日", 1, 0, &KQTestViewController::simulateOtherDay);
    button("立即新交易日", 1, 1, &KQTestViewController::theOtherDayAnyway);
    button("交易断线", 2, 0, &KQTestViewController::showVCM);
    button("隐藏VCM", 2, 1, &KQTestViewController::hiddenVCM);
    button("暗盘通知", 3, 0, &KQTestViewController::showNotificationNow);
    button("暗盘通知(3秒后)", 3, 1, &KQTestViewController::showNotificationDelay);
    button("体验Level-2", 4, 0, &KQTestViewController::experienceLV2);
    button("迷你窗口", 4, 1, &KQTestViewController::showMiniWindow);
    m_stockCodeTextField = adoptByParent(std::make_unique<QLineEdit>(), view.get());
    m_stockCodeTextField->setPlaceholderText(QStringLiteral("E00700"));
    grid->addWidget(m_stockCodeTextField, 5, 0);
    button("查所属板块", 5, 1, &KQTestViewController::searchStocksBlockAction);
    grid->addWidget(adoptByParent(std::make_unique<QLabel>(QStringLiteral("刷新间隔")), view.get()), 6, 0);
    m_speedSlider = adoptByParent(std::make_unique<QSlider>(Qt::Horizontal), view.get());
    m_speedSlider->setRange(0, kSliderMaximumTenths);
    QObject::connect(m_speedSlider, &QSlider::valueChanged, this, [this] { sliderAction(); });
    grid->addWidget(m_speedSlider, 6, 1);
    m_brokerOrgTextField = adoptByParent(std::make_unique<QLineEdit>(), view.get());
    m_brokerOrgTextField->setPlaceholderText(QStringLiteral("券商代码"));
    grid->addWidget(m_brokerOrgTextField, 7, 0, 1, 2);
    button("取交易配置", 8, 0, &KQTestViewController::fetchBrokerTradeConfig);
    button("忘记密码", 8, 1, &KQTestViewController::brokerForgetPassword);
    button("券商列表面板", 10, 0, &KQTestViewController::showBrokerListPanels);
    button("资金与新股查询", 10, 1, &KQTestViewController::queryTradeMoney);
    button("服务器到价提醒", 11, 0, &KQTestViewController::serverPriceAlerts);
    button("机构评级", 11, 1, &KQTestViewController::agencyRatings);
    // The market clock as the status bar shows it, in the user's zone setting, with China's beside it.
    const std::string zone =
        AppSetting::defaultSetting().timeZone().value_or(std::string(AppSetting::kTimeZoneCN));
    grid->addWidget(adoptByParent(std::make_unique<QLabel>(QStringLiteral("市场时钟")), view.get()), 9, 0);
    grid->addWidget(
        adoptByParent(std::make_unique<QLabel>(QString::fromStdString(
                          MarketClock::statusBarTime(zone, "yyyy-MM-dd HH:mm:ss") + " (" + zone + "), " +
                          MarketClock::statusBarTime(MarketClock::kStatusZoneChina, "HH:mm") + " CN")),
                      view.get()),
        9, 1);
    view->setLayout(grid.release());  // the view owns its layout
    view->resize(view->sizeHint());
    return view;
}

void KQTestViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    const QSignalBlocker quiet(m_speedSlider);
    m_speedSlider->setValue(static_cast<int>(std::lround(tickRefreshThrottle() * 10)));
}

void KQTestViewController::sliderAction() {
    TickRefreshThrottle::setSharedInterval(static_cast<float>(m_speedSlider->value()) / 10.0f);
    setTickRefreshThrottle(static_cast<float>(m_speedSlider->value()) / 10.0f);
}

void KQTestViewController::simulateDisconnect() {
    if (const auto& proxy = m_shell.requestProxy) {
        proxy->simulateDisConnectServer();
    }
}

void KQTestViewController::simulateReconnectTimeOut() {
    simulatingReconnectTimeOut() = true;
    simulateDisconnect();
}

void KQTestViewController::simulateOtherDay() {
    simulatingOtherDay() = true;
}

void KQTestViewController::theOtherDayAnyway() {
    NotificationCenter::defaultCenter().post(std::string(kNotificationOtherDay));
}

void KQTestViewController::showVCM() {
    // The step runs even when the panel has been closed meanwhile.
    MainQueue::shared().asyncAfter(testDelay(kVCMDelaySeconds), [] {
        MainQueue::shared().async([] {
            AppUser& user = AppUser::defaultUser();
            user.setCurrTradeOrg(std::string(kTestOrg));
            NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationDisconnectServer),
                                                     nullptr, {{"org", user.currTradeOrg().value_or("")}});
        });
    });
}

void KQTestViewController::hiddenVCM() {
    NotificationCenter::defaultCenter().post(std::string(kNotificationVCM), nullptr, {{"show", false}});
}

void KQTestViewController::showNotificationNow() {
    scheduleSamples(m_shell.scheduleNotification, m_shell.reference);
}

void KQTestViewController::showNotificationDelay() {
    MainQueue::shared().asyncAfter(testDelay(kNotificationDelaySeconds),
                                   [schedule = m_shell.scheduleNotification, reference = m_shell.reference] {
                                       scheduleSamples(schedule, reference);
                                   });
}

void KQTestViewController::searchStocksBlockAction() {
    m_lastBlockCount = m_shell.reference ? m_shell.reference->blockTree()
                                               .blocksOfStockCode(m_stockCodeTextField->text().toStdString())
                                               .size()
                                         : 0;
}

void KQTestViewController::showMiniWindow() {
    if (m_shell.showMiniWindow) {
        m_shell.showMiniWindow();
    }
}

void KQTestViewController::showBrokerListPanels() {
    if (!m_brokerListPanels) {
        m_brokerListPanels = makeBrokerListPanelsWindow();
    }
    m_brokerListPanels->show();
    m_brokerListPanels->raise();
}

std::string KQTestViewController::brokerOrgForTest() const {
    const std::string typed =
        m_brokerOrgTextField ? m_brokerOrgTextField->text().trimmed().toStdString() : "";
    if (!typed.empty()) {
        return typed;
    }
    const AppUser& user = AppUser::defaultUser();
    return user.currTradeOrg().value_or(user.org().value_or(std::string()));
}

void KQTestViewController::fetchBrokerTradeConfig() {
    const std::string org = brokerOrgForTest();
    auto config = std::make_shared<JQWTradeConfig>();
    config->requestSiteFromServerForOrg(org, [config, org](bool accepted) {
        if (accepted) {
            AppUser::defaultUser().setTradeConfigForOrg(config, org);
        }
        std::string markets;
        for (const std::string& name : TraderTools::supportedMarketForOrg(org)) {
            markets += name.empty() ? "" : name + " ";
        }
        const std::string summary =
            fmt::format("{} {}\n站点 {}\n市场 {}\n刷新 {} 秒\n{}", org, accepted ? "已接受" : "未接受",
                        config->CMS_Servers().size(), markets, TraderTools::SetRefeshTime(org),
                        TraderTools::loadBrokerInfoForOrg(org));
        Tools::showAlertWithErrorMsg(summary, LocalizedString("提示"), std::nullopt);
    });
}

void KQTestViewController::brokerForgetPassword() {
    const std::string org = brokerOrgForTest();
    const auto config = TraderTools::tradeConfigOf(org);
    const auto site = config && !config->CMS_Servers().empty() ? config->CMS_Servers().front() : nullptr;
    KQTradeBrokerDifferenceObj(m_shell.differencePanels).objForOrg(org)->showForgetPasswordWindow(site);
}

void KQTestViewController::serverPriceAlerts() {
    const std::string typed = m_stockCodeTextField->text().trimmed().toStdString();
    const std::string code = typed.empty() ? std::string(kSampleCodes[0]) : typed;
    // Two services: a second call of one service would suppress the first's answer.
    auto lists = std::make_shared<PorfolioLogic>();
    auto queries = std::make_shared<PorfolioLogic>();
    const auto show = [](const std::string& text) {
        Tools::showAlertWithErrorMsg(text, LocalizedString("提示"), std::nullopt);
    };
    const auto listed = [lists, show](std::shared_ptr<ResponseAlarmStocksList> reply) {
        show(fmt::format("{} {}\n{}", reply->result(), reply->msg(), reply->m_items().dump()));
    };
    lists->getAlarmStocksListWithChkCode("", listed, listed);
    const auto queried = [queries, show](std::shared_ptr<ResponseStockAlarmInfo> reply) {
        show(fmt::format("{} {}\n{}", reply->result(), reply->msg(),
                         reply->m_alarmInfo().getParamicDic().dump()));
    };
    queries->getStockAlarmInfoWithCode(code, queried, queried);
}

void KQTestViewController::agencyRatings() {
    const std::string typed = m_stockCodeTextField->text().trimmed().toStdString();
    const std::string code = typed.empty() ? std::string(kSampleCodes[0]) : typed;
    // The blocking exchange goes on the pool; its answer comes back to the main queue.
    DispatchQueue::blocking()->async([code] {
        const RequestCommentGrade request(code);
        const auto dic = RequestManager::getRequestWithURLString(request.getRequestURL());
        const auto reply = Response::objectWithDic<ResponseCommentGrade>(dic.value_or(nlohmann::json()));
        std::string text = fmt::format("{} {}", reply->result(), reply->msg());
        for (const auto& grade : reply->gradeList()) {
            text += fmt::format("\n{}: {} ({}) {}", grade.brokerName, grade.gradeName, grade.score,
                                grade.gradeUrl);
        }
        MainQueue::shared().async(
            [text] { Tools::showAlertWithErrorMsg(text, LocalizedString("提示"), std::nullopt); });
    });
}

void KQTestViewController::experienceLV2() {
    NotificationCenter::defaultCenter().post(std::string(kNotificationExperienceLv2));
}

namespace {

struct Probe {
    std::function<void(const std::string&)> report;
    std::vector<std::string> lines;
    size_t waiting = 0;

    // A completion that adds the reply's line and reports after the last one.
    template <class Res>
    TradeCompletion<Res> line(std::shared_ptr<Probe> self, std::string name,
                              std::function<size_t(const Res&)> count) {
        ++waiting;
        return [self, name = std::move(name), count](std::shared_ptr<Res> reply) {
            self->lines.push_back(fmt::format("{}: result {} {} — {} rows", name, reply->result(),
                                              reply->err_msg().value_or(""), count(*reply)));
            if (--self->waiting == 0) {
                std::string text;
                for (const auto& line : self->lines) {
                    text += line + "\n";
                }
                self->report(text);
            }
        };
    }
};

template <class Req>
std::shared_ptr<Req> filled(const UserTradeAccountInfor& account, const std::string& org) {
    auto request = std::make_shared<Req>();
    request->setUser_id(account.Tradeaccount());
    request->setPassword(account.Tradepassword());
    request->setCurrcompany(org);
    return request;
}

template <class List>
size_t sizeOf(const std::optional<List>& list) {
    return list ? list->size() : 0;
}

// The read-only queries of the money, IPO and sub-account messages over the session of the broker logged in
// for trading, one line per reply; `report` gets them once every reply has come, or the reason at once.
void probeTradeMoney(TradeInstancetype* sessions, std::function<void(const std::string& lines)> report) {
    const auto org = AppUser::defaultUser().currTradeOrg();
    const auto account = org ? AppUser::defaultUser().findTradeUser(*org) : nullptr;
    const auto session = org && sessions ? sessions->getTradeComObject(*org) : nullptr;
    if (!account || !session || !session->isConnected()) {
        report("没有已登录的交易账户");
        return;
    }
    auto probe = std::make_shared<Probe>();
    probe->report = std::move(report);
    // Completions run on the main queue after this returns, so none reports before every request is out.
    auto subAccounts = filled<ReqAccountInfor>(*account, *org);
    subAccounts->setUser_id(account->loginAccount());
    session->tradequeryAccountInfor(
        subAccounts, probe->line<ResQueryAccountInfor>(probe, "query_ae_subaccount",
                                                       [](const auto& r) { return sizeOf(r.records()); }));
    auto offers = filled<ReqIpolist>(*account, *org);
    offers->setAe_id(account->Ae_account());
    session->EIPOList(offers, probe->line<ResEIPOQueryList>(
                                  probe, "ipolist", [](const auto& r) { return sizeOf(r.records()); }));
    auto applications = filled<ReqIpoQuery>(*account, *org);
    applications->setAe_id(account->Ae_account());
    session->EIPOOrderQuery(
        applications, probe->line<ResEIpoQueryOrder>(probe, "ipo_query",
                                                     [](const auto& r) { return sizeOf(r.records()); }));
    auto banks = filled<KQQueryBankAccountReq>(*account, *org);
    banks->setAe(account->Ae_account());
    session->requestBankList(
        banks, probe->line<KQQueryBankAccountRes>(probe, "query_bank_account",
                                                  [](const auto& r) { return sizeOf(r.list()); }));
    auto cash = filled<KQCashIOReq>(*account, *org);
    cash->setAe(account->Ae_account());
    session->reqestCashIO(
        cash, probe->line<KQCashIORes>(probe, "cashio", [](const auto& r) { return sizeOf(r.list()); }));
    auto transfers = filled<KQQueryHisTransferReq>(*account, *org);
    transfers->setAe(account->Ae_account());
    session->requestHisTransfer(
        transfers, probe->line<KQQueryHisTransferRes>(probe, "query_his_transfer",
                                                      [](const auto& r) { return sizeOf(r.list()); }));
}

}  // namespace

void KQTestViewController::queryTradeMoney() {
    probeTradeMoney(m_shell.sessions, [](const std::string& lines) {
        Tools::showAlertWithErrorMsg(lines, "资金与新股查询", LocalizedString("确定"), std::nullopt);
    });
}

}  // namespace kq
