/*
 * Builds one panel and routes the feed's data into its blocks. A code enters through
 * onItemChangeWithStockCode, which stops the feed, switches every block to the new code and starts
 * the feed again if the panel is on screen. Quotes, ticks and broker lists then come back through
 * the handlers set in the constructor. Feed, queue view and depth block share the grey market
 * state that isAnPan pushes to them. Callbacks that may arrive late test m_alive first. The chart
 * and the settings window are made on first use and kept.
 */
#include "features/brokerqueue/ui/KQDalishiViewController.h"

#include "features/brokerqueue/core/DalishiBlockTexts.h"
#include "features/brokerqueue/ui/KQBrokerSeatSetting2ViewController.h"
#include "features/brokerqueue/ui/KQDalishiBidAskView.h"
#include "features/brokerqueue/ui/KQDalishiBrokerSeatView.h"
#include "features/brokerqueue/ui/KQDalishiGuideView.h"
#include "features/brokerqueue/ui/KQDalishiReportView.h"
#include "features/brokerqueue/ui/KQDalishiTitleView.h"
#include "features/brokerqueue/ui/KQDalishiTransactionDetailsView.h"
#include "foundation/AppUser.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/MainQueue.h"
#include "platform/UserDefaults.h"
#include "ui/KQShareButton.h"
#include "ui/LocalizedText.h"
#include "ui/controls/XQPromptView.h"

#include <QAbstractButton>

#include <algorithm>

namespace kq {

namespace {

// The panel's root: its blocks follow its size.
class DalishiPanelView : public QWidget {
public:
    // Empty until loadView sets it, hence the test before the call.
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (resized) resized();
    }
};

}  // namespace

KQDalishiViewController::KQDalishiViewController(std::shared_ptr<MarketDataPort> port, AppUser& user,
                                                 const AppSetting& setting, Hooks hooks)
    : m_user(user), m_feed(DalishiPanelFeed::create(port, user)), m_hooks(std::move(hooks)) {
    // The feed was created from port before this move. Surroundings that bring their own port keep
    // it, and the title, the share title and the settings form then read from that one.
    if (!m_hooks.view.port) {
        m_hooks.view.port = std::move(port);
    }
    if (!m_hooks.view.user) m_hooks.view.user = &user;
    if (!m_hooks.view.setting) m_hooks.view.setting = &setting;
    m_feed->setDefaultOperatorText(localizedText("dalishiAnpanDefaultInfo").toStdString());
    // The feed is shared and could outlive the panel, so each handler checks that the flag still
    // exists and is still true before it touches a member.
    const std::weak_ptr<bool> alive = m_alive;
    DalishiPanelFeed::Handlers handlers;
    handlers.quote = [this, alive](const DalishiQuote& quote) {
        if (const auto living = alive.lock(); living && *living) setReportData(quote);
    };
    handlers.ticks = [this, alive](const CStock::TickList& ticks, float prevClose,
                                   DalishiPanelFeed::TickSource) {
        if (const auto living = alive.lock(); living && *living) {
            // The chart redraws from the feed's cached minutes, not from the ticks handed in here.
            // While it is hidden the call does nothing.
            showKlineWithTick();
            m_ticks->showTickData(ticks, stockCode(), prevClose);
        }
    };
    handlers.lists = [this, alive](const EconomySeatsArrangement::SideList& bid,
                                   const EconomySeatsArrangement::SideList& ask) {
        // Under the covers the sample stays, whatever the server sends a delayed user.
        if (const auto living = alive.lock(); living && *living && !m_queue->isMasked()) {
            m_seats->LoadViewBlockStock(bid, ask);
        }
    };
    m_feed->setHandlers(std::move(handlers));
}

// The flag turns false before anything else. m_alive itself lives until the members are destroyed,
// so a handler called during the steps below could still lock it, and only the false value stops
// it.
KQDalishiViewController::~KQDalishiViewController() {
    *m_alive = false;
    // m_title is null when the view was never loaded. Otherwise the button still has this panel as
    // its delegate and must let go of it before the panel ends.
    if (m_title) m_title->shareButton()->setDelegate(nullptr);
    m_feed->disappear();
    if (m_chart.stop) m_chart.stop();
}

std::unique_ptr<QWidget> KQDalishiViewController::loadView() {
    auto root = std::make_unique<DalishiPanelView>();
    root->resized = [this] { layoutSubViews(); };
    root->resize(kWidth, kHeight);
    return root;
}

