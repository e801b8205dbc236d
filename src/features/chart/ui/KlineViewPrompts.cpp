/*
 * Puts everything over the chart that is not the chart itself: a spinner, one text prompt, a
 * centred badge image and a small sign with a leader line beside a bar. The child widgets are
 * created on first use, owned by the view through Qt parenting, and afterwards only refilled,
 * moved, shown or hidden. Every text goes through showPrompt, which stores the kind of prompt. A
 * click on the label comes back through clickNumber, which weighs that stored kind and
 * m_purchaseHidden before it runs the purchase action. The spinner has a timer of its own, so it
 * ends even if nobody stops it.
 */
#include "features/chart/ui/KlineView.h"

#include "features/chart/core/KlineItemKline.h"
#include "foundation/AppUser.h"
#include "ui/AnpanBadge.h"
#include "ui/Fonts.h"
#include "ui/LocalizedText.h"
#include "ui/OwnerTimers.h"
#include "ui/ThemeColors.h"
#include "ui/controls/KQIndicatorView.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace kq {

namespace {

constexpr int kSpinnerSide = 60;
constexpr QSize kLogoSize(200, 66);
constexpr QSize kSmallLogoSize(150, 54);
constexpr int kLogoRoom = 200;
constexpr int kSignSide = 14;
constexpr int kLineWidth = 7;
const QColor kLinkColor = QColor::fromRgbF(0.18823529411764706f, 0.5607843137254902f, 1.0f);

// The prompt label passes its clicks to the chart with the point inside it.
class PromptLabel : public QLabel {
public:
    PromptLabel(KlineView* chart) : QLabel(chart), m_chart(chart) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // showPrompt sizes the label to its hint, so the offset is normally 0. In a label 300 wide
        // with a hint of 200 it is 50, and a click at 120 is reported as 70. The max keeps a label
        // narrower than its hint from shifting the click to the right.
        const double offset = (width() - sizeHint().width()) / 2.0;  // the text stands centred
        m_chart->clickNumber(event->position().x() - std::max(0.0, offset));
    }

private:
    KlineView* m_chart;
};

// The marker's leader line: a short vertical stroke with a foot towards the bar.
class LeaderLine : public QWidget {
public:
    using QWidget::QWidget;
    // True puts the foot at the bottom end of the stroke, false at the top. Changing it does not
    // repaint, so the caller must call update().
    bool down = true;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(QPen(ThemeColors::colorWithName("g-appColor"), 1));
        const double x = 1.5;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        // The half pixel keeps the centre of the one-pixel pen off the widget's edge: at a height
        // of 14 the foot runs at 13.5 or at 0.5.
        const double footY = down ? height() - 0.5 : 0.5;
        painter.drawLine(QPointF(x, footY), QPointF(width(), footY));
    }
};

}  // namespace

// May be called again while loading: the spinner is centred anew for the current view size and the
// timeout starts over, but the running animation is not restarted.
void KlineView::startLoading() {
    if (!m_loadingView) {
        m_loadingView = new KQIndicatorView(this);
        m_loadingView->setDrawBackground(false);
        m_loadingView->resize(kSpinnerSide, kSpinnerSide);
    }
    m_loadingView->move((width() - kSpinnerSide) / 2, (height() - kSpinnerSide) / 2);
    m_loadingView->raise();
    if (!m_loadingView->isLoading()) {
        m_loadingView->startLoading();
    }
    delayStopLoading();
}

void KlineView::delayStopLoading() {
    // Dropping the earlier timer first leaves one pending stop at most; otherwise an old timeout
    // could end a load that began later.
    OwnerTimers::cancel(m_delayedStop);
    m_delayedStop = OwnerTimers::after(kLoadingTimeout, this, [this] {
        // The timer has fired, so its id is cleared before stopLoading, which would otherwise
        // cancel a timer that is already done. 0 stands for no pending stop.
        m_delayedStop = 0;
        stopLoading();
    });
}

void KlineView::stopLoading() {
    OwnerTimers::cancel(m_delayedStop);
    m_delayedStop = 0;
    if (m_loadingView) {
        m_loadingView->stopLoading();
    }
}

bool KlineView::isLoading() const {
    return m_loadingView && m_loadingView->isLoading();
}

