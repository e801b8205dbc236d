// The ranking and plates screens' recurring costs: one refresh cycle of the ranking grid (nine 10-row
// ranking replies parsed, matched to their panels and shown, and the 960 × 720 screen painted) and one block
// list of 20 blocks (the block index page parsed, shown and the 1200 × 300 table painted). Offscreen, with
// its own main for the application object. The frames are written here from the wire layout.

#include "QuotePushFixture.h"
#include "features/marketoverview/core/RankingQuery.h"
#include "features/marketoverview/ui/KQPlate_BlokerViewController.h"
#include "features/marketoverview/ui/KQRankingListViewController.h"
#include "features/marketoverview/ui/KQRankingListView_OfModulesViewController.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonView.h"
#include "features/marketoverview/ui/KQRankingListView_OfSonViewController.h"
#include "marketdata/messages/quote/VEZQueryPageSnapShotResponse.h"
#include "marketdata/messages/quote/VEZRankingResponse.h"
#include "marketdata/model/records/SnapShotInternet_BlockIndex.h"
#include "platform/Bytes.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kq;

constexpr int kRankingRows = 10;
constexpr int kBlocks = 20;
constexpr size_t kBlockRowSize = 218;

template <class T>
void put(Bytes& out, T value) {
    uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

void putText(Bytes& out, const std::string& text, size_t width) {
    for (size_t at = 0; at < width; ++at)
        out.push_back(at < text.size() ? static_cast<uint8_t>(text[at]) : 0);
}

// An 18006 frame: int32 length, int16 type, the echoed request (uint8 group, int32 type, int32 kind, int16
// count), then 18-byte rows.
Bytes rankingFrame(int32_t kind, int round) {
    Bytes body;
    put<uint8_t>(body, 69);
    put<int32_t>(body, 1);
    put<int32_t>(body, kind);
    put<int16_t>(body, kRankingRows);
    for (int row = 0; row < kRankingRows; ++row) {
        char code[16];
        std::snprintf(code, sizeof code, "E%05d", 1 + row * 7 + kind);
        putText(body, code, 9);
        put<float>(body, 10.0f + static_cast<float>(row + round));
        put<float>(body, static_cast<float>(kRankingRows - row) * (kind == 3 ? -1.0f : 1.0f) * 1.37f);
        put<int8_t>(body, static_cast<int8_t>(row % 3 - 1));
    }
    Bytes frame;
    put<int32_t>(frame, static_cast<int32_t>(body.size() + 2));
    put<int16_t>(frame, VEZRankingResponse::kType);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

// An 18020 frame: the 80 bytes of the echoed page head after the frame head, then 218-byte block rows (the
// 139-byte row, five breadth floats, the 59-byte money flow).
Bytes blockFrame(int round) {
    Bytes body;
    put<int32_t>(body, 16);
    put<int8_t>(body, 0);
    put<int16_t>(body, 0);
    put<int16_t>(body, kBlocks);
    put<uint8_t>(body, 2);
    putText(body, "BLOCKINDEX", 20);
    putText(body, "Industries", 50);
    for (int block = 0; block < kBlocks; ++block) {
        Bytes row;
        put<int32_t>(row, 20261219);
        put<int32_t>(row, 100000);
        char code[16];
        std::snprintf(code, sizeof code, "I982%02d", block);
        putText(row, code, 11);
        const float close = 1000.0f;
        const float last = close * (1.0f + static_cast<float>((block * 7 + round) % 11 - 5) / 100.0f);
        for (const float value :
             {close, close, last > close ? last : close, last < close ? last : close, last, 1.0e6f, 2.5e8f})
            put<float>(row, value);
        row.resize(139, 0);
        for (const float value : {3.0e6f, 2.0e6f, 12.0f, 3.0f, 1.0f})
            put<float>(row, value);
        row.resize(kBlockRowSize, 0);
        body.insert(body.end(), row.begin(), row.end());
    }
    Bytes frame;
    put<int32_t>(frame, static_cast<int32_t>(body.size() + 2));
    put<int16_t>(frame, VEZQueryPageSnapShotResponse::kTypeBlockIndex);
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

void BM_RankingCycleOfNinePanels(benchmark::State& state) {
    KQRankingListView_OfSonViewController::Environment environment;
    environment.port = std::make_shared<bench::RoutingManager>();
    KQRankingListViewController screen(std::move(environment));
    screen.view()->resize(960, 720);
    screen.view()->show();
    const auto& panels = screen.grid()->sonOfViewArray();
    std::vector<Bytes> rounds[2];
    for (int round = 0; round < 2; ++round) {
        for (int32_t kind = 0; kind < 9; ++kind)
            rounds[round].push_back(rankingFrame(kind, round));
    }
    int round = 0;
    for (auto _ : state) {
        const auto& frames = rounds[round++ % 2];
        for (size_t index = 0; index < panels.size(); ++index) {
            const auto reply = VEZRankingResponse::objectWithData(frames[index]);
            auto* table = panels[index]->tableView();
            const bool taken =
                reply && panels[index]->query().take(*reply, [table](const RankingQuery::Rows& rows) {
                    table->showDadasource(rows);
                });
            benchmark::DoNotOptimize(taken);
        }
        const QImage painted = screen.view()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.SetItemsProcessed(state.iterations() * 9 * kRankingRows);
}
BENCHMARK(BM_RankingCycleOfNinePanels)->Unit(benchmark::kMillisecond);

// The ranking screen at rest: every 5-s cycle brings the nine rankings as they were, and the repaints the
// replies ask for are drawn as the event loop draws them (not the whole screen grabbed). `changed`: every
// other cycle the first panel's prices all move.
void rankingCycleAtRest(benchmark::State& state, bool changed) {
    KQRankingListView_OfSonViewController::Environment environment;
    environment.port = std::make_shared<bench::RoutingManager>();
    KQRankingListViewController screen(std::move(environment));
    screen.view()->resize(960, 720);
    screen.view()->show();
    QApplication::processEvents();
    const auto& panels = screen.grid()->sonOfViewArray();
    std::vector<Bytes> frames;
    for (int32_t kind = 0; kind < 9; ++kind)
        frames.push_back(rankingFrame(kind, 0));
    const Bytes moved = rankingFrame(0, 1);
    int round = 0;
    for (auto _ : state) {
        for (size_t index = 0; index < panels.size(); ++index) {
            const Bytes& frame = changed && index == 0 && round % 2 == 1 ? moved : frames[index];
            const auto reply = VEZRankingResponse::objectWithData(frame);
            auto* table = panels[index]->tableView();
            const bool taken =
                reply && panels[index]->query().take(*reply, [table](const RankingQuery::Rows& rows) {
                    table->showDadasource(rows);
                });
            benchmark::DoNotOptimize(taken);
        }
        ++round;
        QApplication::processEvents();
    }
}

void BM_RankingRepliesAtRest(benchmark::State& state) {
    rankingCycleAtRest(state, false);
}
BENCHMARK(BM_RankingRepliesAtRest)->Unit(benchmark::kMillisecond);

void BM_RankingRepliesOnePanelMoves(benchmark::State& state) {
    rankingCycleAtRest(state, true);
}
BENCHMARK(BM_RankingRepliesOnePanelMoves)->Unit(benchmark::kMillisecond);

void BM_BlockListOf20Blocks(benchmark::State& state) {
    KQPlate_BlokerViewController table;
    table.view()->resize(1200, 300);
    table.view()->show();
    const Bytes frames[2] = {blockFrame(0), blockFrame(1)};
    int round = 0;
    for (auto _ : state) {
        const auto reply = VEZQueryPageSnapShotResponse::objectWithData(frames[round++ % 2]);
        KQPlate_BlokerViewController::Rows rows;
        if (reply && reply->snapShots_blockIndex()) {
            for (const auto& row : *reply->snapShots_blockIndex()) {
                auto copy = std::make_shared<SnapShotInternet_BlockIndex>(*row);
                copy->setBlockName("港股银行");
                copy->setMarket_request("Industries");
                rows.push_back(std::move(copy));
            }
        }
        table.showDataWithArray(std::move(rows));
        const QImage painted = table.view()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBlocks);
}
BENCHMARK(BM_BlockListOf20Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