void KQDalishiViewController::addSubViews() {
    EconomySeatsView::Environment environment = m_hooks.view;
    // An openLV2 set in the view's own surroundings wins; the panel's general one only fills the
    // gap.
    if (!environment.openLV2) environment.openLV2 = m_hooks.openLV2;
    // layoutSubViews takes a non-null m_title to mean that all the blocks exist, and clean does
    // the same with m_report, so a block must not be created later than this method.
    m_title = new KQDalishiTitleView(m_hooks.view.port->securities(), m_user, m_hooks.searchField, view());
    m_report = new KQDalishiReportView(view());
    m_bidAsk = new KQDalishiBidAskView(view());
    m_ticks = new KQDalishiTransactionDetailsView(m_hooks.tickList, view());
    m_queue = new EconomySeatsView(std::move(environment));
    m_seats = new KQDalishiBrokerSeatView(m_queue, view());
}

void KQDalishiViewController::layoutSubViews() {
    // The root's resize callback is set in loadView, before the blocks are made.
    if (!m_title) return;
    const int width = view()->width();
    const int height = view()->height();
    // Integer division: at width 592 a third is 197. The first two blocks cover 0 to 393 and the
    // ticks, placed from the right edge, 395 to 591, so the spare pixel falls between depth and
    // ticks.
    const int third = width / 3;
    const int blocksTop = KQDalishiTitleView::kHeight;
    // A root lower than title and queue together gives the blocks no height rather than a negative
    // one.
    const int blocksHeight = std::max(0, height - blocksTop - kBrokerSeatHeight);
    m_title->setGeometry(0, 0, width, KQDalishiTitleView::kHeight);
    m_report->setGeometry(0, blocksTop, third, blocksHeight);
    m_bidAsk->setGeometry(third, blocksTop, third, blocksHeight);
    m_ticks->setGeometry(width - third, blocksTop, third, blocksHeight);
    m_seats->setGeometry(0, height - kBrokerSeatHeight, width, kBrokerSeatHeight);
    if (m_chart.controller && m_chart.controller->isViewLoaded()) {
        // The chart reaches to the bottom edge, so it covers the broker queue as well as the three
        // blocks.
        m_chart.controller->view()->setGeometry(0, blocksTop, width, std::max(0, height - blocksTop));
    }
    if (m_guide) m_guide->setGeometry(0, 0, width, height);
}

void KQDalishiViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    // With m_queue as the context object, the connection ends with the queue view.
    QObject::connect(m_queue->settingButton(), &QAbstractButton::clicked, m_queue,
                     [this] { settingButtonAction(); });
    m_queue->reloadStoredFilters();
    KQDalishiTitleView::Delegate delegate;
    delegate.didSelectStockCode = [this](const std::string& code) { didSelectStockCode(code); };
    delegate.showKline = [this] { addKlineView(); };
    delegate.hideKline = [this] { removeKlineView(); };
    delegate.dingKline = [this](QAbstractButton* pin) { dingKline(pin); };
    delegate.openLV2 = m_hooks.openLV2;
    m_title->setDelegate(std::move(delegate));
    m_title->shareButton()->setDelegate(this);
    addNotification();
    // The level may change on any thread: the change reaches the panel through the main queue, and not at all
    // once the panel has gone.
    const std::weak_ptr<bool> alive = m_alive;
    auto schedule = [this, alive] {
        MainQueue::shared().async([this, alive] {
            if (const auto living = alive.lock(); living && *living) authorityChanged();
        });
    };
    m_authorityObserver = m_user.addObserver(std::string(AppUser::kKeyHkAuthority),
                                             [schedule](const Notification&) { schedule(); });
    // Applies the level the user has now; the observer above is for later changes.
    m_title->authorityChanged(delayed());
    addGuideView();
    // Comes after addGuideView, so that a new guide gets its frame over the whole panel.
    layoutSubViews();
}

// No code, no title. A code that the securities table lacks is still titled, with an empty name.
std::optional<std::string> KQDalishiViewController::shareTitle() const {
    const std::string& code = stockCode();
    if (code.empty()) return std::nullopt;
    const auto row = m_hooks.view.port->securities().searchStockByCode(code);
    return DalishiBlockTexts::shareTitle(code, row ? row->stockName : std::string(), m_feed->cachedQuote());
}

std::optional<uint64_t> KQDalishiViewController::shareTypeForShareButton(KQShareButton*) {
    return KQShareButton::kShareTypeView;
}

QWidget* KQDalishiViewController::viewForShareButton(KQShareButton*) {
    return view();
}

