/*
 * Draws one level of the depth table into its host's painter and turns mouse releases over the
 * price or the volume into click reports. setValue() makes texts, colours and measured widths from
 * a record, compares the record with the previous one to decide on a flash, and asks the host for
 * a repaint when the look differs. A change of look also advances a counter that is part of the
 * key for stored drawings, so an outdated drawing no longer matches. paint() puts back a stored
 * drawing when its key matches, and otherwise draws directly or stores a pixmap once the same key
 * comes round again.
 */
#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"

#include "features/trade/depth/core/DepthRows.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "platform/BundleGeneration.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/TextLineCache.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kq {

namespace {

// The text line takes y 4 to 17 of the 20 pixel row; the same 14 is the side of the square level
// tile.
constexpr int kTop = 4;
constexpr int kLine = 14;
constexpr int kInset = 4;
constexpr std::string_view kBuyVolumeKey = "stocks-TradingOfBuySell_MiniViewCell-Buy3";
constexpr std::string_view kSellVolumeKey = "stocks-TradingOfBuySell_MiniViewCell-Sell3";

enum class Flash { None, Rise, Fall };

// Rise when the volume or the broker count grew, fall when either shrank; only against the same level of the
// same stock, and only when that level had a price and a volume.
Flash flashOf(const std::optional<BuyOrSellBean>& old, const BuyOrSellBean& now, bool bid) {
    if (!old || old->stockCode != now.stockCode) {
        return Flash::None;
    }
    const int32_t oldIndex = bid ? old->buyIndex : old->sellIndex;
    const float oldVolume = bid ? old->buyVolume : old->sellVolume;
    const float oldPrice = bid ? old->buyPrice : old->sellPrice;
    const int32_t oldBrokers = bid ? old->buyBrokersCount : old->sellBrokersCount;
    if (oldIndex != (bid ? now.buyIndex : now.sellIndex) || oldVolume == 0 || oldPrice == 0) {
        return Flash::None;
    }
    const float volume = bid ? now.buyVolume : now.sellVolume;
    const int32_t brokers = bid ? now.buyBrokersCount : now.sellBrokersCount;
    // Rise is tested first, so it wins when the two figures disagree: volume 5000 to 4000 with
    // brokers 3 to 4 is a rise.
    if (volume > oldVolume || brokers > oldBrokers) {
        return Flash::Rise;
    }
    if (volume < oldVolume || brokers < oldBrokers) {
        return Flash::Fall;
    }
    return Flash::None;
}

bool whiteSkin() {
    return AppSetting::defaultSetting().skinType() <= 0;
}

// `border` picks the opaque shade for the outline. In the white skin the fill has alpha 128, so
// about half of the background shows through it.
QColor green(bool border) {
    if (whiteSkin()) {
        return QColor(180, 235, 179, border ? 255 : 128);
    }
    return border ? ThemeColors::colorWithName(ThemeColor::kGreen)
                  : ThemeColors::colorWithName(ThemeColor::kGreen, 0.2f);
}

QColor red(bool border) {
    if (whiteSkin()) {
        return QColor(246, 202, 206, border ? 255 : 128);
    }
    return border ? ThemeColors::colorWithName(ThemeColor::kRed)
                  : ThemeColors::colorWithName(ThemeColor::kRed, 0.2f);
}

bool greenUp() {
    return AppSetting::defaultSetting().isGreenUP();
}

// Measured once per font for the process: the same prices and volumes come back in every window.
int figureAdvance(const QString& text) {
    // The font must stay the one paintInside() uses for the price and the volume: these widths
    // become the rectangles the figures are drawn in and clicks are tested against.
    return TextLineCache::shared().advance(Fonts::boldSystemFontOfSize(12), text);
}

// The level number's tile without its number (an antialiased rounded square of the side's colour) over the
// cell's background, which is all that lies under it: drawn once per colour, size and pixel ratio and put
// back whole, as a window's twenty levels draw the same two tiles.
const QPixmap& levelTile(const QColor& background, const QColor& tile, const QSize& size, qreal pixelRatio) {
    struct Kept {
        QRgb background;
        QRgb tile;
        QSize size;
        qreal pixelRatio;
        QPixmap pixmap;
    };
    // Never destroyed: a pixmap must not be let go after the application at exit.
    static auto& kept = *new std::vector<Kept>;
    for (const Kept& entry : kept) {
        if (entry.background == background.rgba() && entry.tile == tile.rgba() && entry.size == size &&
            entry.pixelRatio == pixelRatio)
            return entry.pixmap;
    }
    // Skins and sides give a handful; a bound keeps colours that came and went from piling up.
    constexpr size_t kMostTiles = 16;
    // Clearing, like growing the vector, invalidates references returned earlier, so a caller has
    // to use its tile before asking for the next one.
    if (kept.size() >= kMostTiles) kept.clear();
    // The pixmap is sized in device pixels but painted in logical ones: a 14 by 14 tile at ratio
    // 1.5 has 21 by 21 pixels.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    // The background goes in first so that the antialiased corners blend with the colour the tile
    // will lie on.
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(QPointF(), QSizeF(size)).adjusted(1, 1, -1, -1), 2, 2);
    // The painter has to let go of the pixmap before it is moved into the list.
    painter.end();
    return kept.emplace_back(Kept{background.rgba(), tile.rgba(), size, pixelRatio, std::move(pixmap)})
        .pixmap;
}

}  // namespace

