// The developer console's test client and console 2: the frame reader over a long stream of mixed frames cut
// at random points, and a long reply printed into console 2's text view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <zlib.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "devconsole/client/DevConsoleSettings.h"
#include "devconsole/client/VEZPushDataHanler.h"
#include "devconsole/client/VEZService.h"
#include "devconsole/client/VEZServiceRequests.h"
#include "devconsole/ui/RDSAPIPlaygroundViewController2.h"
#include "platform/ByteWriter.h"

namespace {

using kq::Bytes;
using kq::ByteView;
using kq::devconsole::VEZPushDataHanler;
using kq::devconsole::VEZService;

// The length field counts itself and the type as well as the body: 4 + 2 bytes of head, so a
// 4-byte body gives a length of 10.
Bytes frame(int16_t type, const Bytes& body) {
    kq::ByteWriter writer;
    writer.writeInt32(static_cast<int32_t>(body.size() + 6));
    writer.writeInt16(type);
    writer.writeBytes(body);
    return writer.take();
}

// The body is 35 bytes: date, time, an 11-byte code field padded with zeros, and four floats. The
// code must not be longer than 11 characters, since the copy does not check.
Bytes level1(const std::string& code) {
    kq::ByteWriter body;
    body.writeInt32(20261219);
    body.writeInt32(93000);
    Bytes field(11, 0);
    std::copy(code.begin(), code.end(), field.begin());
    body.writeBytes(field);
    for (float value : {1.5f, 100.f, 1.6f, 200.f})
        body.writeFloat(value);
    return frame(11012, body.take());
}

// Compresses a whole frame, head included, and wraps it in a frame of type 100. compressBound
// gives the worst case, so the output fits; compress2 then sets size to the bytes really used, and
// the resize drops the rest.
Bytes package(const Bytes& inner) {
    uLongf size = compressBound(static_cast<uLong>(inner.size()));
    Bytes out(size);
    compress2(out.data(), &size, inner.data(), static_cast<uLong>(inner.size()), 6);
    out.resize(size);
    return frame(100, out);
}

// About 10 MB: quote pushes for two codes, replies of a few sizes, keep-alive replies and packages.
Bytes mixedStream() {
    // The fixed seed gives the same stream in each run, so results can be compared.
    std::mt19937 random(20261219);
    Bytes stream;
    const Bytes pushA = level1("E00700");
    const Bytes pushB = level1("E00005");
    const Bytes keepAlive = frame(10013, Bytes(4, 0));
    const Bytes small = frame(12001, Bytes(40, 7));
    const Bytes large = frame(12002, Bytes(16 * 1024, 9));
    const Bytes packed = package(frame(12003, Bytes(4096, 3)));
    const Bytes* kinds[] = {&pushA, &pushB, &keepAlive, &small, &large, &packed};
    while (stream.size() < 10u << 20) {
        // The kinds are equally likely by count but not by size: the 16390-byte frame supplies
        // nearly all the bytes. Only whole frames are appended, so the stream may pass 10 MiB by
        // part of one but never ends inside one.
        const Bytes& next = *kinds[random() % 6];
        stream.insert(stream.end(), next.begin(), next.end());
    }
    return stream;
}

void BM_FrameReaderOverMixedStream(benchmark::State& state) {
    const Bytes stream = mixedStream();
    std::mt19937 random(7);
    std::vector<size_t> cuts;
    for (size_t at = 0; at < stream.size();) {
        cuts.push_back(at);
        // Steps of 1 to 65536 bytes keep the pieces non-empty and let a cut fall anywhere, even
        // inside a length field. The stream's end is added after the loop to close the last piece.
        at += 1 + random() % (64 * 1024);
    }
    cuts.push_back(stream.size());
    size_t pushes = 0;
    for (auto _ : state) {
        // A new service for each pass, so no buffered bytes or handlers carry over.
        VEZService service;
        // Asks for one code, while the stream also has pushes of the same type for E00005. The
        // counter lives outside the loop and is divided by the iterations at the end.
        service.addPushHandler(std::make_shared<VEZPushDataHanler>(
            11012, "E00700", [&](std::shared_ptr<kq::VEZBaseResponse>) { ++pushes; }, nullptr));
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            service.didReadData(ByteView(stream).subspan(cuts[i], cuts[i + 1] - cuts[i]));
        }
        benchmark::DoNotOptimize(service.bufferedBytes());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["pushes"] = static_cast<double>(pushes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameReaderOverMixedStream)->Unit(benchmark::kMillisecond);

void BM_ThousandRowReplyIntoConsoleTwo(benchmark::State& state) {
    VEZService service;
    kq::devconsole::VEZServiceRequests requests(service);
    kq::devconsole::RDSAPIPlaygroundViewController2 console(service, requests, {});
    console.resize(900, 600);
    console.show();
    // Handles the events of the first showing before timing starts.
    QApplication::processEvents();
    std::vector<std::string> lines;
    for (int row = 0; row < 1000; ++row) {
        // The subtraction gives plain numbers, not always real dates: row 19 yields 20261200. Each
        // still has eight digits, so only the digits differ between lines.
        lines.push_back("E00700 " + std::to_string(20261219 - row) +
                        " 93000 open 512.500 high 515.000 low 510.000 "
                        "close 513.500 share 1234567 turnover 633456789");
    }
    for (auto _ : state) {
        // Without clearing, the text would grow by 1000 lines in each pass and later passes would
        // cost more.
        console.replyTextView()->clear();
        console.printReplyLines(lines);
        // Runs the events that printing has queued, so their cost falls inside the measured time.
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ThousandRowReplyIntoConsoleTwo)->Unit(benchmark::kMillisecond);

}  // namespace
