#include "features/trade/ui/BuySellandKineViewController.h"

#include "features/trade/core/TradeWindowSelection.h"
#include "features/trade/ui/TradeOrderTicketDefaultConfirmation.h"
#include "features/trade/ui/TradeOrderTicketView.h"
#include "features/trade/ui/TradeWindowParts.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kq {

namespace {

// The titled stand-in of an area whose maker is not installed.
QWidget* placeholder(QWidget* parent, const QString& title, QSize size) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedWidth(size.width());
    frame->setMinimumHeight(size.height());
    auto* label = new QLabel(title, frame);
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(label);
    return frame;
}

}  // namespace

BuySellandKineViewController::BuySellandKineViewController(QWidget* parent, TradeWindowSelection& selection,
                                                           int16_t type)
    : QWidget(parent), m_selection(selection), m_type(type) {
    m_lastLogin = new QLabel(this);
    QPalette palette = m_lastLogin->palette();
    palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-red"));
    m_lastLogin->setPalette(palette);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(kStripHeight);
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, ThemeColors::colorWithName("g-background2"));
    strip->setPalette(stripPalette);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(0, 0, 0, 0);
    stripLayout->addWidget(m_lastLogin);
    stripLayout->addStretch(1);

    m_ticketView = new TradeOrderTicketView(this);
    m_ticketView->onCodeChosen([this](const std::string& code) { m_selection.setStockCode(code); });
    m_depth = makeTradeWindowPart(TradeWindowSlot::DepthPanel, this, m_selection);
    if (!m_depth) {
        m_depth = placeholder(this, localizedText("盘口"), QSize(kDepthWidth, m_ticketView->minimumHeight()));
    }

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_ticketView, 0, Qt::AlignTop);
    body->addWidget(m_depth, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addLayout(body, 1);

    m_selectionToken = m_selection.observe([this] { followSelection(); });
    m_pickToken = m_selection.observePicks([this](const TradeWindowSelection::QuotePick& pick) {
        m_ticketView->ticket()->pickQuote(pick.isPrice, pick.price, pick.number);
    });
    // The account and holdings screens post it after each cash ("1") and holdings ("2") refresh.
    m_maxToken = NotificationCenter::defaultCenter().addObserver(
        std::string(kNotificationMaxbuyOrMaxSell), [this](const Notification& notification) {
            const auto side = notification.userInfo.value("order_side", std::string());
            if (side == "1") m_ticketView->ticket()->getMaxbuyVol();
            if (side == "2") m_ticketView->ticket()->queryMaxSellQty();
        });
    followSelection();
}

BuySellandKineViewController::~BuySellandKineViewController() = default;

void BuySellandKineViewController::followSelection() {
    const auto& ticket = m_ticketView->ticket();
    const std::string previous = ticket->org();
    ticket->setBroker(m_selection.org(), m_selection.isSimulated());
    // Another broker's figures mean nothing here: the security loads again for the new one. Answers still on
    // their way for the old broker are dropped by the ticket.
    if (ticket->org() != previous) ticket->clean();
    if (m_selection.stockCode().empty()) {
        ticket->clean();
    } else {
        ticket->loadStock(m_selection.stockCode());
    }
    m_ticketView->refresh();
    showLastLoginInfo();
}

void BuySellandKineViewController::showLastLoginInfo() {
    const auto proxy = TradeInstancetype::shareProxy().getTradeComObject(m_ticketView->ticket()->org());
    if (!proxy) {
        m_lastLogin->clear();
        m_lastLogin->setToolTip({});
        return;
    }
    std::optional<std::string> time, ip, status, device;
    proxy->readStore([&](const TradeUserData& store) {
        const auto login = store.loginObj();
        time = login->last_login_time();
        ip = login->last_ip();
        status = login->last_status();
        device = login->last_2fa_device();
    });
    if (!time || time->empty()) {
        m_lastLogin->clear();
        return;
    }
    m_lastLogin->setText(localizedText("上次登录时间") + QStringLiteral(" ") + QString::fromStdString(*time));
    QStringList detail;
    if (device && !device->empty())
        detail << localizedText("上次登录设备") + QStringLiteral(": ") + QString::fromStdString(*device);
    if (ip && !ip->empty())
        detail << localizedText("上次登录IP") + QStringLiteral(": ") + QString::fromStdString(*ip);
    if (status && !status->empty())
        detail << localizedText("上次登录状态") + QStringLiteral(": ") + QString::fromStdString(*status);
    m_lastLogin->setToolTip(detail.join(QStringLiteral("\n")));
}

void installOrderPanelTradeWindowPart() {
    if (!tradeOrderConfirmationOpener()) {
        setTradeOrderConfirmationOpener(std::make_shared<TradeOrderTicketDefaultConfirmation>());
    }
    installTradeWindowPart(TradeWindowSlot::OrderPanel, [](QWidget* parent, TradeWindowSelection& selection) {
        return new BuySellandKineViewController(parent, selection);
    });
}

}  // namespace kq
