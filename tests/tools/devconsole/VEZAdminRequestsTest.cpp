/*
 * Compares the frames that the console's admin requests pack with frames put together field by
 * field. Each table row names a case, makes and fills a request and holds the expected bytes. One
 * test walks that table, one pins the frame sizes of unfilled requests, and one spells out the
 * bytes at both ends of a single frame. A frame starts with six bytes, a four-byte length and a
 * two-byte type, and its text fields have a fixed width.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "devconsole/client/VEZAdminRequests.h"
#include "peers/FrameBuilder.h"

namespace kq::devconsole {
namespace {

using peers::FrameBuilder;

// The row holds a function that makes the request, not the request itself: a vector copies its
// rows out of the braces, which a unique_ptr member would not allow.
struct PackCase {
    std::string name;
    std::function<std::unique_ptr<VEZBaseRequest>()> make;
    Bytes expected;
};

// Returns a function that makes a T, lets `fill` set its fields and hands it over as the base
// type. `fill` is captured by value because the function runs after packCases() has returned; left
// out, it is empty and the request keeps its defaults.
template <class T>
std::function<std::unique_ptr<VEZBaseRequest>()> made(std::function<void(T&)> fill = {}) {
    return [fill] {
        auto request = std::make_unique<T>();
        if (fill) fill(*request);
        return request;
    };
}

// The expected frames are built from the byte tables, apart from the packers.
std::vector<PackCase> packCases() {
    return {
        {"monitor channel, action 1", made<VEZMonitorChannelRequest>([](auto& r) { r.action = 1; }),
         FrameBuilder(20001).u8(1).i32(0).build()},
        {"delete history of E00700",
         made<VEZDeleteHisDataInfoRequest>([](auto& r) { r.itemCode = "E00700"; }),
         FrameBuilder(20003).i32(2).fixedText("E00700", 11).i32(0).i32(0).build()},
        {"delete history, wide data type and long code", made<VEZDeleteHisDataInfoRequest>([](auto& r) {
             // The field on the wire has 32 bits, so of 2^32 + 7 only the low half is left and the
             // frame carries 7.
             r.dataType = (int64_t{1} << 32) + 7;
             // Twelve characters for a field of eleven: the X at the end is cut off.
             r.itemCode = "E0070012345X";
             r.dateBegin = 20260101;
             r.dateEnd = 20261231;
         }),
         FrameBuilder(20003).i32(7).fixedText("E0070012345", 11).i32(20260101).i32(20261231).build()},
        {"fix a day's history", made<VEZFixHistoryDataDayRequest>([](auto& r) {
             // The 1 that follows the date in the expected frame is not set here; the packer
             // supplies it.
             r.itemCode = "E00005";
             r.date = 20261218;
             r.open = 60.5f;
             r.high = 61;
             r.low = 60;
             r.nominal = 60.75f;
             r.share = 1000;
             r.turnover = 60750;
         }),
         FrameBuilder(20004)
             .fixedText("E00005", 11)
             .i32(20261218)
             .i32(1)
             .f32(60.5f)
             .f32(61)
             .f32(60)
             .f32(60.75f)
             .f32(1000)
             .f32(60750)
             .build()},
        {"restart a program", made<RDSCMDRestartRequest>([](auto& r) { r.exeName = "quoteserver"; }),
         FrameBuilder(20006).fixedText("quoteserver", 128).build()},
        {"export a period", made<VEZExportDataPeriodRequest>([](auto& r) {
             r.dateBegin = 20261201;
             r.dateEnd = 20261218;
         }),
         FrameBuilder(20007).i32(20261201).i32(20261218).build()},
        {"import a period", made<VEZImportDataPeriodRequest>([](auto& r) { r.fileName = "period.dat"; }),
         FrameBuilder(20008).fixedText("period.dat", 128).build()},
        {"export an item's data", made<VEZExportItemDataRequest>([](auto& r) { r.itemCode = "E00700"; }),
         FrameBuilder(20009).fixedText("E00700", 11).fixedText("today", 10).build()},
        {"enable module, fresh", made<VEZEnableModuleRequest>(),
         FrameBuilder(20010).hex("53797369 6e666f").fixedText("", 23).i32(0).build()},
        {"enable module, started", made<VEZEnableModuleRequest>([](auto& r) { r.start = true; }),
         FrameBuilder(20010).fixedText("Sysinfo", 30).i32(1).build()},
        {"export today", made<VEZExportTodayDataRequest>([](auto& r) { r.ele = "E"; }),
         FrameBuilder(20011).fixedText("E", 20).build()},
        {"import today, a name that fills the field",
         made<VEZImportTodayDataRequest>([](auto& r) { r.fileName = std::string(130, 'x'); }),
         FrameBuilder(20012).fixedText(std::string(128, 'x'), 128).build()},
    };
}

TEST(VEZAdminRequests, PackByteForByteAsTheirTablesList) {
    for (const PackCase& testCase : packCases()) {
        SCOPED_TRACE(testCase.name);
        // The request is made inside the trace scope, so a failure names its case.
        const auto request = testCase.make();
        EXPECT_EQ(request->toData(), testCase.expected);
        EXPECT_EQ(request->responseType(), -1);
    }
}

// Unfilled requests show that a text field takes its full width even when it is empty. The head of
// 6 bytes plus the fields gives the size: the delete request has 6 + 4 + 11 + 4 + 4 = 29, and a
// request with one 128-byte name has 134.
TEST(VEZAdminRequests, FramesHaveTheirListedSizes) {
    EXPECT_EQ(VEZMonitorChannelRequest().toData().size(), 11u);
    EXPECT_EQ(VEZDeleteHisDataInfoRequest().toData().size(), 29u);
    EXPECT_EQ(VEZFixHistoryDataDayRequest().toData().size(), 49u);
    EXPECT_EQ(RDSCMDRestartRequest().toData().size(), 134u);
    EXPECT_EQ(VEZExportDataPeriodRequest().toData().size(), 14u);
    EXPECT_EQ(VEZImportDataPeriodRequest().toData().size(), 134u);
    EXPECT_EQ(VEZExportItemDataRequest().toData().size(), 27u);
    EXPECT_EQ(VEZEnableModuleRequest().toData().size(), 40u);
    EXPECT_EQ(VEZExportTodayDataRequest().toData().size(), 26u);
    EXPECT_EQ(VEZImportTodayDataRequest().toData().size(), 134u);
}

TEST(VEZAdminRequests, MonitorChannelEndsInTheActionAndAZeroChannel) {
    VEZMonitorChannelRequest request;
    request.action = 1;
    const Bytes frame = request.toData();
    // The last five bytes are the action in one byte and the channel in four.
    EXPECT_EQ(Bytes(frame.end() - 5, frame.end()), (Bytes{1, 0, 0, 0, 0}));
    // The length counts the whole frame, itself included: 4 + 2 + 1 + 4 = 11. Numbers go low byte
    // first, so 0x21 0x4e is 0x4e21, the type 20001. These literals check the head without the
    // help of FrameBuilder, on which the table relies.
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 6), (Bytes{11, 0, 0, 0, 0x21, 0x4e}));
}

}  // namespace
}  // namespace kq::devconsole
