/*
 * Fills and paints one side of one ladder row from a record of that level. setValue asks
 * setValueOverSee first and, if that declines, lets fillRow set the badge name, texts and colours
 * as members; paintEvent then draws from those members alone. The rights callbacks decide on each
 * fill how much of a Hong Kong or mainland level is shown. A fill may also start a flash, which
 * lives in two colours and one pending timer until the timer clears them.
 */
#include "features/stockdetail/ui/StockDetailOfBuySellTableCell.h"

#include "features/stockdetail/core/OlderLadderRows.h"
#include "features/stockdetail/ui/JZVBidAskCell.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "ui/Fonts.h"
#include "ui/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace kq {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString olderLadderText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Always three decimals, whatever the code: 12.5 gives "12.500". The longest finite float needs
// fewer than 50 characters in this form, so the buffer does not cut it.
QString olderLadderThreeDecimals(float price) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(price));
    return QString::fromLatin1(text);
}

// A level without data takes the plain text colour; otherwise the side's price and the previous
// close go in together to choose it.
QColor olderLadderPriceColor(const BuyOrSellBean* entry, bool bid) {
    if (!entry) {
        return ThemeColors::colorWithName("g-appColor");
    }
    return ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(
        bid ? entry->buyPrice : entry->sellPrice, entry->preClosePrice));
}

QColor olderLadderVolumeColor(bool bid) {
    return ThemeColors::colorWithName(bid ? "stocks-StockDetailOfBuySellTableCell-buy3"
                                          : "stocks-StockDetailOfBuySellTableCell-sell3");
}

}  // namespace

// The callbacks hold a reference and ask the user anew at each call, so a change of rights shows
// at the next fill, without rebuilding the cell.
StockDetailOfBuySellTableCell::Rights StockDetailOfBuySellTableCell::defaultRights(const AppUser& user) {
    return Rights{
        [&user] { return user.hkAuthority(); },
        [&user] { return user.isOverSea(); },
        [&user] { return user.isLedrinox(); },
    };
}