TradingOfBuySell_MiniViewCell::TradingOfBuySell_MiniViewCell(std::string identifier, RepaintHandler repaint)
    : m_identifer(std::move(identifier)),
      m_repaint(std::move(repaint)),
      m_alive(std::make_shared<TradingOfBuySell_MiniViewCell*>(this)) {
    // Gives the cell its "--" texts from the start. The geometry still has no width here, so
    // repaint() finds nothing to draw and the host is not called during construction.
    setValue(std::nullopt, 0, m_identifer);
}

TradingOfBuySell_MiniViewCell::~TradingOfBuySell_MiniViewCell() = default;

// The green-up setting swaps the two directions: a rise is green with it and red without it. The
// three functions below follow the same rule.
QColor TradingOfBuySell_MiniViewCell::riseColor() {
    return greenUp() ? green(false) : red(false);
}

QColor TradingOfBuySell_MiniViewCell::fallColor() {
    return greenUp() ? red(false) : green(false);
}

QColor TradingOfBuySell_MiniViewCell::riseBorderColor() {
    return greenUp() ? green(true) : red(true);
}

QColor TradingOfBuySell_MiniViewCell::fallBorderColor() {
    return greenUp() ? red(true) : green(true);
}

int TradingOfBuySell_MiniViewCell::markWidth() {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? kMarkWidthEnglish : kMarkWidth;
}

void TradingOfBuySell_MiniViewCell::setGeometry(const QRect& geometry) {
    if (geometry == m_geometry) return;
    // Asked for before the geometry changes, because repaint() translates by the current position;
    // the second call then covers the new place.
    repaint(QRect(QPoint(), m_geometry.size()));
    m_geometry = geometry;
    repaint(QRect(QPoint(), m_geometry.size()));
}

void TradingOfBuySell_MiniViewCell::setVisible(bool visible) {
    if (visible == !m_hidden) return;
    // Hiding repaints the place too: the host's background shows there again.
    m_hidden = false;
    // repaint() drops requests from a hidden cell, so the flag has to be false during this call,
    // whether the cell is being shown or hidden.
    repaint(QRect(QPoint(), m_geometry.size()));
    m_hidden = !visible;
}

// Starts at x 34 (2 + 14 + 14 + 4), or 42 with the wider English mark. It is only as wide as the
// text, so a click in the gap beside the figure misses it.
QRect TradingOfBuySell_MiniViewCell::priceRect() const {
    return QRect(2 + markWidth() + kLine + kInset, kTop, m_priceAdvance, kLine);
}

QRect TradingOfBuySell_MiniViewCell::levelRect() const {
    return QRect(2 + markWidth(), kTop, kLine, kLine);
}

QColor TradingOfBuySell_MiniViewCell::levelNumberColor() {
    // The cell's background colour, which the sides' colours are chosen to stand out from.
    return ThemeColors::colorWithName(ThemeColor::kBackground1);
}

// Anchored to the right edge: with a width of 175 and a text 40 wide it starts at 175 - 4 - 40 =
// 131, and it grows to the left with longer figures.
QRect TradingOfBuySell_MiniViewCell::volumeRect() const {
    return QRect(width() - kInset - m_volumeAdvance, kTop, m_volumeAdvance, kLine);
}

