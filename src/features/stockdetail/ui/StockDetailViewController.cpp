/*
 * Builds the detail page and keeps its parts on one security. A change of stock, from a caller, a
 * notification or a panel, ends in changeStockItem(), which updates the offer banner, the venue
 * rows, the cards and the strips and then lays the page out. layoutPage() stacks everything by
 * hand from top to bottom and gives the card table what is left; height changes, resizes and a
 * banner coming or going all lead back to it. With m_hiddenKline set, requests for another stock
 * go to m_openInMainScreen instead of changing this page.
 */
#include "features/stockdetail/ui/StockDetailViewController.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "features/stockdetail/ui/DetailPlaceholderPanel.h"
#include "features/stockdetail/ui/KQStockDetailOf_AH_ViewController.h"
#include "features/stockdetail/ui/KQVCM_CASViewController.h"
#include "features/stockdetail/ui/StockDetailDataSourceDelegate.h"
#include "features/stockdetail/ui/StockDetailOfFastTransactionViewController.h"
#include "features/stockdetail/ui/StockDetailOfIndicatorsViewController.h"
#include "features/stockdetail/ui/StockDetailOfNominalPriceViewController.h"
#include "features/stockdetail/ui/StockDetailTableView.h"
#include "foundation/AppUser.h"
#include "marketdata/model/records/KQDarkPool.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/MainQueue.h"
#include "ui/KQBaseViewController.h"
#include "ui/PackageOfferStrip.h"
#include "ui/ReadPane.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QEvent>
#include <QPalette>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace kq {

namespace {

int points(double high) {
    // Rounds to the nearest whole point, so 27.5 becomes 28.
    return static_cast<int>(std::lround(high));
}

// Lets the constructor check both pointers before it binds a reference through the first of them.
const StockDetailParts& required(const StockDetailParts& parts) {
    if (!parts.user || !parts.setting) {
        throw std::invalid_argument("StockDetailViewController needs the signed-in user and the settings");
    }
    return parts;
}

void paintBackground(QWidget* view) {
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    view->setPalette(palette);
}

}  // namespace

StockDetailViewController::StockDetailViewController(bool hiddenKline, std::shared_ptr<MarketDataPort> port,
                                                     StockDetailParts parts)
    : m_hiddenKline(hiddenKline),
      m_user(*required(parts).user),
      m_setting(*parts.setting),
      m_port(std::move(port)),
      m_darkPoolPanelMaker(std::move(parts.darkPoolPanel)),
      m_header(
          std::make_unique<StockDetailOfNominalPriceViewController>(hiddenKline, m_port, m_user, m_setting)),
      m_indicators(std::make_unique<StockDetailOfIndicatorsViewController>(m_port, m_user, m_setting)),
      m_ah(std::make_unique<KQStockDetailOf_AH_ViewController>(hiddenKline, m_port, m_user, m_setting)),
      m_fastTransaction(std::make_unique<StockDetailOfFastTransactionViewController>()),
      m_vcm(std::make_unique<KQVCM_CASViewController>(m_port, m_user)),
      m_cards(std::make_unique<StockDetailDataSourceDelegate>(hiddenKline, m_port, parts)) {
    // Moved out only in the constructor's body, after m_cards has been given parts with these two
    // functions still in place.
    m_header->setOpenDalishi(std::move(parts.openDalishi));
    m_header->setOpenMarketBlock(std::move(parts.openMarketBlock));
    m_header->setParentVC(this);
    m_ah->setParentVC(this);
    m_ah->setChangeStockAction([this](const std::string& code) { askForOtherStock(code); });
    m_header->setChangeStockAction([this](const std::string& code) { askForOtherStock(code); });
}

// Does nothing when m_hiddenKline is set and no opener has been given.
void StockDetailViewController::showVenueCode(const std::string& code) {
    if (m_hiddenKline && m_openInMainScreen) {
        m_openInMainScreen(code);
    } else if (!m_hiddenKline) {
        changeStockCode(code);
    }
}

void StockDetailViewController::askForOtherStock(const std::string& code) {
    if (!m_hiddenKline) {
        // Posted rather than applied directly, so other observers hear of it too. This page
        // follows through its own observer, which viewDidLoad() registers.
        NotificationCenter::defaultCenter().post(std::string(kNotificationChangeStock), nullptr,
                                                 {{"stock", code}});
    } else if (m_openInMainScreen) {
        m_openInMainScreen(code);
    }
}