std::optional<std::string> KQDalishiViewController::shareTitleForShareButton(KQShareButton*) {
    return shareTitle();
}

void KQDalishiViewController::addGuideView() {
    // In the user defaults any stored value counts as shown; the value itself is not read.
    const bool shown = m_hooks.guideShown
                           ? m_hooks.guideShown()
                           : UserDefaults::standardUserDefaults().objectForKey(kGuideShownKey).has_value();
    // The record is made when the guide is added, not when it is clicked away, so by default a
    // second panel gets no guide even while the first is still up.
    if (shown) return;
    if (m_hooks.setGuideShown) {
        m_hooks.setGuideShown();
    } else {
        auto& defaults = UserDefaults::standardUserDefaults();
        defaults.setString("YES", kGuideShownKey);
        defaults.synchronize();
    }
    m_guide = new KQDalishiGuideView(view());
    m_guide->raise();
}

bool KQDalishiViewController::delayed() const {
    return m_user.hkAuthority() == AppUser::kHkAuthorityDelayed;
}

void KQDalishiViewController::authorityChanged() {
    m_title->authorityChanged(delayed());
}

void KQDalishiViewController::didSelectStockCode(const std::string& code) {
    // The first argument is empty rather than stockCode(), so the code is judged without regard to
    // the one shown.
    if (!DalishiPanelFeed::takesUp(std::string(), code)) {
        if (m_hooks.showError) {
            m_hooks.showError(localizedText("仅支持港股"));
        } else {
            XQPromptView::showError(localizedText("仅支持港股"));
        }
    }
    onItemChangeWithStockCode(code);
}

void KQDalishiViewController::onItemChangeWithStockCode(const std::string& code) {
    // Loads the view if need be: the blocks below are used without null checks.
    view();
    const bool wasShowing = m_feed->isOnScreen();
    // The feed leaves the screen while it still has the old code, so that the old security's
    // channels are the ones closed. If the new code is turned down, it appears again with the old
    // one.
    if (wasShowing) m_feed->disappear();
    if (!m_feed->changeStockCode(code)) {
        if (wasShowing) m_feed->appear();
        return;
    }
    clean();
    m_title->onItemChangeWithStockCode(code);
    m_queue->setStockCode(code);
    // Must come before the mask is decided, because m_queue->anpan() below reads the flag set
    // here. A delayed user gets the covers for an ordinary security and none in the grey market.
    isAnPan();
    if (delayed() && !m_queue->anpan()) {
        m_queue->addMaskView();
    } else {
        m_queue->clearAllViewData();
        m_queue->removeMaskView();
    }
    // A hidden chart is not told; addKlineView gives it the current code when it is shown again.
    if (m_chart.controller && m_chart.showCode && isKlineShown()) m_chart.showCode(code);
    if (m_appeared) onUpdateCmd();
}

// Returns nothing, whatever the name suggests: it reads the grey market state of the current code
// from the feed and hands it to everything that depends on it. The depth block gets the info text
// only while the state is on.
void KQDalishiViewController::isAnPan() {
    const auto anpan = m_feed->anpan();
    m_feed->setAnpan(anpan.on);
    m_queue->setAnpan(anpan.on);
    m_bidAsk->showAnPan(anpan.on, anpan.on ? std::optional<std::string>(anpan.info) : std::nullopt,
                        anpan.openTime);
    m_title->showAnPanInfo(anpan, stockCode());
}

void KQDalishiViewController::clean() {
    if (!m_report) return;
    m_report->clean();
    m_bidAsk->clean();
    m_ticks->clean();
    m_seats->clean();
}

void KQDalishiViewController::setReportData(const DalishiQuote& quote) {
    m_title->setReportData(quote);
    m_report->setReportData(quote);
    // The data level is read anew with each quote, so a changed level takes effect here with the
    // next one.
    m_bidAsk->setReportData(quote, delayed());
    m_queue->loadBestPrices(quote.snapshot.get(), stockCode());
}

void KQDalishiViewController::viewWillAppear() {
    KQBaseViewController::viewWillAppear();
    // Set before play(), since onUpdateCmd does nothing while it is false.
    m_appeared = true;
    play();
}

void KQDalishiViewController::viewWillDisappear() {
    stop();
    m_appeared = false;
    KQBaseViewController::viewWillDisappear();
}

void KQDalishiViewController::onUpdateCmd() {
    // The feed starts only for a panel that is on screen and has a code; openChannel comes through
    // here and keeps the same rule.
    if (!m_appeared || stockCode().empty()) return;
    m_feed->appear();
}