// `row` and `identifier` only select the side and level shown; neither is stored. Clicks report
// the row given to setRow() and the identifier given at construction, so the host has to keep them
// in step.
void TradingOfBuySell_MiniViewCell::setValue(const std::optional<BuyOrSellBean>& bean, int64_t row,
                                             const std::string& identifier) {
    const BuyOrSellBean value = bean.value_or(BuyOrSellBean{});
    // Both flashes have to be worked out before m_oldValue is replaced further down. Without a
    // bean there is none, so emptying a cell does not flash.
    const Flash bidFlash = bean ? flashOf(m_oldValue, value, true) : Flash::None;
    const Flash askFlash = bean ? flashOf(m_oldValue, value, false) : Flash::None;
    const bool bid = !DepthRows::isAskRow(row);
    const int levelNumber = static_cast<int>(DepthRows::levelNumberOfRow(row, identifier));
    // The side's mark is looked up again only when the side or the string tables (the language) changed.
    const uint64_t generation = bundleTextsGeneration();
    QString sideText = m_sideText;
    if (m_sideText.isEmpty() || m_sideIsBid != bid || m_sideTextGeneration != generation) {
        sideText = QString::fromStdString(LocalizedString(bid ? "买" : "卖"));
        m_sideIsBid = bid;
        m_sideTextGeneration = generation;
    }
    // Level numbers count from 0 and image names from 1: level 0 is "o1" on the bid side and "b1"
    // on the ask side.
    QString imageName = QString::fromStdString((bid ? "o" : "b") + std::to_string(levelNumber + 1));

    const float price = bid ? value.buyPrice : value.sellPrice;
    const float volume = bid ? value.buyVolume : value.sellVolume;
    QString priceText =
        price != 0 ? QString::fromStdString(ReportBase::formatPrice(price, value.stockCode)) : "--";
    // Any fraction is cut off before formatting, so 1200.7 is passed on as 1200. A volume of 0
    // reads "--", as a price of 0 does.
    QString volumeText = volume != 0 ? QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(
                                           std::floor(static_cast<double>(volume)), 0))
                                     : "--";
    const QColor priceColor =
        ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, value.preClosePrice));
    const QColor volumeColor = ThemeColors::colorWithName(bid ? kBuyVolumeKey : kSellVolumeKey);
    // Stored even when empty, so the first record after an empty one has nothing to be compared
    // with and does not flash.
    m_oldValue = bean;

    // A push mostly repeats what a level shows: only a changed look is drawn again.
    const bool changed = m_levelNumber != levelNumber || m_sideText != sideText || m_imageName != imageName ||
                         m_priceText != priceText || m_volumeText != volumeText ||
                         m_priceColor != priceColor || m_volumeColor != volumeColor;
    if (changed) {
        // The widths are measured while the old and new texts can still be compared; the moves
        // below empty the local strings.
        if (m_priceText != priceText) m_priceAdvance = figureAdvance(priceText);
        if (m_volumeText != volumeText) m_volumeAdvance = figureAdvance(volumeText);
        m_levelNumber = levelNumber;
        m_sideText = std::move(sideText);
        m_imageName = std::move(imageName);
        m_priceText = std::move(priceText);
        m_volumeText = std::move(volumeText);
        m_priceColor = priceColor;
        m_volumeColor = volumeColor;
        lookChanged(QRect(QPoint(), m_geometry.size()));
    }
    // Independent of `changed`: the broker count is not among the texts, so a change in it alone
    // leaves them as they were and still flashes.
    const Flash flash = bid ? bidFlash : askFlash;
    if (flash != Flash::None) {
        startFlashByRise(flash == Flash::Rise);
    }
}

void TradingOfBuySell_MiniViewCell::startFlashByRise(bool rise) {
    // The colours are fixed when the flash starts, so a change of skin or of the green-up setting
    // during it does not recolour it.
    m_flash = std::pair{rise ? riseColor() : fallColor(), rise ? riseBorderColor() : fallBorderColor()};
    const QRect area(kFlashX, 0, kFlashWidth, kHeight);
    lookChanged(area);
    // The cell is no QObject that could serve as the timer's context, so the call comes even after
    // the cell is gone; the weak reference then fails to lock and nothing is touched.
    QTimer::singleShot(kFlashMilliseconds, [alive = std::weak_ptr(m_alive), area] {
        const auto cell = alive.lock();
        if (!cell) return;
        (*cell)->m_flash.reset();
        (*cell)->lookChanged(area);
    });
}

