/*
 * Shows one broker's account at a time and turns clicks into broker switches, logins, logouts,
 * locks and currency changes. Figures take one route: a method reads the broker's store through
 * its link, hands the row and a context to m_model, and render() copies the model's captions and
 * values into the labels and lays them out. A change to the model therefore shows only after
 * render(). setCompanyInfoForOrg() makes a broker current both in m_user and in
 * m_currentBrokerOrg, and the account and money methods look the broker up from m_user again on
 * each call. Logins started by a click are queued on the main queue, so the click's handler has
 * returned before the modal loop begins.
 */
#include "features/trade/account/ui/UserHoldingDataView.h"

#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTransform>

#include "features/trade/account/core/AccountChoices.h"
#include "features/trade/account/core/AccountFigures.h"
#include "features/trade/account/core/AccountSummaryQueries.h"
#include "features/trade/account/ui/AccountPanelWidgets.h"
#include "features/trade/core/TradeWindowSession.h"
#include "features/trade/ui/MainTradeViewController.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/AppUserPreference.h"
#include "foundation/TradeSetting.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/Bundle.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"
#include "ui/controls/KQLineView.h"
#include "ui/controls/KQMyPopUpButton.h"

namespace kq {

namespace {

constexpr std::string_view kJQW = "JQW";
constexpr std::string_view kWUE = "WUE";
constexpr std::string_view kLocked = "交易账户已锁定,请先解锁";
constexpr std::string_view kNoUser = "未找到用户信息";
constexpr int kRowGap = 8;
// The captions' column in Chinese; a wider caption widens it.
constexpr int kCaptionWidth = 60;
constexpr int kCompanyWidth = 120;

// An empty org gives null without a search, so callers can pass on the current org even when no
// broker is chosen and need only test the result.
std::shared_ptr<UserTradeAccountInfor> userOf(const AppUser& signedIn, const std::string& org) {
    return org.empty() ? nullptr : signedIn.findTradeUser(org);
}

// Gives an empty list when there is no preference or trade setting, so callers treat a missing
// setting like a user without recent brokers.
std::vector<std::string> recentBrokers() {
    const auto preference = AppUserPreference::defaultPreference();
    const auto setting = preference ? preference->tradeSetting() : nullptr;
    return setting ? setting->allBrokers() : std::vector<std::string>{};
}

KQMyPopUpButton* makePopUp(QWidget* parent) {
    auto* popUp = new KQMyPopUpButton(parent);
    popUp->setTitleColor(ThemeColors::colorWithName("g-appColor"));
    popUp->setBackgroundColor(ThemeColors::colorWithName("specialty-controlPopUpButtonNormal"));
    popUp->setHighlightColor(ThemeColors::colorWithName("specialty-controlSelection"));
    popUp->setFont(Fonts::boldSystemFontOfSize(12));
    popUp->setLineBreakMode(Qt::ElideRight);
    return popUp;
}

QPushButton* makeLink(const char* key, QWidget* parent) {
    auto* link = new QPushButton(localizedText(key), parent);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(Fonts::systemFontOfSize(12));
    link->setStyleSheet(QStringLiteral("color: rgb(48, 143, 255); background: transparent; border: none;"));
    return link;
}

}  // namespace

// The window and the queries are held by reference, and m_user is taken from the window, so all
// three must outlive the panel. The owner's callbacks may be left empty: each is tested before it
// is called.
UserHoldingDataView::UserHoldingDataView(QWidget* parent, MainTradeViewController& window,
                                         AccountSummaryQueries& queries, Owner owner)
    : QWidget(parent),
      m_window(window),
      m_user(window.user()),
      m_queries(queries),
      m_owner(std::move(owner)) {
    setObjectName(QStringLiteral("UserHoldingDataView"));
    m_logo = new QLabel(this);
    m_logo->setScaledContents(true);
    m_company = new QPushButton(this);
    m_company->setObjectName(QStringLiteral("companyNameButton"));
    m_company->setCheckable(true);
    m_company->setFlat(true);
    m_company->setFont(Fonts::labelFontOfSize(14));
    m_company->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none; text-align: left;")
            .arg(ThemeColors::colorWithName("g-appColor").name()));
    m_lock = new QToolButton(this);
    m_lock->setObjectName(QStringLiteral("LockCompanyButton"));
    m_lock->setCheckable(true);
    m_lock->setAutoRaise(true);
    m_lock->setText(localizedText("锁"));
    m_line = new KQLineView(this);
    m_accountCaption = makeAccountCaption(this, localizedText("账        户:"));
    m_headerCaption = makeAccountCaption(this);
    m_accounts = makePopUp(this);
    // An account with its holder's name runs past the pop-up's fixed width in either language.
    m_accounts->setTitleAsToolTip(true);
    m_currency = makePopUp(this);
    m_currency->setObjectName(QStringLiteral("mMarketcurrencyPopUp"));
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With both bars off nothing marks that rows lie below the visible part, but the area still
    // scrolls by wheel when the list is taller than it.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it together with the captions and values made inside it.
    m_list = new QWidget;
    for (size_t row = 0; row < AccountPanelModel::kRows; ++row) {
        m_captions[row] = makeAccountCaption(m_list);
        m_values[row] = new AccountFigureLabel(m_list, 2);
    }
    m_scroll->setWidget(m_list);
    m_disclaimer = makeLink("免责声明", this);
    m_logout = makeLink("退出交易", this);
    m_login = makeLink("登录交易", this);
    m_login->hide();
    m_arrow = new QToolButton(this);
    m_arrow->setObjectName(QStringLiteral("jiantouButtton"));
    m_arrow->setAutoRaise(true);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->hide();
    m_bottomLine = new KQLineView(this);

