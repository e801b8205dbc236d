/*
 * Connects a feed of quotes to the figure grid and keeps the card's height in step with the
 * security. Quotes, night data, updates and stock changes arrive through four feed handlers, and
 * those that touch the grid do nothing while there is none. A new code goes to the feed first; the
 * feed's stock-changed handler then cleans the grid, recomputes the height and lays the grid out
 * again. Appearing and disappearing are passed on to the feed.
 */
#include "features/stockdetail/ui/StockDetailOfIndicatorsViewController.h"

#include "features/stockdetail/core/IndicatorsQuote.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsFeed.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsModel.h"
#include "features/stockdetail/core/StockDetailOfIndicatorsModel_English.h"
#include "features/stockdetail/ui/StockDetailOfBuySellView.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsView.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceView.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"

#include <QVBoxLayout>

namespace kq {

namespace {

// The security-master record of a code, or one that carries the code alone (classified by its market
// letter); none for the empty code.
std::shared_ptr<const StockBaseInfor> recordOfCode(const StockBaseInfroManager& securities,
                                                   const std::string& code) {
    if (code.empty()) {
        return nullptr;
    }
    if (auto record = securities.searchStockByCode(code)) {
        return record;
    }
    auto fresh = std::make_shared<StockBaseInfor>();
    fresh->stockCode = code;
    return fresh;
}

}  // namespace

// m_port copies the pointer and m_feed then takes it by move. Members are initialised in the order
// they are declared, so m_port must stay declared ahead of m_feed or it would copy an emptied
// pointer.
StockDetailOfIndicatorsViewController::StockDetailOfIndicatorsViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user, const AppSetting& setting,
    std::optional<bool> english)
    : m_user(user),
      m_setting(setting),
      m_english(english),
      m_port(port),
      m_feed(StockDetailOfIndicatorsFeed::create(std::move(port), user)) {
    m_feed->setShowHandler([this](const std::shared_ptr<const IndicatorsQuote>& quote) {
        // m_grid is null before the view is loaded and again if the view ends before the
        // controller; the quote is then dropped here.
        if (m_grid) {
            // The flags are read again before each fill, so the model formats the quote by the
            // current settings and user rather than those of an earlier fill.
            m_grid->model().mutableContext().readFlags(m_setting, m_user);
            m_grid->showQuote(quote);
        }
    });
    m_feed->setNightHandler([this](const RDSTTFRAME_DATA_NIGHTTRADEResponse* night,
                                   const std::shared_ptr<const IndicatorsQuote>& quote) {
        // The night data is shown against a quote, which is dereferenced here, so without one
        // there is nothing to do.
        if (m_grid && quote) {
            m_grid->showRight(night, *quote);
        }
    });
    m_feed->setUpdatedHandler([this] { changeD(); });
    m_feed->setStockChangedHandler([this] { stockChanged(); });
}

// The handlers capture this and the feed is shared, so it may outlive the controller. They are
// removed before disappear(), so nothing the feed reports while stopping can reach a
// half-destroyed object.
StockDetailOfIndicatorsViewController::~StockDetailOfIndicatorsViewController() {
    m_feed->setShowHandler(nullptr);
    m_feed->setNightHandler(nullptr);
    m_feed->setUpdatedHandler(nullptr);
    m_feed->setStockChangedHandler(nullptr);
    m_feed->disappear();
}

const std::string& StockDetailOfIndicatorsViewController::mStockCode() const {
    return m_feed->mStockCode();
}

StockDetailOfIndicatorsView* StockDetailOfIndicatorsViewController::mIndicatorsView() {
    // Loads the view if that has not happened yet, since loadView is what creates the grid.
    view();
    return m_grid;
}

