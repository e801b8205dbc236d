/*
 * Builds a column of account controls and keeps it in step with the user's current trade
 * organisation. The constructor makes the widgets, wires the buttons to the window and registers
 * three observers on its selection. Each observer calls refresh(), which works out the whole
 * display again from the window's user, so no state about the broker is stored here.
 */
#include "features/trade/ui/TradeAccountButtonsColumn.h"

#include "features/trade/ui/MainTradeViewController.h"
#include "features/trade/ui/TradeBrokerListPanels.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "foundation/AppUser.h"
#include "foundation/UserTradeAccountInfor.h"
#include "platform/MainQueue.h"
#include "trade/brokers/TraderTools.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kq {

// The window is kept by reference and used by later clicks and notifications, so it must outlive
// the column.
TradeAccountButtonsColumn::TradeAccountButtonsColumn(QWidget* parent, MainTradeViewController& window)
    : QWidget(parent), m_window(window) {
    setObjectName(QStringLiteral("tradeAccountColumn"));
    setProperty(kTradeWindowBuiltInProperty, true);
    ViewHelpers::setBackgroundColor(this, ThemeColors::colorWithName("g-background1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    auto* modes = new QHBoxLayout;
    modes->setSpacing(0);
    m_real = makeTradeTabButton("港股", this);
    m_simulated = makeTradeTabButton("模拟交易", this);
    m_real->setFixedHeight(TradeCompanyViewController::kTabHeight);
    m_simulated->setFixedHeight(TradeCompanyViewController::kTabHeight);
    modes->addWidget(m_real);
    modes->addWidget(m_simulated);
    layout->addLayout(modes);
    const QString text = QStringLiteral("color: %1; background: transparent;");
    m_broker = new QLabel(this);
    m_broker->setFont(Fonts::boldSystemFontOfSize(14));
    m_broker->setStyleSheet(text.arg(ThemeColors::colorWithName("g-appColor").name()));
    m_account = new QLabel(this);
    m_account->setStyleSheet(text.arg(ThemeColors::colorWithName("g-appSecondColor").name()));
    for (QLabel* label : {m_broker, m_account}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // The stretch takes the spare height and keeps the login and add buttons at the bottom.
    layout->addStretch();
    m_login = new QPushButton(localizedText("登录"), this);
    m_add = new QPushButton(localizedText("添加券商"), this);
    layout->addWidget(m_login);
    layout->addWidget(m_add);

    QObject::connect(m_real, &QPushButton::clicked, this, [this] { m_window.simatelortrueTrade(false); });
    QObject::connect(m_simulated, &QPushButton::clicked, this, [this] { m_window.simatelortrueTrade(true); });
    QObject::connect(m_login, &QPushButton::clicked, this, [this] { m_window.askTradeLogin({}); });
    QObject::connect(m_add, &QPushButton::clicked, this, [this] {
        // After the click's own event has ended: the chooser and the login panel run modal loops.
        MainQueue::shared().async([this] {
            // The hook may be unset; the click then does nothing.
            if (m_window.hooks().runTradeLogin) m_window.hooks().runTradeLogin({});
        });
    });
    // The callbacks capture this, so the tokens are held in a member for as long as the column
    // lives.
    m_observers.push_back(window.selection().observe([this] { refresh(); }));
    m_observers.push_back(window.selection().observeRefresh([this] { refresh(); }));
    m_observers.push_back(window.selection().observeClean([this](bool) { refresh(); }));
    // Fills the labels and check marks once without waiting for a notification.
    refresh();
}

void TradeAccountButtonsColumn::refresh() {
    const AppUser& user = m_window.user();
    const std::string org = user.currTradeOrg().value_or("");
    const bool simulated = org == TraderTools::kSimulatedOrg;
    // setChecked() does not emit clicked, so setting the marks here cannot call back into the
    // window. It also corrects the toggle that a click made by itself.
    m_real->setChecked(!simulated);
    m_simulated->setChecked(simulated);
    const auto record = org.empty() ? nullptr : user.findTradeUser(org);
    // True only with a non-null record, which the account text below relies on when it reads the
    // record.
    const bool loggedIn = record && record->isTradeLogin();
    m_broker->setText(org.empty() ? localizedText("未登录交易账户")
                                  : QString::fromStdString(TraderTools::brokerNameForOrg(org)));
    m_account->setText(loggedIn ? localizedText("交易账户") + QStringLiteral("：") +
                                      QString::fromStdString(record->Tradeaccount().value_or(""))
                                : QString());
    // With an organisation chosen but no record found, loggedIn is false, so the button shows
    // unless that organisation is the simulated one.
    m_login->setVisible(!org.empty() && !loggedIn && !simulated);
}

}  // namespace kq
