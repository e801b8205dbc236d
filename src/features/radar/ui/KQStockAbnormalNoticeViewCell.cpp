/*
 * Turns a trade tick into the texts, image and colour flag of one radar row and shows them in one
 * of two ways. rowTextsOf builds a RowTexts; showData puts it into the child labels, while drawRow
 * paints it straight through a painter using the labels' geometry and fonts. Both depend on
 * layoutCell having placed the columns for the current width. The labels, the column table and
 * RowTexts::texts share one left-to-right order, so a change to one has to be made in all of them.
 */
#include "features/radar/ui/KQStockAbnormalNoticeViewCell.h"

#include "foundation/Preferences.h"
#include "marketdata/model/records/ItemTradeTick.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/port/RequirePort.h"
#include "marketdata/reference/StockBaseInfroManager.h"
#include "platform/Bundle.h"
#include "ui/ImageUtils.h"
#include "ui/KeptTextLayouts.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <utility>

namespace kq {

namespace {

// Ties a tick id to the key its wording is localized from and to the name its image is loaded by.
// Neither string is ready for display as it stands.
struct RadarKindLook {
    int32_t tickId;
    const char* text;
    const char* image;
};

constexpr std::array<RadarKindLook, 4> kRadarKindLooks = {{
    {1, "大手成交", "characteristic_green"},
    {2, "密集成交", "characteristic_orange"},
    {4, "急速涨跌", "characteristic_red"},
    {8, "连续买卖", "characteristic_blue"},
}};

// Compares the whole value, not single bits: 4 finds the third entry, while a combined value such
// as 3 finds none and yields null.
const RadarKindLook* radarLookOf(int32_t tickId) {
    for (const auto& look : kRadarKindLooks) {
        if (look.tickId == tickId) {
            return &look;
        }
    }
    return nullptr;
}

// Left edge gap and width of each element, from the left.
constexpr std::array<std::pair<int, int>, 6> kRadarCellColumns = {
    {{2, 20}, {2, 110}, {6, 40}, {6, 50}, {6, 58}, {6, 80}}};

// Rows are drawn at every refresh: the kind's image is converted once per themed image, not per row.
QPixmap radarKindPixmap(const std::string& key) {
    // The image's cacheKey is part of the slot, so when the same name yields a different image,
    // that one gets its own pixmap instead of a stale one. Entries stay for the life of the
    // process. The map has no lock, and QPixmap belongs to the GUI thread, so call this from
    // there.
    static std::map<std::pair<std::string, qint64>, QPixmap> converted;
    const QImage image = ImageUtils::imageWithName(key);
    const auto slot = std::make_pair(key, image.cacheKey());
    auto found = converted.find(slot);
    if (found == converted.end()) {
        found = converted.emplace(slot, QPixmap::fromImage(image)).first;
    }
    return found->second;
}

}  // namespace

KQStockAbnormalNoticeViewCell::KQStockAbnormalNoticeViewCell(std::shared_ptr<const ReferencePort> reference,
                                                             QWidget* parent)
    : QWidget(parent), m_reference(requirePort(std::move(reference), "KQStockAbnormalNoticeViewCell")) {
    m_noticeImageView = new QLabel(this);
    m_noticeImageView->setAttribute(Qt::WA_TranslucentBackground);
    m_noticeImageView->setAlignment(Qt::AlignCenter);
    m_stockLabel = makeLabel();
    m_timeLabel = makeLabel();
    m_priceLabel = makeLabel();
    m_numberLabel = makeLabel();
    m_contentLabel = makeLabel();
    resize(kRowWidth, kRowHeight);
    // Qt holds back the resize event of a hidden widget until it is shown, so a cell used only for
    // painting would otherwise have no column geometry. The labels must exist by this point.
    layoutCell();
}

NSLabel* KQStockAbnormalNoticeViewCell::makeLabel() {
    auto* label = new NSLabel(this);
    QFont font = NSLabel::defaultFont();
    font.setPixelSize(12);
    label->setFont(font);
    label->setBackgroundColor(QColor(Qt::transparent));
    label->setTextColor(ThemeColors::colorWithName("g-appColor"));
    label->setTextAlignment(static_cast<int64_t>(Qt::AlignLeft | Qt::AlignVCenter));
    return label;
}

void KQStockAbnormalNoticeViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutCell();
}

