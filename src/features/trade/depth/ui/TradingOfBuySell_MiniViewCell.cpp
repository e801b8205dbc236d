#include "features/trade/depth/ui/TradingOfBuySell_MiniViewCell.h"

#include "features/trade/depth/core/DepthRows.h"
#include "foundation/AppSetting.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/ImageUtils.h"
#include "ui/ThemeColors.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <cmath>

namespace kq {

namespace {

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

}  // namespace

TradingOfBuySell_MiniViewCell::TradingOfBuySell_MiniViewCell(std::string identifier, QWidget* parent)
    : QWidget(parent), m_identifer(std::move(identifier)) {
    setFixedHeight(kHeight);
    setValue(std::nullopt, 0, m_identifer);
}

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

int TradingOfBuySell_MiniViewCell::markWidth() const {
    return AppSetting::defaultSetting().lang() == AppSetting::kLangEnglish ? kMarkWidthEnglish : kMarkWidth;
}

QRect TradingOfBuySell_MiniViewCell::priceRect() const {
    const QFontMetrics metrics(Fonts::boldSystemFontOfSize(12));
    return QRect(2 + markWidth() + kLine + kInset, kTop, metrics.horizontalAdvance(m_priceText), kLine);
}

QRect TradingOfBuySell_MiniViewCell::levelRect() const {
    return QRect(2 + markWidth(), kTop, kLine, kLine);
}

QColor TradingOfBuySell_MiniViewCell::levelNumberColor() {
    // The cell's background colour, which the sides' colours are chosen to stand out from.
    return ThemeColors::colorWithName(ThemeColor::kBackground1);
}

QRect TradingOfBuySell_MiniViewCell::volumeRect() const {
    const QFontMetrics metrics(Fonts::boldSystemFontOfSize(12));
    const int width = metrics.horizontalAdvance(m_volumeText);
    return QRect(this->width() - kInset - width, kTop, width, kLine);
}

void TradingOfBuySell_MiniViewCell::setValue(const std::optional<BuyOrSellBean>& bean, int64_t row,
                                             const std::string& identifier) {
    const BuyOrSellBean value = bean.value_or(BuyOrSellBean{});
    const Flash bidFlash = bean ? flashOf(m_oldValue, value, true) : Flash::None;
    const Flash askFlash = bean ? flashOf(m_oldValue, value, false) : Flash::None;
    const bool bid = !DepthRows::isAskRow(row);
    m_levelNumber = static_cast<int>(DepthRows::levelNumberOfRow(row, identifier));
    m_sideText = QString::fromStdString(LocalizedString(bid ? "买" : "卖"));
    m_imageName = QString::fromStdString((bid ? "o" : "b") + std::to_string(m_levelNumber + 1));

    const float price = bid ? value.buyPrice : value.sellPrice;
    const float volume = bid ? value.buyVolume : value.sellVolume;
    m_priceText = price != 0 ? QString::fromStdString(ReportBase::formatPrice(price, value.stockCode)) : "--";
    m_volumeText = volume != 0 ? QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(
                                     std::floor(static_cast<double>(volume)), 0))
                               : "--";
    m_priceColor =
        ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, value.preClosePrice));
    m_volumeColor = ThemeColors::colorWithName(bid ? kBuyVolumeKey : kSellVolumeKey);
    const Flash flash = bid ? bidFlash : askFlash;
    if (flash != Flash::None) {
        startFlashByRise(flash == Flash::Rise);
    }
    m_oldValue = bean;
    update();
}

void TradingOfBuySell_MiniViewCell::startFlashByRise(bool rise) {
    m_flash = std::pair{rise ? riseColor() : fallColor(), rise ? riseBorderColor() : fallBorderColor()};
    update();
    QTimer::singleShot(kFlashMilliseconds, this, [this] {
        m_flash.reset();
        update();
    });
}

void TradingOfBuySell_MiniViewCell::clearHighlight() {
    m_pressed = Pressed::None;
    update();
}

void TradingOfBuySell_MiniViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ThemeColors::colorWithName(ThemeColor::kBackground1));
    if (m_flash) {
        const QRect area(kFlashX, 0, kFlashWidth, kHeight);
        painter.fillRect(area, m_flash->first);
        painter.setPen(m_flash->second);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    }
    const QColor pressedColor(Qt::darkGray);
    if (m_pressed == Pressed::Price) painter.fillRect(priceRect(), pressedColor);
    if (m_pressed == Pressed::Volume) painter.fillRect(volumeRect(), pressedColor);

    const int mark = markWidth();
    painter.setFont(Fonts::systemFontOfSize(12));
    painter.setPen(ThemeColors::colorWithName(ThemeColor::kAppColor));
    painter.drawText(QRect(2, kTop, mark, kLine), Qt::AlignLeft | Qt::AlignVCenter, m_sideText);

    const QRect imageRect = levelRect();
    const QImage image = ImageUtils::imageNamed(m_imageName.toStdString());
    if (!image.isNull()) {
        painter.drawImage(imageRect, image);
    } else {
        // No level image in the theme: the number on a tile of the side's colour.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_volumeColor);
        painter.drawRoundedRect(QRectF(imageRect).adjusted(1, 1, -1, -1), 2, 2);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(levelNumberColor());
        painter.setFont(Fonts::systemFontOfSize(8));
        painter.drawText(imageRect, Qt::AlignCenter, QString::number(m_levelNumber + 1));
    }

    painter.setFont(Fonts::boldSystemFontOfSize(12));
    painter.setPen(m_priceColor);
    painter.drawText(priceRect(), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
    painter.setPen(m_volumeColor);
    painter.drawText(volumeRect(), Qt::AlignRight | Qt::AlignVCenter, m_volumeText);
}

void TradingOfBuySell_MiniViewCell::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    m_pressed = priceRect().contains(at)    ? Pressed::Price
                : volumeRect().contains(at) ? Pressed::Volume
                                            : Pressed::None;
    update();
}

void TradingOfBuySell_MiniViewCell::mouseReleaseEvent(QMouseEvent* event) {
    clearHighlight();
    // The release point alone decides what was clicked.
    const QPoint at = event->position().toPoint();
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