StockDetailViewController::~StockDetailViewController() {
    *m_alive = false;
    // The callbacks capture this page, so they are released before the panels they would touch are
    // destroyed.
    m_changeStockObserver.reset();
    m_refreshObserver.reset();
    m_resetObserver.reset();
    m_hkAuthorityObserver.reset();
    m_applyPkgObserver.reset();
}

QWidget* StockDetailViewController::makeStrip(QWidget* parent, DetailPanel& panel, bool bordered) {
    auto* container = new QWidget(parent);  // owned by the page's view
    paintBackground(container);
    auto* layout = new QVBoxLayout(container);  // owned by the container
    // The one-point margin leaves the container visible around the panel, and the separator colour
    // set below makes that rim the border. A bordered strip 30 points high leaves 28 for its
    // panel.
    layout->setContentsMargins(bordered ? 1 : 0, bordered ? 1 : 0, bordered ? 1 : 0, bordered ? 1 : 0);
    layout->addWidget(panel.panelView());
    if (bordered) {
        QPalette palette = container->palette();
        palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-seperator"));
        container->setPalette(palette);
    }
    return container;
}

void StockDetailViewController::viewDidLoad() {
    QWidget* page = view();
    paintBackground(page);
    // From here on the containers are made before anything can call layoutPage(), which uses them
    // without null checks.
    m_currentPriceView = new QWidget(page);  // the containers are owned by the page's view
    auto* headerLayout = new QVBoxLayout(m_currentPriceView);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(m_header->view());
    m_indicatorsView = makeStrip(page, *m_indicators, false);
    m_fastTransactionView = makeStrip(page, *m_fastTransaction, true);
    m_ahView = makeStrip(page, *m_ah, true);
    m_vcmView = makeStrip(page, *m_vcm, true);
    // The strips under the quote header (the key figures, the A/H and VCM lines, the quick trade's button)
    // are read with it.
    for (QWidget* strip : {m_indicatorsView, m_fastTransactionView, m_ahView, m_vcmView}) {
        ReadPane::declare(*strip, ReadPane::Role::Read);
    }
    m_table = new StockDetailTableView(page);
    m_cards->setTableview(m_table);

    const AppUser& user = m_user;
    // A user under US compliance who is not isUSBMP() gets no refresh observer.
    if (user.isUSBMP() || !user.isUSCompliance()) {
        m_refreshObserver = NotificationCenter::defaultCenter().addObserver(
            std::string(kNotificationRefreshTable), [this](const Notification&) { bludeReflshDataAction(); });
    }
    m_changeStockObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationChangeStock), [this](const Notification& notification) {
            if (m_hiddenKline) {
                return;
            }
            const auto stock = notification.userInfo.find("stock");
            // A notification without a "stock" entry, or with one that is not a string, is
            // ignored.
            if (stock != notification.userInfo.end() && stock->is_string()) {
                changeStockCode(stock->get<std::string>());
            }
        });
    m_indicators->setHighObserver([this] { refreshIndicatorsView(); });
    for (DetailPanel* strip :
         {static_cast<DetailPanel*>(m_fastTransaction.get()), static_cast<DetailPanel*>(m_ah.get()),
          static_cast<DetailPanel*>(m_vcm.get())}) {
        strip->setHighObserver([this] { refreshIndicatorsView(); });
    }
    m_resetObserver = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationDidResetSystem), [this](const Notification&) { didResetSystem(); });
    // layoutPage() checks only m_table, yet it also uses m_lineView. The line must therefore exist
    // before the resize filter is installed and the first layout runs.
    m_lineView = new KQLineView(page);
    page->installEventFilter(this);
    layoutPage();
    startRightsObservation();
}

void StockDetailViewController::startRightsObservation() {
    AppUser& user = m_user;
    // Nothing is observed unless isLedrinox() holds, and a special App Store account also needs
    // isOpenPurchase().
    if (!user.isLedrinox() || (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase())) {
        return;
    }
    // The packages may be loaded on any thread: the change reaches the page through the main queue, and
    // not at all once the page has gone.
    const std::weak_ptr<bool> alive = m_alive;
    m_hkAuthorityObserver =
        user.addObserver(std::string(AppUser::kKeyHkAuthority), [this, alive](const Notification&) {
            MainQueue::shared().async([this, alive] {
                // The lock fails once the page's token has been freed; the flag covers the time in
                // which the destructor is still running.
                if (const auto living = alive.lock(); living && *living) {
                    authorityChanged();
                }
            });
        });
    m_applyPkgObserver = user.addObserver(std::string(AppUser::kKeyApplyPkgForFreeOver),
                                          [this](const Notification&) { authorityChanged(); });
    // One look at the present rights, so an offer that already applies does not have to wait for a
    // change.
    MainQueue::shared().async([this, alive] {
        if (const auto living = alive.lock(); living && *living) {
            authorityChanged();
        }
    });
}

