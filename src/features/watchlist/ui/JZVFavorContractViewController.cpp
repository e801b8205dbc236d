/*
 * Shows the signed-in user's watchlist as a table under four market tabs and keeps it in step with
 * the store, the quote port and the current stock. The store's codes become models held both in a
 * full list and in a map by code; the chosen tab filters the list into the table's rows, which are
 * then sorted. Snapshot pages fill those same model objects, and each accepted page points the
 * live feed at the visible rows. The user's edits go to the store first, and its change observer
 * brings them back to the rows. Most methods need the views made in addSubViews.
 */
#include "features/watchlist/ui/JZVFavorContractViewController.h"

#include "features/watchlist/core/JZVFavorContractModel.h"
#include "features/watchlist/core/JZVFavorContractService.h"
#include "features/watchlist/ui/JZVTitleTabBarView.h"
#include "features/watchlist/ui/PortfolioTableView.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/KQAppHaveRead.h"
#include "foundation/PortfolioSetting.h"
#include "foundation/Tools.h"
#include "marketdata/port/MarketDataPort.h"
#include "marketdata/quotes/MarketDataRights.h"
#include "marketdata/quotes/QuoteListEngine.h"
#include "marketdata/quotes/SecurityQuote.h"
#include "marketdata/reference/BlockManager.h"
#include "marketdata/reference/StockBaseInfor.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/MainQueue.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/XQPromptView.h"
#include "ui/controls/XQToastView.h"

#include <QEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace kq {

namespace {

// The user's fields that hold the US rights, observed under these names.
constexpr std::string_view kUSBMPKey = "USBMP";
constexpr std::string_view kUSComplianceKey = "USCompliance";

// These numbers index the titles, the tooltip counts and the market probes of the sort timer, and
// the chosen one is also stored for the user. Renumbering a tab means changing all of those
// together, and a tab stored earlier would then open another market.
constexpr int kTabAll = 0;
constexpr int kTabHongKong = 1;
constexpr int kTabMainland = 2;
constexpr int kTabUS = 3;
constexpr std::string_view kTabTitles[] = {"全部", "港股", "沪深", "美股"};
// Server sort fields of sortID 1, 2, 3: code, last price, change percent.
constexpr int16_t kItemSortIDs[] = {-1, 0, 6, 16};
constexpr std::string_view kTabBarBackgroundKey = "g-background2";

bool startsWith(const std::string& code, char letter) {
    return !code.empty() && code.front() == letter;
}

// The first letter of a code decides its market: 'E' passes under Hong Kong, 'A' and 'B' under
// mainland, 'N' under US. An empty code, or one with another letter, fails all three and shows
// under the all tab alone, which falls to the default branch.
bool inTab(const std::string& code, int tab) {
    switch (tab) {
    case kTabHongKong:
        return startsWith(code, 'E');
    case kTabMainland:
        return startsWith(code, 'A') || startsWith(code, 'B');
    case kTabUS:
        return startsWith(code, 'N');
    default:
        return true;
    }
}

}  // namespace

// The sender the service sends this screen's pages for.
class JZVFavorContractViewController::Receiver {};

// Lays the views out again whenever the screen's view changes size.
class JZVFavorContractViewController::LayoutFilter : public QObject {
public:
    // The screen is held as a plain pointer. That holds because viewDidLoad gives the filter to
    // the controller itself as its parent, so the filter does not outlive it for long.
    explicit LayoutFilter(JZVFavorContractViewController* screen) : m_screen(screen) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) m_screen->layoutViews();
        // False lets the event travel on, so the view still handles its own resize.
        return false;
    }

private:
    JZVFavorContractViewController* m_screen;
};

namespace {

// The chosen tab of the signed-in user, read from the flag store once and kept: every watchlist screen, the
// trading window's at each opening among them, asks for it when made. A choice is written through. The kept
// value belongs to one store file and one user; another of either reads again.
class KeptTabSelection {
public:
    int read(const AppUser& signedIn) {
        KQAppHaveRead& store = KQAppHaveRead::defaultRead();
        const std::optional<std::string> user = signedIn.UAPID();
        // A fresh read happens when nothing is kept (at first use or after a failed save), when
        // the store's file differs, or when the user differs. Being signed out is a user value of
        // its own here: nullopt equals nullopt, so repeated reads while signed out also come from
        // memory.
        if (!m_tab || m_path != store.path() || m_user != user) {
            const auto value = store.objectForKey(JZVFavorContractViewController::kTabSelectionKey, user);
            // A missing value gives 0, and so does text without a leading number, which is the all
            // tab; "3" opens the US tab.
            m_tab = value ? std::atoi(value->c_str()) : 0;
            m_path = store.path();
            m_user = user;
        }
        return *m_tab;
    }

    void save(const AppUser& signedIn, int index) {
        KQAppHaveRead& store = KQAppHaveRead::defaultRead();
        const std::optional<std::string> user = signedIn.UAPID();
        const bool saved =
            store.saveToUserID(user, JZVFavorContractViewController::kTabSelectionKey, std::to_string(index));
        // A failed write keeps nothing: the next read asks the store.
        m_tab = saved ? std::optional(index) : std::nullopt;
        // The path and user are recorded with the choice because read compares both before it
        // trusts the kept tab.
        m_path = store.path();
        m_user = user;
    }

private:
    std::optional<int> m_tab;
    std::string m_path;
    std::optional<std::string> m_user;
};

// One instance serves all controllers in the process; it is made at first use, and a tab saved by
// one screen is what the next one opens with.
KeptTabSelection& keptTabSelection() {
    static KeptTabSelection kept;
    return kept;
}

}  // namespace

