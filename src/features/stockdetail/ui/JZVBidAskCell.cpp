#include "features/stockdetail/ui/JZVBidAskCell.h"

#include "foundation/AppSetting.h"
#include "platform/SystemClock.h"
#include "ui/QtOwnership.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"
#include "ui/controls/NSLabel.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

namespace kq {

namespace {

QColor ladderWithAlpha(QColor color, float alpha) {
    color.setAlphaF(alpha);
    return color;
}

// The flash colour of a direction: green when green means that direction, red otherwise.
QColor ladderFlashColor(const AppSetting& setting, bool green, bool border) {
    if (setting.skinType() <= AppSetting::kSkinWhite) {
        const QColor& light = green ? JZVBidAskCell::kLightGreen : JZVBidAskCell::kLightRed;
        return border ? light : ladderWithAlpha(light, JZVBidAskCell::kLightFlashAlpha);
    }
    const std::string_view key = green ? "g-green" : "g-red";
    return border ? ThemeColors::colorWithName(key)
                  : ThemeColors::colorWithName(key, JZVBidAskCell::kThemeFlashAlpha);
}

// A point either side of a text's room for its glyphs' bearings.
QRect withBearings(const QRect& room) {
    return room.adjusted(-1, 0, 1, 0);
}

QFont ladderBoldFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

}  // namespace

JZVBidAskIndexView::JZVBidAskIndexView(QWidget* parent) : QWidget(parent) {
    resize(kSide, kSide);
}

// Every push sets every row again: only what changes what the row shows repaints it.
void JZVBidAskIndexView::setIndex(int32_t index) {
    QString text = QString::number(index);
    if (text == m_text) {
        return;
    }
    m_text = std::move(text);
    update();
}

void JZVBidAskIndexView::setBackgroundColor(std::optional<QColor> color) {
    if (color == m_backgroundColor) {
        return;
    }
    m_backgroundColor = std::move(color);
    update();
}

void JZVBidAskIndexView::clean() {
    m_text.clear();
    m_backgroundColor.reset();
    update();
}

void JZVBidAskIndexView::paintEvent(QPaintEvent*) {
    if (!m_backgroundColor) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.fillPath(path, *m_backgroundColor);
    if (!m_text.isEmpty()) {
        painter.setPen(Qt::white);
        painter.setFont(NSLabel::defaultFont());
        // The level numbers are the same ten in every row: drawn from kept lines, within the badge, which
        // bounds the painter as the text's own clipping would.
        TextLineCache::shared().drawText(painter, rect(), Qt::AlignCenter, m_text);
    }
}

JZVBidAskCell::JZVBidAskCell(const AppSetting& setting, QWidget* parent)
    : QWidget(parent),
      m_setting(setting),
      m_boldFont(ladderBoldFont(font())),
      m_volumeColor(ThemeColors::colorWithName("g-appColor")) {
    m_indexView = adoptByParent(std::make_unique<JZVBidAskIndexView>(), this);
}

void JZVBidAskCell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Made once a font: every push measures the price in it.
    if (event->type() == QEvent::FontChange) {
        m_boldFont = ladderBoldFont(font());
        m_priceAdvance = TextLineCache::shared().advance(m_boldFont, m_priceText);
    }
}

JZVBidAskCell::~JZVBidAskCell() {
    OwnerTimers::cancel(m_flashReset);
    MotionBeat::leave(m_flashBeat);
}

void JZVBidAskCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_indexView->move(kBadgeLeft, (height() - JZVBidAskIndexView::kSide) / 2);
}

// The badge never changes with the texts: a new text repaints where it and the text it replaces are drawn,
// clear of the badge.
void JZVBidAskCell::setPrice(const QString& text, const QColor& color) {
    if (text == m_priceText && color == m_priceColor) {
        return;
    }
    const QRect volumeBefore = volumeBox();
    const QRect inkBefore = priceInk();
    m_priceText = text;
    m_priceColor = color;
    m_priceAdvance = TextLineCache::shared().advance(m_boldFont, m_priceText);
    QRect dirty = inkBefore | priceInk();
    // A wider or narrower price moves the volume's room when it reaches into the volume's side.
    if (const QRect volumeAfter = volumeBox(); volumeAfter != volumeBefore) {
        dirty |= withBearings(volumeBefore) | withBearings(volumeAfter);
    }
    update(dirty);
}

void JZVBidAskCell::setVolume(const QString& text) {
    if (text == m_volumeText) {
        return;
    }
    m_volumeText = text;
    update(withBearings(volumeBox()));
}

void JZVBidAskCell::setVolumeColor(const QColor& color) {
    if (color == m_volumeColor) {
        return;
    }
    m_volumeColor = color;
    update(withBearings(volumeBox()));
}

QRect JZVBidAskCell::priceInk() const {
    if (m_priceText.isEmpty()) {
        return {};
    }
    return withBearings({kPriceLeft, 0, m_priceAdvance, height()});
}

