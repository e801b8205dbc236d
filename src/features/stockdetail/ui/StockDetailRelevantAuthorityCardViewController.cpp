/*
 * Links the related-warrants card, which holds the logic, to the table view that draws it. Rows,
 * clearing and code changes go from the card to the view through three handlers, and the codes in
 * view go back from the view to the card. The view is built on first use, inside viewDidLoad().
 */
#include "features/stockdetail/ui/StockDetailRelevantAuthorityCardViewController.h"

#include "features/stockdetail/ui/StockDetailRelevantAuthorityCardView.h"
#include "marketdata/port/MarketDataPort.h"
#include "ui/QtOwnership.h"

namespace kq {

// The port is copied into m_port and then moved into the card's environment. This relies on m_port
// being declared before m_card: members are initialised in declaration order, and the other way
// round m_port would be left empty.
StockDetailRelevantAuthorityCardViewController::StockDetailRelevantAuthorityCardViewController(
    std::shared_ptr<MarketDataPort> port, const AppUser& user, const AppSetting& setting)
    : DetailCardViewController(RelevantAuthorityCard::kHigh),
      m_port(port),
      m_setting(setting),
      m_card(RelevantAuthorityCard::create(cardEnvironment(std::move(port), user))) {
    m_card->setShowHandler([this](const std::vector<RelevantAuthorityCardModel>& rows) {
        mStockDetailRelevantAuthorityCardView()->showData(rows);
    });
    m_card->setCleanHandler([this] { mStockDetailRelevantAuthorityCardView()->removeDataSource(); });
    m_card->setCodeHandler(
        [this](const std::string& code) { mStockDetailRelevantAuthorityCardView()->changeCode(code); });
}

// The card is shared and may live on in another holder, so the handlers that capture this
// controller are removed.
StockDetailRelevantAuthorityCardViewController::~StockDetailRelevantAuthorityCardViewController() {
    m_card->setShowHandler(nullptr);
    m_card->setCleanHandler(nullptr);
    m_card->setCodeHandler(nullptr);
}

StockDetailRelevantAuthorityCardView*
StockDetailRelevantAuthorityCardViewController::mStockDetailRelevantAuthorityCardView() {
    // Loading the view runs viewDidLoad(), which sets m_table. The card's handlers come through
    // here and so never meet a null table.
    view();
    return m_table;
}

void StockDetailRelevantAuthorityCardViewController::viewDidLoad() {
    DetailCardViewController::viewDidLoad();
    auto* cardView = static_cast<DetailCardView*>(view());
    StockDetailRelevantAuthorityCardView::RelatedCodes related;
    // Holds its own share of the port, so the lookup stays valid without reaching through this
    // controller.
    related = [port = m_port](const std::string& code, int32_t type) {
        return RelevantAuthorityRows::relatedCodesOf(port.get(), code, type);
    };
    m_table = adoptByParent(std::make_unique<StockDetailRelevantAuthorityCardView>(
                                m_port->securities(), m_setting, std::move(related)),
                            cardView);
    // The table's link back is weak: it reports through the card, which outlives it.
    m_table->setDegate([weak = std::weak_ptr<RelevantAuthorityCard>(m_card)](auto codes) {
        // Codes reported after the card has gone are dropped.
        if (const auto card = weak.lock()) {
            card->changeShowTableView_itemCodes(std::move(codes));
        }
    });
    cardView->setLayoutRule(
        [this](QWidget& card) { m_table->setGeometry(0, 0, card.width(), card.height()); });
    cardView->resize(cardView->width(), static_cast<int>(RelevantAuthorityCard::kHigh));
    addNotification();
}

}  // namespace kq