void KQStockAbnormalNoticeViewCell::layoutCell() {
    // Same order as kRadarCellColumns: element i takes column i, the name is index 1 and the kind
    // comes last.
    QWidget* elements[] = {m_noticeImageView, m_stockLabel,  m_timeLabel,
                           m_priceLabel,      m_numberLabel, m_contentLabel};
    constexpr size_t kName = 1;
    constexpr size_t kKind = kRadarCellColumns.size() - 1;
    // The row runs past a list narrower than itself, so the kind's column ends a column gap short of the
    // list's edge. The kinds are the terminal's own words and must show whole: where the widest of them in
    // the interface's language needs more than that, the name gives up the difference.
    int fixed = 0;
    for (const auto& [gap, width] : kRadarCellColumns)
        fixed += gap + width;
    // The columns and gaps add up to 386, so 306 is left without the kind's width. That still
    // includes the gap before the kind; the gap subtracted again on the next line is the one kept
    // free at the right edge.
    fixed -= kRadarCellColumns[kKind].second;
    const int kindRoom = std::max(0, width() - fixed - kRadarCellColumns[kKind].first);
    const int widest = widestKindText();
    const int shortfall = std::max(0, widest - kindRoom);
    // At a width of 380 the kind has 380 - 306 - 6 = 68 pixels. If the widest kind needs 90, the
    // shortfall is 22 and the name shrinks from 110 to 88. The name stops at kMinNameWidth however
    // large the shortfall is.
    const int nameWidth = std::max(kMinNameWidth, kRadarCellColumns[kName].second - shortfall);
    int x = 0;
    for (size_t i = 0; i < kRadarCellColumns.size(); ++i) {
        x += kRadarCellColumns[i].first;
        int columnWidth = i == kName ? nameWidth : kRadarCellColumns[i].second;
        if (i == kKind) {
            // Limits the kind to what is really left. In the example above it starts at 284 and
            // gets its full 90. With a widest text of 130 the name stops at 60, the kind starts at
            // 256 and gets 118, so cutToColumns may shorten it.
            columnWidth = std::min(std::max(columnWidth, widest),
                                   std::max(0, width() - x - kRadarCellColumns[i].first));
        }
        elements[i]->setGeometry(x, 0, columnWidth, height());
        x += columnWidth;
    }
}

int KQStockAbnormalNoticeViewCell::widestKindText() const {
    // Measures with the font drawRow uses for this column; with another font the reserved width
    // would not match the painted text.
    const QFontMetrics metrics(m_contentLabel->font());
    int widest = 0;
    for (const auto& look : kRadarKindLooks) {
        widest =
            std::max(widest, metrics.horizontalAdvance(QString::fromStdString(LocalizedString(look.text))));
    }
    return widest;
}

std::array<NSLabel*, KQStockAbnormalNoticeViewCell::kTexts> KQStockAbnormalNoticeViewCell::textLabels()
    const {
    // The order matches the indexes rowTextsOf fills: name, time, price, size, kind.
    return {m_stockLabel, m_timeLabel, m_priceLabel, m_numberLabel, m_contentLabel};
}

std::optional<QString> KQStockAbnormalNoticeViewCell::cutTextAt(const RowTexts& whole, int x) const {
    const auto labels = textLabels();
    // A column counts as cut when eliding changed its text, which works because elidedText returns
    // a fitting text unchanged.
    const RowTexts shown = cutToColumns(whole);
    for (size_t i = 0; i < kTexts; ++i) {
        const QRect column = labels[i]->geometry();
        // QRect::right() is the last pixel inside the column, so both ends are inclusive. An x in
        // a gap between columns or over the image matches nothing.
        if (x >= column.left() && x <= column.right() && shown.texts[i] != whole.texts[i]) {
            return whole.texts[i];
        }
    }
    return std::nullopt;
}

KQStockAbnormalNoticeViewCell::RowTexts KQStockAbnormalNoticeViewCell::cutToColumns(RowTexts row) const {
    const auto labels = textLabels();
    for (size_t i = 0; i < kTexts; ++i) {
        row.texts[i] =
            QFontMetrics(labels[i]->font()).elidedText(row.texts[i], Qt::ElideRight, labels[i]->width());
    }
    return row;
}

