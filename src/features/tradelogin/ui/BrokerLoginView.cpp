#include "features/tradelogin/ui/BrokerLoginView.h"

#include "features/tradelogin/core/KQBrokerCerefListReader.h"
#include "features/tradelogin/ui/TradeLoginStyle.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/KQAppConfig.h"
#include "foundation/KQBrokerInfo.h"
#include "foundation/KQSavedAccountStore.h"
#include "foundation/ServerHost.h"
#include "foundation/StringUtils.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/KQMyTextField.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

#include <cmath>

namespace kq {
namespace {

constexpr int kEdge = 13;
// The broker button's frame and corners around its title.
constexpr int kBrokerTitlePadding = 14;
constexpr int kFieldHeight = 36;
constexpr int kLogoSide = 84;
constexpr int kLogoTop = 50;
constexpr int kAccountTop = 201;
constexpr uint64_t kLanguageEnglish = 3;

void styleBrokerField(QLineEdit& field, const QString& placeholder) {
    field.setFont(Fonts::systemFontOfSize(14));
    field.setFrame(false);
    field.setPlaceholderText(placeholder);
    QPalette palette = field.palette();
    palette.setColor(QPalette::Text, ThemeColors::colorWithName("g-appColor"));
    palette.setColor(QPalette::PlaceholderText, ThemeColors::colorWithName("g-appSecondColor"));
    palette.setColor(QPalette::Base, Qt::transparent);
    field.setPalette(palette);
    field.setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; color: %1; }")
                            .arg(ThemeColors::colorWithName("g-appColor").name()));
    field.setAttribute(Qt::WA_MacShowFocusRect, false);
}

// A title button's own size: its title drawn in the font it was made with (not the widget's font).
QSize naturalSize(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text) + 8, metrics.height() + 2};
}

bool isEnglish(const AppSetting& setting) {
    return setting.lang() == kLanguageEnglish;
}

}  // namespace

BrokerLoginView::BrokerLoginView(KQSavedAccountStore* accounts, std::shared_ptr<StockMasterFile> brokerMaster,
                                 AppUser& user, const AppSetting& setting, QWidget* parent)
    : QWidget(parent),
      m_user(user),
      m_setting(setting),
      m_accounts(accounts),
      m_brokerMaster(std::move(brokerMaster)),
      m_alive(std::make_shared<bool>(true)) {
    resize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    setPalette(palette);
    buildControls();
    layoutSubViews();
    if (m_user.org() == std::optional<std::string>("WJX")) {
        m_forgetButton->updateTitle(localizedText("重置密码"));
    }
    setLogo();
    // A login window opened at start, before the configuration that names the brokers is in, named its
    // broker "未知证券" for good.
    m_configToken =
        m_user.addObserver(std::string(AppUser::kKeyAppConfig), [this](const Notification&) { setLogo(); });
    m_directoryToken = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationCerefListDidRead), [this](const Notification&) { setLogo(); });
    startSiteList();
    if (TraderTools::isDownlodOtherStockBaseFromini(org())) {
        requestStockBaseFromini();
    }
    m_visitorButton->hide();
}

BrokerLoginView::~BrokerLoginView() {
    *m_alive = false;
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(m_accountField), static_cast<QLineEdit*>(m_passwordField)}) {
        field->removeEventFilter(this);
    }
}

std::string BrokerLoginView::org() const {
    return m_user.org().value_or(std::string(AppUser::kDefaultOrg));
}