std::unique_ptr<QWidget> StockDetailOfIndicatorsViewController::loadView() {
    auto container = std::make_unique<QWidget>();
    // An explicit choice wins over the interface language. The result is fixed for this grid, so a
    // later change of language does not switch it.
    const bool english = m_english.value_or(m_setting.lang() == AppSetting::kLangEnglish);
    m_grid = new StockDetailOfIndicatorsView(english, m_user, m_setting,
                                             container.get());           // owned by the container
    auto* layout = new QVBoxLayout(container.get());                     // owned by the container
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    IndicatorsContext& context = m_grid->model().mutableContext();
    // The rights are built afresh at each question, so the answer follows the user's state at that
    // time. The port is captured by shared pointer, the user by reference, so the user must
    // outlive the grid.
    context.hasChannelPermission = [port = m_port, &user = m_user](const std::string& code,
                                                                   std::string_view type) {
        return MarketDataRights(user, port).hasChannelPermission(code, type);
    };
    return container;
}

void StockDetailOfIndicatorsViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // The temporary shared pointer holds the record only until this call returns; for a record
    // made up from the code alone it is the sole owner, so the raw pointer must not be relied on
    // afterwards. With an empty code the pointer is null.
    m_grid->setupWithStockItem(recordOfCode(m_port->securities(), m_feed->mStockCode()).get());
    addNotification();
}

void StockDetailOfIndicatorsViewController::addNotification() {
    KQBaseViewController::addNotification();
    observe(StockDetailOfBuySellView::kDangweiChangeNotification, [this](const Notification&) { changeD(); });
    observe(StockDetailOfNominalPriceView::kNightNotification, [this](const Notification& note) {
        const auto object = note.userInfo.find("object");
        // Night needs the string "1" under "object"; a missing entry, another type or any other
        // text counts as day.
        const bool night = object != note.userInfo.end() && object->is_string() && *object == "1";
        m_feed->changQiHuoRigh(night);
    });
}

void StockDetailOfIndicatorsViewController::viewWillAppear() {
    m_feed->appear();
}

void StockDetailOfIndicatorsViewController::viewWillDisappear() {
    m_feed->disappear();
}

void StockDetailOfIndicatorsViewController::onItemChangeWithStockCode(const std::string& code) {
    // Loads the view first, so that the grid exists when the feed reports the stock change.
    view();
    // When the feed returns false the page is not told of a new height.
    if (!m_feed->onItemChangeWithStockCode(code)) {
        return;
    }
    // A card off screen takes the layout and height now and its data at its next appearance.
    highDidChange();
}

// The old security's figures are removed before the grid is laid out for the new one. The code is
// read from the feed, so the feed must already hold the new one when it calls this.
void StockDetailOfIndicatorsViewController::stockChanged() {
    clean();
    setHighValue();
    if (m_grid) {
        m_grid->setupWithStockItem(recordOfCode(m_port->securities(), m_feed->mStockCode()).get());
    }
}

// Only stores the height; telling the page is left to onItemChangeWithStockCode. Without a record
// the height is worked out from an empty code, an empty type and a security type of 0.
void StockDetailOfIndicatorsViewController::setHighValue() {
    const auto record = recordOfCode(m_port->securities(), m_feed->mStockCode());
    const std::string code = record ? record->stockCode : std::string();
    const std::string type = record ? record->SecurityType : std::string();
    const int32_t category =
        ReportBase::typeOfStockWithStockCode(code, record ? static_cast<char>(record->cSecurityType) : 0);
    // A grid already built decides the language, because the height has to match the rows it draws
    // even if the setting has changed since.
    const bool english = m_grid ? m_grid->isEnglish() : m_setting.lang() == AppSetting::kLangEnglish;
    m_high = english ? StockDetailOfIndicatorsModel_English::setHighValue_English(category, code, type)
                     : StockDetailOfIndicatorsModel::setHighValue(category, code, type);
}

void StockDetailOfIndicatorsViewController::onUpdateCmd() {
    m_feed->onUpdateCmd();
}

void StockDetailOfIndicatorsViewController::openChannel() {
    m_feed->openChannel();
}

void StockDetailOfIndicatorsViewController::closeChannel() {
    m_feed->closeChannel();
}

void StockDetailOfIndicatorsViewController::clean() {
    if (m_grid) {
        m_grid->removeDataSource();
    }
}

void StockDetailOfIndicatorsViewController::changeD() {
    if (m_grid) {
        // The flags must be fresh before the grid re-fills, because this also runs when a user
        // setting has just changed.
        m_grid->model().mutableContext().readFlags(m_setting, m_user);
        m_grid->changeD();
    }
}

}  // namespace kq
