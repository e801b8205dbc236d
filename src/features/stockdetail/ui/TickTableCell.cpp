/*
 * Turns one half of a two-tick row into texts and colours, paints them, and runs a short
 * background flash. A fill through setValue stores finished strings and colours in members and
 * asks for a repaint, so paintEvent only draws what is stored. User and reference lookups go
 * through the replaceable functions of m_environment. The flash is a chain of two timer steps that
 * change shared state, from which flashColor works out the background on each paint.
 */
#include "features/stockdetail/ui/TickTableCell.h"

#include "features/stockdetail/core/DifferentStockTypeReponse.h"
#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "foundation/Preferences.h"
#include "marketdata/model/records/ReportBase.h"
#include "marketdata/port/ReferencePort.h"
#include "marketdata/reference/CBnFile.h"
#include "platform/Bundle.h"
#include "ui/Fonts.h"
#include "ui/PlainTexts.h"
#include "ui/ThemeColors.h"

#include <QPainter>

#include <cstdio>

namespace kq {

namespace {

constexpr int32_t kTickRowHongKongFutures = 9;

// Skins up to and including kSkinWhite take the fixed, opaque light colours; later skins take the
// theme colour at alpha 0.2.
QColor tickRowFlash(const AppSetting& setting, bool green) {
    if (setting.skinType() <= AppSetting::kSkinWhite) {
        return green ? TickTableCell::kLightGreen : TickTableCell::kLightRed;
    }
    return ThemeColors::colorWithName(green ? "g-green" : "g-red", TickTableCell::kThemeFlashAlpha);
}

}  // namespace

// The functions hold references and ask on each call, so a change in the user's state shows at the
// next fill. Both arguments must outlive every copy of the result.
TickTableCell::Environment TickTableCell::defaultEnvironment(const ReferencePort& reference,
                                                             const AppUser& user) {
    return Environment{
        [&user] { return user.isOverSea(); },
        [&user] { return user.isLedrinox(); },
        [&reference](const std::string& code) {
            return DifferentStockTypeReponse::stokChangeToStockBaseInforWithCode(reference.securities(),
                                                                                 code);
        },
        [&reference](int32_t broker) { return reference.brokerNames().brokerNameOfCode(broker); },
    };
}

// m_brokerColor copies m_markColor, which works because m_markColor is declared earlier and so is
// initialised first.
TickTableCell::TickTableCell(const ReferencePort& reference, const AppUser& user, const AppSetting& setting,
                             std::string identifier, QWidget* parent)
    : QWidget(parent),
      m_setting(setting),
      m_identifier(std::move(identifier)),
      m_environment(defaultEnvironment(reference, user)),
      m_timeFont(Fonts::systemFontOfSize(11)),
      m_markColor(ThemeColors::colorWithName("g-appColor")),
      m_brokerColor(m_markColor) {}

TickTableCell::~TickTableCell() {
    // The pending step's callback captures this.
    OwnerTimers::cancel(m_flashStep);
}

// True means setValue must leave the cell alone. An unset user function counts as false, while an
// unset stockType makes the whole result false.
bool TickTableCell::setValueOverSea(const TickBean&, std::string_view, bool, int64_t,
                                    const std::string& baseStock) const {
    const bool overSea = m_environment.isOverSea && m_environment.isOverSea();
    const bool ledrinox = m_environment.isLedrinox && m_environment.isLedrinox();
    return !overSea && !ledrinox && ReportBase::isHK(baseStock) && m_environment.stockType &&
           m_environment.stockType(baseStock) == kTickRowHongKongFutures;
}

void TickTableCell::setValue(const TickBean& bean, std::string_view identifier, bool isLastRow, int64_t row,
                             const std::string& baseStock, bool showBrokerNo) {
    // Leaves before any member changes, so the cell keeps its earlier content and no repaint is
    // requested.
    if (setValueOverSea(bean, identifier, isLastRow, row, baseStock)) {
        return;
    }
    const bool first = identifier == kFirstTickColumn;
    const int k = first ? 1 : 2;
    // Only a second-tick fill sets the time font, bold on the last row; a first-tick fill keeps
    // the font it finds.
    if (!first) {
        m_timeFont = isLastRow ? Fonts::boldSystemFontOfSize(11) : Fonts::systemFontOfSize(11);
    }
    const int32_t broker = bean.wBrokerNo(k);
    const int16_t flag = bean.inOutFlag(k);
    // Without showBrokerNo the stored broker text stays as it was. Broker 0 means none; others are
    // padded to four places, so 88 becomes two spaces and "88".
    if (showBrokerNo) {
        char text[16];
        std::snprintf(text, sizeof text, "%4d", broker);
        m_broker = broker != 0 ? QString::fromLatin1(text) : QString();
    }
    QString tip;
    if (broker != 0) {
        if (const auto name = m_environment.brokerName ? m_environment.brokerName(broker) : std::nullopt) {
            std::string text = *name;
            if (flag == 1) {
                text += " " + LocalizedString("买入");
            } else if (flag == -1) {
                text += " " + LocalizedString("卖出");
            }
            tip = QString::fromStdString(text);
        }
    }
    // Set even when empty, so a refilled cell drops the previous broker's name.
    setToolTip(plainToolTip(tip));
    const auto& time = bean.time(k);
    m_time = time ? QString::fromStdString(*time) : QString();
    if (time && bean.type(k) != 0) {
        m_time += QChar::fromLatin1(bean.type(k));
    }
    const float price = bean.price(k);
    m_price = price != 0 ? QString::fromStdString(ReportBase::formatPrice(price, baseStock)) : QString();
    // The mark depends on the volume: a tick without volume text shows no side mark either,
    // whatever its flag.
    if (const auto& volume = bean.volume(k)) {
        m_volume = QString::fromStdString(*volume);
        m_mark = QString::fromStdString(Preferences::getArrowWithInOutFlag(flag));
    } else {
        m_volume.clear();
        m_mark.clear();
    }
    // The two columns use different colour rules. The second passes the signed difference: 10.5
    // against a close of 10 gives 0.5.
    const float preClose = bean.preClosePrice();
    m_priceColor =
        first ? ThemeColors::toQColor(Preferences::getUPDOWNKEEPColourWithNomailPrice(price, preClose))
              : ThemeColors::colorWithValue(price - preClose);
    // The second argument is the tick's turnover, so a volume of 400 at 12.5 passes 5000.
    m_volumeColor =
        ThemeColors::toQColor(Preferences::getColourWithInOutFlag(flag, bean.fVolume(k) * price, price));
    m_markColor = ThemeColors::toQColor(Preferences::getColourWithInOutFlag(flag));
    m_brokerColor = ThemeColors::colorWithValue(static_cast<float>(flag));
    update();
}

QColor TickTableCell::riseColor(const AppSetting& setting) {
    return tickRowFlash(setting, setting.isGreenUP());
}

QColor TickTableCell::fallColor(const AppSetting& setting) {
    return tickRowFlash(setting, !setting.isGreenUP());
}

QColor TickTableCell::pingColor() {
    return ThemeColors::colorWithName(kPingColorKey, kPingAlpha);
}

// The first value is the one being judged: greater than the second gives the rise colour. Equal
// values, or a NaN, fall through to the flat colour.
QColor TickTableCell::returnFlashColor_WithNowF(const AppSetting& setting, float now, float next) {
    if (now > next) {
        return riseColor(setting);
    }
    if (next > now) {
        return fallColor(setting);
    }
    return pingColor();
}

void TickTableCell::startFlashByRiseWith(float a, float b) {
    // The arguments are swapped on purpose of meaning: with a = 10 and b = 10.2 the call compares
    // 10.2 with 10 and flashes the rise colour.
    addAnimationFromColor(QColor(Qt::transparent), returnFlashColor_WithNowF(m_setting, b, a));
}

void TickTableCell::addAnimationFromColor(const QColor& from, const QColor& to) {
    // One flash at a time: a new one replaces the one under way.
    OwnerTimers::cancel(m_flashStep);
    m_flashFrom = from;
    m_flashTo = to;
    m_flashReturning = false;
    update();
    // m_flashStep holds the id of whichever step is pending, so one cancel stops the chain at
    // either stage. The full colour shows for the first 0.3 s and the blend for the next 0.3 s.
    m_flashStep = OwnerTimers::after(kFlashHalfSeconds, this, [this] {
        m_flashReturning = true;
        update();
        m_flashStep = OwnerTimers::after(kFlashHalfSeconds, this, [this] {
            m_flashStep = 0;
            // An invalid target colour is what isFlashing and flashColor read as the end of the
            // flash.
            m_flashTo = QColor();
            update();
        });
    });
}

QColor TickTableCell::flashColor() const {
    if (!m_flashTo.isValid()) {
        return QColor();
    }
    if (!m_flashReturning) {
        return m_flashTo;
    }
    // On the way back: halfway between the flash colour and where it started.
    QColor back = m_flashTo;
    // Only the alpha is blended; the hue stays that of the target. From transparent, the flat
    // colour's 0.4 becomes 0.2 and an opaque colour becomes 0.5.
    back.setAlphaF((m_flashTo.alphaF() + m_flashFrom.alphaF()) / 2);
    return back;
}

void TickTableCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Filled first so that the texts lie on top of the flash.
    if (const QColor flash = flashColor(); flash.isValid()) {
        painter.fillRect(rect(), flash);
    }
    const int h = height();
    painter.setFont(m_timeFont);
    painter.setPen(ThemeColors::colorWithName("g-appSecondColor"));
    painter.drawText(QRect(kTimeLeft, 0, kTimeWidth, h), Qt::AlignLeft | Qt::AlignVCenter, m_time);
    painter.setFont(Fonts::systemFontOfSize(12));
    painter.setPen(m_priceColor);
    painter.drawText(QRect(kTimeLeft + kTimeWidth - kPriceOverlap, 0, kPriceWidth, h),
                     Qt::AlignLeft | Qt::AlignVCenter, m_price);
    // Volume, mark and broker are placed from the right edge. At width 300 and inset 12 the volume
    // starts at 198 and the mark at 288.
    const QRect volume(width() - volumeRightInset() - kVolumeWidth, 0, kVolumeWidth, h);
    painter.setPen(m_volumeColor);
    painter.drawText(volume, Qt::AlignRight | Qt::AlignVCenter, m_volume);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to start just after
    // it.
    const QRect mark(volume.right() + 1, 0, kMarkWidth, h);
    painter.setPen(m_markColor);
    painter.drawText(mark, Qt::AlignRight | Qt::AlignVCenter, m_mark);
    if (drawsBroker()) {
        painter.setFont(Fonts::labelFontOfSize(11));
        painter.setPen(m_brokerColor);
        // With inset 48 and width 300 the mark covers 252 to 261 and the broker starts at 264,
        // leaving 36 pixels. The rectangle is wider than that, and the widget's edge clips it.
        painter.drawText(QRect(mark.right() + 1 + kBrokerGap, 0, width(), h),
                         Qt::AlignLeft | Qt::AlignVCenter, m_broker);
    }
}

}  // namespace kq