QRect JZVBidAskCell::volumeBox() const {
    // A flash frames the volume, so the volume keeps inside the frame's border as well as its own box.
    const int frameLeft = kFlashLeft + kFrameInset;
    const int frameRight = kFlashLeft + kFlashWidth - kFrameInset;
    const int right = std::min(width() - kVolumeRightInset, frameRight);
    // Right-aligned, so only a volume wider than its usual box reaches further left, up to the price.
    int left = right - kVolumeWidth;
    if (!m_priceText.isEmpty()) {
        left = std::max(kPriceLeft + std::min(kPriceWidth, m_priceAdvance) + kTextGap, frameLeft);
    }
    return {left, 0, std::max(0, right - left), height()};
}

void JZVBidAskCell::clean() {
    m_priceText.clear();
    m_priceAdvance = 0;
    m_volumeText.clear();
    m_indexView->clean();
    update();
}

QColor JZVBidAskCell::riseColor(const AppSetting& setting) {
    return ladderFlashColor(setting, setting.isGreenUP(), false);
}

QColor JZVBidAskCell::fallColor(const AppSetting& setting) {
    return ladderFlashColor(setting, !setting.isGreenUP(), false);
}

QColor JZVBidAskCell::riseBorderColor(const AppSetting& setting) {
    return ladderFlashColor(setting, setting.isGreenUP(), true);
}

QColor JZVBidAskCell::fallBorderColor(const AppSetting& setting) {
    return ladderFlashColor(setting, !setting.isGreenUP(), true);
}

void JZVBidAskCell::startFlashByRise(bool rise) {
    const QColor background = rise ? riseColor(m_setting) : fallColor(m_setting);
    const QColor border = rise ? riseBorderColor(m_setting) : fallBorderColor(m_setting);
    // A flash going on in the same colours shows as it did: only its end moves.
    if (background != m_flashBackground || border != m_flashBorder) {
        update(flashRect());
    }
    m_flashRise = rise;
    m_flashBackground = background;
    m_flashBorder = border;
    // The flash ends its time after the newest start. One reset stays pending through a run of pushes and,
    // come before the newest flash's end, waits on for the rest: a push schedules no timer of its own on the
    // clock's thread, and an older flash never cuts a newer one short.
    // On the steady clock the end is a timer of the main thread's own loop, started again by each flash: the
    // owner timers' clock thread would wake to hand each end over through the main queue, and a cell flashing
    // at every push would have its reset waiting on, armed again, at each.
    if (OwnerTimers::clock() == SystemClock::shared()) {
        // While the motion beat runs on the main loop it wakes the thread anyway, and the window repaints on
        // its ticks: the end rides them, where a timer of its own would wake the thread once more a flash.
        m_flashEnd = OwnerTimers::clock()->now() + OwnerTimers::durationFromSeconds(kFlashSeconds);
        if (m_flashBeat == 0 && MotionBeat::beatsOnTheMainLoop()) {
            if (m_steadyFlashEnd) {
                m_steadyFlashEnd->stop();
            }
            m_flashBeatStep = std::max(1, MotionBeat::runningStep());
            m_flashBeat = MotionBeat::join(this, m_flashBeatStep, [this] { flashBeat(); });
        }
        if (m_flashBeat != 0) {
            return;
        }
        if (!m_steadyFlashEnd) {
            m_steadyFlashEnd = adoptByParent(std::make_unique<QTimer>(), this);
            m_steadyFlashEnd->setSingleShot(true);
            m_steadyFlashEnd->setTimerType(Qt::PreciseTimer);
            connect(m_steadyFlashEnd, &QTimer::timeout, this, [this] { endFlash(); });
        }
        m_steadyFlashEnd->start(kFlashMilliseconds);
        return;
    }
    m_flashEnd = OwnerTimers::clock()->now() + OwnerTimers::durationFromSeconds(kFlashSeconds);
    if (m_flashReset == 0) {
        armFlashReset(kFlashSeconds);
    }
}

void JZVBidAskCell::endFlash() {
    m_flashBackground = QColor();
    m_flashBorder = QColor();
    update(flashRect());
}

void JZVBidAskCell::flashBeat() {
    // The tick nearest the end ends it.
    if (m_flashEnd - OwnerTimers::clock()->now() > MotionBeat::kBeat * m_flashBeatStep / 2) {
        return;
    }
    MotionBeat::leave(m_flashBeat);
    m_flashBeat = 0;
    endFlash();
}

void JZVBidAskCell::retintFlash() {
    if (isFlashing()) {
        m_flashBackground = m_flashRise ? riseColor(m_setting) : fallColor(m_setting);
        m_flashBorder = m_flashRise ? riseBorderColor(m_setting) : fallBorderColor(m_setting);
        update(flashRect());
    }
}

