#include "features/tradelogin/ui/KQTradeLoginPage.h"

#include "features/tradelogin/core/KQTradeLogin.h"
#include "features/tradelogin/ui/AddCompanyCell.h"
#include "features/tradelogin/ui/KQBrokerCerefListViewController.h"
#include "features/tradelogin/ui/TradeLoginViewController.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/controls/XQPromptView.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {
namespace {

constexpr int kCellWidth = 300;
constexpr int kCellHeight = 170;

}  // namespace

KQTradeLoginPage::KQTradeLoginPage(TradeLoginEnvironment environment)
    : m_environment(environment.require("the trade login page")) {}

KQTradeLoginPage::~KQTradeLoginPage() {
    m_observers.clear();
}

std::unique_ptr<QWidget> KQTradeLoginPage::loadView() {
    return std::make_unique<QWidget>();
}

void KQTradeLoginPage::viewDidLoad() {
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background1"));
    root->setPalette(palette);
    m_cell = new AddCompanyCell(*m_environment.user, *m_environment.setting, root);
    m_cell->setPresenter(m_environment.differencePanels);
    m_cell->addTarget([this] {
        // After the click's own event has ended: the chooser runs its own modal loop.
        MainQueue::shared().async([this] { addBroker(); });
    });
    m_account = new QWidget(root);
    auto* layout = new QVBoxLayout(m_account);
    m_brokerLabel = new QLabel(m_account);
    m_brokerLabel->setFont(Fonts::boldSystemFontOfSize(16));
    m_accountLabel = new QLabel(m_account);
    m_accountLabel->setFont(Fonts::systemFontOfSize(13));
    for (QLabel* label : {m_brokerLabel, m_accountLabel}) {
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(ThemeColors::colorWithName("g-appColor").name()));
        layout->addWidget(label);
    }
    root->installEventFilter(this);
    const auto update = [this](const Notification&) { refresh(); };
    auto& center = NotificationCenter::defaultCenter();
    m_observers.push_back(center.addObserver(std::string(kNotificationTradeLoginSuccess), update));
    m_observers.push_back(center.addObserver(std::string(TradeProxy::kNotificationTradeClean), update));
    refresh();
}

void KQTradeLoginPage::viewWillAppear() {
    refresh();
}

bool KQTradeLoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::Resize) {
        const QRect area = view()->rect();
        m_cell->setGeometry(area.center().x() - kCellWidth / 2, area.center().y() - kCellHeight / 2,
                            kCellWidth, kCellHeight);
        m_account->setGeometry(area.center().x() - kCellWidth / 2, area.center().y() - 40, kCellWidth, 80);
    }
    return ViewController::eventFilter(watched, event);
}

void KQTradeLoginPage::refresh() {
    if (!isViewLoaded()) {
        return;
    }
    const AppUser& user = *m_environment.user;
    const auto org = user.currTradeOrg().value_or("");
    const auto record = org.empty() ? nullptr : user.findTradeUser(org);
    const bool loggedIn = record && record->isTradeLogin();
    m_cell->setVisible(!loggedIn);
    m_account->setVisible(loggedIn);
    if (loggedIn) {
        m_brokerLabel->setText(QString::fromStdString(TraderTools::brokerNameForOrg(org)));
        m_accountLabel->setText(localizedText("交易账户") + QStringLiteral("：") +
                                QString::fromStdString(record->Tradeaccount().value_or("")));
    }
}

QString KQTradeLoginPage::accountText() const {
    return m_account && m_account->isVisibleTo(m_account->parentWidget())
               ? m_brokerLabel->text() + QStringLiteral(" ") + m_accountLabel->text()
               : QString();
}

std::optional<std::string> KQTradeLoginPage::orgForCeref(const std::string& ceref) {
    const std::string org = TraderTools::getInstitutionNumFromBrokerCeref(ceref);
    return org.empty() ? std::nullopt : std::optional<std::string>(org);
}

void KQTradeLoginPage::addBroker() {
    KQBrokerCerefRecord picked;
    KQBrokerCerefListViewController::runChooser(
        m_environment.differencePanels, *m_environment.setting,
        [&picked](const KQBrokerCerefRecord& record) { picked = record; });
    if (!picked) {
        return;
    }
    const auto org = orgForCeref(picked->ceref.value_or(""));
    if (!org) {
        XQPromptView::showError(localizedText("Search_gjgzbzcdljy"));
        return;
    }
    TradeLoginViewController::runModelForOrg(m_environment, org);
    refresh();
}

}  // namespace kq
