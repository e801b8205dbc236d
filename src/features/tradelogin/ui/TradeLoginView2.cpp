/*
 * Lays out a broker's login form and loads its sites from one of two sources, chosen by
 * TraderTools::isConfigFromServer: a config request or a downloaded trade mode file. Both work
 * through callbacks that test m_alive before they touch the view, and on success both end in
 * setSites, which fills the pop-up list and chooses the first site. The list's rows follow the
 * order of m_servers, so a picked row is an index into it. m_siteTag tells whether the last load
 * failed, and so whether the site button loads again or opens the list.
 */
#include "features/tradelogin/ui/TradeLoginView2.h"
#include "features/tradelogin/ui/TradeLoginStyle.h"

#include "features/tradelogin/ui/KQlistViewController.h"
#include "foundation/AppUser.h"
#include "foundation/FileManager.h"
#include "foundation/JQWTradeConfig.h"
#include "foundation/KQAppConfigReader.h"
#include "foundation/KQTradeModeReader.h"
#include "foundation/ServerHost.h"
#include "foundation/Tools.h"
#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "trade/brokers/KQTradeBrokerDifferenceObj.h"
#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/QtOwnership.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"
#include "ui/controls/KQMyCheckBox.h"
#include "ui/controls/KQMyTextField.h"
#include "ui/controls/KQSuggestionWindow.h"
#include "ui/controls/NSLoginTextField.h"
#include "ui/controls/NSSelectedButton.h"
#include "ui/controls/NSTrackingButton.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kq {
namespace {

constexpr int kMargin = 13;
constexpr int kFieldHeight = 36;
constexpr int kLogoSide = 64;
constexpr int kLogoTop = 40;
constexpr double kSiteFontSize = 13;

// The style sheet colours the typed text, while the placeholder takes its colour from the palette,
// so both are set. Border and background are cleared to let the box around the field show.
void styleField(QLineEdit& field, const QString& placeholder) {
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

// A title button is as wide as its title, measured in the title's own type (bolder and larger than the
// widget's font).
int titleWidth(const NSTrackingButton& button) {
    return button.fittingSize().width() + 4;
}

QString siteName(const ServerHost& site) {
    return QString::fromStdString(site.serverName());
}

}  // namespace

// Creates the controls, places them and starts the site load last, because the load disables the
// site button at once and its callback writes to the controls.
TradeLoginView2::TradeLoginView2(std::string org, AppUser& user, QWidget* parent)
    : QWidget(parent), m_org(std::move(org)), m_user(user), m_alive(std::make_shared<bool>(true)) {
    resize(kWidth, kHeight);
    m_userNameBox =
        adoptByParent(std::make_unique<KQMyTextField>(std::make_unique<NSLoginTextField>()), this);
    // The downcast is valid because the box was built around an NSLoginTextField just above; a
    // change of that type has to be made here as well. The password field below follows the same
    // rule.
    m_accountField = static_cast<NSLoginTextField*>(m_userNameBox->textField());
    styleField(*m_accountField, localizedText("请输入交易账号"));
    m_remember = adoptByParent(std::make_unique<KQMyCheckBox>(), this);
    m_remember->label()->setText(localizedText("记住账号"));
    m_passwordBox =
        adoptByParent(std::make_unique<KQMyTextField>(std::make_unique<NSloginSecureTextField>()), this);
    m_passwordField = static_cast<NSloginSecureTextField*>(m_passwordBox->textField());
    styleField(*m_passwordField, localizedText("请输入登录密码"));
    m_passwordBox->setEditorColor(ThemeColors::colorWithName("g-blue"));
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    m_nameLabel = new ElidedLabel(this);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    tradelogin::styleLabel(*m_nameLabel, "g-appColor", Fonts::systemFontOfSize(16));
    // The click belongs to the host, so no target is set here, unlike for the two buttons that
    // follow.
    m_loginButton = adoptByParent(
        XQButton::highlightButtonWithTitle(localizedText("登录"), kAccentBlue,
                                           TextAttributes{Fonts::systemFontOfSize(16), QColor(Qt::white)}),
        this);
    m_forgetButton = adoptByParent(
        XQButton::buttonWithTitle(localizedText("忘记密码?"), kAccentBlue, Fonts::systemFontOfSize(12)),
        this);
    m_forgetButton->addTarget([this] { forgetPasswordAction(); });
    m_siteButton = adoptByParent(
        XQButton::buttonWithTitle(localizedText("站点选择 > "), ThemeColors::colorWithName("g-blue"),
                                  Fonts::boldSystemFontOfSize(12)),
        this);
    m_siteButton->addTarget([this] { changeSiteActionClicked(); });
    m_infoLabel = new QLabel(this);
    m_infoLabel->setWordWrap(true);
    m_infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    tradelogin::styleLabel(*m_infoLabel, "g-appSecondColor", Fonts::systemFontOfSize(11));
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(m_accountField), static_cast<QLineEdit*>(m_passwordField)}) {
        field->installEventFilter(this);
        // Typing puts the box in the same state as gaining the focus; changedColor(true) comes
        // from eventFilter when the focus leaves.
        connect(field, &QLineEdit::textChanged, this, [this, field] {
            (field == m_accountField ? m_userNameBox : m_passwordBox)->changedColor(false);
        });
    }
    // The title is settled before the layout, because layoutControls measures the button's width
    // from it.
    customforgetTitle();
    layoutControls();
    // With the file source the broker text is shown right away. With the server source it waits
    // for the reply, after the new config has been handed to the user object.
    if (TraderTools::isConfigFromServer(m_org)) {
        requestConfigFromServer();
    } else {
        addBrokerItemZhandian();
        loadBrokerInfo();
    }
}

