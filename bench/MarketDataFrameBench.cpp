#include "RealisticStream.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/VEZBaseResponse.h"
#include "net/FrameCutter.h"
#include "net/MarketDataFrame.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kStreamBytes = 4 << 20;

const kq::Bytes& stream() {
    static const kq::Bytes recorded = kq::bench::RealisticStream().make(kStreamBytes);
    return recorded;
}

// The reply classes the terminal registers at start-up, so that parsing builds the reply objects it would.
void registerReplies() {
    static const bool once = [] {
        kq::registerQuoteMessages();
        kq::registerHistoryMessages();
        return true;
    }();
    (void)once;
}

// Feeds the recording in reads of `chunk` bytes, as the socket hands them over, and cuts every frame;
// with `parser`, parses each one as the receive queues do.
size_t cutStream(size_t chunk, kq::KQProtocolParser* parser, size_t& replies) {
    kq::FrameCutter cutter;
    kq::Bytes frame;
    kq::Bytes raw;
    size_t frames = 0;
    const kq::ByteView all(stream());
    for (size_t offset = 0; offset < all.size(); offset += chunk) {
        cutter.append(all.subspan(offset, std::min(chunk, all.size() - offset)));
        while (cutter.next(frame) == kq::FrameCutter::Result::Frame) {
            ++frames;
            if (parser) {
                raw.clear();
                if (parser->parseData(frame, &raw) || !raw.empty()) {
                    ++replies;
                }
            }
        }
    }
    return frames;
}

void run(benchmark::State& state, bool parse) {
    registerReplies();
    const size_t chunk = static_cast<size_t>(state.range(0));
    kq::KQProtocolParser parser;
    size_t frames = 0;
    size_t replies = 0;
    for (auto _ : state) {
        frames += cutStream(chunk, parse ? &parser : nullptr, replies);
    }
    benchmark::DoNotOptimize(replies);
    state.counters["replies"] =
        benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream().size()));
}

// The floor the others are measured against: copying the same bytes once.
void BM_CopyStream(benchmark::State& state) {
    kq::Bytes copy(stream().size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream().data(), stream().size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream().size()));
}

void BM_CutFrames(benchmark::State& state) {
    run(state, false);
}

void BM_CutAndParseFrames(benchmark::State& state) {
    run(state, true);
}

}  // namespace

BENCHMARK(BM_CopyStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutFrames)->ArgName("read")->Arg(1460)->Arg(64 << 10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndParseFrames)->ArgName("read")->Arg(1460)->Arg(64 << 10)->Unit(benchmark::kMillisecond);
