#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"
#include "features/stockdetail/ui/JZVBidAskViewController.h"
#include "features/stockdetail/ui/StockDetailOfContributionController.h"
#include "features/stockdetail/ui/StockDetailOfFoudDistributionViewController.h"
#include "features/stockdetail/ui/StockDetailOfFoudFlowViewController.h"
#include "features/stockdetail/ui/StockDetailOfTickDataViewController.h"
#include "features/stockdetail/ui/StockDetailRelevantAuthorityCardViewController.h"
#include "features/stockdetail/ui/StockDetailTableView.h"
#include "foundation/RightSeting.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/IndicatorsWarrantTerms.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "platform/Bundle.h"

#include <QWidget>

#include <algorithm>
#include <stdexcept>

namespace kq {

namespace {

using Rules = DifferentStockTypeReponse;

}  // namespace

double StockDetailDataSourceDelegate::placeholderHigh(std::string_view cardId) {
    if (cardId == Rules::kKLineView || cardId == Rules::kRelatedShares) {
        return 250;
    }
    if (cardId == Rules::kTickDataView) {
        return 220;
    }
    if (cardId == Rules::kFoundFlow) {
        return 244;
    }
    if (cardId == Rules::kFounDistribution) {
        return 416;
    }
    if (cardId == Rules::kContributionOfStock) {
        return 274;
    }
    if (cardId == Rules::kRelevantAuthorityCard) {
        return 270;
    }
    return 0;
}

StockDetailDataSourceDelegate::StockDetailDataSourceDelegate(bool hiddenKline,
                                                             std::shared_ptr<MarketDataPort> port,
                                                             const StockDetailParts& parts,
                                                             PanelFactory factory)
    : m_cards(hiddenKline), m_port(std::move(port)), m_factory(std::move(factory)) {
    // A warrant's or CBBC's related-shares chart shows its underlying, as the group file names it.
    m_cards.setUnderlyingLookup([weak = std::weak_ptr(m_port)](const std::string& code) {
        const auto port = weak.lock();
        return port ? IndicatorsWarrantTerms::getCorrStockCodeWithItemCode(*port, code) : std::nullopt;
    });
    if (!m_factory && (!parts.user || !parts.setting)) {
        throw std::invalid_argument(
            "StockDetailDataSourceDelegate's live cards need the signed-in user and the settings");
    }
    if (!m_factory) {
        m_factory = [this, user = parts.user, setting = parts.setting, chartCard = parts.chartCard,
                     openBrokerTracking = parts.openBrokerTracking, cardDefaults = parts.cardDefaults](
                        std::string_view cardId) -> std::unique_ptr<DetailPanel> {
            if (cardId == Rules::kBuySellView) {
                auto ladder = std::make_unique<JZVBidAskViewController>(m_port, *user, *setting);
                ladder->setDiagnoseAction(m_diagnoseAction);
                return ladder;
            }
            if (cardId == Rules::kTickDataView) {
                return std::make_unique<StockDetailOfTickDataViewController>(m_port, *user, *setting,
                                                                             openBrokerTracking);
            }
            if (cardId == Rules::kFoundFlow) {
                return std::make_unique<StockDetailOfFoudFlowViewController>(m_port, *user);
            }
            if (cardId == Rules::kFounDistribution && cardDefaults) {
                return std::make_unique<StockDetailOfFoudDistributionViewController>(m_port, *cardDefaults,
                                                                                     *user, *setting);
            }
            if (cardId == Rules::kContributionOfStock) {
                return std::make_unique<StockDetailOfContributionController>(m_port, *user, *setting);
            }
            if (cardId == Rules::kRelevantAuthorityCard) {
                return std::make_unique<StockDetailRelevantAuthorityCardViewController>(m_port, *user,
                                                                                        *setting);
            }
            if (!Rules::isCardId(cardId)) {
                return nullptr;
            }
            if (chartCard && (cardId == Rules::kKLineView || cardId == Rules::kRelatedShares)) {
                if (auto chart = chartCard(cardId)) {
                    return chart;
                }
            }
            auto placeholder =
                std::make_unique<DetailPlaceholderPanel>(std::string(cardId), placeholderHigh(cardId));
            // The card's own name, as the card settings list it, over the room the card will take.
            placeholder->setTitle(LocalizedString(Rules::nameKeyOfCard(cardId, stockType())));
            return placeholder;
        };
    }
    m_settingsObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(StockDetailCardList::kNotificationRightSetting),
        [this](const Notification& notification) {
            if (const auto* settings = static_cast<const RightSeting*>(notification.object)) {
                getNewRightTableViewWtihRightseting(*settings);
            }
        });
}