// Wires the environment to the app-wide services. The user and the setting are kept by address,
// here and inside the closures, so both must outlive the environment and any controller built from
// it.
JZVFavorContractViewController::Environment JZVFavorContractViewController::defaultEnvironment(
    std::shared_ptr<JZVFavorContractService> store, std::shared_ptr<MarketDataPort> port, AppUser& user,
    const AppSetting& setting) {
    Environment environment;
    environment.store = std::move(store);
    environment.port = std::move(port);
    environment.user = &user;
    environment.setting = &setting;
    // The capture takes the port from the environment because the parameter of the same name has
    // already been moved from. The closure shares ownership, so the lookup stays valid by itself,
    // and without a port it answers null.
    environment.securityMaster = [port = environment.port](const std::string& code) {
        return port ? port->securities().searchStockByCode(code) : nullptr;
    };
    environment.isTong = [port = environment.port](const std::string& code) {
        return port && port->blockTree().isTongWithStockCode(code) != 0;
    };
    environment.storedSortID = [] {
        // The preference is looked up at each call, not captured, so the answer follows the
        // preference in force at that moment. Without one the sort is 0, which means the user's
        // own order.
        const auto preference = AppUserPreference::defaultPreference();
        return preference ? preference->portfolioSetting()->sortID() : int16_t{0};
    };
    environment.saveSortID = [](int16_t value) {
        if (const auto preference = AppUserPreference::defaultPreference()) {
            preference->portfolioSetting()->setSortID(value);
            preference->save();
        }
    };
    environment.storedTab = [signedIn = &user] { return keptTabSelection().read(*signedIn); };
    environment.saveTab = [signedIn = &user](int index) { keptTabSelection().save(*signedIn, index); };
    environment.markSynchronised = [signedIn = &user] {
        KQAppHaveRead::defaultRead().saveToUserID(signedIn->UAPID(), kSynFavorStockKey, "YES");
    };
    // Only a result of 1 counts as consent; any other outcome of the alert leaves the list as it
    // is.
    environment.confirm = [](const std::string& message, const std::string& title) {
        return Tools::showAlertWithWarnMsg(message, title, LocalizedString("确定"),
                                           LocalizedString("取消")) == 1;
    };
    environment.quoteRights = defaultQuoteRights(environment.port, user);
    return environment;
}

std::function<bool(const JZVFavorContractModel&)> JZVFavorContractViewController::defaultQuoteRights(
    std::shared_ptr<const MarketDataPort> port, const AppUser& user) {
    // The rights read the user's flags at every call, so one set serves every row and every change.
    auto rights = std::make_shared<const MarketDataRights>(user, std::move(port));
    return [rights](const JZVFavorContractModel& model) {
        const auto& base = model.baseInfo();
        // A row whose security record is not known is judged by its own code and an empty type, so
        // the rights are asked for it too.
        const std::string& code = base ? base->stockCode : model.itemCode();
        const std::string_view type = base ? std::string_view(base->SecurityType) : std::string_view();
        // Both permissions must hold; the channel is asked about only once the portfolio
        // permission is given.
        return rights->hasPortfolioPermission(code, type) && rights->hasChannelPermission(code, type);
    };
}

namespace {

// Runs inside the constructor's initialiser list, ahead of the feed, which dereferences the port.
// Checking the user and the setting here as well lets addSubViews dereference both without a test
// of its own; a missing one ends the construction with an exception.
JZVFavorContractViewController::Environment withPort(
    JZVFavorContractViewController::Environment environment) {
    environment.port = requirePort(std::move(environment.port), "JZVFavorContractViewController");
    if (!environment.user || !environment.setting) {
        throw std::invalid_argument(
            "JZVFavorContractViewController needs the signed-in user and the settings");
    }
    return environment;
}

}  // namespace

// The feed is built from the port inside m_environment, so m_environment has to be declared before
// m_feed in the class. The feed calls back through this to find the model for a code and to redraw
// its row, so it must end before the controller's other members do.
JZVFavorContractViewController::JZVFavorContractViewController(Environment environment)
    : m_environment(withPort(std::move(environment))),
      m_receiver(std::make_shared<Receiver>()),
      m_feed(std::make_unique<JZVFavorContractFeed>(
          *m_environment.port, [this](const std::string& code) { return modelOfCode(code); },
          [this](const std::string& code) { reloadDataForCode(code); })) {}

JZVFavorContractViewController::~JZVFavorContractViewController() {
    // The views outlive this part of the screen by a moment: nothing they do while going may reach it.
    if (m_tableView) m_tableView->setDelegate(nullptr);
    if (m_tabView) m_tabView->addTarget(nullptr);
    // The feed, the page query and the observers all hold callbacks into this object. They are let
    // go here, while the map, the list and the environment they would use still exist.
    m_feed.reset();
    m_page.forget();
    m_storeObserver.reset();
    m_rightsObservers.clear();
    // Rights changes already queued on the main queue hold a weak pointer to this flag; once it is
    // gone they do nothing.
    m_alive.reset();
    // Repeating timers are owned by this and call its methods, so none may be left to fire after
    // the destructor.
    OwnerTimers::cancelAll(this);
}

// An empty ID is treated like none at all, so upload and download test a single condition for
// being signed out.
std::optional<std::string> JZVFavorContractViewController::userID() const {
    auto id = m_environment.user ? m_environment.user->UAPID() : std::nullopt;
    if (id && id->empty()) return std::nullopt;
    return id;
}

// --- Set-up

void JZVFavorContractViewController::viewDidLoad() {
    KQBaseViewController::viewDidLoad();
    if (m_environment.store) {
        // The returned observer is kept as a member because its lifetime ends the subscription;
        // the destructor resets it before the rows go.
        m_storeObserver = m_environment.store->addContractsCodeObserver(
            [this](JZVFavorContractService&) { onStoreChanged(); });
    }
    view()->installEventFilter(adoptByParent(std::make_unique<LayoutFilter>(this), this));
    observeQuoteRights();
    addNotification();
}

void JZVFavorContractViewController::observeQuoteRights() {
    if (!m_environment.user) return;
    // Accepting or declining the US terms, or a US package coming or going, changes which rows may show
    // their quotes: the rows show what they hold at once, not at their next push.
    const std::weak_ptr<bool> alive = m_alive;
    for (const auto key : {kUSBMPKey, kUSComplianceKey}) {
        m_rightsObservers.push_back(
            m_environment.user->addObserver(std::string(key), [this, alive](const Notification&) {
                // The work is moved to the main queue because it touches the table, wherever the
                // notification was raised. The alive flag is tested when the queued block runs,
                // not when it is queued, since the screen may go in between.
                MainQueue::shared().async([this, alive] {
                    if (alive.lock()) quoteRightsChanged();
                });
            }));
    }
}