void TradingOfBuySell_MiniViewCell::clearHighlight() {
    if (m_pressed == Pressed::None) return;
    // The rectangle is chosen while m_pressed still tells which text was highlighted.
    lookChanged(m_pressed == Pressed::Price ? priceRect() : volumeRect());
    m_pressed = Pressed::None;
}

void TradingOfBuySell_MiniViewCell::lookChanged(const QRect& area) {
    // Advanced even when the cell is hidden and repaint() asks for nothing, so a drawing stored
    // earlier is not put back once the cell shows again.
    ++m_look;
    repaint(area);
}

void TradingOfBuySell_MiniViewCell::repaint(const QRect& area) const {
    if (m_hidden || !m_repaint) return;
    // Cuts the area to the cell before moving it to host coordinates. In a cell 150 wide the flash
    // area, 85 wide from x 88, shrinks to 62.
    const QRect inside = area.intersected(QRect(QPoint(), m_geometry.size()));
    if (!inside.isEmpty()) m_repaint(inside.translated(m_geometry.topLeft()));
}

void TradingOfBuySell_MiniViewCell::paint(QPainter& painter) const {
    if (m_hidden || m_geometry.isEmpty()) return;
    const qreal pixelRatio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const DrawnKey key = drawnKey(pixelRatio);
    const QPixmap* kept = findKept(key);
    // For one key, the first paint draws directly and notes the key, the second makes the pixmap,
    // and later ones reuse it while it holds its slot.
    if (!kept && std::find(m_drawnOnce.begin(), m_drawnOnce.end(), key) != m_drawnOnce.end())
        kept = &makeKept(key);
    if (kept) {
        // The cell covers its rectangle with its own background, so its drawing can be kept and put back
        // whole.
        painter.drawPixmap(m_geometry.topLeft(), *kept);
        return;
    }
    // The two slots are overwritten in turn, so the keys of both column widths can be remembered
    // at once.
    m_drawnOnce[m_drawnOnceNext] = key;
    m_drawnOnceNext = (m_drawnOnceNext + 1) % m_drawnOnce.size();
    // The painter belongs to the host, so the shifted origin, the clip, the fonts and the pens set
    // for this cell must not outlast it.
    painter.save();
    painter.translate(m_geometry.topLeft());
    // A cell draws inside its own rectangle only, as a widget of that geometry would.
    painter.setClipRect(QRect(QPoint(), m_geometry.size()), Qt::IntersectClip);
    paintInside(painter, pixelRatio);
    painter.restore();
}

bool TradingOfBuySell_MiniViewCell::isDrawingKept(qreal pixelRatio) const {
    return findKept(drawnKey(pixelRatio)) != nullptr;
}

TradingOfBuySell_MiniViewCell::DrawnKey TradingOfBuySell_MiniViewCell::drawnKey(qreal pixelRatio) const {
    DrawnKey key;
    key.look = m_look;
    key.size = m_geometry.size();
    key.pixelRatio = pixelRatio;
    // Theme values are read afresh for each key, so a new skin or language stops old drawings from
    // matching although m_look has not moved.
    key.background = ThemeColors::colorWithName(ThemeColor::kBackground1).rgba();
    key.mark = ThemeColors::colorWithName(ThemeColor::kAppColor).rgba();
    key.markWidth = markWidth();
    key.image = ImageUtils::imageNamed(m_imageName.toStdString()).cacheKey();
    return key;
}

// Stores a drawing at once, without the first direct paint that paint() waits for. The reference
// points into a slot that later drawings overwrite.
const QPixmap& TradingOfBuySell_MiniViewCell::keptDrawing(qreal pixelRatio) const {
    const DrawnKey key = drawnKey(pixelRatio);
    const QPixmap* kept = findKept(key);
    return kept ? *kept : makeKept(key);
}

const QPixmap* TradingOfBuySell_MiniViewCell::findKept(const DrawnKey& key) const {
    for (const Drawn& kept : m_drawn) {
        // The null check passes over slots that have not been filled yet.
        if (kept.key == key && !kept.pixmap.isNull()) return &kept.pixmap;
    }
    return nullptr;
}