    // Lets the model fold or unfold by the same path as the arrow button, so the arrow's
    // direction, the rows and the notification stay in step.
    m_model.foldAction = [this] { jiantouAction(); };
    QObject::connect(m_company, &QPushButton::clicked, this, [this] {
        // A checkable button flips itself before clicked arrives. On a logged-in broker the click
        // turns checked into unchecked, and this line turns it back, so opening the menu and
        // dismissing it leaves the login mark as it was.
        m_company->setChecked(!m_company->isChecked());  // the button shows the login, not the click
        auto menu = brokerMenu();
        QAction* chosen = menu->exec(m_company->mapToGlobal(QPoint(0, m_company->height())));
        // A dismissed menu returns null. The chosen action belongs to the menu, so its tag and
        // text are read here, while the menu still exists.
        if (chosen) menuItemAction(chosen->data().toInt(), chosen->text());
    });
    QObject::connect(m_lock, &QToolButton::clicked, this, [this] {
        // Traced for an unlocked account: the click checks the button, this line unchecks it, and
        // SetButtonClicked() checks it again and stores true as the lock. For a locked one the
        // click unchecks it, this line checks it again, and SetButtonClicked() only reports the
        // error, so the button stays checked.
        m_lock->setChecked(!m_lock->isChecked());  // SetButtonClicked decides the state
        SetButtonClicked();
    });
    QObject::connect(m_login, &QPushButton::clicked, this, [this] {
        // The panel may be gone by the time the queued call runs; the QPointer then reads null and
        // the call does nothing.
        MainQueue::shared().async([self = QPointer<UserHoldingDataView>(this)] {
            if (self) self->TradeLoginClicked();
        });
    });
    QObject::connect(m_logout, &QPushButton::clicked, this, [this] { TradeLoginOutClicked(); });
    QObject::connect(m_disclaimer, &QPushButton::clicked, this, [this] {
        if (m_owner.showDisclaimer) m_owner.showDisclaimer(currentTradeOrg(m_user));
    });
    QObject::connect(m_arrow, &QToolButton::clicked, this, [this] { jiantouAction(); });
    m_currency->addTarget([this](KQMyPopUpButton*) { CurrencyButtonClicked(); });
    m_accounts->addTarget([this](KQMyPopUpButton*) { userAccountPopUpClicked(); });
    // Must come last: render() and the layout it ends with touch every widget created above.
    render();
}

UserHoldingDataView::~UserHoldingDataView() = default;

// Null means there is no broker or no session link for it. Callers check for this before they read
// the store.
std::shared_ptr<TradeProxy> UserHoldingDataView::linkOf(const std::string& org) const {
    return org.empty() ? nullptr : m_window.sessions().getTradeComObject(org);
}

void UserHoldingDataView::resizeEvent(QResizeEvent*) {
    layOut();
}

