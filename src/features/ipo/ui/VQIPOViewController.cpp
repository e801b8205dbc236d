/*
 * Loads a configured address into a WebPage or, when that page has no view of its own, shows it as
 * text with an open button. viewDidLoad reads the address and starts listening for system resets;
 * viewWillAppear makes the page on first use and then calls onUpdateCmd, the one place that
 * checks, completes and loads the address. m_shownAddress is set only after those checks, and it
 * is what the open button uses.
 */
#include "features/ipo/ui/VQIPOViewController.h"

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/DataFileKind.h"
#include "foundation/FileManager.h"
#include "foundation/INIParser.h"
#include "foundation/MarketLinkNotifications.h"
#include "foundation/Tools.h"
#include "http/WebNavigationPolicy.h"
#include "platform/Bundle.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace kq {

namespace {
// The section and key are looked up exactly as spelled here, so changing a letter would look for
// another entry.
constexpr std::string_view kIpoSection = "MULTIITMES";
constexpr std::string_view kIpoKey = "IPO_URL";
}  // namespace

VQIPOViewController::VQIPOViewController(const AppUser& user, const AppSetting& setting, Hooks hooks,
                                         NotificationCenter* center)
    : m_setting(setting),
      m_hooks(std::move(hooks)),
      m_center(center ? center : &NotificationCenter::defaultCenter()) {
    // Each hook is filled in on its own, so a caller may replace one and keep the default of the
    // other. The default reads the file on every call, which lets a system reset pick up a changed
    // address.
    if (!m_hooks.requestURL) {
        m_hooks.requestURL = []() -> std::optional<std::string> {
            const auto path = FileManager::filePathWithName(kDataFileEmbedWeb);
            return path ? readIpoUrl(*path) : std::nullopt;
        };
    }
    if (!m_hooks.hasPassport) {
        // Holds the user's address, not a copy, so every call sees the id of that moment. A
        // missing id and an empty one both count as not signed in.
        m_hooks.hasPassport = [signedIn = &user] {
            const auto id = signedIn->UAPID();
            return id && !id->empty();
        };
    }
}

VQIPOViewController::~VQIPOViewController() {
    // The members are destroyed after this body. Detaching the client first keeps a late page
    // callback from reaching an object that is partly gone.
    if (m_webView) m_webView->setClient(nullptr);
}

// A file that does not parse gives nothing, and onUpdateCmd then loads nothing. Note that get
// takes the key before the section.
std::optional<std::string> VQIPOViewController::readIpoUrl(const std::string& iniPath) {
    INIParser ini;
    if (ini.parse(iniPath) != INIParser::kStatusOK) return std::nullopt;
    return ini.get(kIpoKey, kIpoSection);
}

std::string VQIPOViewController::makeupUrl(const std::string& url, int64_t skinType, uint64_t lang) {
    return WebNavigationPolicy::withQuery(url, WebNavigationPolicy::styleAndLanguageQuery(skinType, lang));
}

std::string VQIPOViewController::makeupUrl(const std::string& url) const {
    return makeupUrl(url, m_setting.skinType(), m_setting.lang());
}

void VQIPOViewController::viewDidLoad() {
    QWidget* root = view();
    ViewHelpers::setBackgroundColor(root, ThemeColors::colorWithName("g-background1"));
    auto* grid = new QGridLayout(root);
    grid->setContentsMargins(0, 0, 0, 0);
    m_resetToken = m_center->addObserver(std::string(kNotificationDidResetSystem),
                                         [this](const Notification&) { didResetSystem(); });
    m_URL = m_hooks.requestURL();
}

