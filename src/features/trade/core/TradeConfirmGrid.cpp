/*
 * Turns a few facts about an order (account kind, stop loss, fees shown) into integer frames keyed
 * by subview name, and into the panel sizes that hold them. Each frames function runs a table of
 * label and value names down with a growing y, then hangs the lower rows on the bottoms of frames
 * already in the map, so the order of the steps counts. The two buttons are measured up from the
 * form's height instead, which means the panel functions and the frames functions must change
 * together. Nothing is kept between calls.
 */
#include "features/trade/core/TradeConfirmGrid.h"

#include <initializer_list>
#include <utility>

namespace kq::TradeConfirmGrid {

namespace {

// Rows of a two-column list: each pair shares a top, the value column starts 20 right of the label column.
struct Column {
    int labelX;
    int labelWidth;
    // The real place-order column {35, 80} gives 35 + 80 + 20 = 135. The fee, total and password
    // rows of that form write 35 and 135 out as numbers, so a change of the column has to be made
    // there too.
    int valueX() const { return labelX + labelWidth + 20; }
};

// A name placed twice keeps its last frame. The names are the keys the form looks its subviews up
// by, so a misspelt one makes a new entry without any error.
void place(Frames& frames, const std::string& name, int x, int y, int width, int height) {
    frames[name] = Frame{x, y, width, height};
}

// The name must have been placed before: at() throws std::out_of_range for one that is not in the
// map.
int bottom(const Frames& frames, const std::string& name) {
    const Frame& f = frames.at(name);
    return f.y + f.height;
}

// The modify form's note of the stop price: under the stop price, from the captions' edge to as far from the
// right.
constexpr int kStopNoteX = 40;
// Counted both in the room the note takes and in the note's own top, so the rows below move by as
// much as the note needs.
constexpr int kStopNoteGap = 3;

// A height of 0 or less takes no room at all, not even the gap; a note 28 high takes 31.
int stopNoteRoom(int noteHeight) {
    return noteHeight > 0 ? noteHeight + kStopNoteGap : 0;
}

}  // namespace

// The adjustments add up: a stop-loss order without fee details is 440 + 20 - 90 = 370 high. For a
// simulated account the other arguments have no effect.
PanelSize placeOrderPanel(bool simulated, int tradeType, bool detailFees, bool jqwMarginBuy) {
    if (simulated) return {280, 370};
    PanelSize size{280, 440};
    if (tradeType == 4) size.height += 20;
    // The rows under the details move up by 105 but the panel loses 90, so 15 more points open
    // above the buttons, which hang on the bottom edge.
    if (!detailFees) size.height -= 90;
    if (jqwMarginBuy) size.width += 30;
    return size;
}

Frames placeOrderFrames(const PlaceOrderLayout& l) {
    Frames f;
    const int W = l.width;
    const int H = l.height;
    const Column col = l.simulated ? Column{40, 75} : Column{35, 80};
    const int vx = col.valueX();
    const std::initializer_list<std::pair<const char*, const char*>> rows = {
        {"labelCompany", "mTextCompany"},     {"labelAccount", "mTextAccount"},
        {"labelMarket", "trademarketPopUp"},  {"labePaitype", "pricetypePopUp"},
        {"labelcode", "mTextFieldCode"},      {"labelstockName", "mTextstockName"},
        {"labelTradeSide", "mTextTradeSide"}, {"labelprice", "mTextFieldPrice"},
        {"labelqty", "mTextFieldVolume"},
    };
    int y = 2;
    for (const auto& [label, value] : rows) {
        place(f, label, col.labelX, y, col.labelWidth, 20);
        place(f, value, vx, y, 100, 20);
        y += 20;
    }
    // The quantity value reaches to 8 short of the right edge.
    f["mTextFieldVolume"].width = W - 8 - vx;
    if (!l.simulated) {
        // 182 is the bottom of the ninth row, 2 + 9 * 20. It is a fixed number, so a row added to
        // the table above would move the quantity but not this row. The frames are set even
        // without a stop loss; whether the row shows is up to the form.
        place(f, "labelStopLprice", col.labelX, 182, col.labelWidth, 20);
        place(f, "mStopLTextFieldPrice", vx, 182, 100, 20);
    }
    // The quantity row ends at 182, so the line lies at 187, or at 207 when the stop price row
    // from 182 to 202 has to fit above it.
    const int lineY = bottom(f, "mTextFieldVolume") + (l.stopLoss && !l.simulated ? 25 : 5);
    place(f, "lineView", 0, lineY, W, 1);
    if (l.simulated) {
        const std::initializer_list<std::pair<const char*, const char*>> fees = {
            {"labelCcass", "mTextCcass"},         {"labelCommission", "mTextCommission"},
            {"labelStampduty", "mTextStampduty"}, {"labelLevy", "mTextLevy"},
            {"labelOtherFee", "mTextOtherFee"},   {"labelTotalFee", "mTextTotalFee"}};
        int fy = lineY + 1;
        for (const auto& [label, value] : fees) {
            place(f, label, col.labelX, fy, col.labelWidth, 20);
            place(f, value, vx, fy, 100, 20);
            fy += 20;
        }
        // Wider than its column of 75: it now ends at 130, still 5 short of the values at 135.
        f["labelOtherFee"].width = 90;
        place(f, "tradeCancleButton", 40, H - 35, 80, 20);
        place(f, "tradeOKButton", 150, H - 35, 80, 20);
        // The simulated form ends here, without stop price, password or total-fee frames. Code
        // that reads this map must not expect those names.
        return f;
    }
    const int feeY = lineY + 1;
    // Written out row by row because the steps are uneven: the tops lie 0, 20, 40 and 61 below
    // feeY, and the last label sits 2 lower than its value.
    place(f, "labelCcass", 35, feeY, 80, 20);
    place(f, "mTextCcass", 135, feeY, 100, 20);
    place(f, "labelCommission", 35, feeY + 20, 80, 20);
    place(f, "mTextCommission", 135, feeY + 20, 100, 20);
    place(f, "labelStampduty", 35, feeY + 40, 80, 20);
    place(f, "mTextStampduty", 135, feeY + 40, 100, 20);
    place(f, "labelLevy", 35, feeY + 61, 80, 20);
    place(f, "mTextLevy", 135, feeY + 61, 100, 20);
    place(f, "labelOtherFee", 35, feeY + 83, 90, 20);
    place(f, "mTextOtherFee", 135, feeY + 81, 100, 20);
    // The total-fee row: 2 under the trading fee, or on the separator when the details are hidden.
    const int totalFeeY = l.detailFees ? feeY + 105 : feeY;
    place(f, "labeltradeAllFee", 35, totalFeeY, 90, 20);
    place(f, "mTexttradeAllFee", 135, totalFeeY, 100, 20);
    // Without total fees the total row takes the total-fee row's place (its top 20 above that row's bottom).
    const int totalY = l.totalFees ? totalFeeY + 20 : totalFeeY;
    place(f, "labelTotalFee", 35, totalY, 80, 20);
    place(f, "mTextTotalFee", 135, totalY, W - 8 - 135, 20);
    // The password rows follow totalY, and so every choice made above, while the buttons follow H
    // alone. With the default layout totalY is 313, the reminder text ends at 382 and the buttons
    // start at 386, so there are just 4 points to spare.
    place(f, "labelpassword", 35, totalY + 27, 100, 20);
    place(f, "passwordTextField", 135, totalY + 27, 120, 20);
    place(f, "remindPasswordButton", 135, totalY + 54, 15, 15);
    place(f, "remindlabelpassword", 152, totalY + 49, 130, 20);
    place(f, "tradeCancleButton", 40, H - 32, 80, 20);
    place(f, "tradeOKButton", 150, H - 32, 80, 20);
    return f;
}

// The 20 more for trade type 4 match the 20 by which stopLoss lowers the password rows in
// cancelOrderFrames.
PanelSize cancelOrderPanel(bool simulated, int tradeType) {
    if (simulated) return {310, 300};
    return {310, tradeType == 4 ? 350 : 330};
}

Frames cancelOrderFrames(const CancelOrderLayout& l) {
    Frames f;
    const Column col = l.simulated ? Column{40, 60} : Column{40, 80};
    const int vx = col.valueX();
    const std::initializer_list<std::pair<const char*, const char*>> rows = {
        {"labelCompany", "mTextCompany"},     {"labelAccount", "mTextAccount"},
        {"labelOrderIdName", "mTextOrderId"}, {"labelMarket", "trademarketPopUp"},
        {"labePaitype", "pricetypePopUp"},    {"labelcode", "mTextFieldCode"},
        {"labelstockName", "mTextstockName"}, {"labelTradeSide", "mTextTradeSide"},
        {"labelprice", "mTextFieldPrice"},    {"labelqty", "mTextFieldVolume"},
    };
    int y = 2;
    for (const auto& [label, value] : rows) {
        place(f, label, col.labelX, y, col.labelWidth, 20);
        place(f, value, vx, y, 100, 20);
        y += 22;
    }
    f["mTextOrderId"].width = 160;
    if (!l.simulated) {
        f["mTextstockName"].width = 160;
        // Ten rows of 22 from 2 on put this at 220. Without stopLoss the password label starts at
        // 222, over the stop price row, so that row can be shown only together with stopLoss.
        const int qtyBottom = bottom(f, "mTextFieldVolume");
        place(f, "labelStopLprice", 40, qtyBottom, 80, 20);
        place(f, "mStopLTextFieldPrice", 140, qtyBottom, 100, 20);
        const int shift = l.stopLoss ? 20 : 0;
        place(f, "labelpassword", 40, qtyBottom + 2 + shift, 96, 20);
        place(f, "passwordTextField", 140, qtyBottom + 4 + shift, 120, 20);
        place(f, "remindPasswordButton", 140, qtyBottom + 29 + shift, 15, 15);
        place(f, "labelremindPassword", 160, qtyBottom + 24 + shift, 140, 20);
    }
    const int cancelX = l.simulated ? 50 : 40;
    place(f, "tradeCancleButton", cancelX, l.height - 35, 80, 20);
    place(f, "tradeOKButton", cancelX + 110, l.height - 35, 80, 20);
    return f;
}

// 350 gives 270. The note is placed at this width, so its height has to be measured at the same
// width before it is passed on as stopNoteHeight.
int modifyStopNoteWidth(int formWidth) {
    return formWidth - 2 * kStopNoteX;
}

PanelSize modifyOrderPanel(bool simulated, int tradeType, int stopNoteHeight) {
    if (simulated) return {310, 300};
    if (tradeType != 4) return {350, 356};
    // The note's room is the same sum that modifyOrderFrames adds to its shift: a note 28 high
    // makes the panel 382 + 31 = 413.
    return {350, 382 + stopNoteRoom(stopNoteHeight)};
}

Frames modifyOrderFrames(const ModifyOrderLayout& l) {
    Frames f;
    const Column col = l.simulated ? Column{40, 60} : Column{40, 80};
    const int vx = col.valueX();
    const std::initializer_list<std::pair<const char*, const char*>> rows = {
        {"labelCompany", "mTextCompany"},     {"labelAccount", "mTextAccount"},
        {"labelOrderIdName", "mTextOrderId"}, {"labelMarket", "trademarketPopUp"},
        {"labePaitype", "pricetypePopUp"},    {"labelcode", "mTextFieldCode"},
        {"labelstockName", "mTextstockName"}, {"labelTradeSide", "mTextTradeSide"},
    };
    int y = 2;
    for (const auto& [label, value] : rows) {
        place(f, label, col.labelX, y, col.labelWidth, 20);
        place(f, value, vx, y, 100, 20);
        y += 22;
    }
    if (!l.simulated) {
        f["mTextOrderId"].width = 170;
        f["mTextstockName"].width = 160;
    }
    const int sideBottom = bottom(f, "labelTradeSide");
    const int fieldHeight = l.simulated ? 20 : 21;
    // In the simulated form the two edit fields start right at the label's end, at 100, while the
    // values above them start at 120.
    const int fieldX = l.simulated ? col.labelX + col.labelWidth : vx;
    place(f, "labelprice", 40, sideBottom + 2, col.labelWidth, 20);
    place(f, "mTextFieldPrice", fieldX, sideBottom + 5, 125, fieldHeight);
    // Labels and fields go on down in two separate chains, since the field's top lies 3 below its
    // label's and its height differs in the real form.
    const int priceLabelBottom = bottom(f, "labelprice");
    const int priceBottom = bottom(f, "mTextFieldPrice");
    const int note = l.stopLoss && !l.simulated ? stopNoteRoom(l.stopNoteHeight) : 0;
    // With a note 28 high the shift is 20 + 31 = 51. The stop price field ends at 225, the note
    // runs from 228 to 256 and the quantity field starts at 258.
    const int shift = l.stopLoss ? 20 + note : 0;
    place(f, "labelqty", 40, priceLabelBottom + 6 + shift, col.labelWidth, 20);
    place(f, "mTextFieldVolume", fieldX, priceBottom + 5 + shift, 125, fieldHeight);
    if (!l.simulated) {
        place(f, "labelStopL", 40, priceLabelBottom + 4, 80, 20);
        place(f, "stopLPriceTextField", 140, priceBottom + 2, 125, 21);
        // Without a height the note gets no entry in the map, and so stays unseen.
        if (note > 0) {
            place(f, "stopLNoteLabel", kStopNoteX, bottom(f, "stopLPriceTextField") + kStopNoteGap,
                  modifyStopNoteWidth(l.width), l.stopNoteHeight);
        }
        const int qtyBottom = bottom(f, "mTextFieldVolume");
        // The password field starts 22 below the bottom of the quantity field whatever
        // captionHeight is, so a caption higher than 18 would run into it.
        place(f, "maxSellLabel", 140, qtyBottom + 4, l.width - 140, l.captionHeight);
        const int qtyLabelBottom = bottom(f, "labelqty");
        place(f, "labelpassword", 40, qtyLabelBottom + 24, 96, 20);
        place(f, "passwordTextField", 140, qtyLabelBottom + 26, 125, 21);
        place(f, "remindPasswordButton", 136, bottom(f, "labelpassword") + 7, 15, 15);
        place(f, "labelremindPassword", 156, bottom(f, "passwordTextField"), 140, 20);
    }
    const int cancelX = l.simulated ? 60 : 70;
    place(f, "tradeCancleButton", cancelX, l.height - 35, 80, 20);
    // The confirm button starts one button width and a gap of 30 or 40 after the cancel button: at
    // 170 simulated, at 190 real.
    place(f, "tradeOKButton", cancelX + 80 + (l.simulated ? 30 : 40), l.height - 35, 80, 20);
    return f;
}

}  // namespace kq::TradeConfirmGrid
