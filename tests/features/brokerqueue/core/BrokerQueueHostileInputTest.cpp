#include "features/brokerqueue/core/EconomySeatFilters.h"
#include "features/brokerqueue/core/EconomySeatsArrangement.h"
#include "features/brokerqueue/core/EconomySeatsTexts.h"
#include "foundation/KQBrokerSeatSettingModel.h"
#include "marketdata/messages/history/VEZItemBrokersListResponse.h"
#include "platform/ZipArchive.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace kq {
namespace {

std::vector<Bytes> corpusFrames() {
    std::vector<Bytes> frames;
    const auto archivePath =
        test::sourceFile(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() /
        "fuzz" / "corpus" / "BrokerQueue.zip";
    ZipArchive archive;
    const auto entries = archive.open(archivePath.string()) ? archive.entries() : std::nullopt;
    if (!entries) return frames;
    for (const auto& entry : *entries) {
        // The seeds are whole frames; what fuzzing kept (found-*) need not be, and its replay is the
        // fuzzer's.
        if (entry.isDirectory || entry.name.rfind("seed-", 0) != 0) continue;
        if (auto bytes = archive.extractToMemory(entry.name)) frames.push_back(std::move(*bytes));
    }
    return frames;
}

EconomySeatsArrangement::SideList hostileSide(const std::optional<VEZItemBrokersListResponse::Queue>& queue) {
    if (!queue) return std::nullopt;
    return std::vector<int16_t>(queue->begin(), queue->end());
}

// Every prefix of the broker-list frames, and the frames grown past their form, parse to nothing or to a
// queue that arranges and marks under a huge filter list without a fault; seats outside every range show
// as numbers with no name.
TEST(BrokerQueueHostileInput, TruncatedGrownAndOddFramesArrangeOrAreDropped) {
    const auto frames = corpusFrames();
    ASSERT_EQ(frames.size(), 2u);
    EconomySeatFilters filters;
    EconomySeatFilters::Filters many;
    for (int i = 0; i < 10000; ++i) {
        many.push_back(
            std::make_shared<KQBrokerSeatSettingModel>(i - 50, std::nullopt, static_cast<int16_t>(i % 5)));
    }
    filters.setFilterArray(many);
    const auto noNames = [](int32_t, bool) { return std::optional<std::string>(); };
    size_t arranged = 0;
    for (const auto& frame : frames) {
        for (size_t cut = 0; cut <= frame.size() + 8; ++cut) {
            Bytes input(frame.begin(),
                        frame.begin() + static_cast<std::ptrdiff_t>(std::min(cut, frame.size())));
            input.resize(cut, 0x7f);
            const auto reply = VEZItemBrokersListResponse::objectWithData(input);
            if (!reply) continue;
            EXPECT_GE(cut, frame.size()) << "a frame shorter than its form parsed";
            for (const bool bid : {true, false}) {
                EconomySeatsArrangement::Rows rows;
                if (EconomySeatsArrangement::arrangeSide(rows, hostileSide(bid ? reply->bid() : reply->ask()),
                                                         bid, noNames, false, filters)) {
                    ++arranged;
                    for (const auto& row : rows) {
                        for (int k = 1; k <= 4; ++k)
                            (void)EconomySeatsTexts::slot(*row, k, 2);
                    }
                }
            }
        }
    }
    EXPECT_GT(arranged, 0u);

    // Seats of no published range, and the whole signed range, arrange as plain numbers.
    EconomySeatsArrangement::Rows rows;
    std::vector<int16_t> odd(40);
    for (size_t i = 0; i < odd.size(); ++i)
        odd[i] = static_cast<int16_t>(i % 2 ? 32766 - i : -32768 + i);
    ASSERT_TRUE(EconomySeatsArrangement::arrangeSide(rows, odd, true, noNames, false, filters));
    EXPECT_EQ(rows[1]->CompanyCode(1), "32765  ");
}

}  // namespace
}  // namespace kq
