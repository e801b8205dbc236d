/*
 * Keeps one maker per window slot and one per lower tab identifier, and calls them on request to
 * build the parts under a given parent with the window's shared selection. Makers are registered
 * first; a build request only looks one up and hands back its result, keeping no widget. A missing
 * maker yields null, except through the placeholder path, which puts the slot's title in the gap.
 */
#include "features/trade/ui/TradeWindowParts.h"

#include "ui/LocalizedText.h"
#include "ui/ThemeColors.h"
#include "ui/ViewHelpers.h"

#include <QLabel>
#include <QVBoxLayout>

#include <array>

namespace kq {

namespace {

// Indexed by the slot's numeric value, so the order must follow the enum: value 0 gives "下单",
// value 8 gives "盘口". A slot added without a title here would get an empty one.
constexpr std::array<std::string_view, kTradeWindowSlotCount> kTitles{
    "下单", "账户", "个股行情", "委托成交", "持仓", "交易锁", "自选股", "走势图", "盘口",
};

// A child made after the part's own, so deleted after them.
class KeptAlive : public QObject {
public:
    KeptAlive(QObject* parent, std::shared_ptr<const void> owned)
        : QObject(parent), m_owned(std::move(owned)) {}

private:
    std::shared_ptr<const void> m_owned;
};

}  // namespace

// Call this once the part has built its children: Qt deletes children in the order they were
// added, so one added later would outlive `owned`. With a null part nothing holds `owned` past
// this call.
QWidget* keepingAlive(QWidget* part, std::shared_ptr<const void> owned) {
    if (part) new KeptAlive(part, std::move(owned));
    return part;
}

void TradeWindowParts::set(TradeWindowSlot slot, TradeWindowPartMaker maker) {
    m_makers[static_cast<size_t>(slot)] = std::move(maker);
}

bool TradeWindowParts::has(TradeWindowSlot slot) const {
    return static_cast<bool>(m_makers[static_cast<size_t>(slot)]);
}

const TradeWindowPartMaker& TradeWindowParts::maker(TradeWindowSlot slot) const {
    return m_makers[static_cast<size_t>(slot)];
}

QWidget* TradeWindowParts::make(TradeWindowSlot slot, QWidget* parent,
                                TradeWindowSelection& selection) const {
    const auto& made = maker(slot);
    return made ? made(parent, selection) : nullptr;
}

// Registering an identifier again replaces its maker.
void TradeWindowParts::setLowerTabPage(std::string identifier, TradeWindowPartMaker maker) {
    m_lowerTabPages[std::move(identifier)] = std::move(maker);
}

QWidget* TradeWindowParts::makeLowerTabPage(std::string_view identifier, QWidget* parent,
                                            TradeWindowSelection& selection) const {
    const auto it = m_lowerTabPages.find(identifier);
    // An identifier can be registered with an empty maker, so being found is not enough to call
    // it.
    return it != m_lowerTabPages.end() && it->second ? it->second(parent, selection) : nullptr;
}

std::string_view tradeWindowSlotTitle(TradeWindowSlot slot) {
    return kTitles[static_cast<size_t>(slot)];
}

QWidget* TradeWindowParts::makeOrPlaceholder(TradeWindowSlot slot, QWidget* parent,
                                             TradeWindowSelection& selection) const {
    // A maker that returns null also falls through to the placeholder.
    if (QWidget* part = make(slot, parent, selection)) {
        return part;
    }
    // While the slot has no maker: its title on the window's own background, so the layout reads as it will.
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