void JZVFavorContractViewController::quoteRightsChanged() {
    // The rights are observed independently of the table, so a change can arrive while there is
    // none to reload.
    if (!m_tableView) return;
    m_tableView->reloadData();
    // Rows newly allowed get their figures and channels afresh.
    if (m_shown) startRequest();
}

// The views are handed to the screen's view, and the members only point at them. They can
// therefore be gone while the controller still lives, which is why some methods ask isViewLoaded
// first.
void JZVFavorContractViewController::addSubViews() {
    m_tabView = adoptByParent(std::make_unique<JZVTitleTabBarView>(), view());
    m_tableView = adoptByParent(
        std::make_unique<JZVFavorContractTableView>(*m_environment.user, *m_environment.setting), view());
    m_lineView = adoptByParent(std::make_unique<KQLineView>(), view());
}

void JZVFavorContractViewController::layoutSubViews() {
    m_tabView->setBackgroundColor(ThemeColors::colorWithName(kTabBarBackgroundKey));
    m_tabView->addTarget([this](JZVTitleTabBarView*) { tabViewAction(); });
    layoutViews();
}

void JZVFavorContractViewController::layoutViews() {
    // A resize may come before addSubViews has made the views; the three are made together, so
    // testing the first is enough.
    if (!m_tabView) return;
    const int width = view()->width();
    // One pixel column is left free on the right. In a view 300 wide the bar and the table are 299
    // wide, and at width 0 the max turns -1 into 0.
    m_tabView->setGeometry(0, 0, std::max(0, width - 1), kTabBarHeight);
    // The line lies on the bottom pixel row of the tab bar and spans the full width, the free
    // column included.
    m_lineView->setGeometry(0, kTabBarHeight - 1, width, 1);
    m_tableView->setGeometry(0, kTabBarHeight, std::max(0, width - 1),
                             std::max(0, view()->height() - kTabBarHeight));
}

void JZVFavorContractViewController::initialize() {
    // The delegate and the quote rights go in before any rows do, so the first rows shown are
    // already drawn under the rights and their selection is already heard.
    m_tableView->setDelegate(this);
    if (m_environment.quoteRights) m_tableView->setQuoteRights(m_environment.quoteRights);
    QStringList titles;
    for (const auto title : kTabTitles) titles << localizedText(title);
    m_tabView->addItems(titles);
    updateTabToolTips();
    // The titles must be in the bar before one can be selected, and the selection must be made
    // before initContracts, which filters the rows by the bar's selected index.
    m_tabView->selectItemAtIndex(m_environment.storedTab ? m_environment.storedTab() : 0, false);
    initContracts();
    // Sends pending list changes at a steady pace. A tick passes without doing anything while an
    // upload or download holds the lock, or while the user has nothing marked for upload.
    m_updatePortfolioTimer = OwnerTimers::every(kUploadInterval, this, [this] {
        if (!isLock() && m_environment.user && m_environment.user->needupdatePortfolio() &&
            m_environment.store) {
            m_environment.store->updatePortfolioWithCompletion(nullptr);
        }
    });
}

// --- Rows and tabs

void JZVFavorContractViewController::synSortID(int16_t value) {
    // Keeps the two forms of the sort in step: m_sortID orders the rows on this side, m_itemSortID
    // names the field sent to the server. A value of 2 gives 6, the last price; anything outside 1
    // to 3, such as a bad stored value, becomes 0 and -1, no sort.
    if (value < 1 || value > 3) {
        m_sortID = 0;
        m_itemSortID = -1;
        return;
    }
    m_sortID = value;
    m_itemSortID = kItemSortIDs[value];
}

std::shared_ptr<JZVFavorContractModel> JZVFavorContractViewController::makeModel(const std::string& code,
                                                                                 bool withBadge) const {
    auto model = std::make_shared<JZVFavorContractModel>();
    model->setItemCode(code);
    // A code the security master does not know still gets a model, with its code, no record and an
    // empty name. didResetSystem fills in both if the master knows the code later.
    const auto base = m_environment.securityMaster ? m_environment.securityMaster(code) : nullptr;
    model->setBaseInfo(base);
    model->setStockName(base ? base->stockName : std::string());
    if (withBadge && m_environment.isTong && m_environment.isTong(code)) model->setHgtImageName("tong");
    return model;
}

// The security master loaded again (a reset's files, or those a start went on without once the link came
// back): each row takes its record and name afresh, in place, its selection kept.
void JZVFavorContractViewController::didResetSystem() {
    for (const auto& model : m_allContractModels) {
        const auto base =
            m_environment.securityMaster ? m_environment.securityMaster(model->itemCode()) : nullptr;
        // The table's rows and the map hold these same objects, so neither needs rebuilding; the
        // reload below is enough to show the new names.
        model->setBaseInfo(base);
        model->setStockName(base ? base->stockName : std::string());
    }
    if (m_tableView) m_tableView->reloadData();
    KQBaseViewController::didResetSystem();
}

void JZVFavorContractViewController::initContracts() {
    // The sort has to be known before the filtering below, which orders the rows by it. This
    // method runs at set-up and again after a download that changed the list.
    synSortID(m_environment.storedSortID ? m_environment.storedSortID() : 0);
    Models models;
    for (const auto& code : m_environment.store ? m_environment.store->contractsCode() : Codes{}) {
        auto model = makeModel(code, true);
        // The map and the list share one object for each code. A quote written to the model found
        // through the map is thereby in the list and in the table's row as well.
        m_contractsMap[code] = model;
        models.push_back(std::move(model));
    }
    m_allContractModels = std::move(models);
    filterContractAtIndex(m_tabView->selectedIndex());
    reloadData();
    // Held by the table, not the controller: the controller outlives its window, and the table may be gone
    // when the delay ends.
    OwnerTimers::after(kFirstSelectionDelay, m_tableView, [this] {
        // The first row is taken only if nothing has been chosen by the end of the delay; a code
        // set meanwhile by onItemChangeWithStockCode stays current.
        if (m_stockCode.empty() && !m_tableView->dataSoruce().empty()) highlightRow(0);
    });
}