void VQIPOViewController::makePage() {
    QWidget* root = view();
    // The cast relies on viewDidLoad having given the root view a QGridLayout; another layout type
    // there would break it.
    auto* grid = static_cast<QGridLayout*>(root->layout());
    m_webView = WebPage::make();
    m_webView->setClient(this);
    WebNavigationPolicy policy;
    policy.pdfToDesktopBrowser = true;
    policy.operatorQuery = WebNavigationPolicy::styleAndLanguageQuery(m_setting.skinType(), m_setting.lang());
    m_webView->setNavigationPolicy(policy);
    // Whether the page has a view chooses between the two layouts, and onUpdateCmd repeats the
    // same test. Only the widgets of the chosen layout exist; the other pointers stay null.
    if (QWidget* page = m_webView->view()) {
        page->setParent(root);
        grid->addWidget(page, 0, 0);
        m_progressView = new QProgressBar(root);
        m_progressView->setRange(0, 1000);
        m_progressView->setValue(0);
        m_progressView->setTextVisible(false);
        m_progressView->setFixedHeight(1);
        // The bar shares cell 0,0 with the page and is created after it, so it lies over the
        // page's top edge and takes no height from it.
        grid->addWidget(m_progressView, 0, 0, Qt::AlignTop);
    } else {
        // Pages go to the desktop browser: the address and a button to open it there, never on its own.
        auto* box = new QWidget(root);
        auto* column = new QVBoxLayout(box);
        m_addressLabel = new QLabel(box);
        m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_addressLabel->setAlignment(Qt::AlignCenter);
        m_addressLabel->setWordWrap(true);
        QPalette palette = m_addressLabel->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appColor"));
        m_addressLabel->setPalette(palette);
        m_openButton = new QPushButton(localizedText("在浏览器中打开"), box);
        m_openButton->setEnabled(false);
        QObject::connect(m_openButton, &QPushButton::clicked, this, [this] { openInBrowser(); });
        column->addStretch(1);
        column->addWidget(m_addressLabel);
        column->addWidget(m_openButton, 0, Qt::AlignHCenter);
        column->addStretch(1);
        grid->addWidget(box, 0, 0);
    }
}

void VQIPOViewController::viewWillAppear() {
    if (!m_webView) makePage();
    onUpdateCmd();
}

void VQIPOViewController::onUpdateCmd() {
    view();
    // Before the tab is first shown there is no page, so a call does nothing; viewWillAppear loads
    // once the page exists.
    if (!m_webView) return;
    // When a check fails the method just returns: a page already loaded stays, and so does
    // m_shownAddress.
    if (!m_hooks.hasPassport() || !m_URL || m_URL->empty()) return;
    const std::string address = makeupUrl(*m_URL);
    // Only http and https addresses are loaded or offered to the desktop.
    if (!WebNavigationPolicy::isLoadable(address) || address.rfind("http", 0) != 0) return;
    m_shownAddress = address;
    ++m_loads;
    if (m_webView->view()) {
        m_webView->loadUrl(address);
        return;
    }
    m_addressLabel->setText(QString::fromStdString(address));
    m_openButton->setEnabled(true);
}

void VQIPOViewController::openInBrowser() {
    if (!m_shownAddress.empty()) WebPage::openInDesktopBrowser(m_shownAddress);
}

void VQIPOViewController::didResetSystem() {
    // The address is read again even while the tab is off screen, so the next showing uses the new
    // one.
    m_URL = m_hooks.requestURL();
    if (isDisplayInScreen()) onUpdateCmd();
}

void VQIPOViewController::estimatedProgressChanged(double progress) {
    if (!m_progressView) return;
    // Progress runs from 0 to 1 and is scaled to the bar's range: 0.375 sets 375. Exactly 1 means
    // done, so the bar hides and returns to 0, ready for the next load.
    if (progress != 1) {
        m_progressView->show();
        m_progressView->setValue(static_cast<int>(progress * 1000));
    } else {
        m_progressView->hide();
        m_progressView->setValue(0);
    }
}

void VQIPOViewController::runAlert(const std::string& message, std::function<void()> completion) {
    Tools::showAlertWithErrorMsg(message, LocalizedString("提示"), LocalizedString("确定"));
    completion();
}

void VQIPOViewController::runConfirm(const std::string& message, std::function<void(bool)> completion) {
    QWidget* window = view()->window();
    Tools::showConfirmForWindow(window, message, LocalizedString("提示"), LocalizedString("确定"), "取消",
                                [completion = std::move(completion)](int response) {
                                    // Only the first button's response answers true; any other
                                    // response answers false.
                                    completion(response == Tools::kAlertFirstButtonReturn);
                                });
}

}  // namespace kq