TradeLoginView2::~TradeLoginView2() {
    *m_alive = false;
    // The fields are children and are destroyed in the QWidget destructor, after this class's own
    // part has ended. Without the filters, their last focus events no longer come to this object.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(m_accountField), static_cast<QLineEdit*>(m_passwordField)}) {
        field->removeEventFilter(this);
    }
}

// Stacks the rows from top to bottom, each top derived from the row above it, so a changed height
// or gap moves everything below. The logo takes 40 to 104 and the name starts at 109; the login
// button starts 50 below the top of the row with the check box and the site button.
void TradeLoginView2::layoutControls() {
    const int w = width();
    m_logo->setGeometry((w - kLogoSide) / 2, kLogoTop, kLogoSide, kLogoSide);
    const int nameHeight = QFontMetrics(m_nameLabel->font()).height();
    m_nameLabel->setGeometry(kMargin, kLogoTop + kLogoSide + 5, w - 2 * kMargin, nameHeight);
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: a name 20 high at 109
    // has its bottom at 128, and the account field starts at 169.
    const int accountTop = m_nameLabel->geometry().bottom() + 1 + 40;
    m_userNameBox->setGeometry(kMargin, accountTop, w - 2 * kMargin, kFieldHeight);
    const int passwordTop = accountTop + kFieldHeight + 10;
    m_passwordBox->setGeometry(kMargin, passwordTop, w - 2 * kMargin, kFieldHeight);
    const int rowTop = passwordTop + kFieldHeight + 10;
    m_remember->setGeometry(kMargin, rowTop, std::max(85, m_remember->sizeHint().width()), 20);
    const int siteWidth = titleWidth(*m_siteButton);
    m_siteButton->setGeometry(w - kMargin - siteWidth, rowTop, siteWidth, 20);
    const int loginTop = rowTop + 20 + 30;
    m_loginButton->setGeometry(kMargin, loginTop, w - 2 * kMargin, kFieldHeight);
    const int forgetTop = loginTop + kFieldHeight + 10;
    m_forgetButton->setGeometry(kMargin, forgetTop, titleWidth(*m_forgetButton), 16);
    const int infoTop = forgetTop + 16 + 4;
    // The broker text gets the height left over, less 6 at the bottom. In a view too short for it
    // the height becomes 0 instead of negative.
    m_infoLabel->setGeometry(kMargin, infoTop, w - kMargin - 4, std::max(0, height() - 6 - infoTop));
}

void TradeLoginView2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

// An empty organisation keeps the name and logo already shown. The constructor doesn't call this,
// so both are blank until someone does.
void TradeLoginView2::SetlogoImageView(const std::string& org) {
    if (org.empty()) {
        return;
    }
    m_nameLabel->setWholeText(QString::fromStdString(TraderTools::brokerNameForOrg(org)));
    TraderToolsIcons::brokerIconForOrg(org, m_logo);
}

void TradeLoginView2::showErrorPrompt(const QString& message) {
    Tools::showAlertWithErrorMsg(message.toStdString(), LocalizedString("提示"), std::nullopt);
}

void TradeLoginView2::loadBrokerInfo() {
    m_infoLabel->setText(QString::fromStdString(TraderTools::loadBrokerInfoForOrg(m_org)));
}

// The button is as wide as its title and ends 13 before the view's right edge, so a new title
// needs a new left edge too. The vertical position is kept as layoutControls set it.
void TradeLoginView2::setSiteState(int tag, const QString& title) {
    m_siteTag = tag;
    m_siteButton->updateTitle(title);
    const int siteWidth = titleWidth(*m_siteButton);
    m_siteButton->setGeometry(width() - kMargin - siteWidth, m_siteButton->y(), siteWidth, 20);
}