int UserHoldingDataView::captionColumnWidth() const {
    // The captions' column takes the widest caption, so an English one ("Withdrawable:") shows whole.
    int widest = kCaptionWidth;
    for (const QLabel* caption : m_captions) {
        widest = std::max(widest, caption->fontMetrics().horizontalAdvance(caption->text()));
    }
    for (const QLabel* caption : {m_accountCaption, m_headerCaption}) {
        widest = std::max(widest, caption->fontMetrics().horizontalAdvance(caption->text()));
    }
    return widest;
}

// Runs on a resize and at the end of each render(), since new caption texts can move the values
// and pop-ups sideways even when the panel keeps its size.
void UserHoldingDataView::layOut() {
    const int w = width();
    const int h = height();
    m_logo->setGeometry(10, 5, 30, 30);
    m_company->setGeometry(45, 8, kCompanyWidth, 25);
    const int lockWidth = std::max(16, m_lock->fontMetrics().horizontalAdvance(m_lock->text()) + 6);
    m_lock->setGeometry(w - 6 - lockWidth, 12, lockWidth, 16);
    m_line->setGeometry(0, 40, w, 1);
    const int captionWidth = captionColumnWidth();
    // The bracketed parts are the fixed gaps after the caption column, 2 for values and 5 for
    // pop-ups. With the minimum caption width of 60 the values start at 72 and the pop-ups at 75;
    // a caption of 90 moves them to 102 and 105.
    const int valueLeft = 10 + captionWidth + (72 - 10 - kCaptionWidth);
    const int popUpLeft = 10 + captionWidth + (75 - 10 - kCaptionWidth);
    const int captionHeight = m_accountCaption->sizeHint().height();
    m_accountCaption->setGeometry(10, 46, captionWidth, captionHeight);
    m_accounts->setGeometry(popUpLeft, 46 + captionHeight / 2 - 7, 107, 15);
    const int currencyTop = 46 + captionHeight + 10;
    m_headerCaption->setGeometry(10, currencyTop, captionWidth, captionHeight);
    m_currency->setGeometry(popUpLeft, currencyTop, 107, 16);
    const int listTop = currencyTop + captionHeight + kRowGap;
    // The last 25 pixels are kept for the links and the arrow. On a panel too short for both, the
    // height stops at zero instead of turning negative.
    m_scroll->setGeometry(0, listTop, w, std::max(0, h - 25 - listTop));
    int y = 0;
    for (size_t row = 0; row < AccountPanelModel::kRows; ++row) {
        const int rowHeight = std::max(captionHeight, m_values[row]->sizeHint().height());
        m_captions[row]->setGeometry(10, y, captionWidth, rowHeight);
        m_values[row]->setGeometry(valueLeft, y, std::max(0, w - valueLeft - 10), rowHeight);
        // A hidden row keeps its place empty.
        y += rowHeight + kRowGap;
    }
    // The list takes the full height of its rows, whatever the scroll area's height is, and that
    // difference is what can be scrolled.
    m_list->resize(w, y);
    m_disclaimer->setGeometry(10, h - 25, 65, 20);
    m_logout->setGeometry(w - 68, h - 25, 65, 20);
    // Log-in and log-out share one place, so only one of them may be visible at a time;
    // ShowLoginStatus() sees to that.
    m_login->setGeometry(w - 68, h - 25, 68, 20);
    m_arrow->setGeometry(w / 2 - 15, h - 25, 30, 20);
    m_bottomLine->setGeometry(0, h - 1, w, 1);
}

// Copies the whole model to the labels, so callers can change several things in the model first
// and draw once. It asks the model for nothing new from the store.
void UserHoldingDataView::render() {
    m_headerCaption->setText(localizedText(m_model.headerCaption()));
    // The model counts rows from 1 and the label arrays from 0, so model row 9 is m_captions[8]
    // and m_values[8].
    for (size_t row = 1; row <= AccountPanelModel::kRows; ++row) {
        const auto& data = m_model.row(row);
        m_captions[row - 1]->setText(data.literal ? QString::fromStdString(data.caption)
                                                  : localizedText(data.caption));
        m_values[row - 1]->setFigure(data.value, data.signValue);
    }
    m_arrow->setVisible(m_model.arrowVisible());
    // Model row 9 shows only while the panel is unfolded. Model rows 7 and 8 below depend on
    // m_hideCash, which setCompanyInfoForOrg() sets for the broker.
    m_captions[8]->setVisible(m_model.unfold());
    m_values[8]->setVisible(m_model.unfold());
    m_captions[6]->setVisible(!m_hideCash);
    m_values[6]->setVisible(!m_hideCash);
    m_captions[7]->setVisible(!m_hideCash);
    m_values[7]->setVisible(!m_hideCash);
    layOut();  // the captions' texts set the column's width
}

