#include "features/trade/ui/TradeTipinforView.h"

#include "features/trade/core/TradeOrderNotices.h"
#include "trade/link/TradeInstancetype.h"
#include "trade/link/TradeProxy.h"
#include "trade/messages/ResLogin.h"

#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQLineView.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace kq {

TradeTipinforView::TradeTipinforView(QWidget* parent) : QWidget(parent) {
    // In the strip's font, as a plain label of it; a label with a style sheet for its colour was polished
    // through the sheet machinery when made and measured again through it at every login shown.
    m_lastLogin = m_texts.add(QString(), QFont(), ThemeColors::colorWithName("g-red"));
}

KQLineView* TradeTipinforView::linecenterView() {
    if (!m_line) {
        m_line = new KQLineView(this);
        m_line->hide();
        placeLine();
    }
    return m_line;
}

void TradeTipinforView::setLastLoginInfo(const std::optional<QString>& detail,
                                         const std::optional<QString>& brief) {
    if (!brief) {
        return;
    }
    m_texts.setText(m_lastLogin, *brief);
    m_toolTip = detail.value_or(QString());
    placeLastLogin();
}

void TradeTipinforView::cleanLastLoginInfo() {
    m_texts.setText(m_lastLogin, QString());
    m_toolTip.clear();
    placeLastLogin();
}

bool TradeTipinforView::event(QEvent* event) {
    // The detail shows over the text only, as a label's tooltip did; elsewhere the strip's parents answer.
    if (event->type() == QEvent::ToolTip && !m_toolTip.isEmpty() && !lastLoginText().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (lastLoginRect().contains(help->pos())) {
            QToolTip::showText(help->globalPos(), plainToolTip(m_toolTip), this, lastLoginRect());
            return true;
        }
    }
    return QWidget::event(event);
}

void TradeTipinforView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    m_texts.paint(painter, event->region());
}

void TradeTipinforView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLine();
    placeLastLogin();
}

void TradeTipinforView::placeLine() {
    // The line reaches one point past the right edge, so a border beside the strip does not show a gap.
    if (m_line) m_line->setGeometry(kLineInset, 0, width() - kLineInset + 1, 1);
}

void TradeTipinforView::placeLastLogin() {
    // One line at its own width, vertically centred; a long text runs past the edge rather than wrap.
    const QSize size = m_texts.sizeHint(m_lastLogin);
    m_texts.setGeometry(m_lastLogin, QRect(QPoint(kTextIndent, (height() - size.height()) / 2), size));
}

void TradeTipinforView::showLastLoginOf(const TradeInstancetype& sessions, const std::string& org) {
    const auto session = org.empty() ? nullptr : sessions.getTradeComObject(org);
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