StockDetailDataSourceDelegate::~StockDetailDataSourceDelegate() = default;

void StockDetailDataSourceDelegate::setTableview(StockDetailTableView* table) {
    m_table = table;
    if (!m_table) {
        return;
    }
    m_table->setDataSource({
        [this] { return static_cast<int>(array().size()); },
        [this](int row) -> QWidget* {
            DetailPanel* card = panel(array()[static_cast<size_t>(row)]);
            return card ? card->panelView() : nullptr;
        },
        [this](int row) -> double {
            DetailPanel* card = panel(array()[static_cast<size_t>(row)]);
            return card ? card->high() : 0;
        },
    });
}

DetailPanel* StockDetailDataSourceDelegate::panel(std::string_view cardId) {
    if (const auto found = m_panels.find(cardId); found != m_panels.end()) {
        return found->second.get();
    }
    auto made = m_factory(cardId);
    if (!made) {
        return nullptr;
    }
    const std::string id(cardId);
    // A card whose height changes resizes its own row only.
    made->setHighObserver([this, id] {
        const auto& cards = array();
        const auto row = std::find(cards.begin(), cards.end(), id);
        if (m_table && row != cards.end()) {
            m_table->noteHeightOfRowChanged(static_cast<int>(row - cards.begin()));
        }
    });
    return m_panels.emplace(id, std::move(made)).first->second.get();
}

JZVBidAskViewController* StockDetailDataSourceDelegate::mStockDetailOfBuySellViewController() {
    return dynamic_cast<JZVBidAskViewController*>(panel(Rules::kBuySellView));
}

void StockDetailDataSourceDelegate::reloadTable() {
    if (m_table) {
        m_table->reloadData();
    }
}

void StockDetailDataSourceDelegate::changeStockItem(std::shared_ptr<const StockBaseInfor> record) {
    const bool hasCode = record && !record->stockCode.empty();
    m_cards.changeStockItem(std::move(record));
    reloadTable();
    if (hasCode) {
        onItemChange();
    }
}

void StockDetailDataSourceDelegate::getNewRightTableViewWtihRightseting(const RightSeting& settings) {
    m_cards.rebuildWithRightSeting(settings);
    reloadTable();
    onItemChange();
}

void StockDetailDataSourceDelegate::retargetRelatedShares(DetailPanel& card, bool withCode) {
    const auto target = m_cards.relatedSharesTarget(m_port->securities());
    card.setTitle(LocalizedString(target.titleKey));
    if (withCode) {
        card.onItemChangeWithStockCode(target.code.value_or(std::string()));
    }
}

void StockDetailDataSourceDelegate::onItemChange() {
    const std::string code = m_cards.stockCode();
    const auto cards = array();
    for (const auto& cardId : cards) {
        DetailPanel* card = panel(cardId);
        if (!card) {
            continue;
        }
        if (cardId == Rules::kRelatedShares) {
            retargetRelatedShares(*card, true);
        } else {
            card->onItemChangeWithStockCode(code);
        }
    }
}

void StockDetailDataSourceDelegate::bludeReflshDataAction() {
    onItemChange();
}

void StockDetailDataSourceDelegate::_viewWillAppear() {
    const auto cards = array();
    for (const auto& cardId : cards) {
        if (DetailPanel* card = panel(cardId)) {
            if (cardId == Rules::kRelatedShares) {
                retargetRelatedShares(*card, false);
            }
            card->_viewWillAppear();
        }
    }
}

void StockDetailDataSourceDelegate::_viewWillDisappear() {
    const auto cards = array();
    for (const auto& cardId : cards) {
        if (DetailPanel* card = panel(cardId)) {
            if (cardId == Rules::kRelatedShares) {
                retargetRelatedShares(*card, false);
            }
            card->_viewWillDisappear();
        }
    }
}

}  // namespace kq
