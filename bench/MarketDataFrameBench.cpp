#include "RealisticStream.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/messages/history/HistoryMessages.h"
#include "marketdata/messages/quote/QuoteMessages.h"
#include "marketdata/transport/KQProtocolParser.h"
#include "marketdata/transport/ZlibBundle.h"
#include "net/FrameCutter.h"
#include "net/MarketDataFrame.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

// 4 MiB stays in this machine's caches between passes; 50 MiB does not (32 MiB of L3), so every pass reads
// the stream from memory.
constexpr size_t kMiB = 1 << 20;

const kq::Bytes& stream(size_t mebibytes) {
    static const kq::Bytes small = kq::bench::RealisticStream().make(4 * kMiB);
    if (mebibytes == 4) {
        return small;
    }
    static const kq::Bytes large = kq::bench::RealisticStream().make(50 * kMiB);
    return large;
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

// Feeds the recording in reads of `chunk` bytes, as the socket hands them over, and cuts every frame in
// place; with `parser`, parses each one as the receive queues do.
size_t cutStream(const kq::Bytes& recorded, size_t chunk, kq::KQProtocolParser* parser, size_t& replies) {
    kq::FrameCutter cutter;
    kq::Bytes raw;
    size_t frames = 0;
    const kq::ByteView all(recorded);
    for (size_t offset = 0; offset < all.size(); offset += chunk) {
        cutter.cut(all.subspan(offset, std::min(chunk, all.size() - offset)),
                   [&](kq::ByteView frame, const kq::FrameHead&) {
                       ++frames;
                       if (parser) {
                           raw.clear();
                           if (parser->parseData(frame, &raw) || !raw.empty()) {
                               ++replies;
                           }
                       }
                   });
    }
    return frames;
}

void run(benchmark::State& state, bool parse) {
    registerReplies();
    const kq::Bytes& recorded = stream(static_cast<size_t>(state.range(0)));
    const size_t chunk = static_cast<size_t>(state.range(1));
    kq::KQProtocolParser parser;
    size_t frames = 0;
    size_t replies = 0;
    for (auto _ : state) {
        frames += cutStream(recorded, chunk, parse ? &parser : nullptr, replies);
    }
    benchmark::DoNotOptimize(replies);
    state.counters["replies"] =
        benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recorded.size()));
}

// The floor the others are measured against: copying the same bytes once.
void BM_CopyStream(benchmark::State& state) {
    const kq::Bytes& recorded = stream(static_cast<size_t>(state.range(0)));
    kq::Bytes copy(recorded.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), recorded.data(), recorded.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recorded.size()));
}

void BM_CutFrames(benchmark::State& state) {
    run(state, false);
}

void BM_CutAndParseFrames(benchmark::State& state) {
    run(state, true);
}

// Bundles alone, each holding `bytes` bytes of frames, about 2 MiB of them inflated in all.
const kq::Bytes& bundleStream(size_t bytes) {
    static std::map<size_t, kq::Bytes> streams;
    auto& recorded = streams[bytes];
    if (recorded.empty()) {
        kq::bench::RealisticStream source;
        for (size_t inflated = 0; inflated < 2 * kMiB; inflated += bytes) {
            const kq::Bytes one = source.bundleOf(bytes);
            recorded.insert(recorded.end(), one.begin(), one.end());
        }
    }
    return recorded;
}

// The bundle stream cut from reads of 64 KiB and parsed, inner frames and all; items are bundles.
void BM_CutAndParseBundles(benchmark::State& state) {
    registerReplies();
    const kq::Bytes& recorded = bundleStream(static_cast<size_t>(state.range(0)));
    kq::KQProtocolParser parser;
    size_t frames = 0;
    size_t replies = 0;
    for (auto _ : state) {
        frames += cutStream(recorded, 64 << 10, &parser, replies);
    }
    benchmark::DoNotOptimize(replies);
    state.SetItemsProcessed(static_cast<int64_t>(frames));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * recorded.size()));
}

// The bodies of the 4 MiB stream's zlib bundles.
const std::vector<kq::ByteView>& bundleBodies() {
    static const std::vector<kq::ByteView> bodies = [] {
        std::vector<kq::ByteView> out;
        kq::FrameCutter cutter;
        cutter.cut(stream(4), [&](kq::ByteView frame, const kq::FrameHead& head) {
            if (head.type == 100) {
                out.push_back(frame.subspan(kq::kFrameHeadSize));
            }
        });
        return out;
    }();
    return bodies;
}

// Every bundle of the stream inflated, as the parser inflates it or by zlib with one reused stream reset for
// each, into one kept buffer; items are bundles.
void BM_InflateBundles(benchmark::State& state) {
    const bool parser = state.range(0) == 1;
    const auto& bodies = bundleBodies();
    kq::Bytes out(64 << 10);
    z_stream z{};
    inflateInit(&z);
    size_t inflated = 0;
    for (auto _ : state) {
        for (const kq::ByteView body : bodies) {
            if (parser) {
                inflated += kq::inflateZlibBundle(body, out, out.size()).value_or(0);
                continue;
            }
            inflateReset(&z);
            z.next_in = const_cast<Bytef*>(body.data());
            z.avail_in = static_cast<uInt>(body.size());
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            inflate(&z, Z_FINISH);
            inflated += out.size() - z.avail_out;
        }
    }
    inflateEnd(&z);
    benchmark::DoNotOptimize(inflated);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * bodies.size()));
}

}  // namespace

BENCHMARK(BM_InflateBundles)->ArgName("parser")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutAndParseBundles)
    ->ArgName("bytes")
    ->Arg(200)
    ->Arg(400)
    ->Arg(600)
    ->Arg(1024)
    ->Arg(2048)
    ->Arg(4096)
    ->Arg(8192)
    ->Arg(16384)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopyStream)->ArgName("MiB")->Arg(4)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutFrames)
    ->ArgNames({"MiB", "read"})
    ->ArgsProduct({{4, 50}, {1460, 64 << 10}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutAndParseFrames)
    ->ArgNames({"MiB", "read"})
    ->ArgsProduct({{4, 50}, {1460, 64 << 10}})
    ->Unit(benchmark::kMillisecond);