// One label serves all prompts, so a new prompt replaces the one before. The text is read as rich
// text, which is why showBuyView escapes its words.
void KlineView::showPrompt(KlinePrompt::Kind kind, const QString& text, double fontSize, bool visible) {
    if (!m_promptLabel) {
        m_promptLabel = new PromptLabel(this);
        m_promptLabel->setTextFormat(Qt::RichText);
        m_promptLabel->setAttribute(Qt::WA_TranslucentBackground);
        QPalette palette = m_promptLabel->palette();
        palette.setColor(QPalette::WindowText, ThemeColors::colorWithName("g-appThirdColor"));
        m_promptLabel->setPalette(palette);
        m_promptLabel->hide();
    }
    m_promptLabel->setFont(Fonts::labelFontOfSize(fontSize));
    m_promptLabel->setText(text);
    // Has to follow the font and the text and precede the move, because centring uses the new
    // size: a label 120 wide in a view 400 wide starts at x 140.
    m_promptLabel->adjustSize();
    m_promptLabel->move((width() - m_promptLabel->width()) / 2, (height() - m_promptLabel->height()) / 2);
    // The kind is stored for an invisible prompt too, so the kind alone does not tell whether
    // something is on screen.
    m_promptKind = kind;
    m_promptLabel->setVisible(visible);
    if (visible) {
        m_promptLabel->raise();
    }
}

void KlineView::showErrorView() {
    showPrompt(
        KlinePrompt::Kind::Error,
        QString::fromUtf8(KlinePrompt::kErrorText.data(), static_cast<int>(KlinePrompt::kErrorText.size())),
        KlinePrompt::kFontSize, true);
}

void KlineView::showNothingView() {
    showPrompt(KlinePrompt::Kind::Nothing, localizedText(KlinePrompt::kNothingKey), KlinePrompt::kFontSize,
               true);
}

void KlineView::showUnknownSecurityView() {
    // Shares the kind Nothing with showNothingView; only the wording differs, so code that reads
    // m_promptKind cannot tell the two apart.
    showPrompt(KlinePrompt::Kind::Nothing, localizedText(KlinePrompt::kUnknownSecurityKey),
               KlinePrompt::kFontSize, true);
}

void KlineView::showBuildingView() {
    showPrompt(KlinePrompt::Kind::Building,
               QString::fromUtf8(KlinePrompt::kBuildingText.data(),
                                 static_cast<int>(KlinePrompt::kBuildingText.size())),
               KlinePrompt::kFontSize, true);
}

void KlineView::showBuyView() {
    const AppUser& user = AppUser::defaultUser();
    const auto kind = KlinePrompt::buyViewKind(user.isUSBMP(), user.isUSCompliance());
    if (kind == KlinePrompt::Kind::USCompliance) {
        // An earlier purchase offer may have left the flag set, and clickNumber reads it for every
        // kind of prompt.
        m_purchaseHidden = false;
        showPrompt(kind, localizedText(KlinePrompt::kUSComplianceKey).toHtmlEscaped(),
                   KlinePrompt::kBuyFontSize, true);
        return;
    }
    // When the offer is hidden the label is still filled and its kind stored, but it is not shown,
    // and the flag goes on to the click test.
    m_purchaseHidden = KlinePrompt::purchaseHidden(user.isMacAppStoreSpecialAccount(), user.isOpenPurchase());
    // The link words get the link's look where they stand in the offer; the rest stays plain.
    const QString text = localizedText(KlinePrompt::kBuyKey);
    const QString link = localizedText(KlinePrompt::kBuyLinkKey);
    QString html = text.toHtmlEscaped();
    // indexOf finds an empty string at 0, hence the second test. If the link words do not occur in
    // the offer, the whole text stays plain.
    if (const auto at = text.indexOf(link); at >= 0 && !link.isEmpty()) {
        // The offer is cut before escaping, since the position counts unescaped characters. With
        // "To see it, buy here." and "buy here" the position is 11, so the parts are the first 11
        // characters, the link, and the text from 19 on, the full stop. The colour is filled into
        // the span alone, so a percent sign in the offer is left untouched.
        html = text.left(at).toHtmlEscaped() +
               QStringLiteral("<span style=\"color:%1;text-decoration:underline\">").arg(kLinkColor.name()) +
               link.toHtmlEscaped() + QStringLiteral("</span>") + text.mid(at + link.size()).toHtmlEscaped();
    }
    showPrompt(kind, html, KlinePrompt::kBuyFontSize, !m_purchaseHidden);
}

// Takes down whichever prompt is showing, not just an error, and resets the kind so that a later
// click no longer matches the old prompt.
void KlineView::hidErrorView() {
    m_promptKind = KlinePrompt::Kind::None;
    if (m_promptLabel) {
        m_promptLabel->hide();
    }
}