// A Hong Kong code gets an offer only with delayed rights: buyHK when applyPkgForFreeOver() is
// set, otherwise applyHK. A US code gets buyUS only for an isUSBMP() user. Codes of other markets
// get none.
StockDetailViewController::PackageOffer StockDetailViewController::packageOfferForStockCode(
    const std::string& code) const {
    const AppUser& user = m_user;
    if (ReportBase::isHK(code)) {
        if (user.hkAuthority() != AppUser::kHkAuthorityDelayed) {
            return PackageOffer::none;
        }
        return user.applyPkgForFreeOver() ? PackageOffer::buyHK : PackageOffer::applyHK;
    }
    if (ReportBase::isUS(code) && user.isUSBMP()) {
        return PackageOffer::buyUS;
    }
    return PackageOffer::none;
}

void StockDetailViewController::applyPkgChanged(const std::string& code) {
    const AppUser& user = m_user;
    // Returns before anything is touched, so the banner stays as it was.
    if (code.empty() || (user.isMacAppStoreSpecialAccount() && !user.isOpenPurchase())) {
        return;
    }
    m_packageOffer = packageOfferForStockCode(code);
    const bool show = m_packageOffer != PackageOffer::none;
    // Made at the first offer and then kept; later offers only change what it shows.
    if (show && !m_applyPkgVC) {
        if (auto strip = m_offerStripMaker ? m_offerStripMaker() : nullptr) {
            // A second, typed pointer to the object m_applyPkgVC owns, needed for showOffer(). It
            // stays null when the placeholder is used.
            m_offerStrip = strip.get();
            m_applyPkgVC = std::move(strip);
        } else {
            m_applyPkgVC = std::make_unique<DetailPlaceholderPanel>("ApplyPkg", kBannerHeight);
        }
    }
    if (m_offerStrip && show) {
        m_offerStrip->showOffer(m_packageOffer == PackageOffer::buyUS   ? PackageOfferStrip::Offer::buyUS
                                : m_packageOffer == PackageOffer::buyHK ? PackageOfferStrip::Offer::buyHK
                                                                        : PackageOfferStrip::Offer::applyHK);
    } else if (auto* card = dynamic_cast<DetailPlaceholderPanel*>(m_applyPkgVC.get())) {
        // Also reached when there is no offer. The title then falls to the last choice, which is
        // not seen because the block below keeps the card off the page.
        card->setTitle(m_packageOffer == PackageOffer::buyUS   ? "BuyUSLv2"
                       : m_packageOffer == PackageOffer::buyHK ? "BuyLv2"
                                                               : "ApplyLv2");
    }
    // The view is attached or detached only when the state flips. A null parent takes it off the
    // page without destroying it, and since setParent() hides a widget, show() has to follow.
    if (show != m_showApplyView) {
        m_showApplyView = show;
        if (isViewLoaded() && m_applyPkgVC) {
            m_applyPkgVC->view()->setParent(show ? view() : nullptr);
            if (show) {
                m_applyPkgVC->view()->show();
            }
        }
        if (isViewLoaded()) {
            layoutPage();
        }
    }
}

void StockDetailViewController::authorityChanged() {
    if (m_stockBaseInfor) {
        applyPkgChanged(m_stockBaseInfor->stockCode);
    }
}

DetailPanel* StockDetailViewController::darkPoolRow(size_t index) {
    // Rows are kept under "item0", "item1" and so on; an index for which no row was made gives
    // null.
    const auto found = m_darkPoolVCMap.find("item" + std::to_string(index));
    return found == m_darkPoolVCMap.end() ? nullptr : found->second.get();
}

void StockDetailViewController::setDarkPoolVenues(DarkPoolVenues venues) {
    // The header gets a copy, so this must come before the move.
    m_header->setDarkPoolVenues(venues);
    m_darkPoolVenues = std::move(venues);
}