// Does no eliding of its own, so a row meant to fit its columns goes through cutToColumns first.
// The painter's pen and font are left changed.
void KQStockAbnormalNoticeViewCell::drawRow(QPainter& painter, QPoint origin, const RowTexts& row,
                                            KeptTextLayouts& layouts) const {
    if (!row.image.isNull()) {
        const QPixmap& image = row.image;
        const QRect frame = m_noticeImageView->geometry().translated(origin);
        // Shrinks a large image to the frame but never enlarges a small one: in a 20 by 20 frame,
        // 40 by 20 becomes 20 by 10, while 12 by 12 keeps its size.
        const QSize size = image.size().scaled(frame.size(), Qt::KeepAspectRatio).boundedTo(image.size());
        // QRect::center() rounds down for an even size, and the + 1 makes up for it: in a frame
        // from 0 to 19 the centre is 9, so a 12 pixel image starts at 4 and leaves 4 pixels on
        // each side.
        painter.drawPixmap(QRect(QPoint(frame.center().x() - size.width() / 2 + 1,
                                        frame.center().y() - size.height() / 2 + 1),
                                 size),
                           image);
    }
    // The colour is looked up at each paint: it follows the rise colour setting, which may change.
    painter.setPen(ThemeColors::toQColor(Preferences::getColourWithInOutFlag(row.inOutFlag)));
    const auto labels = textLabels();
    for (size_t i = 0; i < kTexts; ++i) {
        if (row.texts[i].isEmpty()) {
            continue;
        }
        painter.setFont(labels[i]->font());
        layouts.draw(painter, labels[i]->geometry().translated(origin), Qt::AlignLeft | Qt::AlignVCenter,
                     row.texts[i]);
    }
}

// 93015 gives 9 hours and (93015 - 90000) / 100 = 30 minutes, shown as "09:30"; the seconds are
// dropped.
QString KQStockAbnormalNoticeViewCell::timeText(int32_t time) {
    const int32_t hours = time / 10000;
    const int32_t minutes = (time - hours * 10000) / 100;
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

std::string KQStockAbnormalNoticeViewCell::kindTextKey(int32_t tickId) {
    const auto* look = radarLookOf(tickId);
    return look ? look->text : std::string();
}

std::string KQStockAbnormalNoticeViewCell::kindImageKey(int32_t tickId) {
    const auto* look = radarLookOf(tickId);
    return look ? look->image : std::string();
}

const StockBaseInfroManager& KQStockAbnormalNoticeViewCell::securities() const {
    return m_reference->securities();
}

KQStockAbnormalNoticeViewCell::RowTexts KQStockAbnormalNoticeViewCell::rowTextsOf(
    const ItemTradeTick& tick, const StockBaseInfroManager& master) {
    RowTexts row;
    const std::string code = tick.itemCode().value_or(std::string());
    const auto stock = master.searchStockByCode(code);
    // A security the master does not find leaves the name blank; the rest of the row is still
    // filled.
    row.texts[0] = QString::fromStdString(stock ? stock->stockName : std::string());
    row.texts[1] = timeText(tick.time());
    row.texts[2] = QString::fromStdString(ReportBase::formatPrice(code, static_cast<double>(tick.price())));
    char size[48];
    // Rounds to a whole number. The size argument makes snprintf cut an extreme value at 47
    // characters instead of running past the buffer.
    std::snprintf(size, sizeof size, "%.0f", tick.shares());
    row.texts[3] = QString::fromLatin1(size);
    const std::string textKey = kindTextKey(tick.tickId());
    // A tick id outside the table gives an empty text here and a null image below, both of which
    // drawRow skips.
    row.texts[4] = textKey.empty() ? QString() : QString::fromStdString(LocalizedString(textKey));
    row.imageKey = kindImageKey(tick.tickId());
    if (!row.imageKey.empty()) row.image = radarKindPixmap(row.imageKey);
    row.inOutFlag = tick.inOutFlag();
    return row;
}

void KQStockAbnormalNoticeViewCell::showData(const std::shared_ptr<ItemTradeTick>& tick) {
    if (!tick) {
        return;
    }
    const RowTexts row = rowTextsOf(*tick, securities());
    const auto labels = textLabels();
    // Resolved when the data is set, so labels already filled keep their colour until the next
    // showData, unlike rows painted by drawRow.
    const QColor color = ThemeColors::toQColor(Preferences::getColourWithInOutFlag(row.inOutFlag));
    for (size_t i = 0; i < kTexts; ++i) {
        labels[i]->setText(row.texts[i]);
        labels[i]->setTextColor(color);
    }
    // A reused row must not keep the image of the alert it showed before.
    m_noticeImageView->setPixmap(row.image);
}

}  // namespace kq
