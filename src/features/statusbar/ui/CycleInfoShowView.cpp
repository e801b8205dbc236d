#include "features/statusbar/ui/CycleInfoShowView.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace kq {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

}  // namespace

CycleInfoShowView::CycleInfoShowView(QWidget* parent)
    : QWidget(parent),
      m_titleFont(Fonts::labelFontOfSize(kFontSize)),
      m_numberFont(Fonts::systemFontOfSize(kFontSize)) {
    m_numberFont.setStyleHint(QFont::Monospace);
    setMouseTracking(true);
}

void CycleInfoShowView::setUpInfos(std::vector<CycleInfoItem> items) {
    m_items = std::move(items);
    update();
}

const CycleInfoItem* CycleInfoShowView::getInfoItemWithStockCode(const std::string& code) const {
    for (const CycleInfoItem& item : m_items) {
        if (item.itemCode == code) {
            return &item;
        }
    }
    return nullptr;
}

void CycleInfoShowView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // The white skin draws its figures crisp. Qt treats the painter's hint as a wish only; the fonts' own
    // strategy is what turns smoothing off.
    const bool smooth = AppSetting::defaultSetting().skinType() > 0;
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    const QFont::StyleStrategy strategy = smooth ? QFont::PreferDefault : QFont::NoAntialias;
    m_titleFont.setStyleStrategy(strategy);
    m_numberFont.setStyleStrategy(strategy);
    const QFontMetrics titleMetrics(m_titleFont);
    const QFontMetrics numberMetrics(m_numberFont);
    const QColor appColor = ThemeColors::colorWithName("g-appColor");
    const int h = height();
    int x = kStartX;
    std::vector<Span> spans;
    bool hovering = false;
    for (const CycleInfoItem& item : m_items) {
        Span span;
        span.code = item.itemCode;
        span.clickStart = x;
        // Each segment is measured with one font and drawn with another where the arrow asks for it.
        const auto segment = [&](const std::optional<std::string>& value, const QFont& measure,
                                 const QFont& draw, const QColor& colour, int gap) -> std::optional<QRect> {
            if (!value) {
                return std::nullopt;
            }
            const QFontMetrics& metrics = &measure == &m_titleFont ? titleMetrics : numberMetrics;
            const QString shown = text(*value);
            const int w = metrics.horizontalAdvance(shown);
            const int top = (h - metrics.height()) / 2;
            painter.setFont(draw);
            painter.setPen(colour);
            painter.drawText(QRect(x, top, w + 1, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            const QRect drawn(x, top, w, metrics.height());
            x += w + gap;
            return drawn;
        };
        const QColor trend = ThemeColors::colorWithValue(item.textColorValue());
        segment(item.title, m_titleFont, m_titleFont, appColor, kGap);
        if (const auto price = segment(item.strPrice(), m_numberFont, m_numberFont, trend, kGap)) {
            span.startX = price->left();
            span.underlineY = price->bottom() + 1 - 2;
            span.clickEnd = price->right() + 1;
        }
        if (const auto arrow = segment(item.strArrow(), m_numberFont, m_titleFont, trend, kGap)) {
            span.clickEnd = arrow->right() + 1;
        }
        if (const auto zd = segment(item.strZd(), m_numberFont, m_numberFont, trend, kGap)) {
            span.clickEnd = zd->right() + 1;
        }
        if (const auto zdf = segment(item.strZdf(), m_numberFont, m_numberFont, trend, kGap)) {
            span.endX = zdf->right() + 1;
            span.clickEnd = zdf->right() + 1;
        }
        segment(item.strTurnover(), m_numberFont, m_numberFont, appColor, 0);
        span.clickEnd = x;
        if (const auto premium = item.strHlflow()) {
            segment(LocalizedString(item.hlflowLabelKey()), m_titleFont, m_titleFont, appColor, kGap);
            segment(premium, m_numberFont, m_numberFont, ThemeColors::colorWithValue(item.hlflowColorValue()),
                    kGap);
        }
        if (const auto contracts = item.strTotalZhang()) {
            segment(LocalizedString(CycleInfoItem::kContractsKey), m_titleFont, m_titleFont, appColor, kGap);
            segment(contracts, m_numberFont, m_numberFont,
                    ThemeColors::colorWithValue(item.totalZColorValue()), kGap);
        }
        x += kItemGap;
        if (m_location && span.startX != 0 && span.endX != 0 && span.startX <= m_location->x() &&
            m_location->x() < span.endX) {
            painter.fillRect(QRect(span.startX, span.underlineY, span.endX - span.startX, 1), trend);
            hovering = true;
        }
        spans.push_back(std::move(span));
    }
    m_spans = std::move(spans);
    if (hovering) {
        setCursor(Qt::PointingHandCursor);
    } else if (m_location) {
        setCursor(Qt::ArrowCursor);
    }
}

void CycleInfoShowView::hoverAt(std::optional<QPoint> location) {
    m_location = location;
    std::optional<std::string> now;
    const Span* over = nullptr;
    if (location) {
        for (const Span& span : m_spans) {
            if (span.startX != 0 && span.endX != 0 && span.startX <= location->x() &&
                location->x() < span.endX) {
                now = span.code;
                over = &span;
                break;
            }
        }
    }
    if (now && now != m_hovered) {
        m_hovered = now;
        const CycleInfoItem* item = getInfoItemWithStockCode(*now);
        if (item && m_delegate.mouseChoosed) {
            const QPoint middle = mapTo(window(), QPoint((over->startX + over->endX) / 2, 0));
            m_delegate.mouseChoosed(*item, middle);
        }
    }
    update();
}

void CycleInfoShowView::enterEvent(QEnterEvent* event) {
    hoverAt(event->position().toPoint());
}

void CycleInfoShowView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) {
        hoverAt(at);
    }
}

void CycleInfoShowView::exitView() {
    m_location.reset();
    m_hovered.reset();
    unsetCursor();
    update();
    if (m_delegate.mouseExit) {
        m_delegate.mouseExit();
    }
}

void CycleInfoShowView::leaveEvent(QEvent* /*event*/) {
    exitView();
}

void CycleInfoShowView::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at)) {
        exitView();
        return;
    }
    for (const Span& span : m_spans) {
        if (span.clickStart != 0 && span.clickEnd != 0 && span.clickStart <= at.x() &&
            at.x() < span.clickEnd) {
            const CycleInfoItem* item = getInfoItemWithStockCode(span.code);
            if (item && m_delegate.mouseClicked) {
                const CycleInfoItem copy = *item;
                m_delegate.mouseClicked(copy);
            }
            return;
        }
    }
}

}  // namespace kq
