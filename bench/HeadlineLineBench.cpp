// What today's classified news costs: the day's list decoded from its packets on the receive thread, and one
// tick of the headline line on the main thread (the row moved and painted).

#include "features/news/ui/MarqueeView.h"
#include "marketdata/messages/quote/KQClassifyNews_TodayResponse.h"
#include "marketdata/messages/quote/KQMSG.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace kq;

// Writes the low width bytes of value, least significant first: 930 in two bytes becomes A2 03.
// Width must not exceed 8, the size of the value.
void put(Bytes& out, uint64_t value, int width) {
    for (int i = 0; i < width; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The two-byte count is in bytes, not characters, so a text of three Chinese words in two-byte
// codes counts 6. "ab" becomes 02 00 61 62.
void putText(Bytes& out, const std::string& text) {
    put(out, text.size(), 2);
    out.insert(out.end(), text.begin(), text.end());
}

// One record from the byte table: head, three counted texts (GB 18030 of Chinese words), the counted body
// text, an int32; every fifth record carries the three optional blocks.
Bytes record(int id) {
    // The low bit of this value decides below whether the optional blocks are written: 0x000F has
    // it set, 0x0008 does not.
    const uint16_t msgType = id % 5 == 0 ? 0x000F : 0x0008;
    Bytes out;
    put(out, 1, 1);
    put(out, static_cast<uint32_t>(id), 4);
    put(out, 20261220, 4);
    put(out, 930, 2);
    put(out, 0, 2);
    put(out, msgType, 2);
    putText(out, "\xB8\xDB\xBD\xBB\xCB\xF9");                                           // 港交所
    putText(out, "\xD7\xCA\xD1\xB6");                                                   // 资讯
    putText(out, "\xB8\xDB\xB9\xC9\xCA\xD5\xC6\xC0 (00700-HK) " + std::to_string(id));  // 港股收评
    // This count must match the eight filler bytes appended next.
    put(out, 8, 4);
    out.insert(out.end(), 8, 'x');
    put(out, 0, 4);
    if (msgType & 1) {
        put(out, 2, 4), put(out, 1, 4), put(out, 2, 4), put(out, 0, 1);
        put(out, 1, 2), put(out, 1, 4), putText(out, "ab");
        out.insert(out.end(), 11, 0);
        putText(out, "xyz");
    }
    return out;
}

// Splits the records evenly over count packets, with ids running on from one packet to the next.
// The division drops a remainder: 10 records in 4 packets would give 2 each, 8 in all, so records
// should be a multiple of count.
std::vector<Bytes> packets(int records, int count) {
    std::vector<Bytes> out;
    int id = 1;
    for (int p = 0; p < count; ++p) {
        Bytes body;
        const int inPacket = records / count;
        for (int i = 0; i < inPacket; ++i) {
            const Bytes one = record(id++);
            body.insert(body.end(), one.begin(), one.end());
        }
        Bytes packet;
        // The 15 is the packet's own head, length field included: 4 + 2 + 4 + 4 + 1 bytes.
        put(packet, body.size() + 15, 4);
        put(packet, 10025, 2);
        put(packet, 0xFFFFFFFF, 4);
        put(packet, static_cast<uint32_t>(inPacket), 4);
        // Only the last packet carries 1 here.
        put(packet, p + 1 == count ? 1 : 0, 1);
        packet.insert(packet.end(), body.begin(), body.end());
        out.push_back(std::move(packet));
    }
    return out;
}

void BM_DecodeDaysList(benchmark::State& state) {
    const auto list = packets(2000, 4);
    for (auto _ : state) {
        // A fresh reply for each iteration, so every pass decodes the 2,000 records from an empty
        // state. Building the packets stays outside the timing.
        KQClassifyNews_TodayResponse reply;
        for (const Bytes& packet : list)
            reply.appendData(packet);
        benchmark::DoNotOptimize(reply.msgs().size());
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DecodeDaysList)->Unit(benchmark::kMillisecond);

void BM_MarqueeTick(benchmark::State& state) {
    MarqueeView view;
    view.resize(1200, 20);
    std::vector<std::shared_ptr<KQMSG>> records;
    const Bytes bytes = [] {
        Bytes all;
        for (int i = 1; i <= 12; ++i) {
            // The ids 6, 11 and so on up to 61 are never multiples of 5, so all twelve records are
            // the short kind without optional blocks.
            const Bytes one = record(i * 5 + 1);
            all.insert(all.end(), one.begin(), one.end());
        }
        return all;
    }();
    size_t offset = 0;
    // The shared offset carries the position from one record to the next, and the loop ends at the
    // first null result.
    while (auto one = KQMSG::objectWithData(bytes, &offset))
        records.push_back(one);
    view.setDatas(records, true);
    // One image serves all ticks, so its allocation is not timed.
    QImage image(1200, 20, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The tick is called directly, so the measured pace does not depend on a running timer.
        view.onTimer();
        QPainter painter(&image);
        view.render(&painter);
    }
}
BENCHMARK(BM_MarqueeTick)->Unit(benchmark::kMicrosecond);

}  // namespace