// Rebuilds both the table's rows and the codes asked of the server for one tab. It does not
// redraw: callers reload the table themselves afterwards.
void JZVFavorContractViewController::filterContractAtIndex(int index) {
    Models shown;
    Codes codes;
    if (index == kTabAll) {
        shown = m_allContractModels;
        codes = m_environment.store ? m_environment.store->contractsCode() : Codes{};
    } else {
        for (const auto& model : m_allContractModels) {
            if (inTab(model->itemCode(), index)) {
                shown.push_back(model);
                codes.push_back(model->itemCode());
            }
        }
    }
    // Only the rows are sorted. The codes for the request keep the order of the watchlist, and the
    // sort field goes to the server along with them.
    sortPortfolioBeforShowWithArray(shown, m_sortID);
    m_tableView->setDataSoruce(std::move(shown));
    m_requestCodeArray = std::move(codes);
    // The whole watchlist counts, not the rows of the selected tab.
    const size_t stored = m_environment.store ? m_environment.store->contractsCode().size() : 0;
    // With five stocks stored and none of them American, the empty US tab shows no button; with
    // one stock or none stored, it can show under each tab.
    m_tableView->recommendButton()->setVisible(stored <= 1 && m_environment.user &&
                                               m_environment.user->isLedrinox());
}

void JZVFavorContractViewController::tabViewAction() {
    const int index = m_tabView->selectedIndex();
    filterContractAtIndex(index);
    m_tableView->reloadData();
    m_tableView->tableView()->scrollToTop();
    // The new tab may hold the current stock in another row or not at all. It is found again by
    // its code, and the selection is cleared if it is missing, while m_stockCode itself stays.
    selectStockCode(m_stockCode);
    startRequest();
    if (m_environment.saveTab) m_environment.saveTab(index);
}

void JZVFavorContractViewController::updateTabToolTips() {
    // The counts come from the whole stored watchlist, so they do not depend on the selected tab
    // or on the rows now shown.
    const Codes codes = m_environment.store ? m_environment.store->contractsCode() : Codes{};
    int hongKong = 0;
    int us = 0;
    int mainland = 0;
    for (const auto& code : codes) {
        if (startsWith(code, 'E')) {
            ++hongKong;
        } else if (startsWith(code, 'N')) {
            ++us;
        } else {
            ++mainland;
        }
    }
    // The order must match kTabTitles, where mainland stands before US. Two codes with 'E', two
    // with 'A' and one with 'N' give 5, 2, 2, 1.
    const int counts[] = {static_cast<int>(codes.size()), hongKong, mainland, us};
    for (int i = 0; i < 4; ++i) {
        m_tabView->setTooltips(QStringLiteral("%1(%2)").arg(localizedText(kTabTitles[i])).arg(counts[i]), i);
    }
}

bool JZVFavorContractViewController::sortPortfolioBeforShowWithArray(Models& models, int16_t sortID) {
    // False means that nothing was reordered. sortPortfolio relies on this answer to know that it
    // has to restore the user's own order by other means.
    if (sortID < 1 || sortID > 3) return false;
    // Values that do not compare (not a number) count as equal, which a stable
    // sort keeps in place.
    const auto greater = [](float a, float b) { return !std::isnan(a) && !std::isnan(b) && a > b; };
    std::stable_sort(models.begin(), models.end(), [&](const auto& a, const auto& b) {
        // Codes run upwards without regard to case, while price and change percent run from the
        // highest down. Equal keys keep the order they came in.
        switch (sortID) {
        case 1: {
            const std::string& left = a->itemCode();
            const std::string& right = b->itemCode();
            return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                                [](char x, char y) {
                                                    // The casts matter because std::tolower is undefined
                                                    // for negative values other than EOF, and a plain
                                                    // char may be negative.
                                                    return std::tolower(static_cast<unsigned char>(x)) <
                                                           std::tolower(static_cast<unsigned char>(y));
                                                });
        }
        case 2:
            return greater(a->nominal(), b->nominal());
        default:
            return greater(a->zdf(), b->zdf());
        }
    });
    return true;
}

void JZVFavorContractViewController::sortPortfolio(int tag) {
    // The tag is one more than the sort ID: 1 is no sort, 2 the code, 3 the price, 4 the change
    // percent. Tag 3 while m_sortID is 2 is the order already in force and changes nothing.
    if (tag == m_sortID + 1) return;
    synSortID(static_cast<int16_t>(tag - 1));
    if (m_environment.saveSortID) m_environment.saveSortID(m_sortID);
    // A real sort can reorder the rows at hand. Going back to no sort cannot, since the rows no
    // longer know the user's order, so they are filtered afresh from the full list, which was
    // never sorted.
    if (!sortPortfolioBeforShowWithArray(m_tableView->dataSoruce(), m_sortID)) {
        filterContractAtIndex(m_tabView->selectedIndex());
    }
    reloadData();
    m_tableView->tableView()->scrollToTop();
    // The sort decides which stocks fall on the visible page, so the earlier page no longer serves
    // and the server is asked again.
    startRequest();
}