void BrokerLoginView::buildControls() {
    const QColor blue = ThemeColors::colorWithName("g-blue");
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    m_nameLabel = new ElidedLabel(this);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    tradelogin::styleLabel(*m_nameLabel, "g-appColor", Fonts::systemFontOfSize(16));
    m_userNameBox =
        adoptByParent(std::make_unique<KQMyTextField>(std::make_unique<NSLoginTextField>()), this);
    m_accountField = static_cast<NSLoginTextField*>(m_userNameBox->textField());
    styleBrokerField(*m_accountField, localizedText("请输入交易账号"));
    m_userNameBox->leftImageView()->setPixmap(QPixmap::fromImage(ImageUtils::imageNamed("name")));
    m_userNameBox->setEditorColor(blue);
    m_remember = adoptByParent(std::make_unique<KQMyCheckBox>(), this);
    m_remember->label()->setText(localizedText("记住账号"));
    m_remember->button()->setSelected(true);
    m_passwordBox =
        adoptByParent(std::make_unique<KQMyTextField>(std::make_unique<NSloginSecureTextField>()), this);
    m_passwordField = static_cast<NSloginSecureTextField*>(m_passwordBox->textField());
    styleBrokerField(*m_passwordField, localizedText("请输入登录密码"));
    m_passwordBox->leftImageView()->setPixmap(QPixmap::fromImage(ImageUtils::imageNamed("mima")));
    m_passwordBox->setEditorColor(blue);
    m_loginButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText("登录"), kAccentBlue,
                                           TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)}),
        this);
    m_siteButton = adoptByParent(
        XQButton::buttonWithTitle(localizedText("站点选择 > "), blue, Fonts::boldSystemFontOfSize(13)), this);
    m_siteButton->addTarget([this] { changeSiteActionClicked(); });
    const bool publicEdition = m_user.isLedrinox();
    m_modeButton =
        adoptByParent(XQButton::buttonWithTitle(localizedText(publicEdition ? "行情登录" : "独立行情"), blue,
                                                Fonts::boldSystemFontOfSize(12)),
                      this);
    m_visitorButton = adoptByParent(
        XQButton::buttonWithTitle(localizedText("游客登录"), blue, Fonts::boldSystemFontOfSize(12)), this);
    m_brokerButton =
        adoptByParent(XQButton::highlightButtonWithTitle(
                          localizedText("切换到其他券商"), ThemeColors::colorWithName("g-background1"),
                          TextAttributes{Fonts::systemFontOfSize(12), kAccentBlue}),
                      this);
    m_brokerButton->setCornerRadius(3);
    m_brokerButton->setBorder(true);
    m_brokerButton->setVisible(publicEdition);
    m_forgetButton = adoptByParent(
        XQButton::buttonWithTitle(localizedText("忘记密码?"), kAccentBlue, Fonts::systemFontOfSize(12)),
        this);
    m_forgetButton->addTarget([this] { forgetPasswordAction(); });
    m_infoLabel = new QLabel(this);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    tradelogin::styleLabel(*m_infoLabel, "g-appSecondColor", Fonts::labelFontOfSize(11));
    // Last, so that it lies over everything below the broker's name.
    m_loadingView = new QWidget(this);
    m_loadingView->setAutoFillBackground(true);
    m_loadingView->setPalette(palette());
    m_loadingTitle = new QLabel(m_loadingView);
    tradelogin::styleLabel(*m_loadingTitle, "login-loadingTitle", Fonts::boldSystemFontOfSize(13));
    m_loadingPrompt = new QLabel(localizedText("正在登录中..."), m_loadingView);
    tradelogin::styleLabel(*m_loadingPrompt, "g-appColor", Fonts::labelFontOfSize(20));
    m_loadingPercent = new QLabel(m_loadingView);
    tradelogin::styleLabel(*m_loadingPercent, "g-blue", Fonts::labelFontOfSize(38));
    for (QLabel* label : {m_loadingTitle, m_loadingPrompt, m_loadingPercent}) {
        label->setAlignment(Qt::AlignCenter);
    }
    m_loadingView->hide();
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(m_accountField), static_cast<QLineEdit*>(m_passwordField)}) {
        field->installEventFilter(this);
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            (field == m_accountField ? m_userNameBox : m_passwordBox)->changedColor(false);
        });
    }
}

void BrokerLoginView::layoutSubViews() {
    const int missing = layoutFrom(kAccountTop);
    if (missing <= 0) {
        return;
    }
    // The English links may take a second row, which leaves the broker's contact text too little room at the
    // foot: the fields and everything under them move up by what it lacks, never under the broker's name
    // (the overlay, which starts above the account field, leaves the name in sight).
    const int nameBottom = m_nameLabel->geometry().bottom() + 1;
    layoutFrom(kAccountTop - std::min(missing, std::max(0, kOverlayTop - nameBottom)));
}