// m_brokerColor copies m_volumeColor, which works only while m_volumeColor is declared before it
// in the class.
StockDetailOfBuySellTableCell::StockDetailOfBuySellTableCell(std::string identifier, const AppUser& user,
                                                             const AppSetting& setting, QWidget* parent)
    : QWidget(parent),
      m_setting(setting),
      m_identifier(std::move(identifier)),
      m_rights(defaultRights(user)),
      m_volumeColor(ThemeColors::colorWithName("g-appColor")),
      m_brokerColor(m_volumeColor) {
    // Mouse events pass through to whatever lies beneath the cell.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

StockDetailOfBuySellTableCell::~StockDetailOfBuySellTableCell() {
    // The pending callback writes to members, so it must not run once the cell is gone.
    OwnerTimers::cancel(m_flashReset);
}

void StockDetailOfBuySellTableCell::setLevelImage(const BuyOrSellBean* entry, bool bid) {
    // buyIndex counts from zero and the badge from one: index 2 on the buy side gives "o3", on the
    // sell side "b3". paintEvent reads both the colour and the number back out of this name.
    // Without an entry the name is empty and no badge is drawn.
    m_levelImageName = entry ? QString(bid ? "o%1" : "b%1").arg(entry->buyIndex + 1) : QString();
}

void StockDetailOfBuySellTableCell::setValue(BuyOrSellBean* entry, std::string_view identifier,
                                             const std::string& stockCode, int32_t codeType, int64_t row,
                                             bool anpan) {
    const bool bid = identifier == kBuyIdentifier;
    // An identifier that names neither column leaves the cell as it was, without a repaint.
    if (!bid && identifier != kSellIdentifier) {
        return;
    }
    // The overseas display comes first because it shows less; once it has filled the cell, fillRow
    // must not put the withheld figures back.
    if (setValueOverSee(entry, identifier, stockCode, codeType, row)) {
        update();
        return;
    }
    fillRow(entry, bid, stockCode, codeType, anpan);
    update();
}

void StockDetailOfBuySellTableCell::fillRow(BuyOrSellBean* entry, bool bid, const std::string& stockCode,
                                            int32_t codeType, bool anpan) {
    setLevelImage(entry, bid);
    if (entry) {
        m_priceText = QString::fromStdString(
            ReportBase::formatPrice(stockCode, bid ? entry->buyPrice : entry->sellPrice));
        m_volumeText = QString::fromStdString(
            ReportBase::ZXG_alloc_bigFloatPrecision_2(bid ? entry->buyVolume : entry->sellVolume, 0));
    } else {
        m_priceText = olderLadderText(kBlank);
        m_volumeText = olderLadderText(kBlank);
    }
    bool blanked = false;
    if (ReportBase::isHK(stockCode)) {
        m_brokerShown = true;
        // An unset callback counts as not delayed. With delayed rights the price stays while
        // volume and broker count are blanked, except when `anpan` is set, which shows them in
        // full.
        if (m_rights.hkAuthority && m_rights.hkAuthority() == AppUser::kHkAuthorityDelayed && !anpan) {
            m_volumeText = olderLadderText(kBlank);
            m_brokerText = olderLadderText(kBlank);
            blanked = true;
        } else if (codeType == kHongKongFutures) {
            m_brokerText = QStringLiteral(" ");
        } else if (!entry) {
            m_brokerText = olderLadderText(kBlank);
        } else if (const auto text = OlderLadderRows::brokerCountText(
                       bid ? entry->buyBrokersCount : entry->sellBrokersCount, bid)) {
            m_brokerText = QString::fromStdString(*text);
        }
    } else {
        m_brokerShown = false;
    }
    m_priceColor = olderLadderPriceColor(entry, bid);
    m_volumeColor = olderLadderVolumeColor(bid);
    m_brokerColor = m_volumeColor;
    // Leaving here keeps the entry's mark, so a change that was blanked out is not used up by a
    // fill that could not show it.
    if (blanked || !entry) {
        return;
    }
    // The mark is taken by reference so that resetting it reaches the caller's entry. -1 means
    // nothing to flash, 1 flashes as a rise and any other value as a fall.
    int16_t& mark = bid ? entry->buyRiseOrFall : entry->sellRiseOrFall;
    if (mark != -1) {
        startFlashByRise(mark == 1);
        mark = -1;
    }
}

bool StockDetailOfBuySellTableCell::setValueOverSee(const BuyOrSellBean* entry, std::string_view identifier,
                                                    const std::string& stockCode, int32_t codeType,
                                                    int64_t row) {
    // Applies only to a user who is overseas and for whom isLedrinox answers false; if either
    // callback is unset, the ordinary display is used.
    if (!(m_rights.isOverSea && m_rights.isOverSea()) || !m_rights.isLedrinox || m_rights.isLedrinox()) {
        return false;
    }
    const bool bid = identifier == kBuyIdentifier;
    const bool delayed = m_rights.hkAuthority && m_rights.hkAuthority() == AppUser::kHkAuthorityDelayed;
    // Hong Kong futures qualify whatever the user's authority, other Hong Kong codes only when it
    // is delayed. Codes that are neither these nor mainland ones go back to fillRow.
    const bool hongKong = ReportBase::isHK(stockCode) && (codeType == kHongKongFutures || delayed);
    if (!hongKong && !ReportBase::isChinaMarket(stockCode)) {
        return false;
    }
    // Rows count from zero, so only the best level gets past this point. Returning true for the
    // blanked rows keeps fillRow from filling them.
    if (row > 0) {
        clean();
        return true;
    }
    setLevelImage(entry, bid);
    m_priceText =
        entry ? olderLadderThreeDecimals(bid ? entry->buyPrice : entry->sellPrice) : olderLadderText(kBlank);
    m_priceColor = olderLadderPriceColor(entry, bid);
    m_volumeColor = olderLadderVolumeColor(bid);
    m_brokerColor = m_volumeColor;
    if (hongKong) {
        m_volumeText = olderLadderText(kBlank);
        m_brokerText = olderLadderText(kBlank);
        return true;
    }
    m_volumeText = entry ? QString::fromStdString(ReportBase::ZXG_alloc_bigFloatPrecision_2(
                               bid ? entry->buyVolume : entry->sellVolume, 0))
                         : olderLadderText(kBlank);
    m_brokerShown = false;
    return true;
}

void StockDetailOfBuySellTableCell::clean() {
    const QColor flat = ThemeColors::colorWithName("g-appColor");
    m_priceText = olderLadderText(kBlank);
    m_volumeText = olderLadderText(kBlank);
    m_brokerText = olderLadderText(kBlank);
    m_priceColor = flat;
    m_volumeColor = flat;
    m_brokerColor = flat;
    update();
}

void StockDetailOfBuySellTableCell::startFlashByRise(bool rise) {
    // The colours are the current ladder's: one table of rise and fall colours by skin and convention.
    m_flashBackground = rise ? JZVBidAskCell::riseColor(m_setting) : JZVBidAskCell::fallColor(m_setting);
    // The border is set together with the background, but only the background's validity tells
    // whether a flash is on.
    m_flashBorder =
        rise ? JZVBidAskCell::riseBorderColor(m_setting) : JZVBidAskCell::fallBorderColor(m_setting);
    update();
    // Only the newest flash's clearing may end it: an older one would cut a flash that just began short.
    OwnerTimers::cancel(m_flashReset);
    // The id goes back to 0 first, so that a finished timer is not cancelled later. Default
    // colours are invalid ones, which is what isFlashing and paintEvent test.
    m_flashReset = OwnerTimers::after(kFlashSeconds, this, [this] {
        m_flashReset = 0;
        m_flashBackground = QColor();
        m_flashBorder = QColor();
        update();
    });
}

void StockDetailOfBuySellTableCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted first so that the badge and the texts lie on top of the flash.
    if (m_flashBackground.isValid()) {
        const QRect flash(kFlashLeft, 0, kFlashWidth, kRowHeight);
        painter.fillRect(flash, m_flashBackground);
        painter.setPen(m_flashBorder);
        // A one-pixel outline drawn by drawRect reaches one pixel past the rectangle's width and
        // height, hence the shrink that keeps it on the filled area.
        painter.drawRect(flash.adjusted(0, 0, -1, -1));
    }
    // Centres the badge: in a row 20 high, a side of 14 leaves 3 above and below.
    const int middle = (height() - kLevelSide) / 2;
    if (!m_levelImageName.isEmpty()) {
        // The level image: the level's number on the side's colour.
        const QRectF badge(kLevelLeft, middle, kLevelSide, kLevelSide);
        QPainterPath path;
        path.addRoundedRect(badge, 2, 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path,
                         ThemeColors::colorWithName(m_levelImageName.startsWith('o') ? "g-buy" : "g-sell"));
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::white);
        painter.setFont(Fonts::systemFontOfSize(9));
        // Drops the side's letter, so "o3" shows as 3.
        painter.drawText(badge, Qt::AlignCenter, m_levelImageName.mid(1));
    }
    painter.setFont(Fonts::boldSystemFontOfSize(kFontSize));
    painter.setPen(m_priceColor);
    // 2 + 14 + 2 puts the price at 18 from the left, whether or not a badge is drawn, so prices
    // line up across rows.
    const int priceLeft = kLevelLeft + kLevelSide + kPriceGap;
    painter.drawText(QRect(priceLeft, 0, kPriceWidth, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     m_priceText);
    painter.setPen(m_volumeColor);
    painter.drawText(QRect(width() - kVolumeRightInset - kVolumeWidth, 0, kVolumeWidth, height()),
                     Qt::AlignRight | Qt::AlignVCenter, m_volumeText);
    if (m_brokerShown) {
        painter.setFont(Fonts::systemFontOfSize(kFontSize));
        painter.setPen(m_brokerColor);
        painter.drawText(QRect(width() - kBrokerRightInset - kBrokerWidth, 0, kBrokerWidth, height()),
                         Qt::AlignRight | Qt::AlignVCenter, m_brokerText);
    }
}

}  // namespace kq
