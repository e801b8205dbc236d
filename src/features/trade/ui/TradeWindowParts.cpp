#include "features/trade/ui/TradeWindowParts.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace kq {

namespace {

std::array<TradeWindowPartMaker, kTradeWindowSlotCount>& makers() {
    static std::array<TradeWindowPartMaker, kTradeWindowSlotCount> all;
    return all;
}

constexpr std::array<std::string_view, kTradeWindowSlotCount> kTitles{
    "下单", "账户", "个股行情", "委托成交", "持仓", "交易锁", "自选股", "走势图", "盘口",
};

}  // namespace

void installTradeWindowPart(TradeWindowSlot slot, TradeWindowPartMaker maker) {
    makers()[static_cast<size_t>(slot)] = std::move(maker);
}

QWidget* makeTradeWindowPart(TradeWindowSlot slot, QWidget* parent, TradeWindowSelection& selection) {
    const auto& maker = makers()[static_cast<size_t>(slot)];
    return maker ? maker(parent, selection) : nullptr;
}

bool hasTradeWindowPart(TradeWindowSlot slot) {
    return static_cast<bool>(makers()[static_cast<size_t>(slot)]);
}

std::string_view tradeWindowSlotTitle(TradeWindowSlot slot) {
    return kTitles[static_cast<size_t>(slot)];
}

QWidget* makeTradeWindowPartOrPlaceholder(TradeWindowSlot slot, QWidget* parent,
                                          TradeWindowSelection& selection) {
    if (QWidget* part = makeTradeWindowPart(slot, parent, selection)) {
        return part;
    }
    // While the area has no maker: its title on the window's own background, so the layout reads as it will.
    auto* placeholder = new QWidget(parent);
    placeholder->setObjectName(QStringLiteral("tradeWindowPlaceholder"));
    placeholder->setProperty(kTradeWindowBuiltInProperty, true);
    ViewHelpers::setBackgroundColor(placeholder, ThemeColors::colorWithName("g-background2"));
    auto* layout = new QVBoxLayout(placeholder);
    auto* title = new QLabel(localizedText(tradeWindowSlotTitle(slot)), placeholder);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                             .arg(ThemeColors::colorWithName("g-appSecondColor").name()));
    layout->addWidget(title);
    return placeholder;
}

}  // namespace kq
