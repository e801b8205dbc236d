#include "features/stockdetail/ui/StockDetailOfAllTickDataViewController.h"

#include "features/stockdetail/core/KQGetDataRules.h"
#include "features/stockdetail/ui/StockDetailOfAllTickDataView.h"
#include "features/stockdetail/ui/TickWindowPanel.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "ui/KQWindowFrameView.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/ThemeColors.h"

#include <QDialog>
#include <QPalette>
#include <QVBoxLayout>

namespace kq {

StockDetailOfAllTickDataViewController::StockDetailOfAllTickDataViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user)
    : m_user(user), m_feed(TickListFeed::create(std::move(port))) {
    m_feed->setFollowsReport(false);
    m_feed->setDataRule([port = m_feed->port(), &user](const std::string& code) {
        return KQGetDataRules(user, port->blockTree()).requestDataRulesWithStock(code);
    });
    m_feed->setReloadHandler([this] { showitemTradeTickA(); });
}

StockDetailOfAllTickDataViewController::~StockDetailOfAllTickDataViewController() {
    m_feed->setReloadHandler(nullptr);
    m_feed->disappear();
}

std::string StockDetailOfAllTickDataViewController::windowTitleOfStockCode(
    const StockBaseInfroManager& securities, const std::string& code) {
    const auto row = securities.searchStockByCode(code);
    const std::string display = ReportBase::getStockTypeWithCode(code);
    return (row ? row->stockName : std::string()) + "(" + (display.empty() ? "--" : display) + ")";
}

void StockDetailOfAllTickDataViewController::runModalWithStockCode(const std::string& code,
                                                                   std::shared_ptr<MarketDataPort> port,
                                                                   const AppUser& user) {
    // The controller first: it refuses a missing port before the title reads it.
    auto controller = std::make_unique<StockDetailOfAllTickDataViewController>(port, user);
    const QString title = QString::fromStdString(windowTitleOfStockCode(port->securities(), code));
    runTickWindowModally(*controller, code, title,
                         [&controller] { controller->mAllTickDataView()->setFocus(); });
}

std::unique_ptr<QWidget> StockDetailOfAllTickDataViewController::loadView() {
    auto view = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(view.get());  // owned by the view
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_frameView = new KQWindowFrameView(view.get());  // owned by the view
    m_frameView->setFixedHeight(kFrameHeight);
    m_tableView = new StockDetailOfAllTickDataView(std::string(), m_user, view.get());  // owned by the view
    layout->addWidget(m_frameView);
    layout->addWidget(m_tableView, 1);
    return view;
}

void StockDetailOfAllTickDataViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("main-windowBG"));
    view()->setPalette(palette);
    addNotification();
}

void StockDetailOfAllTickDataViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!code.empty() && code == m_feed->stockCode()) {
        return;
    }
    view();
    m_tableView->removeDataSource();
    m_tableView->onItemChangeWithStockCode(code);
    m_feed->onItemChangeWithStockCode(code);
}

void StockDetailOfAllTickDataViewController::showitemTradeTickA() {
    if (!m_tableView) {
        return;
    }
    const JZVTickModel& model = m_feed->model();
    m_tableView->setPreClose(model.prevClose());
    m_tableView->showitemTradeTick(model.ticksArray(), model.isAnPan());
}

void StockDetailOfAllTickDataViewController::viewWillAppear() {
    m_feed->appear();
}

void StockDetailOfAllTickDataViewController::viewWillDisappear() {
    m_feed->disappear();
}

void StockDetailOfAllTickDataViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void StockDetailOfAllTickDataViewController::openChannel() {
    m_feed->openChannel();
}

void StockDetailOfAllTickDataViewController::closeChannel() {
    m_feed->closeChannel();
}

void StockDetailOfAllTickDataViewController::clean() {
    if (m_tableView) {
        m_tableView->removeDataSource();
    }
}

}  // namespace kq