// An attributed title that isn't empty wins over the selected item's text. The currency code is
// derived from this string, so both the model's contexts and the cash row lookup follow what it
// returns.
std::string UserHoldingDataView::popUpTitle() const {
    if (m_currency->attributedTitle() && !m_currency->attributedTitle()->string().isEmpty()) {
        return m_currency->attributedTitle()->string().toStdString();
    }
    return m_currency->currentText().toStdString();
}

// Gathers what the model needs to fill a row, read afresh on each call so that it matches the
// pop-up at that moment. Without a link the currency list keeps its default.
AccountPanelModel::FillContext UserHoldingDataView::fillContext() const {
    AccountPanelModel::FillContext context;
    context.org = currentTradeOrg(m_user);
    context.popUpTitle = popUpTitle();
    context.selectedIndex = m_currency->currentIndex();
    context.baseCurrencyTitle = LocalizedString(AccountPanelModel::kBaseCurrencyKey);
    context.zuvaRozar = TraderTools::isZuvaRozar(context.org);
    if (const auto link = linkOf(context.org)) {
        link->readStore(
            [&](const TradeUserData& store) { context.currencyList = store.currencyRes()->list(); });
    }
    return context;
}

// Like fillContext(), but for the market value: it adds the currency code for the pop-up's title,
// and the rates and cash rows of the store. Without a link these last two keep their defaults.
AccountPanelModel::ValueContext UserHoldingDataView::valueContext() const {
    AccountPanelModel::ValueContext context;
    context.org = currentTradeOrg(m_user);
    context.popUpTitle = popUpTitle();
    context.currencyCode = TraderTools::getNameToCurrencytype(context.popUpTitle);
    if (const auto link = linkOf(context.org)) {
        link->readStore([&](const TradeUserData& store) {
            context.rates = store.queryFundingcurrencyObj()->ccyMap();
            context.cash = store.querycashObj()->currenyMap();
        });
    }
    return context;
}

// Turns the title into a currency code and looks that up in the store's cash map. Null covers both
// a missing link and a currency without a row. The shared pointer keeps the row alive after the
// store callback has ended.
std::shared_ptr<TradeStuctData> UserHoldingDataView::cashRowForTitle(const std::string& title) const {
    std::shared_ptr<TradeStuctData> row;
    if (const auto link = linkOf(currentTradeOrg(m_user))) {
        const std::string code = TraderTools::getNameToCurrencytype(title);
        link->readStore([&](const TradeUserData& store) {
            const auto& map = store.querycashObj()->currenyMap();
            const auto found = map.find(code);
            if (found != map.end()) row = found->second;
        });
    }
    return row;
}

void UserHoldingDataView::fillFromRow(const std::shared_ptr<TradeStuctData>& row) {
    m_model.fill(row.get(), fillContext());
    render();
}

void UserHoldingDataView::setButtonTitle(const std::string& title) {
    m_brokerName = title;
    const QString name = QString::fromStdString(title);
    const QString arrow = QStringLiteral(" ▾");
    // The button keeps its place beside the logo: a longer name (an English one) ends cut before the
    // arrow, and the tooltip holds it whole.
    const QFontMetrics metrics(m_company->font());
    // The arrow's width is taken off first so that it is never the part cut away. If the arrow
    // takes 15 pixels, 105 of the 120 remain, and a name 130 wide is shortened to fit 105 before
    // the arrow is added.
    const int room = kCompanyWidth - metrics.horizontalAdvance(arrow);
    const bool cut = metrics.horizontalAdvance(name) > room;
    m_company->setText((cut ? metrics.elidedText(name, Qt::ElideRight, room) : name) + arrow);
    // The condition groups as (cut or language 3), so in that language the tooltip is set even for
    // a name that fits. Otherwise an empty string removes the tooltip left by the previous broker.
    m_company->setToolTip(cut || m_window.settings().lang() == 3 ? plainToolTip(name) : QString());
}

