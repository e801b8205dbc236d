/*
 * Joins the contribution card, which supplies the rows, to the table that shows them. The
 * constructor registers a show and a clean handler, and viewDidLoad creates the table they write
 * to and makes it fill the card.
 */
#include "features/stockdetail/ui/StockDetailOfContributionController.h"

#include "features/stockdetail/ui/StockDetailOfContributionView.h"
#include "ui/QtOwnership.h"

namespace kq {

StockDetailOfContributionController::StockDetailOfContributionController(std::shared_ptr<MarketDataPort> port,
                                                                         const AppUser& user,
                                                                         const AppSetting& setting)
    : DetailCardViewController(ContributionCard::kHigh),
      m_setting(setting),
      m_card(ContributionCard::create(cardEnvironment(std::move(port), user))) {
    m_card->setShowHandler([this](const StockContributionRows& rows) {
        // Loading the view runs viewDidLoad, which sets m_table; without this call the first rows
        // could meet a null pointer.
        view();
        m_table->ShowDataSourceWithArray(rows);
    });
    m_card->setCleanHandler([this] {
        view();
        m_table->removeDataSource();
    });
}

StockDetailOfContributionController::~StockDetailOfContributionController() {
    // The handlers capture this and the card is shared, so they are removed before the controller
    // goes.
    m_card->setShowHandler(nullptr);
    m_card->setCleanHandler(nullptr);
}

void StockDetailOfContributionController::viewDidLoad() {
    DetailCardViewController::viewDidLoad();
    auto* cardView = static_cast<DetailCardView*>(view());
    // Created before the layout rule is set and the card resized, because the rule dereferences
    // m_table.
    m_table = adoptByParent(std::make_unique<StockDetailOfContributionView>(m_setting), cardView);
    cardView->setLayoutRule(
        [this](QWidget& card) { m_table->setGeometry(0, 0, card.width(), card.height()); });
    cardView->resize(cardView->width(), static_cast<int>(ContributionCard::kHigh));
    addNotification();
}

}  // namespace kq
