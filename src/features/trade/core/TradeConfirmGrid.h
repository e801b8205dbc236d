#pragma once

#include <map>
#include <string>

namespace kq {

// The fixed grids of the three order confirmation forms (place order, cancel, modify), for a real account and
// for the simulated-trading account, as frames in points with y pointing down from the form's top edge. A
// subview the grid does not place is absent (it keeps an empty frame and never shows). Hidden subviews keep
// their frames: hiding never closes a gap. Qt-free.
namespace TradeConfirmGrid {

struct Frame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Frame&) const = default;
};
using Frames = std::map<std::string, Frame>;

// The height of the title bar the panel sizes include; the forms get the rest.
inline constexpr int kTitleBarHeight = 22;

// --- place order
struct PlaceOrderLayout {
    bool simulated = false;
    int width = 280;
    int height = 418;
    bool stopLoss = false;   // separator 25 below the quantity row instead of 5
    bool detailFees = true;  // the five fee rows shown; hidden they keep frames, the total-fee row moves up
    bool totalFees = true;   // the total-fee row shown; hidden, the total row takes its place
};
Frames placeOrderFrames(const PlaceOrderLayout& layout);
struct PanelSize {
    int width = 0;
    int height = 0;
};
// The panel, title bar included: 280 × 370 simulated; 280 × 440 real, +20 for a stop-loss order, −90 without
// fee details, 310 wide for "JQW" margin buys.
PanelSize placeOrderPanel(bool simulated, int tradeType, bool detailFees, bool jqwMarginBuy);

// --- cancel
struct CancelOrderLayout {
    bool simulated = false;
    int width = 310;
    int height = 308;
    bool stopLoss = false;  // the password rows 20 lower
};
Frames cancelOrderFrames(const CancelOrderLayout& layout);
PanelSize cancelOrderPanel(bool simulated, int tradeType);

// --- modify
struct ModifyOrderLayout {
    bool simulated = false;
    int width = 350;
    int height = 334;
    bool stopLoss = false;   // the quantity row and all below it 20 lower
    int captionHeight = 14;  // the one line of the limit caption
    // A real account's stop-loss order: the note under its stop price, which a modify cannot change; the
    // quantity row and all below it as much lower again.
    int stopNoteHeight = 0;
};
Frames modifyOrderFrames(const ModifyOrderLayout& layout);
// The width of the stop price's note in a form `formWidth` wide.
int modifyStopNoteWidth(int formWidth);
// 310 × 300 simulated; 350 × 356 real, for a stop-loss order 26 taller and the note's height more.
PanelSize modifyOrderPanel(bool simulated, int tradeType, int stopNoteHeight = 0);

}  // namespace TradeConfirmGrid

}  // namespace kq
