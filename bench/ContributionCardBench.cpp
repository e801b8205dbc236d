// What the index-contribution card costs per refresh of an 80-member index: the page-snapshot reply of the
// 80 members read from its frame, merged into the card's rows by code, and the rows sorted by the table's
// column, as the card does when the reply arrives; and a header click's sort alone.

#include "features/stockdetail/core/ContributionCard.h"
#include "features/stockdetail/core/StockContributionSort.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "peers/FrameBuilder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using namespace kq;

constexpr int kMembers = 80;

std::string memberCode(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "E%05d", 1 + i * 7);
    return code;
}

StockContributionRows memberRows() {
    StockContributionRows rows;
    for (int i = 0; i < kMembers; ++i) {
        auto row = std::make_shared<StockContributionModel>();
        row->Contribution_StockCode = memberCode(i);
        row->Contribution_Contribution = static_cast<float>((i * 37) % 41) - 20.0f;
        row->Contribution_OneMinuteChange = static_cast<float>(i % 5) * 0.1f;
        rows.push_back(std::move(row));
    }
    return rows;
}

// The 18002 frame of the members in reverse order: the echoed head, then 139-byte rows.
Bytes pageFrame() {
    peers::FrameBuilder head(0);
    head.i32(-1).u8(1).i16(0).i16(kMembers).u8(2).fixedText("custom", 20);
    Bytes headBytes = head.body();
    headBytes.resize(80, 0);
    peers::FrameBuilder page(18002);
    page.bytes(headBytes);
    for (int i = kMembers - 1; i >= 0; --i) {
        page.i32(20261218).i32(100000).fixedText(memberCode(i), 11);
        const float close = 10.0f + static_cast<float>(i);
        page.f32(close)
            .f32(close)
            .f32(close * 1.02f)
            .f32(close * 0.98f)
            .f32(close * 1.01f)
            .f32(1e6f)
            .f32(1e7f);
        for (int k = 0; k < 23; ++k)
            page.f32(0);
    }
    return page.build();
}

void BM_ContributionReplyMergeAndSort(benchmark::State& state) {
    const Bytes frame = pageFrame();
    const StockContributionRows rows = memberRows();
    const StockContributionSort sort;
    for (auto _ : state) {
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frame);
        auto shown = ContributionCard::StockContributionModelDataSoure(rows, *reply->snapShots());
        sort.sort(shown);
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_ContributionReplyMergeAndSort)->Unit(benchmark::kMicrosecond);

void BM_ContributionHeaderClickSort(benchmark::State& state) {
    StockContributionRows rows = memberRows();
    StockContributionSort sort;
    for (auto _ : state) {
        sort.didClickTableColumn(StockContributionSort::kOneMinuteChange);
        sort.sort(rows);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_ContributionHeaderClickSort)->Unit(benchmark::kMicrosecond);

}  // namespace