void StockDetailViewController::loadDarkPool(const std::string& code) {
    const auto venues =
        m_darkPoolVenues && !code.empty() ? m_darkPoolVenues(code) : std::vector<KQNameValueObject>{};
    if (venues.empty()) {
        // The rows are hidden but kept in the map, ready for the next security with venues. The
        // count of 0 makes that load place and show them again.
        if (m_showDarkPoolView != 0) {
            m_showDarkPoolView = 0;
            for (auto& [key, row] : m_darkPoolVCMap) {
                row->panelView()->hide();
            }
            if (isViewLoaded()) {
                layoutPage();
            }
        }
        return;
    }
    // Read before the loop, because the count is updated after it.
    const bool placed = m_showDarkPoolView != 0;
    for (size_t i = 0; i < venues.size(); ++i) {
        // The lookup inserts an empty slot for a new index. The maker fills it, or the placeholder
        // does when there is no maker or it returns null, so the calls below always have a row.
        auto& row = m_darkPoolVCMap["item" + std::to_string(i)];
        if (!row && m_darkPoolPanelMaker) {
            row = m_darkPoolPanelMaker([this](const std::string& venueCode) { showVenueCode(venueCode); });
            // A row made while the page is showing has missed viewWillAppear(), so it is told
            // here.
            if (row && isDisplayInScreen()) row->_viewWillAppear();
        }
        if (!row) {
            row = std::make_unique<DetailPlaceholderPanel>("DarkPool", kDarkPoolRowHeight);
        }
        if (!placed && isViewLoaded()) {
            row->panelView()->setParent(view());
            row->panelView()->show();
        }
        row->onItemChangeWithStockCode(venues[i].value);
        row->setTitle(venues[i].name);
    }
    // Rows already on the page are only re-targeted: their number and places stay.
    if (!placed) {
        m_showDarkPoolView = static_cast<int16_t>(venues.size());
    }
    if (isViewLoaded()) {
        layoutPage();
    }
}

void StockDetailViewController::didResetSystem() {
    // With no stock yet the code is empty, which takes the path that hides the rows.
    loadDarkPool(m_stockBaseInfor ? m_stockBaseInfor->stockCode : std::string());
}

bool StockDetailViewController::eventFilter(QObject* watched, QEvent* event) {
    // The page's view is watched from outside, so its resizes are seen only here. The event is
    // passed on, not swallowed.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize) {
        layoutPage();
    }
    return ViewController::eventFilter(watched, event);
}

// y is the running top edge of the next part, and each block adds its own height. The order of the
// blocks is the order on the page.
void StockDetailViewController::layoutPage() {
    // A call before viewDidLoad() has made the table has nothing to place.
    if (!m_table) {
        return;
    }
    const int width = view()->width();
    // Strips count as 0 points until refreshIndicatorsView() has run once.
    const int indicators = m_heightsKnown ? points(m_indicators->high()) : 0;
    const auto stripHeight = [this](const DetailPanel& panel) {
        return m_heightsKnown ? points(panel.high()) : 0;
    };
    int y = 0;
    if (m_showApplyView && m_applyPkgVC) {
        // Clear of the separator line at the left edge.
        m_applyPkgVC->view()->setGeometry(1, 0, width - 1, kBannerHeight);
        y += kBannerHeight;
    }
    m_currentPriceView->setGeometry(0, y, width, m_headerHeight);
    y += m_headerHeight;
    m_indicatorsView->setGeometry(0, y, width, indicators);
    y += indicators - 1;  // neighbouring strips share their 1-point borders
    for (int16_t i = 0; i < m_showDarkPoolView; ++i) {
        if (DetailPanel* row = darkPoolRow(static_cast<size_t>(i))) {
            // Each row overlaps the one above by a point, so their borders coincide.
            row->panelView()->setGeometry(1, y + i * (kDarkPoolRowHeight - 1), width - 1, kDarkPoolRowHeight);
        }
    }
    if (m_showDarkPoolView > 0) {
        // The height the overlapping rows cover. If a row were 30 points, two would start at y and
        // y + 29 and end at y + 59, which is 1 + 29 * 2.
        y += 1 + (kDarkPoolRowHeight - 1) * m_showDarkPoolView;
    }
    const int ah = stripHeight(*m_ah);
    m_ahView->setGeometry(0, y, width, ah);
    m_ahView->setVisible(ah > 0);
    y += ah - 1;
    const int fast = stripHeight(*m_fastTransaction);
    m_fastTransactionView->setGeometry(0, y, width, fast);
    m_fastTransactionView->setVisible(fast > 0);
    y += fast - 1;
    const int vcm = stripHeight(*m_vcm);
    m_vcmView->setGeometry(0, y, width, vcm);
    // Shown even at 0 points: the strip listens only while its view is in a window, and grows from the frames
    // it hears there.
    m_vcmView->setVisible(true);
    y += vcm - 1;
    // On a page shorter than its strips the table gets no height rather than a negative one: 300
    // points with y at 340 gives 0, not -40.
    m_table->setGeometry(0, y, width, std::max(0, view()->height() - y));
    m_lineView->setGeometry(0, 0, 1, view()->height());
    // Banner and venue views join the page later and would lie above the line, so it is raised on
    // every layout.
    m_lineView->raise();
}

