#include "features/brokerqueue/ui/EconomySeatsCompanYCell.h"

#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "features/brokerqueue/core/KQEconomySeatBean.h"
#include "features/brokerqueue/ui/FilledLabels.h"
#include "foundation/AppUser.h"
#include "ui/PlainTexts.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"

#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolTip>

#include <algorithm>

namespace kq {
namespace {

const QColor kSeatTextColor(70, 70, 70);
const QColor kAskMarkerTextColor(48, 143, 255);

QColor qColorOf(const SeatColor& color) {
    return QColor(color.red, color.green, color.blue);
}

// Elided by hand: a QLabel does not truncate at the tail by itself. Most seats fit, and their width is known
// from before: only a text that may not fit is elided, which measures it again.
QString elided(const QLabel& label, const QString& text, int width) {
    width = std::max(width, 1);
    // Rounded to whole points: a text narrower by less than one may still overflow.
    if (TextLineCache::shared().advance(label.font(), text) < width) return text;
    return label.fontMetrics().elidedText(text, Qt::ElideRight, width);
}

}  // namespace

EconomySeatsCompanYCell::EconomySeatsCompanYCell(const AppUser& user, QWidget* parent)
    : QWidget(parent), m_user(user) {
    for (auto& label : m_amounts) {
        label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        // Clicks are the cell's: the labels only show.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        useFilledLabelStyle(*label);
        QFont font = label->font();
        font.setPixelSize(12);
        label->setFont(font);
        paintFilledLabel(label, kSeatTextColor, Qt::transparent);
    }
    layoutLabels();
}

void EconomySeatsCompanYCell::setSeatBackground(const QColor& background) {
    m_background = background;
    m_shown = {};
    for (QLabel* label : m_amounts)
        paintFilledLabel(label, kSeatTextColor, background);
    if (m_weakBean) setValue(*m_weakBean, m_flag);
}

void EconomySeatsCompanYCell::setValue(const KQEconomySeatBean& row, int16_t iFlag) {
    m_weakBean = &row;
    const bool changed = iFlag != m_flag;
    m_flag = iFlag;
    const int minimumWidth = m_minimumWidth;
    if (iFlag == 0 && changed) m_minimumWidth = kMinimumWidthType0;
    if (iFlag == 1 && changed) m_minimumWidth = kMinimumWidthType1;
    if (iFlag != 0 && iFlag != 1) m_minimumWidth = kMinimumWidthType2;
    // The texts are cut to the labels' widths: a show type that changes them lays them out first. Only
    // then do the labels move: a push places nothing.
    if (m_minimumWidth != minimumWidth) layoutLabels();
    const bool cutOff = labelsCutOff();
    const bool bid = row.buyOrSell();
    const QColor seatColour = ThemeColors::colorWithName("g-appColor");
    for (int k = 1; k <= KQEconomySeatBean::kSlots; ++k) {
        QLabel* label = amount(k);
        auto slot = EconomySeatsTexts::slot(row, k, iFlag);
        Shown shown;
        shown.hidden = !slot.marker && row.hidden(k);
        if (!slot.marker) shown.visible = !row.hidden(k);
        shown.centred = slot.centred;
        shown.width = label->width();
        if (slot.marker) {
            shown.textColour = bid ? QColor(Qt::red) : kAskMarkerTextColor;
            shown.background = ThemeColors::colorWithName(bid ? "jjdl-buyhiglight" : "jjdl-sellhiglight");
        } else {
            const auto& color = row.color(k);
            shown.textColour = color ? qColorOf(*color) : seatColour;
            shown.background = m_background;
        }
        shown.text = std::move(slot.text);
        if (!cutOff) shown.tooltip = std::move(slot.tooltip);
        // Most pushes move a few seats of the forty: the rest keep their labels untouched, with no eliding,
        // no property or tooltip events and nothing for the label to compare.
        Shown& last = m_shown[static_cast<size_t>(k - 1)];
        if (shown == last) continue;
        const QString text = QString::fromStdString(shown.text);
        // A seat the filters hide keeps its label, empty, so that pushes toggle no visibility and a right
        // click still finds it.
        const QString fitted = shown.hidden ? QString() : elided(*label, text, shown.width);
        label->setText(fitted);
        QString tooltip = shown.tooltip ? QString::fromStdString(*shown.tooltip) : QString();
        // A text cut at its tail shows whole in its tooltip; where the tooltip is the seat of a broker name
        // (show type 2), a click reads the seat there, and it stays the seat.
        if (tooltip.isEmpty() && fitted != text && !shown.hidden && iFlag < 2) tooltip = text;
        label->setToolTip(tooltip);
        // A push that moves another seat under a resting pointer: the tip showing names the seat now there,
        // or goes where that one shows whole; the pointer, still, asks nothing again.
        if (m_tipSlot == k && !QToolTip::text().isEmpty()) {
            if (tooltip.isEmpty()) {
                QToolTip::hideText();
                m_tipSlot = 0;
            } else {
                QToolTip::showText(m_tipAt, plainToolTip(tooltip), this, label->geometry());
            }
        }
        // The whole text, which a click reads.
        label->setProperty("seatText", text);
        label->setAlignment((shown.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        paintFilledLabel(label, shown.textColour, shown.background);
        if (shown.visible) label->setVisible(*shown.visible);
        last = std::move(shown);
    }
}

bool EconomySeatsCompanYCell::isSlotHidden(int k) const {
    return m_shown[static_cast<size_t>(k - 1)].hidden;
}

void EconomySeatsCompanYCell::clear() {
    m_weakBean = nullptr;
    m_shown = {};
    for (QLabel* label : m_amounts) {
        label->clear();
        label->setProperty("seatText", QString());
        label->setToolTip(QString());
    }
}

int EconomySeatsCompanYCell::labelWidth() const {
    return std::max(m_minimumWidth, this->width() / 4 - 5);
}

bool EconomySeatsCompanYCell::labelsCutOff() const {
    const auto count = static_cast<int>(m_amounts.size());
    return this->width() > 0 && count * (labelWidth() + kLabelLeft) > this->width();
}

void EconomySeatsCompanYCell::layoutLabels() {
    const int width = labelWidth();
    int x = kLabelLeft;
    for (QLabel* label : m_amounts) {
        // A label the cell's edge cuts ends there: its text is cut at the tail, or centred, within what
        // shows of it, never through a glyph.
        const int shown = this->width() > 0 ? std::clamp(this->width() - x, 0, width) : width;
        label->setGeometry(x, kLabelTop, shown, kLabelHeight);
        x += width + kLabelLeft;
    }
    // Labels cut off at the right keep no tooltip that would name what cannot be seen.
    if (labelsCutOff()) {
        for (QLabel* label : m_amounts)
            label->setToolTip(QString());
    }
}

void EconomySeatsCompanYCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutLabels();
    // Filled anew: the labels' widths and the tooltips the layout took away follow the new size.
    m_shown = {};
    if (m_weakBean) setValue(*m_weakBean, m_flag);
}

bool EconomySeatsCompanYCell::event(QEvent* event) {
    if (event->type() == QEvent::Leave) m_tipSlot = 0;
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    // The labels let the pointer through to the cell, which takes the clicks: a resting pointer asks the
    // cell, and the cell answers with the tooltip of the seat under it.
    const auto* help = static_cast<QHelpEvent*>(event);
    const int k = slotAt(help->pos());
    const QString tip = k > 0 ? amount(k)->toolTip() : QString();
    m_tipSlot = tip.isEmpty() ? 0 : k;
    m_tipAt = help->globalPos();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(m_tipAt, plainToolTip(tip), this, amount(k)->geometry());
    }
    return true;
}

int EconomySeatsCompanYCell::slotAt(const QPoint& pos) const {
    for (int k = 1; k <= 4; ++k) {
        if (amount(k)->geometry().contains(pos)) return k;
    }
    return 0;
}

EconomySeatsClicks::Label EconomySeatsCompanYCell::labelOf(int k) const {
    EconomySeatsClicks::Label label;
    const QLabel* shown = amount(k);
    label.text = shown->property("seatText").toString().toStdString();
    if (!shown->toolTip().isEmpty()) label.tooltip = shown->toolTip().toStdString();
    label.showType = m_flag;
    label.hidden = isSlotHidden(k);
    label.marketCode = m_weakBean ? m_weakBean->MarketCode(k) : 0;
    return label;
}

void EconomySeatsCompanYCell::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton || !m_delegate) return;
    if (m_user.isMacAppStoreSpecialAccount() && !m_user.isOpenPurchase()) return;
    const QPoint pos = event->position().toPoint();
    const int k = slotAt(pos);
    if (k == 0) return;
    const auto label = labelOf(k);
    if (const auto seat = EconomySeatsClicks::rightClick(label)) {
        m_delegate->rightMouseDown(event->globalPosition().toPoint(), seat->broker, seat->seat, label.hidden);
    }
}

void EconomySeatsCompanYCell::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton || !m_delegate) return;
    const QPoint pos = event->position().toPoint();
    const int k = slotAt(pos);
    if (k == 0) return;
    const auto seat = EconomySeatsClicks::doubleClick(labelOf(k), pos.x() - amount(k)->geometry().left());
    if (seat) m_delegate->didClickedItem(seat->broker, seat->seat);
}

}  // namespace kq