int BrokerLoginView::layoutFrom(int accountTop) {
    const int w = width();
    m_logo->setGeometry((w - kLogoSide) / 2, kLogoTop, kLogoSide, kLogoSide);
    const QSize name = naturalSize(m_nameLabel->text(), m_nameLabel->font());
    m_nameLabel->setGeometry(kEdge, kLogoTop + kLogoSide + 6, w - 2 * kEdge, name.height());
    m_userNameBox->setGeometry(kEdge, accountTop, w - 2 * kEdge, kFieldHeight);
    const int passwordTop = accountTop + kFieldHeight + 10;
    m_passwordBox->setGeometry(kEdge, passwordTop, w - 2 * kEdge, kFieldHeight);
    const int rowTop = passwordTop + kFieldHeight + 10;
    m_remember->setGeometry(kEdge, rowTop, isEnglish(m_setting) ? 150 : 80, 20);
    const QSize site = naturalSize(m_siteButton->text(), Fonts::boldSystemFontOfSize(13));
    m_siteButton->setGeometry(w - kEdge - site.width(), rowTop, site.width(), site.height());
    const QSize visitor = naturalSize(m_visitorButton->text(), Fonts::boldSystemFontOfSize(12));
    m_visitorButton->setGeometry(w - kEdge - visitor.width(), rowTop, visitor.width(), visitor.height());
    const int loginTop = rowTop + 20 + 28;
    m_loginButton->setGeometry(kEdge, loginTop, w - 2 * kEdge, kFieldHeight);
    const int linksTop = loginTop + kFieldHeight + 13;
    const QSize forget = naturalSize(m_forgetButton->text(), Fonts::systemFontOfSize(12));
    m_forgetButton->setGeometry(kEdge, linksTop, forget.width(), forget.height());
    const QSize mode = naturalSize(m_modeButton->text(), Fonts::boldSystemFontOfSize(12));
    // The broker button is as wide as its framed title. The English titles of the three links need more
    // than the row ("Quotes login" was drawn over "Switch to another broker"): the mode link stands in the
    // gap between the other two, and where even that is too narrow the broker button goes under the row.
    constexpr int kLinkGap = 8;
    const QSize broker(
        std::max(isEnglish(m_setting) ? 120 : 92,
                 QFontMetrics(Fonts::systemFontOfSize(12)).horizontalAdvance(m_brokerButton->text()) +
                     kBrokerTitlePadding),
        22);
    const int forgetRight = kEdge + forget.width();
    const int brokerLeft = w - kEdge - broker.width();
    int modeX = (w - mode.width()) / 2;
    bool brokerBelow = false;
    if (!m_brokerButton->isHidden() &&
        (modeX < forgetRight + kLinkGap || modeX + mode.width() > brokerLeft - kLinkGap)) {
        modeX = forgetRight + (brokerLeft - forgetRight - mode.width()) / 2;
        if (modeX < forgetRight + kLinkGap) {
            brokerBelow = true;
            modeX = std::max((w - mode.width()) / 2, forgetRight + kLinkGap);
        }
    }
    m_modeButton->setGeometry(modeX, linksTop, mode.width(), mode.height());
    const int brokerTop =
        brokerBelow ? linksTop + mode.height() + 6 : linksTop + mode.height() / 2 - broker.height() / 2;
    m_brokerButton->setGeometry(brokerLeft, brokerTop, broker.width(), broker.height());
    const int infoTop = std::max(linksTop + mode.height(), brokerTop + broker.height()) + 4;
    const int infoHeight = std::max(0, height() - 6 - infoTop);
    m_infoLabel->setGeometry(kEdge, infoTop, w - 2 * kEdge, infoHeight);
    const int overlayTop = kOverlayTop - (kAccountTop - accountTop);
    m_loadingView->setGeometry(0, overlayTop, w, height() - overlayTop);
    const int overlayWidth = m_loadingView->width();
    const QFontMetrics title(m_loadingTitle->font());
    const QFontMetrics prompt(m_loadingPrompt->font());
    const QFontMetrics percent(m_loadingPercent->font());
    m_loadingTitle->setGeometry(0, 30, overlayWidth, title.height());
    m_loadingPrompt->setGeometry(0, 30 + title.height() + 10, overlayWidth, prompt.height());
    m_loadingPercent->setGeometry(0, 30 + title.height() + 10 + prompt.height() + 10, overlayWidth,
                                  percent.height());
    const int needed = m_infoLabel->text().isEmpty() ? 0 : m_infoLabel->heightForWidth(w - 2 * kEdge);
    return needed - infoHeight;
}

void BrokerLoginView::setLogo() {
    const std::string organisation = org();
    const std::string name = TraderTools::brokerNameForOrg(organisation);
    m_nameLabel->setWholeText(QString::fromStdString(name));
    TraderToolsIcons::brokerIconForOrg(organisation, m_logo);
    askDirectoryForEnglishName(name);
}