// Taken by value because an empty org is replaced by the first recent broker. With no recent
// broker either, the panel and the user's current org stay as they were. It changes the header,
// labels and login links but fetches no money figures.
void UserHoldingDataView::setCompanyInfoForOrg(std::string org) {
    if (org.empty()) {
        const auto recent = recentBrokers();
        if (recent.empty()) return;
        org = recent.front();
    }
    m_user.setCurrTradeOrg(org);
    setButtonTitle(TraderTools::brokerNameForOrg(org));
    m_currentBrokerOrg = org;
    TraderToolsIcons::brokerIconForOrg(org, m_logo);
    const auto user = userOf(m_user, org);
    const bool loggedIn = user && user->isTradeLogin();
    m_company->setChecked(loggedIn);
    ShowLoginStatus(loggedIn);
    if (org == kJQW) {
        m_model.changeStaticLabel(currentTradeOrg(m_user), m_currency->currentIndex());
    } else {
        m_model.changeStaticLabel2NormalForOrg(org);
    }
    m_window.session().syncSelection();
    // Set before render(), which reads it to show or hide the two cash rows; after it, the rows
    // would follow the previous broker's setting.
    m_hideCash = TraderTools::isHiddenCashNotUsable(org);
    render();
}

void UserHoldingDataView::selectBrokerWithOrg(const std::string& org) {
    // Read before setCompanyInfoForOrg() overwrites the current org. Read later, it would equal
    // the new org, and a real switch would stop at the early return below.
    const std::string previous = currentTradeOrg(m_user);
    setCompanyInfoForOrg(org);
    const auto user = userOf(m_user, org);
    if (user && user->isTradeLogin()) {
        m_user.setCurrTradeaccount(user->loginAccount());
        // Picking the logged-in broker that is already current refreshes the header and the
        // current account, but cleans nothing and posts no notifications.
        if (previous == org) return;
        m_window.clean(true);
        m_window.isLocktrueTrade(user->isTradeLock());
        m_user.setCurrTradeOrg(org);
        user->setBTradeLogin(true);
        auto& center = NotificationCenter::defaultCenter();
        // No order was placed here: the flag in the payload marks this post as a change of
        // company. Observers run after the current org and the window's lock state have been set.
        center.post(std::string(TradeProxy::kNotificationPlaceOrderSuccess), this,
                    nlohmann::json{{std::string(TradeWindowSession::kUserInfoChangeCompanyName), true}});
        // Without a previous broker the old one is named empty.
        center.post(std::string(kNotificationChangeOnlineBroker), this,
                    nlohmann::json{{"oldBroker", previous}, {"newBroker", org}});
        m_lock->setChecked(user->isTradeLock());
        ShowLoginStatus(true);
        // Comes after the notifications and refills the account pop-up for the new broker, which
        // the steps above leave alone.
        setAccountInfo();
        return;
    }
    // From here on the broker isn't logged in. There may be no user for it at all, and then the
    // lock state counts as false.
    m_user.setCurrTradeOrg(org);
    m_window.clean(true);
    m_window.isLocktrueTrade(user && user->isTradeLock());
    ShowLoginStatus(false);
    m_lock->setChecked(user && user->isTradeLock());
    // After the click's own event: the login runs a modal loop.
    MainQueue::shared().async([self = QPointer<UserHoldingDataView>(this), org] {
        // The org is captured as a copy, since the caller's string may be gone when the queued
        // call runs.
        if (self && self->m_window.hooks().runTradeLogin) self->m_window.hooks().runTradeLogin(org);
    });
}

