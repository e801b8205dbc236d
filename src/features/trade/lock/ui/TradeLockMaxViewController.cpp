#include "features/trade/lock/ui/TradeLockMaxViewController.h"

#include "features/trade/lock/core/TradeUnlock.h"
#include "features/trade/lock/ui/NSTradeLockView.h"
#include "foundation/AppUser.h"
#include "platform/NotificationCenter.h"
#include "trade/brokers/TraderTools.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/brokers/TraderToolsIcons.h"
#include "ui/controls/NSLabel.h"
#include "ui/controls/NSloginSecureTextField.h"
#include "ui/controls/XQButton.h"
#include "ui/controls/XQPromptView.h"

#include <QLabel>

namespace kq {

TradeLockMaxViewController::TradeLockMaxViewController(const AppUser& user) : m_user(user) {}
TradeLockMaxViewController::~TradeLockMaxViewController() = default;

std::unique_ptr<QWidget> TradeLockMaxViewController::loadView() {
    auto view = std::make_unique<NSTradeLockView>();
    m_tradeLockView = view.get();
    return view;
}

void TradeLockMaxViewController::viewDidLoad() {
    m_tradeLockView->setBackgroundColor(ThemeColors::colorWithName("g-background1"));
    QObject::connect(m_tradeLockView->tradeOKButton(), &XQButton::clicked, this,
                     [this] { LockTradeButtonClicked(); });
}

void TradeLockMaxViewController::viewWillAppear() {
    SetlogoImageView(m_user.currTradeOrg().value_or(std::string()));
}

void TradeLockMaxViewController::viewWillDisappear() {
    // The typed password stays no longer than the screen does.
    if (m_tradeLockView) m_tradeLockView->passwordTextField()->clear();
}

void TradeLockMaxViewController::SetlogoImageView(const std::string& org) {
    if (org.empty()) return;
    view();
    m_tradeLockView->labelCompanyName()->setText(QString::fromStdString(TraderTools::brokerNameForOrg(org)));
    TraderToolsIcons::brokerIconForOrg(org, m_tradeLockView->logoImageView());
    const auto pairs = lockContactPairs(TraderTools::companyInfoForOrg(org));
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (pairs[i]) {
            m_tradeLockView->setContactPair(i, QString::fromStdString(pairs[i]->first),
                                            QString::fromStdString(pairs[i]->second));
        }
    }
}

void TradeLockMaxViewController::LockTradeButtonClicked() {
    auto* field = m_tradeLockView->passwordTextField();
    const std::string typed = field->text().toStdString();
    const auto org = m_user.currTradeOrg();
    const auto record = org ? m_user.findTradeUser(*org) : nullptr;
    switch (unlockTrade(typed, record.get())) {
    case TradeUnlockOutcome::EmptyPassword:
        XQPromptView::showError(localizedText(kTextEnterLoginPassword), view());
        return;
    case TradeUnlockOutcome::NotLocked:
        return;
    case TradeUnlockOutcome::WrongPassword:
        XQPromptView::showError(localizedText(kTextWrongLoginPassword), view());
        field->clear();
        return;
    case TradeUnlockOutcome::Unlocked:
        field->clear();
        if (m_unlockedHandler && m_unlockedHandler()) {
            NotificationCenter::defaultCenter().post(std::string(TradeProxy::kNotificationPlaceOrderSuccess),
                                                     this);
        }
        return;
    }
}

}  // namespace kq