// Applies one change reported by the store to the models already held, so the remaining rows keep
// their figures and their identity. Each branch edits the full list first and then filters it,
// since the table's rows derive from it.
void JZVFavorContractViewController::onStoreChanged() {
    JZVFavorContractService& store = *m_environment.store;
    const nlohmann::json& info = store.modifyInfo();
    switch (store.modifyType()) {
    case JZVFavorContractService::kModifyAdd: {
        updateTabToolTips();
        const auto codes = info.value(std::string(JZVFavorContractService::kFCSMTAdd), Codes{});
        // Each new model goes in at the front, so the codes are walked backwards to end up in the
        // order given: for X, Y the model of Y goes in first and that of X lands before it.
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
            if (!m_environment.securityMaster || !m_environment.securityMaster(*it)) continue;
            auto model = makeModel(*it, false);
            // The row shows the last cached figures straight away and does not have to wait for a
            // page from the server.
            addCacheValue(*model);
            m_contractsMap[*it] = model;
            m_allContractModels.insert(m_allContractModels.begin(), std::move(model));
        }
        filterContractAtIndex(m_tabView->selectedIndex());
        reloadData();
        // The rows in view have shifted, so the feed is told the new set. A hidden screen opens no
        // channels; it requests again when it comes back.
        if (m_shown) openChannel();
        break;
    }
    case JZVFavorContractService::kModifyRemove: {
        updateTabToolTips();
        const auto codes = info.value(std::string(JZVFavorContractService::kFCSMTRemove), Codes{});
        for (const auto& code : codes) {
            const auto model = modelOfCode(code);
            const auto at = std::find(m_allContractModels.begin(), m_allContractModels.end(), model);
            // Codes without a model or without a place in the list are passed over, which also
            // covers a code named twice: the second time the map no longer has it.
            if (!model || at == m_allContractModels.end()) continue;
            m_allContractModels.erase(at);
            // Both holders must drop the model, or a push for the removed code would still find
            // it.
            m_contractsMap.erase(code);
        }
        filterContractAtIndex(m_tabView->selectedIndex());
        reloadData();
        if (m_shown) openChannel();
        break;
    }
    case JZVFavorContractService::kModifyExchange: {
        const auto from =
            modelOfCode(info.value(std::string(JZVFavorContractService::kFCSMTExchangeFrom), ""));
        const auto to = modelOfCode(info.value(std::string(JZVFavorContractService::kFCSMTExchangeTo), ""));
        const auto fromAt = std::find(m_allContractModels.begin(), m_allContractModels.end(), from);
        const auto toAt = std::find(m_allContractModels.begin(), m_allContractModels.end(), to);
        if (from && to && fromAt != m_allContractModels.end() && toAt != m_allContractModels.end()) {
            // The index is taken before the erase, which invalidates toAt. The moved model lands
            // on the target's former index in both directions: in a, b, c, d moving a onto c gives
            // b, c, a, d, and moving d onto b gives a, d, b, c.
            const auto toIndex = toAt - m_allContractModels.begin();
            m_allContractModels.erase(fromAt);
            m_allContractModels.insert(m_allContractModels.begin() + toIndex, from);
        }
        filterContractAtIndex(m_tabView->selectedIndex());
        reloadData();
        break;
    }
    default:
        break;
    }
}

std::shared_ptr<JZVFavorContractModel> JZVFavorContractViewController::modelOfCode(
    const std::string& code) const {
    // Null is an ordinary answer here, for a code that has no model, and callers test for it.
    const auto it = m_contractsMap.find(code);
    return it == m_contractsMap.end() ? nullptr : it->second;
}

// --- Selection

int64_t JZVFavorContractViewController::selectedRow() const {
    const auto rows = m_tableView->tableView()->selectedRows();
    // Where several rows are selected, the first one reported stands for the selection; -1 means
    // that none is.
    return rows.empty() ? -1 : rows.front();
}

void JZVFavorContractViewController::reloadData() {
    // The selection belongs to rows, not records: it is set again for the current
    // code after the reload.
    m_tableView->reloadData();
    selectStockCode(m_stockCode);
}

void JZVFavorContractViewController::highlightRow(int64_t row) {
    PortfolioTableView* table = m_tableView->tableView();
    // A selection of several rows is left as it is, so an arriving page or a change of the current
    // stock does not break up what the user has gathered. A row that is already selected needs no
    // second change.
    if (table->selectedRows().size() > 1 || (row >= 0 && row == selectedRow())) return;
    const int64_t count = static_cast<int64_t>(m_tableView->dataSoruce().size());
    if (row >= 0 && row < count) {
        m_oldSelectRow = row;
        m_tableView->tableView()->selectRow(static_cast<int>(row));
    } else {
        // Cleared before the selection is: tableViewSelectionDidChange selects m_oldSelectRow
        // again when the selection becomes empty, and with the old row still stored it would undo
        // this clear.
        m_oldSelectRow = -1;
        table->clearSelection();
    }
}

void JZVFavorContractViewController::selectStockCode(const std::string& code) {
    // No code means that nothing has been chosen yet, so the selection is left untouched; a code
    // that is merely not among the rows clears it through -1.
    if (code.empty()) return;
    const auto& rows = m_tableView->dataSoruce();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const auto& model) { return model->itemCode() == code; });
    highlightRow(it == rows.end() ? -1 : it - rows.begin());
}

void JZVFavorContractViewController::tableViewSelectionDidChange() {
    const int64_t row = selectedRow();
    const auto& rows = m_tableView->dataSoruce();
    if (row >= 0 && row < static_cast<int64_t>(rows.size())) {
        m_oldSelectRow = row;
        const auto& model = rows[static_cast<size_t>(row)];
        const std::string& code = model->itemCode();
        // Reloads select the current code's row again, perhaps at another position. The code has
        // not changed then, so m_securityChosen is not called, and the row number has already been
        // noted above.
        if (!code.empty() && code == m_stockCode) return;
        m_stockCode = code;
        if (m_securityChosen) m_securityChosen(code, model);
        return;
    }
    // An m_oldSelectRow of -1 marks a clear made by highlightRow, which is left to stand; a row
    // beyond the end of a list that has shrunk is ignored too.
    if (row < 0 && m_oldSelectRow >= 0 && m_oldSelectRow < static_cast<int64_t>(rows.size())) {
        // A click into empty space keeps the last row selected.
        m_tableView->tableView()->selectRow(static_cast<int>(m_oldSelectRow));
    }
}

void JZVFavorContractViewController::onItemChangeWithStockCode(const std::string& code) {
    // The code is stored before the row is highlighted. The selection change that follows then
    // finds it already current and does not announce it back through m_securityChosen.
    m_stockCode = code;
    const auto& rows = m_tableView->dataSoruce();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [&](const auto& model) { return model->itemCode() == code; });
    const int64_t position = it == rows.end() ? -1 : it - rows.begin();
    if (position >= 0 && position == selectedRow()) return;
    highlightRow(position);
}

bool JZVFavorContractViewController::canScrollWheelNext(bool next) const {
    // The menu's stock stepping reaches the controller through the shell, also once its window (and with it
    // the table) is gone.
    if (!isViewLoaded()) return false;
    const auto& rows = m_tableView->dataSoruce();
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& model) { return model->itemCode() == m_stockCode; });
    // When the current stock is not in this tab, stepping forward is offered and stepping back is
    // not; onScrollWheelNext then starts from -1 and lands on row 0.
    if (it == rows.end()) return next;
    const int64_t position = it - rows.begin();
    return next ? position < static_cast<int64_t>(rows.size()) - 1 : position > 0;
}