void KlineView::clickNumber(double x) {
    if (!m_promptLabel) {
        return;
    }
    const QString link = QString::fromUtf8(KlinePrompt::kBuyLinkMeasured.data(),
                                           static_cast<int>(KlinePrompt::kBuyLinkMeasured.size()));
    const double linkWidth =
        QFontMetricsF(Fonts::systemFontOfSize(KlinePrompt::kBuyFontSize)).horizontalAdvance(link);
    // The label has already taken its centring offset off x, so x is compared with the width of
    // the text and not with that of a wider label.
    const double labelWidth = std::min<double>(m_promptLabel->width(), m_promptLabel->sizeHint().width());
    // The action is tested as well because calling an empty std::function throws.
    if (KlinePrompt::isLiveClick(m_promptKind, m_purchaseHidden, x, labelWidth, linkWidth) &&
        m_purchaseAction) {
        m_purchaseAction();
    }
}

void KlineView::showAnPan(bool show, const std::optional<std::string>& info,
                          const std::optional<std::string>& openTime) {
    if (!m_anpanImageView) {
        m_anpanImageView = new QLabel(this);
        m_anpanImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_anpanImageView->hide();
    }
    m_anpanImageView->setVisible(show);
    // Without info only the visibility changes; image, size and place stay as they were. An
    // openTime given without info is therefore not drawn.
    if (!info) {
        return;
    }
    // The small size applies below a view width of 400: 399 gives 150 by 54, 400 gives 200 by 66.
    const QSize size = width() - kLogoRoom < kLogoRoom ? kSmallLogoSize : kLogoSize;
    const auto image = openTime ? AnpanBadge::drawAnpanopenTime(openTime, QSizeF(size))
                                : AnpanBadge::drawAnpanLogo(info, QSizeF(size));
    if (image) {
        m_anpanImageView->setPixmap(QPixmap::fromImage(*image));
    }
    m_anpanImageView->resize(size);
    m_anpanImageView->move((width() - size.width()) / 2, (height() - size.height()) / 2);
    // Puts the badge beneath the view's other child widgets, so a prompt or the spinner stays
    // readable over it.
    m_anpanImageView->lower();
}

bool KlineView::isAnPanShown() const {
    // isHidden looks at the badge's own state, so the answer stays true while a parent window is
    // not on screen.
    return m_anpanImageView && !m_anpanImageView->isHidden();
}

void KlineView::showAnPanSign(bool show) {
    // Sign and line are created together, so testing the sign covers both.
    if (!m_anPanSignImg) {
        auto* sign = new QLabel(this);
        sign->setPixmap(QPixmap::fromImage(AnpanBadge::drawAnPanMarketIcon(localizedText("暗").toStdString(),
                                                                           QSizeF(kSignSide, kSignSide), 2)));
        sign->resize(kSignSide, kSignSide);
        sign->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_anPanSignImg = sign;
        m_anpanDirImg = new LeaderLine(this);
        m_anpanDirImg->resize(kLineWidth, kSignSide);
        m_anpanDirImg->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_anPanSignImg->setVisible(show);
    m_anpanDirImg->setVisible(show);
}

bool KlineView::isAnPanSignShown() const {
    return m_anPanSignImg && !m_anPanSignImg->isHidden();
}

// Points at a bar from above or below. With x 100, width 6 and y 50, the sign's left edge is at
// 110. Above, the line covers y 36 to 50 and the sign starts at 29, its middle level with the
// line's top; below, the line starts at 52 and the sign at 57.
void KlineView::kLineAnPanViewShow(bool hide, bool above, float x, float y, float width) {
    if (hide) {
        showAnPanSign(false);
        return;
    }
    showAnPanSign(true);
    // The cast holds because showAnPanSign has just made sure that the widget exists, and it
    // creates a LeaderLine.
    auto* line = static_cast<LeaderLine*>(m_anpanDirImg);
    line->down = above;
    const double signX = x + width / 2 + kLineWidth;
    if (above) {
        line->setGeometry(static_cast<int>(x + 1), static_cast<int>(y - kSignSide), kLineWidth, kSignSide);
        m_anPanSignImg->move(static_cast<int>(std::floor(signX)),
                             static_cast<int>(std::floor(y - kSignSide - kSignSide / 2.0)));
    } else {
        line->setGeometry(static_cast<int>(x + 1), static_cast<int>(y + 2), kLineWidth, kSignSide);
        m_anPanSignImg->move(static_cast<int>(std::floor(signX)),
                             static_cast<int>(std::floor(y + kSignSide - kSignSide / 2.0)));
    }
    // A changed foot direction alone causes no repaint when the geometry stays the same.
    line->update();
}

}  // namespace kq
