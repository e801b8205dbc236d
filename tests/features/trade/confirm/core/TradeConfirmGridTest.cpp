/*
 * Checks the pixel layout of the dialogs that confirm placing, cancelling and changing an order. A
 * panel function picks the dialog's size from the kind of account and the order type; a frames
 * function takes the form's width and height with a few switches and returns a map from widget
 * name to frame. Expected values are absolute coordinates, so a row that shifts by one pixel
 * fails. Real and simulated accounts have separate arrangements, and the tests cover how a
 * stop-loss row, hidden fee details or a note moves the rows below.
 */
#include "features/trade/core/TradeConfirmGrid.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kq {
namespace {

using namespace TradeConfirmGrid;

// A name missing from the map gives four times -1, which matches no frame expected here, so the
// comparison fails with readable numbers and the end iterator is not dereferenced. The tuple lets
// one check cover position and size.
std::tuple<int, int, int, int> at(const Frames& frames, const std::string& name) {
    const auto found = frames.find(name);
    if (found == frames.end()) return {-1, -1, -1, -1};
    return {found->second.x, found->second.y, found->second.width, found->second.height};
}

int yOf(const Frames& frames, const std::string& name) {
    return std::get<1>(at(frames, name));
}

TEST(TradeConfirmGridTest, PlaceOrderRealInItsFourArrangements) {
    // The numbers are the y positions of the rows, from the separator down to the caption of the
    // password check box.
    struct Case {
        bool stopLoss;
        bool details;
        int line, ccass, otherLabel, otherValue, totalFee, total, password, check, caption;
    };
    // The stop-loss row pushes the separator and what follows down by 20: 187 becomes 207. Hiding
    // the details pulls the total fee and the rows after it up by 105, from 293 to 188, so they
    // start where the details did. The detail rows keep their frames when hidden: labelOtherFee
    // stays at 271, and a frame in the map does not mean that the row is shown.
    for (const auto& c : std::vector<Case>{{false, true, 187, 188, 271, 269, 293, 313, 340, 367, 362},
                                           {true, true, 207, 208, 291, 289, 313, 333, 360, 387, 382},
                                           {false, false, 187, 188, 271, 269, 188, 208, 235, 262, 257},
                                           {true, false, 207, 208, 291, 289, 208, 228, 255, 282, 277}}) {
        // In order: simulated account, form width, form height, stop-loss, fee details shown,
        // total fees shown.
        const Frames f = placeOrderFrames({false, 280, 418, c.stopLoss, c.details, true});
        // The flags print as digits, so "10" in a failure means stop-loss with the details hidden.
        const std::string name = std::to_string(c.stopLoss) + std::to_string(c.details);
        EXPECT_EQ(yOf(f, "lineView"), c.line) << name;
        EXPECT_EQ(yOf(f, "labelCcass"), c.ccass) << name;
        EXPECT_EQ(yOf(f, "labelOtherFee"), c.otherLabel) << name;
        EXPECT_EQ(yOf(f, "mTextOtherFee"), c.otherValue) << name;
        EXPECT_EQ(yOf(f, "labeltradeAllFee"), c.totalFee) << name;
        EXPECT_EQ(yOf(f, "mTexttradeAllFee"), c.totalFee) << name;
        EXPECT_EQ(yOf(f, "labelTotalFee"), c.total) << name;
        EXPECT_EQ(yOf(f, "labelpassword"), c.password) << name;
        EXPECT_EQ(yOf(f, "passwordTextField"), c.password) << name;
        EXPECT_EQ(yOf(f, "remindPasswordButton"), c.check) << name;
        EXPECT_EQ(yOf(f, "remindlabelpassword"), c.caption) << name;
        // The stop-loss row hangs from the quantity row in every arrangement.
        EXPECT_EQ(at(f, "labelStopLprice"), std::make_tuple(35, 182, 80, 20)) << name;
        // The buttons hang from the bottom edge, 32 above it, so they stay at 386 here while the
        // rows move. In the dialog itself the room for the stop-loss row comes from a taller
        // panel.
        EXPECT_EQ(at(f, "tradeCancleButton"), std::make_tuple(40, 418 - 32, 80, 20)) << name;
        EXPECT_EQ(at(f, "tradeOKButton"), std::make_tuple(150, 418 - 32, 80, 20)) << name;
    }
    // Without total fees the total row takes the total-fee row's place.
    EXPECT_EQ(yOf(placeOrderFrames({false, 280, 418, false, true, false}), "labelTotalFee"), 293);
}

TEST(TradeConfirmGridTest, PlaceOrderRealColumnsAndTheWideForm) {
    const Frames narrow = placeOrderFrames({false, 280, 418, false, true, true});
    EXPECT_EQ(at(narrow, "labelCompany"), std::make_tuple(35, 2, 80, 20));
    EXPECT_EQ(at(narrow, "mTextAccount"), std::make_tuple(135, 22, 100, 20));
    EXPECT_EQ(at(narrow, "mTextFieldVolume"), std::make_tuple(135, 162, 137, 20));
    EXPECT_EQ(at(narrow, "labelOtherFee"), std::make_tuple(35, 271, 90, 20));
    EXPECT_EQ(at(narrow, "labelpassword"), std::make_tuple(35, 340, 100, 20));
    EXPECT_EQ(at(narrow, "passwordTextField"), std::make_tuple(135, 340, 120, 20));
    EXPECT_EQ(at(narrow, "remindlabelpassword"), std::make_tuple(152, 362, 130, 20));
    // 310 wide ("JQW" margin buy): only the separator, the quantity and the total widen.
    const Frames wide = placeOrderFrames({false, 310, 418, false, true, true});
    // Every frame is compared, so a widget that moves or widens by mistake at 310 is caught, the
    // buttons included. A name lacking in the wide form makes at() throw, which fails the test.
    for (const auto& [name, frame] : narrow) {
        const Frame& other = wide.at(name);
        if (name == "lineView" || name == "mTextFieldVolume" || name == "mTextTotalFee") {
            EXPECT_EQ(other.width, frame.width + 30) << name;
        } else {
            EXPECT_EQ(other, frame) << name;
        }
    }
    // The total catches a frame added or dropped without a check of its own.
    EXPECT_EQ(narrow.size(), 41u);
}

TEST(TradeConfirmGridTest, PlaceOrderSimulatedLeavesOutPasswordStopLossTotalFee) {
    // The stop-loss, details and total-fee switches are all on, to show that this form gives no
    // frame to the stop-loss and total-fee rows even when asked. The 41 frames of the real form
    // less the eight names below make 33.
    const Frames f = placeOrderFrames({true, 280, 348, true, true, true});
    EXPECT_EQ(f.size(), 33u);
    for (const char* absent :
         {"labelStopLprice", "mStopLTextFieldPrice", "labeltradeAllFee", "mTexttradeAllFee", "labelpassword",
          "passwordTextField", "remindPasswordButton", "remindlabelpassword"}) {
        EXPECT_EQ(f.count(absent), 0u) << absent;
    }
    EXPECT_EQ(at(f, "labelCompany"), std::make_tuple(40, 2, 75, 20));
    EXPECT_EQ(at(f, "mTextFieldVolume"), std::make_tuple(135, 162, 137, 20));
    // The stop-loss switch moves nothing on this form.
    EXPECT_EQ(at(f, "lineView"), std::make_tuple(0, 187, 280, 1));
    // Label and value share one y here, while the real form sets them 2 apart, at 271 and 269.
    // With no total-fee row between, the total follows 20 below, at 288.
    EXPECT_EQ(at(f, "labelOtherFee"), std::make_tuple(40, 268, 90, 20));
    EXPECT_EQ(at(f, "mTextOtherFee"), std::make_tuple(135, 268, 100, 20));
    EXPECT_EQ(at(f, "mTextTotalFee"), std::make_tuple(135, 288, 100, 20));
    // The buttons sit 35 above the bottom on this form, not 32.
    EXPECT_EQ(at(f, "tradeCancleButton"), std::make_tuple(40, 348 - 35, 80, 20));
    EXPECT_EQ(at(f, "tradeOKButton"), std::make_tuple(150, 348 - 35, 80, 20));
}

TEST(TradeConfirmGridTest, PanelsByAccountAndOrder) {
    struct Case {
        PanelSize size;
        int width, height;
    };
    // A stop-loss order, type 4, adds 20 to the real place and cancel panels and 26 to the modify
    // panel. A note of 28 adds 31 more, its height and a gap of 3, but only for a real stop-loss
    // order: type 2 stays at 356. Hiding the fee details takes 90 off, and the last switch widens
    // the real place panel to 310. Simulated panels ignore the order type. The form heights used
    // for cancel and modify in the tests below are these heights less 22.
    for (const auto& c : std::vector<Case>{{placeOrderPanel(false, 2, true, false), 280, 440},
                                           {placeOrderPanel(false, 4, true, false), 280, 460},
                                           {placeOrderPanel(false, 2, false, false), 280, 350},
                                           {placeOrderPanel(false, 2, true, true), 310, 440},
                                           {placeOrderPanel(true, 4, false, true), 280, 370},
                                           {cancelOrderPanel(false, 2), 310, 330},
                                           {cancelOrderPanel(false, 4), 310, 350},
                                           {cancelOrderPanel(true, 4), 310, 300},
                                           {modifyOrderPanel(false, 2), 350, 356},
                                           {modifyOrderPanel(false, 4), 350, 382},
                                           {modifyOrderPanel(false, 4, 28), 350, 413},
                                           {modifyOrderPanel(false, 2, 28), 350, 356},
                                           {modifyOrderPanel(true, 4, 28), 310, 300},
                                           {modifyOrderPanel(true, 4), 310, 300}}) {
        EXPECT_EQ(c.size.width, c.width);
        EXPECT_EQ(c.size.height, c.height);
    }
}

TEST(TradeConfirmGridTest, CancelOrderRealStopLossAndSimulated) {
    const Frames real = cancelOrderFrames({false, 310, 308, false});
    EXPECT_EQ(real.size(), 28u);
    EXPECT_EQ(at(real, "mTextOrderId"), std::make_tuple(140, 46, 160, 20));
    EXPECT_EQ(at(real, "mTextstockName"), std::make_tuple(140, 134, 160, 20));
    EXPECT_EQ(at(real, "mTextFieldVolume"), std::make_tuple(140, 200, 100, 20));
    // The stop-loss frame is in the map without a stop-loss order as well, and then overlaps the
    // password row at 222. The row must stay hidden in that case.
    EXPECT_EQ(at(real, "labelStopLprice"), std::make_tuple(40, 220, 80, 20));
    EXPECT_EQ(at(real, "labelpassword"), std::make_tuple(40, 222, 96, 20));
    EXPECT_EQ(at(real, "passwordTextField"), std::make_tuple(140, 224, 120, 20));
    EXPECT_EQ(at(real, "remindPasswordButton"), std::make_tuple(140, 249, 15, 15));
    EXPECT_EQ(at(real, "labelremindPassword"), std::make_tuple(160, 244, 140, 20));
    EXPECT_EQ(at(real, "tradeCancleButton"), std::make_tuple(40, 273, 80, 20));
    EXPECT_EQ(at(real, "tradeOKButton"), std::make_tuple(150, 273, 80, 20));

    // The stop row keeps its place at 220 and the password rows move down by 20, from 222 to 242
    // for the label. The form is 20 taller as well, so the distance to the buttons is kept.
    const Frames stop = cancelOrderFrames({false, 310, 328, true});
    EXPECT_EQ(yOf(stop, "labelStopLprice"), 220);
    EXPECT_EQ(yOf(stop, "labelpassword"), 242);
    EXPECT_EQ(yOf(stop, "passwordTextField"), 244);
    EXPECT_EQ(yOf(stop, "remindPasswordButton"), 269);
    EXPECT_EQ(yOf(stop, "labelremindPassword"), 264);

    // The stop-loss switch is on but the height stays 278, as the simulated panel does not grow.
    // The value column starts at 120 instead of 140, and the buttons stand 10 further right.
    const Frames simulated = cancelOrderFrames({true, 310, 278, true});
    EXPECT_EQ(simulated.size(), 22u);
    EXPECT_EQ(at(simulated, "labelCompany"), std::make_tuple(40, 2, 60, 20));
    EXPECT_EQ(at(simulated, "mTextOrderId"), std::make_tuple(120, 46, 160, 20));
    EXPECT_EQ(at(simulated, "mTextstockName"), std::make_tuple(120, 134, 100, 20));
    EXPECT_EQ(at(simulated, "tradeCancleButton"), std::make_tuple(50, 243, 80, 20));
    EXPECT_EQ(at(simulated, "tradeOKButton"), std::make_tuple(160, 243, 80, 20));
    EXPECT_EQ(simulated.count("passwordTextField"), 0u);
}

TEST(TradeConfirmGridTest, ModifyOrderRealStopLossAndSimulated) {
    // In order: simulated account, form width, form height, stop-loss, and the caption height,
    // which comes back as the height of maxSellLabel. A sixth value, the height of the stop note,
    // may follow.
    const Frames real = modifyOrderFrames({false, 350, 334, false, 14});
    EXPECT_EQ(real.size(), 29u);
    EXPECT_EQ(at(real, "mTextOrderId"), std::make_tuple(140, 46, 170, 20));
    EXPECT_EQ(at(real, "labelprice"), std::make_tuple(40, 178, 80, 20));
    EXPECT_EQ(at(real, "mTextFieldPrice"), std::make_tuple(140, 181, 125, 21));
    // Without a stop-loss order the stop row and the quantity row share nearly the same place, 202
    // and 204, so only one of them can be visible.
    EXPECT_EQ(at(real, "labelStopL"), std::make_tuple(40, 202, 80, 20));
    EXPECT_EQ(at(real, "stopLPriceTextField"), std::make_tuple(140, 204, 125, 21));
    EXPECT_EQ(at(real, "labelqty"), std::make_tuple(40, 204, 80, 20));
    EXPECT_EQ(at(real, "mTextFieldVolume"), std::make_tuple(140, 207, 125, 21));
    // The caption runs from the value column to the right edge of the form: 350 - 140 = 210.
    EXPECT_EQ(at(real, "maxSellLabel"), std::make_tuple(140, 232, 210, 14));
    EXPECT_EQ(at(real, "labelpassword"), std::make_tuple(40, 248, 96, 20));
    EXPECT_EQ(at(real, "passwordTextField"), std::make_tuple(140, 250, 125, 21));
    EXPECT_EQ(at(real, "remindPasswordButton"), std::make_tuple(136, 275, 15, 15));
    EXPECT_EQ(at(real, "labelremindPassword"), std::make_tuple(156, 271, 140, 20));
    EXPECT_EQ(at(real, "tradeCancleButton"), std::make_tuple(70, 299, 80, 20));
    EXPECT_EQ(at(real, "tradeOKButton"), std::make_tuple(190, 299, 80, 20));

    // The rows from the quantity down move by 20, although the form grows by 26, from 334 to 360.
    const Frames stop = modifyOrderFrames({false, 350, 360, true, 14});
    EXPECT_EQ(yOf(stop, "labelStopL"), 202);
    EXPECT_EQ(yOf(stop, "stopLPriceTextField"), 204);
    EXPECT_EQ(yOf(stop, "labelqty"), 224);
    EXPECT_EQ(yOf(stop, "mTextFieldVolume"), 227);
    EXPECT_EQ(yOf(stop, "maxSellLabel"), 252);
    EXPECT_EQ(yOf(stop, "labelpassword"), 268);
    EXPECT_EQ(yOf(stop, "passwordTextField"), 270);
    EXPECT_EQ(yOf(stop, "remindPasswordButton"), 295);
    EXPECT_EQ(yOf(stop, "labelremindPassword"), 291);
    // The note has a frame only when its height is given, unlike the stop row, which has one
    // either way.
    EXPECT_EQ(stop.count("stopLNoteLabel"), 0u);

    // The stop price's note under it, across the form; the rows below it move down by its height.
    const Frames noted = modifyOrderFrames({false, 350, 391, true, 14, 28});
    // The note keeps 40 free on both sides: 350 - 80 = 270. It starts 3 below the stop price
    // field, at 204 + 21 + 3 = 228, and the rows after it move by 28 + 3 = 31, so the quantity
    // label goes from 224 to 255. The panel grows by the same 31, so both functions must be given
    // the same note height.
    EXPECT_EQ(modifyStopNoteWidth(350), 270);
    EXPECT_EQ(at(noted, "stopLNoteLabel"), std::make_tuple(40, 228, 270, 28));
    EXPECT_EQ(yOf(noted, "labelqty"), 255);
    EXPECT_EQ(yOf(noted, "mTextFieldVolume"), 258);
    EXPECT_EQ(yOf(noted, "passwordTextField"), 301);

    const Frames simulated = modifyOrderFrames({true, 310, 278, false, 14});
    EXPECT_EQ(simulated.size(), 22u);
    EXPECT_EQ(at(simulated, "mTextOrderId"), std::make_tuple(120, 46, 100, 20));
    EXPECT_EQ(at(simulated, "mTextFieldPrice"), std::make_tuple(100, 181, 125, 20));
    EXPECT_EQ(at(simulated, "mTextFieldVolume"), std::make_tuple(100, 206, 125, 20));
    EXPECT_EQ(at(simulated, "tradeCancleButton"), std::make_tuple(60, 243, 80, 20));
    EXPECT_EQ(at(simulated, "tradeOKButton"), std::make_tuple(170, 243, 80, 20));
    // These seven names account for the difference between the 29 frames of the real form and the
    // 22 here.
    for (const char* absent : {"labelStopL", "stopLPriceTextField", "maxSellLabel", "labelpassword",
                               "passwordTextField", "remindPasswordButton", "labelremindPassword"}) {
        EXPECT_EQ(simulated.count(absent), 0u) << absent;
    }
    // On the simulated form the note height is ignored, but the stop-loss switch still moves the
    // quantity field by 20, from 206 to 226, though no stop row has a frame there.
    const Frames simulatedStop = modifyOrderFrames({true, 310, 278, true, 14, 28});
    EXPECT_EQ(simulatedStop.count("stopLNoteLabel"), 0u);
    EXPECT_EQ(yOf(simulatedStop, "labelqty"), 224);
    EXPECT_EQ(yOf(simulatedStop, "mTextFieldVolume"), 226);
}

}  // namespace
}  // namespace kq