void JZVFavorContractViewController::onScrollWheelNext(bool next) {
    if (!isViewLoaded()) return;
    const auto& rows = m_tableView->dataSoruce();
    if (rows.empty()) return;
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [&](const auto& model) { return model->itemCode() == m_stockCode; });
    // A missing stock counts as -1, and a step beyond either end goes to the first row. With three
    // rows, forward from row 2 gives 3 and so 0; back from row 0 gives -1 and so 0 again.
    int64_t position = (it == rows.end() ? -1 : it - rows.begin()) + (next ? 1 : -1);
    if (position < 0 || position >= static_cast<int64_t>(rows.size())) position = 0;
    highlightRow(position);
    const Range visible = m_tableView->makeRequestRange();
    // The table scrolls before the row reaches the very edge. With a visible range at 10 of length
    // 20, rows 12 to 28 stay put, while 10, 11, 29 and those outside are brought further into
    // view; when the table reports a scroll, figures are requested for the new range.
    if (visible.length > 0 &&
        !(position + 1 < visible.location + visible.length && visible.location + 1 < position)) {
        if (m_tableView->scrollRowToVisible(position)) startRequest();
    }
}

// --- User actions

void JZVFavorContractViewController::lookReportData(int64_t row) {
    if (row < 0 || row >= static_cast<int64_t>(m_tableView->dataSoruce().size())) return;
    // The row is selected directly and not through highlightRow, which would leave a selection of
    // several rows standing.
    m_tableView->tableView()->clearSelection();
    m_tableView->tableView()->selectRow(static_cast<int>(row));
    m_oldSelectRow = row;
}

void JZVFavorContractViewController::deletePortfolio(int64_t row) {
    const auto& rows = m_tableView->dataSoruce();
    const auto selected = m_tableView->tableView()->selectedRows();
    // With fewer than two rows selected, the row of the menu is removed at once and without a
    // question. With two or more, the whole selection is removed after a question, and the row
    // argument plays no part.
    if (selected.size() < 2) {
        // The list may have changed while the menu was open.
        if (row < 0 || row >= static_cast<int64_t>(rows.size())) return;
        m_environment.store->removeContractFromFavor(rows[static_cast<size_t>(row)]->itemCode());
        return;
    }
    Codes codes;
    for (const int index : selected) {
        // Rows that are no longer in the list are skipped, and so are the placeholders
        // onReceivePage makes for unknown stocks, which have no code to remove. The number in the
        // question counts only what is left.
        if (index < static_cast<int>(rows.size()) && !rows[static_cast<size_t>(index)]->itemCode().empty()) {
            codes.push_back(rows[static_cast<size_t>(index)]->itemCode());
        }
    }
    const std::string message =
        LocalizedString("确定删除这") + std::to_string(codes.size()) + LocalizedString("项吗？");
    // Without a confirm function nothing is removed. The removal goes by the codes gathered above,
    // so row numbers that shift while the question is open do not matter.
    if (m_environment.confirm && m_environment.confirm(message, LocalizedString("删除自选"))) {
        m_environment.store->removeContractArrayFromFavor(codes);
    }
}

void JZVFavorContractViewController::deleteDelistPortfolio() {
    Codes codes;
    // Looks through the whole watchlist, not just the rows of the selected tab.
    for (const auto& model : m_allContractModels) {
        if (model->isDelisted()) codes.push_back(model->itemCode());
    }
    // A few delisted stocks go without a question. It is asked from kDelistedQuestionCount
    // upwards, and also when the removal would empty the list: two stocks, both delisted, are
    // asked about whatever that limit is.
    if (static_cast<int64_t>(codes.size()) >= kDelistedQuestionCount ||
        codes.size() == m_allContractModels.size()) {
        const std::string message =
            LocalizedString("确定删除这") + std::to_string(codes.size()) + LocalizedString("项吗？");
        if (!m_environment.confirm || !m_environment.confirm(message, LocalizedString("提示"))) return;
    }
    m_environment.store->removeContractArrayFromFavor(codes);
}

void JZVFavorContractViewController::bringToTopPortfolio(int64_t row) {
    const auto& rows = m_tableView->dataSoruce();
    if (row < 0 || row >= static_cast<int64_t>(rows.size()) || m_allContractModels.empty()) return;
    // The target is the first stock of the whole watchlist, not the first row of the tab or of the
    // sorted view. The rows here move only when the store reports the exchange to onStoreChanged.
    m_environment.store->exchangeObjectAtIndexWithCode(rows[static_cast<size_t>(row)]->itemCode(),
                                                       m_allContractModels.front()->itemCode());
}

std::string JZVFavorContractViewController::draggingInfoForIndex(int64_t row) {
    const auto& rows = m_tableView->dataSoruce();
    if (row < 0 || row >= static_cast<int64_t>(rows.size())) return {};
    return rows[static_cast<size_t>(row)]->itemCode();
}

bool JZVFavorContractViewController::exchangeObjectAtIndex(int64_t from, int64_t to) {
    const auto& rows = m_tableView->dataSoruce();
    const auto count = static_cast<int64_t>(rows.size());
    // A drop on the same row, or on a row that no longer exists, is refused before the store is
    // asked.
    if (from == to || from < 0 || to < 0 || from >= count || to >= count) return false;
    // The row numbers count within the shown tab, so they are turned into codes, which mean the
    // same in the store's full list.
    return m_environment.store->exchangeObjectAtIndexWithCode(rows[static_cast<size_t>(from)]->itemCode(),
                                                              rows[static_cast<size_t>(to)]->itemCode());
}

void JZVFavorContractViewController::showRecommand(QWidget* button) {
    if (m_showRecommend) m_showRecommend(button);
}

