#include "features/statusbar/ui/CycleInfoShowView.h"

#include "foundation/AppSetting.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <algorithm>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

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
    const bool smooth = AppSetting::defaultSetting().skinType() > 0;
    if (!m_painted || smooth != m_smooth) {
        update();
        return;
    }
    // Only the items whose drawing changed, old place and new.
    const std::vector<ItemDrawing> next = layOut();
    QRegion changed;
    const auto columns = [this](const ItemDrawing& drawing) {
        return QRect(drawing.left, 0, drawing.right - drawing.left, height());
    };
    for (size_t i = 0; i < std::max(next.size(), m_drawn.size()); ++i) {
        const ItemDrawing* before = i < m_drawn.size() ? &m_drawn[i] : nullptr;
        const ItemDrawing* after = i < next.size() ? &next[i] : nullptr;
        if (before && after && before->segments == after->segments && before->trend == after->trend &&
            before->span.code == after->span.code) {
            continue;
        }
        if (before) {
            changed += columns(*before);
        }
        if (after) {
            changed += columns(*after);
        }
    }
    if (!changed.isEmpty()) {
        update(changed);
    }
}

const CycleInfoItem* CycleInfoShowView::getInfoItemWithStockCode(const std::string& code) const {
    for (const CycleInfoItem& item : m_items) {
        if (item.itemCode == code) {
            return &item;
        }
    }
    return nullptr;
}

void CycleInfoShowView::followSkinSmoothing() {
    // Qt treats the painter's hint as a wish only; the fonts' own strategy is what turns smoothing off.
    const bool smooth = AppSetting::defaultSetting().skinType() > 0;
    const QFont::StyleStrategy strategy = smooth ? QFont::PreferDefault : QFont::NoAntialias;
    if (smooth != m_smooth || m_titleFont.styleStrategy() != strategy) {
        m_smooth = smooth;
        m_titleFont.setStyleStrategy(strategy);
        m_numberFont.setStyleStrategy(strategy);
    }
}

int CycleInfoShowView::widthOf(const QString& shown, bool titleFont) {
    // Kept by font: a change of smoothing is another font, measured afresh.
    return m_widths.advance(titleFont ? m_titleFont : m_numberFont, shown);
}

std::vector<CycleInfoShowView::ItemDrawing> CycleInfoShowView::layOut() {
    const int titleHeight = QFontMetrics(m_titleFont).height();
    const int numberHeight = QFontMetrics(m_numberFont).height();
    const QColor appColor = ThemeColors::colorWithName("g-appColor");
    const int h = height();
    int x = kStartX;
    std::vector<ItemDrawing> drawings;
    drawings.reserve(m_items.size());
    for (const CycleInfoItem& item : m_items) {
        ItemDrawing& drawing = drawings.emplace_back();
        Span& span = drawing.span;
        span.code = item.itemCode;
        span.clickStart = x;
        // Each segment is measured with one font and drawn with another where the arrow asks for it.
        const auto segment = [&](const std::optional<std::string>& value, bool measureTitle, bool drawTitle,
                                 const QColor& colour, int gap) -> std::optional<QRect> {
            if (!value) {
                return std::nullopt;
            }
            const QString shown = text(*value);
            const int w = widthOf(shown, measureTitle);
            const int lineHeight = measureTitle ? titleHeight : numberHeight;
            const int top = (h - lineHeight) / 2;
            drawing.segments.push_back({QRect(x, top, w + 1, lineHeight), shown, drawTitle, colour});
            const QRect drawn(x, top, w, lineHeight);
            x += w + gap;
            return drawn;
        };
        const QColor trend = ThemeColors::colorWithValue(item.textColorValue());
        drawing.trend = trend;
        segment(item.title, true, true, appColor, kGap);
        if (const auto price = segment(item.strPrice(), false, false, trend, kGap)) {
            span.startX = price->left();
            span.underlineY = price->bottom() + 1 - 2;
            span.clickEnd = price->right() + 1;
        }
        if (const auto arrow = segment(item.strArrow(), false, true, trend, kGap)) {
            span.clickEnd = arrow->right() + 1;
        }
        if (const auto zd = segment(item.strZd(), false, false, trend, kGap)) {
            span.clickEnd = zd->right() + 1;
        }
        if (const auto zdf = segment(item.strZdf(), false, false, trend, kGap)) {
            span.endX = zdf->right() + 1;
            span.clickEnd = zdf->right() + 1;
        }
        segment(item.strTurnover(), false, false, appColor, 0);
        span.clickEnd = x;
        if (const auto premium = item.strHlflow()) {
            segment(LocalizedString(item.hlflowLabelKey()), true, true, appColor, kGap);
            segment(premium, false, false, ThemeColors::colorWithValue(item.hlflowColorValue()), kGap);
        }
        if (const auto contracts = item.strTotalZhang()) {
            segment(LocalizedString(CycleInfoItem::kContractsKey), true, true, appColor, kGap);
            segment(contracts, false, false, ThemeColors::colorWithValue(item.totalZColorValue()), kGap);
        }
        // Glyphs may stand a little outside their advance; the gaps between items leave room for it.
        constexpr int kOverhang = kGap / 2;
        drawing.left = span.clickStart - kOverhang;
        drawing.right = x + kOverhang;
        x += kItemGap;
    }
    return drawings;
}

void CycleInfoShowView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    followSkinSmoothing();
    painter.setRenderHint(QPainter::TextAntialiasing, m_smooth);
    m_drawn = layOut();
    m_painted = true;
    const QRect dirty = event->rect();
    std::vector<Span> spans;
    spans.reserve(m_drawn.size());
    bool hovering = false;
    for (const ItemDrawing& drawing : m_drawn) {
        const Span& span = drawing.span;
        if (drawing.right > dirty.left() && drawing.left <= dirty.right()) {
            for (const Segment& segment : drawing.segments) {
                painter.setFont(segment.titleFont ? m_titleFont : m_numberFont);
                painter.setPen(segment.colour);
                m_texts.draw(painter, segment.rect, Qt::AlignLeft | Qt::AlignVCenter, segment.text);
            }
        }
        if (m_location && span.startX != 0 && span.endX != 0 && span.startX <= m_location->x() &&
            m_location->x() < span.endX) {
            painter.fillRect(QRect(span.startX, span.underlineY, span.endX - span.startX, 1), drawing.trend);
            hovering = true;
        }
        spans.push_back(span);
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