void JZVBidAskCell::armFlashReset(double seconds) {
    m_flashReset = OwnerTimers::after(seconds, this, [this] {
        m_flashReset = 0;
        // Seconds as a double may come back a nanosecond short of the end: a microsecond left is none.
        if (const auto left = m_flashEnd - OwnerTimers::clock()->now(); left > std::chrono::microseconds(1)) {
            armFlashReset(std::chrono::duration<double>(left).count());
            return;
        }
        endFlash();
    });
}

void JZVBidAskCell::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (m_flashBackground.isValid()) {
        const QRect flash = flashRect();
        painter.fillRect(flash, m_flashBackground);
        painter.setPen(m_flashBorder);
        painter.drawRect(flash.adjusted(0, 0, -1, -1));
    }
    const TextLayout& layout = textLayout();
    // The ladder's prices and volumes come back level after level and push after push: drawn from kept
    // lines, a repaint shapes none of them again.
    TextLineCache& lines = TextLineCache::shared();
    const int dpi = TextLineCache::dpiOf(painter);
    // A new text repaints its own room: the other text, clipped away, is not drawn at all.
    if (dirty.intersects(priceInk())) {
        painter.setFont(m_boldFont);
        painter.setPen(m_priceColor);
        lines.drawText(painter, dpi, layout.price, Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    }
    if (dirty.intersects(withBearings(layout.volume))) {
        painter.setFont(layout.volumeFont);
        painter.setPen(m_volumeColor);
        lines.drawText(painter, dpi, layout.volume, Qt::AlignRight | Qt::AlignVCenter, layout.volumeText);
    }
}

const JZVBidAskCell::TextLayout& JZVBidAskCell::textLayout() const {
    const KeptTextLayout* kept = m_keptTextLayout ? &*m_keptTextLayout : nullptr;
    if (!kept || kept->priceText != m_priceText || kept->volumeText != m_volumeText || kept->size != size() ||
        kept->font != font()) {
        m_keptTextLayout = KeptTextLayout{m_priceText, m_volumeText, font(), size(), layOutTexts()};
        ++m_textLayoutsMade;
    }
    return m_keptTextLayout->layout;
}

JZVBidAskCell::TextLayout JZVBidAskCell::layOutTexts() const {
    TextLayout layout;
    const QFont& bold = m_boldFont;
    layout.price = QRect(kPriceLeft, 0, kPriceWidth, height());
    TextLineCache& widths = TextLineCache::shared();
    layout.volume = volumeBox();
    layout.volumeFont = bold;
    layout.volumeText = m_volumeText;
    // Kept clear of the box's edge: elision counts the last glyph's overhang too.
    const auto fits = [&layout, &widths] {
        return widths.advance(layout.volumeFont, layout.volumeText) < layout.volume.width();
    };
    while (!fits() && layout.volumeFont.pixelSize() > kSmallestVolumePixels) {
        layout.volumeFont.setPixelSize(layout.volumeFont.pixelSize() - 1);
    }
    if (!fits()) {
        layout.volumeText =
            QFontMetrics(layout.volumeFont).elidedText(m_volumeText, Qt::ElideRight, layout.volume.width());
    }
    return layout;
}

namespace {

QString percentLabel(float share) {
    return QString::asprintf("%.2f%%", static_cast<double>(100 * share));
}

}  // namespace

// The two segments cover the bar: nothing beneath it is drawn again with it.
PercentView::PercentView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int PercentView::buyWidth() const {
    return static_cast<int>(std::lround(m_buyShare * static_cast<float>(width())));
}

void PercentView::showData(float buyShare) {
    if (buyShare > 1 || (std::fabs(buyShare) == m_buyShare && std::fabs(1 - buyShare) == m_sellShare)) {
        return;
    }
    const int widthBefore = buyWidth();
    const QString buyBefore = percentLabel(m_buyShare);
    const QString sellBefore = percentLabel(m_sellShare);
    m_buyShare = std::fabs(buyShare);
    m_sellShare = std::fabs(1 - buyShare);
    // Most pushes move the shares by less than the labels and the bar's pixels show.
    if (buyWidth() != widthBefore || percentLabel(m_buyShare) != buyBefore ||
        percentLabel(m_sellShare) != sellBefore) {
        update();
    }
}

void PercentView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect buy(0, 0, buyWidth(), height());
    const QRect sell(buy.width(), 0, width() - buy.width(), height());
    painter.fillRect(buy, kBuyColor);
    painter.fillRect(sell, kSellColor);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(font);
    // Each label centred in its segment, but never pushed past the bar's ends.
    const auto label = [&](const QRect& segment, float share) {
        const QString text = percentLabel(share);
        const int textWidth = metrics.horizontalAdvance(text);
        int left = segment.center().x() - textWidth / 2;
        left = std::max(0, std::min(left, width() - textWidth));
        painter.drawText(QRect(left, 0, textWidth, height()), Qt::AlignCenter, text);
    };
    label(buy, m_buyShare);
    label(sell, m_sellShare);
}

}  // namespace kq