void JZVFavorContractViewController::uploadPortfolio() {
    if (!userID() || !m_environment.store) return;
    // Upload and download share one lock, so neither starts while the other runs, nor twice at
    // once.
    if (isLock()) {
        XQPromptView::showError(localizedText("正在下载自选股，请稍后再试"), view());
        return;
    }
    XQToastView::showToastLoadingView(localizedText("上传中..."), view(), true);
    lock();
    const QPointer<QObject> alive(this);
    m_environment.store->updatePortfolioWithCompletion([this, alive](bool success) {
        // The store may finish after the controller has gone; the guarded pointer is then null and
        // nothing of this object is touched.
        if (!alive) return;
        // The lock is given back on success and failure alike, or later transfers and the upload
        // timer would stay blocked.
        unlock();
        if (success) {
            XQToastView::didCompleteLoading(localizedText("上传自选股成功"), view());
            if (m_environment.markSynchronised) m_environment.markSynchronised();
        } else {
            XQToastView::didCompleteLoading(localizedText("上传自选股失败，请稍后再试"), view());
        }
    });
}

void JZVFavorContractViewController::downloadPortfolio(bool byUser) {
    if (!userID() || !m_environment.store) return;
    // A list still marked for upload is not replaced by a download. The call ends without a
    // message, and the upload timer takes care of the pending list.
    if (m_environment.user && m_environment.user->needupdatePortfolio()) return;
    if (isLock()) {
        XQPromptView::showError(localizedText("正在上传自选股，请稍后再试"), view());
        return;
    }
    if (byUser) XQToastView::showToastLoadingView(localizedText("下载中..."), view(), true);
    lock();
    const QPointer<QObject> alive(this);
    m_environment.store->downloadPortfolioWithCompletion(
        [this, alive](bool changed, std::optional<std::string> message) {
            if (!alive) return;
            unlock();
            // The store can report no change because another screen has already fetched the list,
            // while this one still holds the old rows. With 12 codes in the store and 10 models
            // here, the download is treated as a change and the rows are rebuilt.
            if (!changed && (!message || message->empty()) &&
                m_environment.store->count() != m_allContractModels.size()) {
                KQ_LOG_INFO(
                    "自选股：之前别的界面已经同步了，但本页面的自选个数和服务"
                    "端个数对不上，去同步");
                changed = true;
            }
            if (changed) {
                XQToastView::didCompleteLoading(localizedText("下载自选股成功"), view());
                // The rebuild makes new models without figures, which is why a request must follow
                // it. The tooltips take their counts from the store and are brought up to date
                // separately.
                initContracts();
                updateTabToolTips();
                startRequest();
            } else if (message && !message->empty()) {
                XQToastView::didCompleteLoading(QString::fromStdString(*message), view());
                // With an empty watchlist and no current stock there is no row to choose, so an
                // index is shown in its place. This happens only in the branch where the store
                // sent a message.
                if (m_stockCode.empty() && m_environment.store->count() == 0 && m_showStockCode) {
                    m_showStockCode(std::string(kHangSengIndex));
                }
            } else {
                XQToastView::didCompleteLoading(localizedText("下载自选股成功"), view());
            }
        },
        byUser);
}

// --- Life cycle

void JZVFavorContractViewController::viewWillAppear() {
    m_shown = true;
    m_feed->setShown(true);
    play();
    // The false keeps the loading toast from appearing each time the screen is opened; it is
    // passed on to the store as well.
    downloadPortfolio(false);
}

void JZVFavorContractViewController::viewDidAppear() {
    m_tableView->tableView()->setFocus();
}

void JZVFavorContractViewController::viewWillDisappear() {
    // Cleared first, so that changes of the store or of the rights still update the rows from here
    // on but open no channels and send no requests.
    m_shown = false;
    stop();
    m_feed->setShown(false);
    // A page still on its way is dropped, as its arrival would point the feed at the rows of a
    // hidden screen.
    m_page.forget();
    stop15sTimer();
}

void JZVFavorContractViewController::onUpdateCmd() {
    startRequest();
}

// --- Live quotes

void JZVFavorContractViewController::startRequest() {
    // The timer is restarted with each request, so its next tick comes a full interval after the
    // latest one and does not follow close behind it.
    requestFromServer();
    stop15sTimer();
    start15sTimer();
}

void JZVFavorContractViewController::requestFromServer() {
    requestSnapshot(m_requestCodeArray, m_tableView->makePreRequestRange());
}

void JZVFavorContractViewController::requestSnapshot(const Codes& codes, Range range) {
    // An unsorted list sends no sort field. The flag further on is true only for field 0, the
    // code, which also runs upwards in the local sort: sort 1 sends 0 and true, sort 2 sends 6 and
    // false.
    const std::optional<int32_t> sortID = m_sortID != 0 ? std::optional<int32_t>(m_itemSortID) : std::nullopt;
    m_page.send(*m_environment.port, codes, range.location, range.length, sortID, m_itemSortID == 0,
                m_receiver, [this](const CodesPageQuery::Page& page) { onReceivePage(page); });
}