void StockDetailViewController::refreshIndicatorsView() {
    // From the first call on, layouts use the heights the panels report.
    m_heightsKnown = true;
    if (isViewLoaded()) {
        layoutPage();
    }
}

void StockDetailViewController::changeStockCode(const std::string& code) {
    if (code.empty()) {
        return;
    }
    auto record = m_port->securities().searchStockByCode(code);
    if (!record) {
        // An unknown code still opens the page, through a bare record with the code and "--" for
        // its name.
        auto fresh = std::make_shared<StockBaseInfor>();
        fresh->stockCode = code;
        fresh->stockName = "--";
        record = std::move(fresh);
    }
    changeStockItem(std::move(record));
}

void StockDetailViewController::changeStockItem(std::shared_ptr<const StockBaseInfor> record) {
    const std::string code = record ? record->stockCode : std::string();
    // The same code again is ignored, so a repeated choice neither reloads the cards nor loses the
    // scroll position. Before the first record this test cannot match.
    if (m_stockBaseInfor && m_stockBaseInfor->stockCode == code) {
        return;
    }
    // The view must be loaded first: applyPkgChanged() and loadDarkPool() record their strips as
    // shown either way but attach them only to a loaded view, so strips recorded too early would
    // not be attached later.
    view();
    applyPkgChanged(code);
    m_headerHeight = ReportBase::isUS(code) ? kHeaderHeightUS : kHeaderHeight;
    loadDarkPool(code);
    m_stockBaseInfor = record;
    // Worked out before the next line, which moves the record away.
    m_stockType = DifferentStockTypeReponse::stockTypeOfRecord(record.get());
    m_cards->changeStockItem(std::move(record));
    if (!code.empty()) {
        m_header->onItemChangeWithStockCode(code);
        m_indicators->onItemChangeWithStockCode(code);
        m_fastTransaction->onItemChangeWithStockCode(code);
        m_ah->onItemChangeWithStockCode(code);
        m_vcm->onItemChangeWithStockCode(code);
    }
    // Runs after the strips have the new code, so the layout takes up their heights and the header
    // height chosen above.
    refreshIndicatorsView();
    // Another security's cards start at their top, not where the last security's were scrolled to.
    if (m_table) {
        m_table->verticalScrollBar()->setValue(0);
    }
}

// Hands the current code to the panels directly, because changeStockItem() would return at once
// for an unchanged security.
void StockDetailViewController::refreshAction() {
    m_cards->bludeReflshDataAction();
    const std::string code = m_stockBaseInfor ? m_stockBaseInfor->stockCode : std::string();
    m_header->onItemChangeWithStockCode(code);
    m_indicators->onItemChangeWithStockCode(code);
    m_ah->onItemChangeWithStockCode(code);
    m_vcm->onItemChangeWithStockCode(code);
}

void StockDetailViewController::bludeReflshDataAction() {
    if (m_refreshOthers) {
        m_refreshOthers();
    }
    refreshAction();
    if (m_table) {
        // Last, so the table asks for its views and heights after the cards have been refreshed.
        m_table->reloadData();
    }
}

void StockDetailViewController::refreshViewController() {
    m_header->refreshViewController();
    // The header is refreshed even while the page is hidden; the rest only while it shows.
    if (isDisplayInScreen()) {
        refreshAction();
    }
}

void StockDetailViewController::viewWillAppear() {
    m_cards->_viewWillAppear();
    // Goes through the whole map, hidden rows included: loadDarkPool() brings a kept row back
    // without telling it that the page is showing.
    for (auto& [key, row] : m_darkPoolVCMap) {
        row->_viewWillAppear();
    }
}

void StockDetailViewController::viewWillDisappear() {
    m_cards->_viewWillDisappear();
    // The same full set as on appearing, so no row is left believing it is on screen.
    for (auto& [key, row] : m_darkPoolVCMap) {
        row->_viewWillDisappear();
    }
}

}  // namespace kq