QString TradeLoginView2::siteTitle() const {
    return m_siteButton->text();
}

// Runs at construction and again from the site button after a failure, each time with a new
// JQWTradeConfig. The button stays disabled until the reply, so a click can't start a second
// request meanwhile.
void TradeLoginView2::requestConfigFromServer() {
    m_siteButton->setEnabled(false);
    m_config = std::make_shared<JQWTradeConfig>();
    m_config->requestSiteFromServerForOrg(m_org, [this, alive = m_alive, config = m_config](bool accepted) {
        // The lambda has its own share of the flag, which can therefore be read even when the view
        // no longer exists. The test must come before any use of a member.
        if (!*alive) {
            return;
        }
        m_siteButton->setEnabled(true);
        if (!accepted) {
            // kSitesFailed makes the next click on the button repeat the request instead of
            // opening the list, and the new title tells the user so.
            setSiteState(kSitesFailed, localizedText("更新站点"));
            Tools::showAlertWithErrorMsg(LocalizedString("请求配置文件失败！"), LocalizedString("提示"),
                                         std::nullopt);
            return;
        }
        // The config is stored before the permission is looked at, so the user object gets it for
        // an offline broker as well.
        m_user.setTradeConfigForOrg(config, m_org);
        // For an offline broker the handler ends before setSites, so no site is offered; the
        // broker text is still loaded.
        if (config->permission() && config->permission()->offline()) {
            loadBrokerInfo();
            std::string message = LocalizedString("该券商交易已被下架，不再提供支持！");
            const auto contacts = TraderTools::companyInfoForOrg(m_org);
            // The entry at index 1 is added to the message, hence the size test; without it the
            // message is shown on its own.
            if (contacts && contacts->size() >= 2) {
                message += (*contacts)[1];
            }
            Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), std::nullopt);
            return;
        }
        setSites(config->CMS_Servers());
        loadBrokerInfo();
    });
}

// The callback ignores what the download reports and judges by the files: it reads the working
// copy first, then the backup, and shows an error when neither can be read. The lambda also holds
// the reader, whose values are needed once the download has ended.
void TradeLoginView2::addBrokerItemZhandian() {
    m_siteButton->setEnabled(false);
    auto reader = std::make_shared<KQAppConfigReader>();
    reader->readFile();
    reader->downloadTradeModeWithOrg(m_org, [this, alive = m_alive, reader](auto&&...) {
        if (!*alive) {
            return;
        }
        m_siteButton->setEnabled(true);
        KQTradeModeReader mode;
        bool fromBackup = false;
        if (!mode.readFileWithOrg(m_org)) {
            fromBackup = mode.readFileWithOrg(m_org, FileManager::backupPath());
            if (!fromBackup) {
                XQPromptView::showError(localizedText("读取TradeMode.ini文件失败!"));
                setSiteState(kSitesFailed, localizedText("更新站点"));
                return;
            }
        }
        auto servers = mode.CMS_Servers();
        if (!reader->test()) {
            const auto& test = reader->tradeServerHost();
            auto site = ServerHost::serverWithHost(test.host, test.port);
            site->setServerName(LocalizedString("测试服务器"));
            servers.push_back(std::move(site));
        }
        setSites(std::move(servers));
        // The backup is renewed from a working copy that has just been read. After a read from the
        // backup this is skipped, as it would replace the good files with those that failed.
        if (!fromBackup) {
            // The copying is left to a background queue, and the task takes the organisation by
            // value, so it doesn't depend on the view. The old backup is removed first, so files
            // that have left the source don't remain in it. File errors land in `error` instead of
            // being thrown.
            DispatchQueue::global()->async([org = m_org] {
                const std::filesystem::path from = std::filesystem::path(FileManager::binPath()) / org;
                const std::filesystem::path to = std::filesystem::path(FileManager::backupPath()) / org;
                std::error_code error;
                std::filesystem::remove_all(to, error);
                std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
            });
        }
    });
}

// m_servers is replaced together with the list's rows, since didSelectItem uses the row as an
// index into it. addItems has to run before setBrokerZhandian, which marks row 0 and needs the
// list and its rows in place.
void TradeLoginView2::setSites(std::vector<std::shared_ptr<ServerHost>> servers) {
    m_servers = std::move(servers);
    QStringList names;
    for (const auto& site : m_servers) {
        names << siteName(*site);
    }
    addItems(names);
    m_siteTag = kSitesLoaded;
    setBrokerZhandian();
}