// Builds a fresh menu on each call, owned by the caller. With specialKTHID() set it holds at most
// the first recent broker and offers neither adding nor clearing.
std::unique_ptr<QMenu> UserHoldingDataView::brokerMenu() {
    auto menu = std::make_unique<QMenu>();
    std::vector<std::string> orgs = recentBrokers();
    const bool special = m_user.specialKTHID();
    if (special && orgs.size() > 1) orgs.resize(1);
    for (const std::string& org : orgs) {
        QAction* item = menu->addAction(QString::fromStdString(TraderTools::brokerNameForOrg(org)));
        // Tag 0 matches neither special entry, so menuItemAction() goes on to find the broker by
        // the item's text.
        item->setData(0);
        item->setCheckable(true);
        item->setChecked(org == m_currentBrokerOrg);
        // The label is never shown; it is a child of the menu, so it lives as long as the action
        // whose icon is being set and is deleted with it.
        auto* icon = new QLabel(menu.get());
        icon->hide();
        TraderToolsIcons::brokerIconForOrg(org, item, icon);
    }
    if (special) return menu;
    menu->addSeparator();
    menu->addAction(localizedText("添加券商"))->setData(kAddBrokerTag);
    const auto accounts = m_user.mUserTradeAccount();
    // True with no trade accounts, or with the simulated one alone. The simulated account plus one
    // real broker gives a size of 2, so the entry for clearing the list is then left out.
    const bool noRealBroker =
        accounts.empty() || (accounts.size() == 1 && accounts.begin()->first == TraderTools::kSimulatedOrg);
    if (!orgs.empty() && noRealBroker) menu->addAction(localizedText("清除记录"))->setData(kClearTag);
    return menu;
}

void UserHoldingDataView::menuItemAction(int tag, const QString& title) {
    if (tag == kAddBrokerTag) {
        // The chooser by CE number, then the chosen broker's login.
        MainQueue::shared().async([self = QPointer<UserHoldingDataView>(this)] {
            if (self && self->m_window.hooks().runTradeLogin) self->m_window.hooks().runTradeLogin({});
        });
        return;
    }
    if (tag == kClearTag) {
        if (const auto preference = AppUserPreference::defaultPreference()) {
            if (const auto setting = preference->tradeSetting()) setting->removeAllBrokers();
        }
        m_currentBrokerOrg.clear();
        // The user's org is dropped before clean(), which asks for the current org to decide how
        // the model empties its values.
        m_user.setCurrTradeOrg(std::nullopt);
        clean();
        if (m_owner.showView) m_owner.showView();
        return;
    }
    const std::string org = TraderTools::brokerOrgForName(title.toStdString());
    // The limit stops only a broker that is not yet among the user's accounts. With four accounts
    // a fifth broker brings the alert, while one of the four can still be picked. The simulated
    // account counts too if it is in the map.
    if (!userOf(m_user, org) && m_user.mUserTradeAccount().size() >= kMaxOnlineBrokers) {
        m_window.showAlert(LocalizedString(kFourBrokersAlert));
        return;
    }
    m_currentBrokerOrg = org;
    selectBrokerWithOrg(org);
}

// Does nothing for simulated trading. The row labels are refreshed even without a link; the header
// and the account pop-up need one.
void UserHoldingDataView::setAccountInfo() {
    if (m_user.isTradeSimulate()) return;
    const std::string org = currentTradeOrg(m_user);
    if (org == kJQW) {
        m_model.changeStaticLabel(org, m_currency->currentIndex());
    } else {
        m_model.changeStaticLabel2NormalForOrg(org);
    }
    render();
    const auto link = linkOf(org);
    if (!link) return;
    setCompanyInfoForOrg(org);
    m_company->setChecked(true);
    m_accounts->clear();
    std::optional<TradeRecords> subAccounts;
    std::shared_ptr<ResLogin> login;
    // The login reply is cloned inside the store callback so that the titles can be built from it
    // afterwards, outside the read.
    link->readStore([&](const TradeUserData& store) {
        subAccounts = store.AccountInforObj()->records();
        login = std::static_pointer_cast<ResLogin>(store.loginObj()->clone());
    });
    const auto user = userOf(m_user, org);
    const auto titles =
        AccountChoices::accountTitles(org, TraderTools::shouldQueryAEaccount(org), subAccounts,
                                      user ? user->loginAccount().value_or("") : "", login.get(),
                                      static_cast<int>(m_window.settings().lang()));
    QStringList items;
    for (const auto& title : titles)
        items << QString::fromStdString(title);
    if (!items.isEmpty()) m_accounts->addItemsWithTitles(items);
}