void JZVFavorContractViewController::onReceivePage(const CodesPageQuery::Page& page) {
    auto& rows = m_tableView->dataSoruce();
    const int64_t first = page.first;
    const int64_t count = page.count;
    if (static_cast<int64_t>(rows.size()) < first + count) return;  // the list shrank since
    const Codes& asked = page.codes;
    Models fresh;
    int64_t i = first;
    for (const auto& snap : page.rows) {
        // One row with a code that was not asked for rejects the whole page, before the table's
        // rows are replaced, so an answer that does not belong to this request cannot mix in other
        // stocks.
        if (std::find(asked.begin(), asked.end(), snap->itemCode()) == asked.end()) {
            std::string askedText;
            std::string gotText;
            for (const auto& code : asked) askedText += code + ",";
            for (const auto& other : page.rows)
                gotText += other->itemCode() + ",";
            KQ_LOG_ERROR(
                "自选股拦截请求，该代码没在请求股票代码集合中 code:{} "
                "请求代码集合:{} 结果代码集合:{}",
                snap->itemCode(), askedText, gotText);
            return;
        }
        std::shared_ptr<JZVFavorContractModel> model =
            i < static_cast<int64_t>(rows.size()) ? rows[static_cast<size_t>(i)] : nullptr;
        // In a sorted list the server's order may differ from the rows held, so the model at this
        // position is only a first guess. When its code differs, the map supplies the right one
        // and the row changes place that way.
        if (!model || model->itemCode() != snap->itemCode()) model = modelOfCode(snap->itemCode());
        if (model) {
            // The existing model is filled, not replaced, so the full list and the map see the
            // same figures.
            model->setWithSnapShot(*snap);
            fresh.push_back(model);
        } else {
            KQ_LOG_ERROR("自选股对应不上了,股票代码：{}", snap->itemCode());
            // The placeholder keeps the positions after it in line with the page. It carries no
            // code, so looking up a stock by its code does not find it.
            auto placeholder = std::make_shared<JZVFavorContractModel>();
            placeholder->setStockName(LocalizedString("未知股票"));
            fresh.push_back(std::move(placeholder));
        }
        ++i;
    }
    // Replaces just the stretch the page covers: with first 20 and count 10, rows 20 to 29 give
    // way to the new ones. The size check at the top keeps both ends within the list.
    rows.erase(rows.begin() + first, rows.begin() + first + count);
    rows.insert(rows.begin() + first, fresh.begin(), fresh.end());
    reloadData();
    // Until a stock has been chosen, the first filled row becomes the current one, which also
    // announces it through tableViewSelectionDidChange.
    if (m_stockCode.empty() && !rows.empty()) highlightRow(0);
    // Done last, because the page may have brought other stocks into view and the feed must follow
    // the rows as they now stand.
    updateChannel(getVisibleCellsStockCode());
}

JZVFavorContractViewController::Codes JZVFavorContractViewController::getVisibleCellsStockCode() const {
    return getVisibleCellsStockCodeWithRange(m_tableView->makeRequestRange());
}

JZVFavorContractViewController::Codes JZVFavorContractViewController::getVisibleCellsStockCodeWithRange(
    Range range) const {
    // The codes are read from the table's rows, so they follow the current tab and sort and not
    // the order of the watchlist.
    return QuoteListEngine::codesInRange(
        m_tableView->dataSoruce(), range.location, range.length,
        [](const std::shared_ptr<JZVFavorContractModel>& row) -> const std::string& {
            return row->itemCode();
        });
}

void JZVFavorContractViewController::openChannel() {
    updateChannel(getVisibleCellsStockCode());
}

void JZVFavorContractViewController::updateChannel(const Codes& codes) {
    m_feed->followVisibleCodes(codes);
}

void JZVFavorContractViewController::closeChannel() {
    m_feed->closeChannels();
}

std::optional<int64_t> JZVFavorContractViewController::indexInVisibleRowsOfCode(
    const std::string& code) const {
    const auto model = modelOfCode(code);
    const auto& rows = m_tableView->dataSoruce();
    const Range range = m_tableView->makeRequestRange();
    // A code without a model, or a range that does not fit the present rows, gives no index, and
    // reloadDataForCode then redraws nothing.
    if (!model || range.location < 0 || range.location + range.length > static_cast<int64_t>(rows.size())) {
        return std::nullopt;
    }
    for (int64_t row = range.location; row < range.location + range.length; ++row) {
        // Comparing pointers is enough, since the row and the map share one model. The range is
        // half open: location 5 and length 10 look at rows 5 to 14.
        if (rows[static_cast<size_t>(row)] == model) return row;
    }
    return std::nullopt;
}

void JZVFavorContractViewController::reloadDataForCode(const std::string& code) {
    // Only a row in view is redrawn. Others need nothing, as their models are read when the table
    // comes to show them.
    if (const auto row = indexInVisibleRowsOfCode(code)) m_tableView->reloadRow(*row);
}

void JZVFavorContractViewController::addCacheValue(JZVFavorContractModel& model) const {
    // Without a cached quote all six figures become 0, so the row starts from defined values until
    // a page or a push fills it.
    const auto quote = SecurityQuote::cachedOf(*m_environment.port, model.itemCode());
    model.setPrvClose(quote ? quote->prevClose : 0.0f);
    model.setNominal(quote ? quote->nominal : 0.0f);
    model.setZde(quote ? quote->change : 0.0f);
    model.setZdf(quote ? quote->changePercent : 0.0f);
    // A float holds whole numbers exactly only up to 16,777,216, so larger share counts are
    // rounded here.
    model.setShare(quote ? static_cast<float>(quote->shares) : 0.0f);
    model.setTurnover(quote ? static_cast<float>(quote->turnover) : 0.0f);
}

void JZVFavorContractViewController::start15sTimer() {
    // New prices cannot change the user's own order, so an unsorted list needs no repeated
    // request; the live feed keeps its figures current.
    if (m_sortID == 0) return;
    // Stopping first means that two refresh timers never run together, even when this is called
    // twice in a row.
    stop15sTimer();
    m_sort15sReqTimer = OwnerTimers::every(kSortRefreshInterval, this, [this] { onSort15sReqTimer(); });
}

void JZVFavorContractViewController::stop15sTimer() {
    if (m_sort15sReqTimer != 0) OwnerTimers::cancel(m_sort15sReqTimer);
    // 0 stands for no timer, so stopping again is harmless.
    m_sort15sReqTimer = 0;
}

void JZVFavorContractViewController::onSort15sReqTimer() {
    static const std::vector<std::vector<std::string>> kProbes = {
        {"EHSI", "B1A0001", "NNASDAQ"}, {"EHSI"}, {"B1A0001"}, {"NNASDAQ"}};
    // The clamp keeps the index within the four probe lists even when the bar reports no selection
    // as a negative number.
    const int tab = std::clamp(m_tabView->selectedIndex(), 0, 3);
    const auto& probes = kProbes[static_cast<size_t>(tab)];
    // The all tab refreshes while at least one of its three markets is open, and each other tab
    // asks about its own alone. Without an isOpenMarket function each tick refreshes.
    const bool open = !m_environment.isOpenMarket ||
                      std::any_of(probes.begin(), probes.end(),
                                  [&](const auto& code) { return m_environment.isOpenMarket(code); });
    // Asks for the visible range only, where startRequest uses the table's pre-request range. The
    // page comes back sorted by the server, and onReceivePage puts its rows in place.
    if (open) requestSnapshot(m_requestCodeArray, m_tableView->makeRequestRange());
}

}  // namespace kq