void BrokerLoginView::askDirectoryForEnglishName(const std::string& name) {
    if (m_directoryAsked || !isEnglish(m_setting) || !StringUtils::isIncludeChinese(name)) {
        return;
    }
    // Only a broker the configuration lists by its CE number can be found in the directory; the form asks
    // again when the configuration comes.
    const auto config = m_user.appConfig();
    if (!config) {
        return;
    }
    const auto brokers = config->brokerInfoMap();
    const auto found = brokers.find(org());
    if (found == brokers.end() || found->second.centerCode().empty()) {
        return;
    }
    m_directoryAsked = true;
    // The login window may open at start, long before the broker chooser has ever fetched the directory: the
    // copy of an earlier run is read at once, and a newer one read when it has come.
    KQBrokerCerefListReader& directory = KQBrokerCerefListReader::reader();
    if (!directory.cerefList() && directory.readFile() &&
        !StringUtils::isIncludeChinese(TraderTools::brokerNameForOrg(org()))) {
        return;
    }
    directory.downloadFileWithCompletion([] { KQBrokerCerefListReader::reader().readFile(); });
}

// --- Modes and saved accounts

bool BrokerLoginView::getRemindPassword() const {
    return m_remember->button()->isSelected();
}

void BrokerLoginView::setRemindPassword(bool remember) {
    m_remember->button()->setSelected(remember);
}

void BrokerLoginView::setTradeMode(bool trade) {
    m_accountField->clear();
    m_accountField->setPlaceholderText(localizedText(trade ? "请输入交易账号" : "请输入行情账号"));
    m_modeButton->updateTitle(localizedText(trade ? "独立行情" : "行情+交易"));
    m_remember->label()->setText(localizedText(trade ? "记住账号" : "记住密码"));
    m_siteButton->setEnabled(trade);
    m_siteButton->setVisible(trade);
    m_siteButton->setNormalImage(ImageUtils::imageNamed(trade ? "Login_broler_blue" : "Login_broler_gray"));
    m_visitorButton->setVisible(!trade);
    layoutSubViews();
}

void BrokerLoginView::changeLoginAction(bool trade) {
    addAccounts(trade ? kTypeTrade : kTypeMarketData);
}

void BrokerLoginView::addAccounts(int32_t type) {
    m_saved.clear();
    if (m_accounts) {
        for (const std::string& account :
             m_accounts->queryAllAccountForOrg(org(), type).value_or(std::vector<std::string>{})) {
            m_saved.push_back(QString::fromStdString(account));
        }
    }
    m_accountField->setItems(m_saved);
    if (m_saved.isEmpty()) {
        m_accountField->clear();
    } else {
        m_accountField->setText(m_saved.front());
    }
}

// --- Loading overlay

void BrokerLoginView::showloadingView(const QString& title) {
    m_loadingTitle->setText(title);
    m_loginButton->setEnabled(false);
    m_loadingPercent->hide();
    m_loadingView->show();
    m_loadingView->raise();
}

void BrokerLoginView::updateTips(const QString& prompt, float fraction) {
    if (prompt.isNull()) {
        return;
    }
    m_loadingPrompt->setText(prompt);
    if (fraction == 0.0f) {
        m_loadingPercent->hide();
        return;
    }
    m_loadingPercent->setText(
        QStringLiteral("%1%").arg(std::round(static_cast<double>(fraction) * 100.0), 0, 'f', 0));
    m_loadingPercent->show();
}

void BrokerLoginView::hidddenLoadingView() {
    m_loginButton->setEnabled(true);
    m_loadingView->hide();
}

bool BrokerLoginView::isLoadingShown() const {
    return m_loadingView->isVisibleTo(this);
}

void BrokerLoginView::showErrorPrompt(const QString& message) {
    Tools::showAlertInGCD(message.toStdString());
}

// --- Broker parts

void BrokerLoginView::reloadView() {
    setLogo();
    m_chosen.reset();
    setSiteState(kSitesNone, localizedText("站点选择 > "));
    startSiteList();
}

void BrokerLoginView::loadBrokerInfo() {
    m_infoLabel->setText(QString::fromStdString(TraderTools::loadBrokerInfoForOrg(org())));
    layoutSubViews();
}

void BrokerLoginView::forgetPasswordAction() {
    KQTradeBrokerDifferenceObj(m_presenter).objForOrg(org())->showForgetPasswordWindow(m_chosen);
}

// --- Keys

void BrokerLoginView::insertNewline() {
    if (m_loginButton->isEnabled() && m_loginAction) {
        m_loginAction();
    }
}

void BrokerLoginView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        insertNewline();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        m_accountField->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BrokerLoginView::eventFilter(QObject* watched, QEvent* event) {
    auto* box = watched == m_accountField ? m_userNameBox : m_passwordBox;
    if (event->type() == QEvent::FocusIn) {
        box->changedColor(false);
    } else if (event->type() == QEvent::FocusOut) {
        box->changedColor(true);
    } else if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            insertNewline();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