// A negative index means that no item is selected, so no sub-account is chosen. Otherwise the
// position in the pop-up is the number handed on, which ties the order of the titles in
// setAccountInfo() to the order the queries expect.
void UserHoldingDataView::userAccountPopUpClicked() {
    m_accounts->setTitle(m_accounts->currentText());
    if (m_accounts->currentIndex() < 0) return;
    m_queries.chooseSubAccount(static_cast<size_t>(m_accounts->currentIndex()));
}

// A locked account gets no figures, so a late reply cannot fill a panel that LockData() has
// emptied. An answer without records also returns early and leaves the present figures in place.
void UserHoldingDataView::SetAccountMoneyData() {
    const std::string org = currentTradeOrg(m_user);
    const auto user = userOf(m_user, org);
    if (!user || user->isTradeLock()) return;
    const auto link = linkOf(org);
    if (!link) {
        m_window.showError(LocalizedString(AccountSummaryQueries::kNotLoggedIn));
        ShowLoginStatus(true);
        return;
    }
    std::shared_ptr<ResQueryCash> cash;
    link->readStore([&](const TradeUserData& store) {
        cash = std::static_pointer_cast<ResQueryCash>(store.querycashObj()->clone());
    });
    if (!cash || !cash->records() || cash->records()->empty()) return;
    const auto decision =
        AccountChoices::decideCurrency(org, {popUpTitle(), static_cast<size_t>(m_currency->count())}, *cash);
    // The pop-up is rebuilt only if its title and item count no longer suit the cash records;
    // otherwise the user's choice of currency stays.
    if (!decision.keep) {
        // Holds back the pop-up's signals while it is half filled, so nothing reacts to a list
        // that is empty for a moment.
        m_currency->blockSignals(true);
        m_currency->clear();
        QStringList items;
        for (const auto& item : decision.items)
            items << QString::fromStdString(item);
        m_currency->addItemsWithTitles(items);
        m_currency->blockSignals(false);
        // The code is written to the store's own cash object. The local `cash` is a clone, and a
        // code set on it would vanish with it.
        link->readStore(
            [&](const TradeUserData& store) { store.querycashObj()->setCurrentCCYCode(decision.code); });
    }
    const auto found = cash->currenyMap().find(decision.code);
    fillFromRow(found == cash->currenyMap().end() ? nullptr : found->second);
    // Asked for after the cash row is in the model, and not for JQW.
    if (org != kJQW && m_owner.calculateMarketValue) m_owner.calculateMarketValue();
}

// The model may call setAvailbanlance() while it takes in the values. That method changes the
// model without drawing, so the single render() below shows both changes.
void UserHoldingDataView::SetMarketValue(const std::string& market, const std::string& profit,
                                         const std::string& todayProfit) {
    const auto flash =
        m_model.SetMarketValue(market, profit, todayProfit, valueContext(), [this] { setAvailbanlance(); });
    render();
    // The third row flashes after render(), when its label already holds the new figure.
    if (flash) m_values[2]->flash(*flash);
}

void UserHoldingDataView::setAvailbanlance() {
    const std::string title = popUpTitle();
    if (m_currency->count() == 0 || title.empty()) return;
    const auto row = cashRowForTitle(title);
    if (!row) return;
    m_model.fill(row.get(), fillContext());
}

// Takes the new currency through title, store and row in that order. JQW also asks its owner for
// fresh cash and changes its captions by index; WUE skips the first filler call.
void UserHoldingDataView::CurrencyButtonClicked() {
    const int index = m_currency->currentIndex();
    m_currency->setTitle(m_currency->currentText());
    const std::string org = currentTradeOrg(m_user);
    if (org == kJQW) {
        m_model.p_fillValue2TextField(nullptr, fillContext());
        if (m_owner.queryTradeCash) m_owner.queryTradeCash();
        m_model.changeStaticLabel(org, index);
    } else if (org != kWUE) {
        m_model.p_comm_fillValue2TextField(nullptr, fillContext());
    }
    render();
    const auto link = linkOf(org);
    if (!link) return;
    size_t records = 0;
    link->readStore([&](const TradeUserData& store) {
        records = store.querycashObj()->records().value_or(TradeRecords{}).size();
    });
    // With three cash records, indexes 0 to 2 go on and 3 returns. Absent records count as zero.
    // WUE is exempt from this upper limit, and there the row lookup below decides.
    if (index < 0 || (static_cast<size_t>(index) >= records && org != kWUE)) return;
    const std::string code = TraderTools::getNameToCurrencytype(popUpTitle());
    link->readStore([&](const TradeUserData& store) { store.querycashObj()->setCurrentCCYCode(code); });
    const auto row = cashRowForTitle(popUpTitle());
    if (!row) return;
    if (org == kJQW) {
        fillFromRow(row);
        return;
    }
    fillFromRow(row);
    // Feeds the model's last market values back in, because valueContext() now carries the newly
    // chosen currency. JQW returns before this.
    SetMarketValue(m_model.marketValue(), m_model.profitValue(), m_model.todayProfitValue());
}