const QPixmap& TradingOfBuySell_MiniViewCell::makeKept(const DrawnKey& key) const {
    // Replaces the slots in turn, so the drawing made longest ago goes first.
    Drawn& drawing = m_drawn[m_drawnNext];
    m_drawnNext = (m_drawnNext + 1) % m_drawn.size();
    drawing.key = key;
    // At ratio 2 a cell of 175 by 20 gets 350 by 40 pixels. It needs no fill of its own, as
    // paintInside() starts by covering the whole bounds.
    drawing.pixmap = QPixmap(key.size * key.pixelRatio);
    drawing.pixmap.setDevicePixelRatio(key.pixelRatio);
    QPainter painter(&drawing.pixmap);
    paintInside(painter, key.pixelRatio);
    return drawing.pixmap;
}

// Draws afresh at pixel ratio 1 without consulting or filling the stored drawings, and does so for
// a hidden cell too.
QPixmap TradingOfBuySell_MiniViewCell::grab() const {
    QPixmap pixmap(m_geometry.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintInside(painter, pixmap.devicePixelRatio());
    return pixmap;
}

void TradingOfBuySell_MiniViewCell::paintInside(QPainter& painter, qreal pixelRatio) const {
    const QRect bounds(QPoint(), m_geometry.size());
    const QColor background = ThemeColors::colorWithName(ThemeColor::kBackground1);
    // Later steps paint over earlier ones: background, flash, press highlight, then the texts,
    // which therefore stay readable on top of both.
    painter.fillRect(bounds, background);
    if (m_flash) {
        const QRect area(kFlashX, 0, kFlashWidth, kHeight);
        painter.fillRect(area, m_flash->first);
        painter.setPen(m_flash->second);
        // drawRect() puts its right and bottom lines one pixel beyond the rectangle's size, so it
        // is shrunk by one to keep the border on the filled area.
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    const QColor pressedColor(Qt::darkGray);
    if (m_pressed == Pressed::Price) painter.fillRect(priceRect(), pressedColor);
    if (m_pressed == Pressed::Volume) painter.fillRect(volumeRect(), pressedColor);

    // The texts are drawn from lines laid out once for the process, as drawText draws them.
    TextLineCache& lines = TextLineCache::shared();
    const int dpi = TextLineCache::dpiOf(painter);
    const int mark = markWidth();
    painter.setFont(Fonts::systemFontOfSize(12));
    painter.setPen(ThemeColors::colorWithName(ThemeColor::kAppColor));
    lines.drawText(painter, dpi, QRect(2, kTop, mark, kLine), Qt::AlignLeft | Qt::AlignVCenter, m_sideText);

    const QRect imageRect = levelRect();
    const QImage image = ImageUtils::imageNamed(m_imageName.toStdString());
    if (!image.isNull()) {
        painter.drawImage(imageRect, image);
    } else {
        // No level image in the theme: the number on a tile of the side's colour.
        painter.drawPixmap(imageRect.topLeft(),
                           levelTile(background, m_volumeColor, imageRect.size(), pixelRatio));
        painter.setPen(levelNumberColor());
        painter.setFont(Fonts::systemFontOfSize(8));
        lines.drawText(painter, dpi, imageRect, Qt::AlignCenter, QString::number(m_levelNumber + 1));
    }

    // Has to match the font in figureAdvance(), or the texts would no longer fit their rectangles.
    painter.setFont(Fonts::boldSystemFontOfSize(12));
    painter.setPen(m_priceColor);
    lines.drawText(painter, dpi, priceRect(), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    painter.setPen(m_volumeColor);
    lines.drawText(painter, dpi, volumeRect(), Qt::AlignRight | Qt::AlignVCenter, m_volumeText);
}

void TradingOfBuySell_MiniViewCell::mousePress(const QPoint& at) {
    // Ends a highlight left by an earlier press whose release never arrived.
    clearHighlight();
    // The price is tested first, here and on release, so it wins if a narrow cell makes the two
    // rectangles overlap.
    m_pressed = priceRect().contains(at)    ? Pressed::Price
                : volumeRect().contains(at) ? Pressed::Volume
                                            : Pressed::None;
    if (m_pressed != Pressed::None) lookChanged(m_pressed == Pressed::Price ? priceRect() : volumeRect());
}

void TradingOfBuySell_MiniViewCell::mouseRelease(const QPoint& at) {
    // Done before the handler runs, so the highlight ends even when no handler is set or the
    // release hits neither text.
    clearHighlight();
    // The release point alone decides what was clicked.
    if (!m_onClick) {
        return;
    }
    if (priceRect().contains(at)) {
        m_onClick(m_row, m_identifer, true);
    } else if (volumeRect().contains(at)) {
        m_onClick(m_row, m_identifer, false);
    }
}

}  // namespace kq