void TradeLoginView2::addItems(const QStringList& names) {
    // KQlistViewController draws its rows at size 13 as well. The two sizes have to change
    // together, or the measured width no longer fits the names.
    const QFontMetrics metrics(Fonts::systemFontOfSize(kSiteFontSize));
    int widest = 0;
    for (const auto& name : names) {
        widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // The pop-up fits its content: the widest name plus 20, and 22 for each row, so three sites
    // give a height of 66. This call also creates m_serverList on first use, so it must come
    // before the next statement.
    serverWindow()->setFrameSize(
        QSize(widest + 20, KQlistViewController::kRowHeight * static_cast<int>(names.size())));
    m_serverList->setListDatas(names);
}

// Makes the first server the chosen one. With an empty list m_chosen becomes null and the button
// keeps its old title.
void TradeLoginView2::setBrokerZhandian() {
    m_chosen = m_servers.empty() ? nullptr : m_servers.front();
    if (!m_chosen) {
        return;
    }
    // A selection made in code doesn't call the list's callback, so the button's title is set here
    // separately.
    m_serverList->selectRowAtIndex(0);
    setSiteState(kSitesLoaded, siteName(*m_chosen) + QStringLiteral(" > "));
}

// Creates the pop-up on first use and returns the same one afterwards. It starts with no size,
// which addItems sets. m_serverList is a plain pointer to the window's content, so it must not be
// used without the window.
KQSuggestionWindow* TradeLoginView2::serverWindow() {
    if (!m_serverWindow) {
        m_serverWindow = KQSuggestionWindow::windowWithSize(QSize(0, 0));
        auto list = std::make_unique<KQlistViewController>();
        m_serverList = list.get();
        // The index is passed on instead of the text, so two sites with the same name stay
        // distinct. The list moves its mark before it calls, so selectIndex() is already the new
        // row.
        m_serverList->setDidSelectItem(
            [this](const QString&) { didSelectItem(m_serverList->selectIndex()); });
        m_serverWindow->setContentView(list.release());  // the window keeps its content
    }
    return m_serverWindow.get();
}

// After a failed load the click repeats it from the same source that the constructor chose;
// otherwise it opens the list at the button.
void TradeLoginView2::changeSiteActionClicked() {
    if (m_siteTag == kSitesFailed) {
        if (TraderTools::isConfigFromServer(m_org)) {
            requestConfigFromServer();
        } else {
            addBrokerItemZhandian();
        }
        return;
    }
    serverWindow()->showForAttachView(m_siteButton);
}

// The pop-up closes before the index is tested, so it goes away even when the index matches no
// server and the choice stays as it was.
void TradeLoginView2::didSelectItem(int index) {
    serverWindow()->remove();
    if (index < 0 || index >= static_cast<int>(m_servers.size())) {
        return;
    }
    m_chosen = m_servers[static_cast<size_t>(index)];
    setSiteState(kSitesLoaded, siteName(*m_chosen) + QStringLiteral(" > "));
}

// m_chosen is null until the sites have been loaded, and it is passed on as it is.
void TradeLoginView2::forgetPasswordAction() {
    KQTradeBrokerDifferenceObj(m_presenter).objForOrg(m_org)->showForgetPasswordWindow(m_chosen);
}

void TradeLoginView2::customforgetTitle() {
    if (m_user.org() == std::optional<std::string>("WJX")) {
        m_forgetButton->updateTitle(localizedText("重置密码"));
    }
}

bool TradeLoginView2::rememberAccount() const {
    return m_remember->button()->isSelected();
}

// Takes the keys that no child has handled. Return in one of the two fields doesn't get this far,
// as eventFilter consumes it.
void TradeLoginView2::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_loginButton->click();
        return;
    }
    if (event->key() == Qt::Key_Tab) {
        m_accountField->setFocus();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The filter is installed on the two fields alone, so whatever isn't the account field is taken
// for the password field. Another watched widget would need its own case here.
bool TradeLoginView2::eventFilter(QObject* watched, QEvent* event) {
    auto* box = watched == m_accountField ? m_userNameBox : m_passwordBox;
    if (event->type() == QEvent::FocusIn) {
        box->changedColor(false);
    } else if (event->type() == QEvent::FocusOut) {
        box->changedColor(true);
    } else if (event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return in either field is the login button's click, the host's login.
            m_loginButton->click();
            // True ends the event here. Passed on, an unhandled Return could travel up to
            // keyPressEvent and click the button a second time.
            return true;
        }
    }
    // Focus changes and other keys are only observed and go on to the field, which still does its
    // own work with them.
    return QWidget::eventFilter(watched, event);
}

}  // namespace kq
