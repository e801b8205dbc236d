#include "features/trade/ui/TradeTipinforView.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ResLogin.h"

#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QLabel>

namespace kq {

TradeTipinforView::TradeTipinforView(QWidget* parent) : QWidget(parent) {
    m_line = new KQLineView(this);
    m_line->hide();
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lastLoginLabel"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    m_label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                               .arg(ThemeColors::colorWithName("g-red").name()));
}

void TradeTipinforView::setLastLoginInfo(const std::optional<QString>& detail,
                                         const std::optional<QString>& brief) {
    if (!brief) {
        return;
    }
    m_label->setText(*brief);
    m_label->setToolTip(detail.value_or(QString()));
    m_label->adjustSize();
    resizeEvent(nullptr);
}

void TradeTipinforView::cleanLastLoginInfo() {
    m_label->clear();
    m_label->setToolTip(QString());
    m_label->adjustSize();
}

void TradeTipinforView::resizeEvent(QResizeEvent*) {
    // The line reaches one point past the right edge, so a border beside the strip does not show a gap.
    m_line->setGeometry(kLineInset, 0, width() - kLineInset + 1, 1);
    // One line at its own width, vertically centred; a long text runs past the edge rather than wrap.
    const QSize size = m_label->sizeHint();
    m_label->setGeometry(0, (height() - size.height()) / 2, size.width(), size.height());
}

void TradeTipinforView::showLastLoginOf(const std::string& org) {
    const auto session = org.empty() ? nullptr : TradeInstancetype::shareProxy().getTradeComObject(org);
    if (!session) {
        cleanLastLoginInfo();
        return;
    }
    TradeOrderNotices::LastLogin texts;
    session->readStore([&texts](const TradeUserData& store) {
        if (const auto reply = store.loginObj()) {
            texts = TradeOrderNotices::lastLogin(reply->last_login_time(), reply->last_2fa_device(),
                                                 reply->last_ip(), reply->last_status());
        }
    });
    if (!texts.brief) {
        cleanLastLoginInfo();
        return;
    }
    const auto qtext = [](const std::optional<std::string>& text) -> std::optional<QString> {
        if (!text) return std::nullopt;
        return QString::fromStdString(*text);
    };
    setLastLoginInfo(qtext(texts.detail), qtext(texts.brief));
}

}  // namespace kq