void UserHoldingDataView::ShowLoginStatus(bool loggedIn) {
    m_login->setVisible(!loggedIn);
    m_logout->setVisible(loggedIn);
}

// Leaves m_currentBrokerOrg alone, so the log-in link shown at the end still leads to the same
// broker.
void UserHoldingDataView::clean() {
    m_currency->clear();
    m_currency->setTitle(QString());
    m_accounts->clear();
    m_accounts->setTitle(QString());
    m_model.emptyValues(currentTradeOrg(m_user) == kJQW);
    render();
    ShowLoginStatus(false);
}

// Empties the money but keeps the account pop-up and the login links, since a locked account is
// still logged in.
void UserHoldingDataView::LockData() {
    m_currency->blockSignals(true);
    m_currency->clear();
    m_currency->blockSignals(false);
    m_model.emptyValues(currentTradeOrg(m_user) == kJQW);
    if (currentTradeOrg(m_user) == kJQW && m_model.unfold()) jiantouAction();
    render();
}

// This is a toggle, so code that wants the panel folded must check unfold() first, as LockData()
// and TradeLoginClicked() do. The notification goes out after render(), when the rows already have
// their new state.
void UserHoldingDataView::jiantouAction() {
    m_model.setUnfold(!m_model.unfold());
    m_arrow->setArrowType(m_model.unfold() ? Qt::UpArrow : Qt::DownArrow);
    render();
    NotificationCenter::defaultCenter().post(
        std::string(TradeWindowSession::kNotificationFold), this,
        nlohmann::json{{std::string(TradeWindowSession::kUserInfoUp), m_model.unfold()}});
}

void UserHoldingDataView::SetButtonClicked() {
    const auto user = userOf(m_user, currentTradeOrg(m_user));
    if (!user) return;
    if (user->isTradeLock()) {
        m_window.showError(LocalizedString(kLocked));
        return;
    }
    // Reached only while the user is unlocked, so the button is expected to be unchecked and this
    // step checks it. Its state is then stored as the user's lock.
    m_lock->setChecked(!m_lock->isChecked());
    user->setBTradeLock(m_lock->isChecked());
    if (m_window.isDisplayInScreen()) {
        // The window's lock view takes over; unlocking goes through it.
        m_window.isLocktrueTrade(true);
        LockData();
    }
}

void UserHoldingDataView::TradeLoginClicked() {
    m_user.setCurrTradeOrg(m_currentBrokerOrg);
    if (m_window.hooks().runTradeLogin) m_window.hooks().runTradeLogin(m_currentBrokerOrg);
    // Looked up after the login hook returns, so that a user added during the login is found.
    const auto user = userOf(m_user, m_currentBrokerOrg);
    m_lock->setChecked(user && user->isTradeLock());
    if (m_currentBrokerOrg == kJQW && m_model.unfold()) jiantouAction();
}

void UserHoldingDataView::TradeLoginOutClicked() {
    const auto& confirm = m_window.hooks().confirm;
    // Only the answer 1 logs out. Without a confirm hook the logout goes ahead unasked.
    if (confirm && confirm(localizedText("提示"), localizedText("是否真的退出交易")) != 1) return;
    quitTrade();
}

void UserHoldingDataView::quitTrade() {
    // Read before the logout starts, so that a change the logout makes to the window cannot affect
    // the unlock step below.
    const bool displayed = m_window.isDisplayInScreen();
    m_queries.quitTrade([this] { ShowLoginStatus(false); });
    if (displayed) m_window.isLocktrueTrade(false);
    m_company->setChecked(false);
}

}  // namespace kq
