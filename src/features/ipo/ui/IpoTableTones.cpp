/*
 * Turns the tones and alignments of the IPO cells into theme colours, cell layer constants and Qt
 * header flags, and tells whether the interface is English. It keeps no state: colours and
 * language are looked up at each call.
 */
#include "features/ipo/ui/IpoTableTones.h"

#include "foundation/AppSetting.h"
#include "ui/KQTableCellViewLayer.h"
#include "ui/ThemeColors.h"

namespace kq {

namespace {
// The lang() value taken as English.
constexpr uint64_t kTonesEnglish = 3;
}  // namespace

QColor IpoTableTones::color(IpoListColumns::Tone tone) {
    switch (tone) {
    case IpoListColumns::Tone::Yellow:
        return ThemeColors::colorWithName("g-yellow");
    case IpoListColumns::Tone::Red:
        return ThemeColors::colorWithName("g-red");
    case IpoListColumns::Tone::Rise:
        // Rise, Fall and Flat pass 1, -1 and 0 as a sample change, which leaves it to the theme
        // which colour means up.
        return ThemeColors::colorWithValue(1);
    case IpoListColumns::Tone::Fall:
        return ThemeColors::colorWithValue(-1);
    case IpoListColumns::Tone::Flat:
        return ThemeColors::colorWithValue(0);
    case IpoListColumns::Tone::Default:
        // Falls through to the app colour below, as a value outside the enum does.
        break;
    }
    return ThemeColors::colorWithName("g-appColor");
}

int64_t IpoTableTones::layerAlignment(IpoListColumns::Align align) {
    switch (align) {
    case IpoListColumns::Align::Left:
        return KQTableCellViewLayer::kAlignmentLeft;
    case IpoListColumns::Align::Centre:
        return KQTableCellViewLayer::kAlignmentCenter;
    case IpoListColumns::Align::Right:
        return KQTableCellViewLayer::kAlignmentRight;
    }
    // Reached only by a value outside the enum, which is set left.
    return KQTableCellViewLayer::kAlignmentLeft;
}

Qt::Alignment IpoTableTones::headerAlignment(IpoListColumns::Align align) {
    switch (align) {
    case IpoListColumns::Align::Left:
        // Qt's flags cover both axes, so the vertical centre has to be named here.
        return Qt::AlignLeft | Qt::AlignVCenter;
    case IpoListColumns::Align::Centre:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case IpoListColumns::Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

bool IpoTableTones::englishInterface() {
    return AppSetting::defaultSetting().lang() == kTonesEnglish;
}

}  // namespace kq