void KQDalishiViewController::openChannel() {
    onUpdateCmd();
}

void KQDalishiViewController::closeChannel() {
    m_feed->disappear();
}

void KQDalishiViewController::didResetSystem() {
    KQBaseViewController::didResetSystem();
    if (m_queue && !stockCode().empty()) isAnPan();
}

// isHidden() rather than isVisible(): a chart that was shown still counts while the window around
// it is not visible.
bool KQDalishiViewController::isKlineShown() const {
    return m_chart.controller && m_chart.controller->isViewLoaded() &&
           !m_chart.controller->view()->isHidden();
}

void KQDalishiViewController::addKlineView() {
    if (stockCode().empty() || isKlineShown()) return;
    if (!m_chart.controller) {
        if (!m_hooks.chart) return;
        m_chart = m_hooks.chart();
        if (!m_chart.controller) return;
        // setParent hides a widget, so the show() below is needed the first time too, not only
        // after removeKlineView.
        m_chart.controller->view()->setParent(view());
    }
    m_title->showPriceView(true);
    m_chart.controller->view()->show();
    m_chart.controller->view()->raise();
    layoutSubViews();
    if (m_chart.showCode) m_chart.showCode(stockCode());
    // Must follow show(), because it returns at once unless isKlineShown() holds.
    showKlineWithTick();
}

void KQDalishiViewController::showKlineWithTick() {
    if (!isKlineShown() || !m_chart.setItemFSData) return;
    const auto quote = m_feed->cachedQuote();
    // Before the first quote, previous close and date go in as 0.
    m_chart.setItemFSData(m_feed->cachedMinutes(), stockCode(), quote ? quote->prevclose : 0.0f,
                          quote ? quote->date : 0);
}

void KQDalishiViewController::removeKlineView() {
    // A pinned chart stays. After an ordinary removal the controller is kept, stopped and hidden,
    // for the next addKlineView.
    if (!isKlineShown() || m_ding) return;
    m_title->showPriceView(false);
    if (m_chart.stop) m_chart.stop();
    m_chart.controller->view()->hide();
}

void KQDalishiViewController::dingKline(QAbstractButton* pin) {
    if (!isKlineShown()) return;
    // The pin is flipped here and m_ding follows it. First click: checked, m_ding true, and
    // removeKlineView has no effect. Second click: unchecked, m_ding false, so the call below gets
    // past its test and hides the chart.
    pin->setChecked(!pin->isChecked());
    m_ding = pin->isChecked();
    if (!m_ding) removeKlineView();
}

void KQDalishiViewController::settingButtonAction() {
    if (!m_panel) {
        KQBrokerSeatSettingForm::Environment environment;
        // Points to names that belong to the port. m_panel is declared after m_hooks and so is
        // destroyed before the port reference held there.
        environment.brokerNumbers = &m_hooks.view.port->brokerNames();
        environment.setting = m_hooks.view.setting;
        environment.storedFilters = m_hooks.view.storedFilters;
        environment.center = m_hooks.view.center;
        m_panel = std::make_unique<KQBrokerSeatSetting2ViewController>(environment);
        m_panel->setWindowFlag(Qt::Window);
        m_panel->setWindowTitle(localizedText("经纪席位监察设置"));
        const std::weak_ptr<bool> alive = m_alive;
        // Saved filters apply to this panel at once; every other queue view and form reloads the stored
        // list, so that a filter deleted here goes everywhere.
        m_panel->setCompletion([this, alive](const EconomySeatFilters::Filters& filters) {
            if (const auto living = alive.lock(); !living || !*living) return;
            m_queue->setFilterArray(filters);
            // Stored before the announcement, since those who hear it reload the stored list and
            // would otherwise read the old filters.
            m_queue->storeFilters(filters);
            m_queue->announceStoredChange();
        });
    }
    // Centred on the main window, wherever the broker-queue window is.
    const QWidget* main = m_hooks.mainWindow ? m_hooks.mainWindow() : nullptr;
    if (!main) main = view()->window();
    if (main) {
        const QRect frame = main->frameGeometry();
        // Half the main window in, half the settings window back: a main window at x 100, 1200
        // wide, puts a 400 wide form at 100 + 600 - 200 = 500.
        m_panel->move(frame.x() + frame.width() / 2 - m_panel->width() / 2,
                      frame.y() + frame.height() / 2 - m_panel->height() / 2);
    }
    m_panel->show();
    m_panel->raise();
    m_panel->activateWindow();
}

}  // namespace kq
