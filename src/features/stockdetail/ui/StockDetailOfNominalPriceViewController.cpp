/*
 * Connects one security's quote feed to the header view and decides which figures reach it. A
 * change of security clears the view, loads the new record into it and moves the feed on; reports
 * come back through the feed's handler to showData, which filters them by code and by the user's
 * rights. m_stockCode ties these together: reports, the settings panel and the broker-queue action
 * work from it. The view is created by loadView, after the feed, so the feed's handlers test
 * m_view first.
 */
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"

#include "features/stockdetail/core/DetailQuote.h"
#include "features/stockdetail/core/DetailQuoteFeed.h"
#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/core/QuoteHeaderBadges.h"
#include "features/stockdetail/ui/StockDetailOfNominalPrice_rightSet.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/reference/KQCBlock_AHReader.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/KQShareButton.h"
#include "ui/ModalLoop.h"
#include "ui/Panel.h"
#include "ui/SharePicture.h"
#include "ui/controls/NSSelectedButton.h"

#include <QDialog>

namespace kq {

StockDetailOfNominalPriceViewController::StockDetailOfNominalPriceViewController(
    bool hiddenKline, std::shared_ptr<MarketDataPort> port, const AppUser& user, const AppSetting& setting)
    : m_hiddenKline(hiddenKline),
      m_user(user),
      m_setting(setting),
      m_feed(DetailQuoteFeed::create(QuoteReportDepth::kIndex, port)),
      m_channelPermission([port, &user](const std::string& code, const std::string& securityType) {
          // Builds a new MarketDataRights for each question instead of keeping one; the lambda
          // shares the port but refers to the user, who must outlive it.
          return MarketDataRights(user, port).hasChannelPermission(code, securityType);
      }) {
    m_feed->setReportHandler([this](const std::shared_ptr<const DetailQuote>& quote) { showData(quote); });
    // The test that makes showData withhold prices also denies the channel, so both follow one
    // rule.
    m_feed->setChannelAllowed([this](const std::string& code) { return !isUSWithheld(code); });
    m_feed->setStatusHandler([this](const std::string& status) {
        if (m_view) {
            m_view->setStatusText(QString::fromStdString(status));
        }
    });
    m_feed->setNightHandler([this](bool night) {
        if (m_view) {
            m_view->showNight(night);
        }
    });
}

void StockDetailOfNominalPriceViewController::dalishiButtonAction() {
    if (m_openDalishi && !m_stockCode.empty()) m_openDalishi(m_stockCode);
}

StockDetailOfNominalPriceViewController::~StockDetailOfNominalPriceViewController() {
    if (m_shareButton) m_shareButton->setDelegate(nullptr);
    // These three handlers capture this, so they come off before disappear() and cannot call into
    // a controller being destroyed.
    m_feed->setReportHandler(nullptr);
    m_feed->setStatusHandler(nullptr);
    m_feed->setNightHandler(nullptr);
    m_feed->disappear();
}

std::unique_ptr<QWidget> StockDetailOfNominalPriceViewController::loadView() {
    auto view = std::make_unique<StockDetailOfNominalPriceView>(m_user, m_setting);
    m_view = view.get();
    m_view->setSettingAction([this] { SettingAction(); });
    m_view->setDalishiAction([this] { dalishiButtonAction(); });
    // The lambdas read the owner's hooks at the click, so a hook may be set before or after the
    // view is loaded; without one the click does nothing.
    m_view->setBadgeActions(
        [this](const std::string& block) {
            if (m_openMarketBlock) {
                m_openMarketBlock(block);
            }
        },
        [this](const std::string& code) {
            if (m_changeStock) {
                m_changeStock(code);
            }
        });
    m_view->setWatchlist(m_watchlist);
    m_shareButton = m_view->shareButton();
    if (m_shareButton) m_shareButton->setDelegate(this);
    return view;
}

std::optional<uint64_t> StockDetailOfNominalPriceViewController::shareTypeForShareButton(KQShareButton*) {
    return KQShareButton::kShareTypeImage;
}

std::optional<QImage> StockDetailOfNominalPriceViewController::imageForShareButton(KQShareButton*) {
    if (!m_view) return std::nullopt;
    // The whole stock page, with the share band below it.
    QWidget* page = m_view->parentWidget() ? m_view->parentWidget() : m_view;
    QImage image = SharePicture::imageFromView(page);
    if (image.isNull()) return std::nullopt;
    return image;
}

void StockDetailOfNominalPriceViewController::setWatchlist(
    StockDetailOfNominalPriceView::Watchlist watchlist) {
    // Kept as well as passed on, because loadView hands the kept copy to a view created later.
    m_watchlist = std::move(watchlist);
    if (m_view) {
        m_view->setWatchlist(m_watchlist);
    }
}

bool StockDetailOfNominalPriceViewController::hasChannelPermission(const std::string& code) const {
    if (!m_channelPermission) {
        return true;
    }
    const auto record = m_feed->port().securities().searchStockByCode(code);
    return m_channelPermission(code, record ? record->SecurityType : std::string());
}

void StockDetailOfNominalPriceViewController::refreshViewController() {
    if (isDisplayInScreen()) {
        m_view->refreshAction();
    }
}

// A venue appears for a Hong Kong code with at least one venue and the right to its pushes; of
// several venues the first is named. Otherwise the empty string hides the line, including one left
// by the previous security.
void StockDetailOfNominalPriceViewController::showAnPanInfo(const std::string& code) {
    QString venue;
    if (ReportBase::isHK(code) && m_darkPoolVenues) {
        const auto venues = m_darkPoolVenues(code);
        if (!venues.empty() && hasChannelPermission(code)) {
            venue = QString::fromStdString(venues.front().name);
        }
    }
    m_view->showAnPanInfo(venue);
}

// Either condition is enough: a user with isUSBMP() true is withheld even when isUSCompliance() is
// true as well.
bool StockDetailOfNominalPriceViewController::isUSWithheld(const std::string& code) const {
    const AppUser& user = m_user;
    return ReportBase::isUS(code) && (user.isUSBMP() || !user.isUSCompliance());
}

void StockDetailOfNominalPriceViewController::onItemChangeWithStockCode(const std::string& code) {
    if (!m_stockCode.empty() && code == m_stockCode) {
        return;
    }
    // Makes sure the view is loaded, since the calls below use m_view unchecked.
    view();
    m_view->removeDataSource();
    const auto record = m_feed->port().securities().searchStockByCode(code);
    m_view->changeStockItem(record.get(), code);
    showAnPanInfo(code);
    // Set before the feed moves: showData drops reports whose code differs from m_stockCode, so
    // one handed over during changeStockCode would otherwise be lost.
    m_stockCode = code;
    m_feed->changeStockCode(code);
    // The day/night switch is the futures' own, and only a future listens for the night session: a stock,
    // warrant or index opened after one would keep the switch of the future (and its night view) for good.
    if (DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(m_feed->port().securities(), code) !=
        DetailQuoteFeed::kStockTypeHKFuture) {
        m_view->showNight(false);
    }
    // The badges are decided from the report the cache holds now; later pushes do not revise them.
    const auto pair = KQCBlock_AHReader::reader().itemForStockCode(code);
    m_view->changeIconState(
        QuoteHeaderBadges::of(m_feed->cachedQuote().get(), record != nullptr, code, pair.get()));
}

void StockDetailOfNominalPriceViewController::showData(const std::shared_ptr<const DetailQuote>& quote) {
    // Rejects a late report of the previous security: after a change from A to B, a report for A
    // ends here.
    if (!quote || quote->code() != m_stockCode || !m_view) {
        return;
    }
    // A broker that removes A-share quotes for the user: no figures of a security outside the connect lists.
    if (quote->hgt == 0 && m_user.isRemoveAService()) {
        return;
    }
    // Hong Kong figures only under the right to their pushes.
    if (ReportBase::isHK(m_stockCode) && !hasChannelPermission(m_stockCode)) {
        return;
    }
    // Withholding does not drop the report; the view still gets it, with a flag worked out anew
    // for each report.
    m_view->showData(*quote, isUSWithheld(m_stockCode));
}

void StockDetailOfNominalPriceViewController::SettingAction() {
    constexpr int kPanelWidth = 220;
    constexpr int kPanelHeight = 240;
    auto* button = m_view->buttonViewSetting();
    button->setSelected(true);
    const auto record = m_feed->port().securities().searchStockByCode(m_stockCode);
    StockDetailOfNominalPrice_rightSet dialog(DifferentStockTypeReponse::stockTypeOfRecord(record.get()),
                                              record, m_hiddenKline);
    // Declared after dialog, so the panel and the content widget it owns are destroyed first on
    // return.
    auto panel = Panel::panelWithViewController(nullptr, QRect());
    panel->setWindowTitle(QString::fromStdString(LocalizedString("右侧卡片设置")));
    panel->setContentView(std::unique_ptr<QWidget>(dialog.view()));
    // The panel's right edge 4 points right of the button, its top under the button.
    const QPoint corner =
        button->mapToGlobal(QPoint(button->width() + 4 - kPanelWidth, button->height() + 15));
    // For a button 30 wide and 20 high the corner lies at x = 30 + 4 - 220 = -186 and y = 20 + 15
    // = 35 from the button's top left, which puts the right edge at x = 34.
    panel->setGeometry(QRect(corner, QSize(kPanelWidth, kPanelHeight)));
    // finished ends the modal loop that run() enters, so it is connected before the panel is
    // shown.
    QObject::connect(panel.get(), &QDialog::finished, [] { ModalLoop::stopModal(); });
    panel->show();
    ModalLoop::run(panel.get());
    button->setSelected(false);
}

void StockDetailOfNominalPriceViewController::viewWillAppear() {
    m_feed->appear();
}

// The view and m_stockCode stay as they are, so appearing again needs no new
// onItemChangeWithStockCode.
void StockDetailOfNominalPriceViewController::viewWillDisappear() {
    m_feed->disappear();
}

}  // namespace kq
