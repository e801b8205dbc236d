/*
 * Builds one-mebibyte buffers with the writer before timing starts, then times a fresh reader
 * walking over them until less than one whole record or field is left. A failed reader ends the
 * run with an error instead of a figure. Throughput counts the bytes consumed, not the size of the
 * buffer.
 */
#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>

namespace {

constexpr size_t kBufferBytes = 1 << 20;
// int16 + int32 + int64 + double, packed as the quote records are.
constexpr size_t kRecordBytes = 2 + 4 + 8 + 8;
constexpr size_t kTextFieldBytes = 16;

// One spare byte in front lets a run start misaligned (argument 1) instead of aligned (argument 0).
kq::Bytes mixedRecords() {
    kq::ByteWriter writer(kBufferBytes + 1);
    writer.writeUInt8(0);
    for (int64_t i = 0; writer.size() + kRecordBytes <= kBufferBytes + 1; ++i) {
        writer.writeInt16(static_cast<int16_t>(i));
        writer.writeInt32(static_cast<int32_t>(i * 3));
        writer.writeInt64(i * 1000003);
        writer.writeDouble(static_cast<double>(i) * 0.01);
    }
    // 47662 records of 22 bytes take 1048564 bytes, so 12 zero bytes complete the buffer. Without
    // them the view at offset 1 would reach past its end.
    writer.writeZeros(kBufferBytes + 1 - writer.size());
    return writer.take();
}

void BM_ReadMixedScalars(benchmark::State& state) {
    const kq::Bytes buffer = mixedRecords();
    const kq::ByteView data = kq::ByteView(buffer).subspan(static_cast<size_t>(state.range(0)), kBufferBytes);
    size_t bytesRead = 0;
    for (auto _ : state) {
        kq::ByteReader reader(data);
        double sum = 0;
        // Stops with the 12 bytes of filler unread, so the reader is not asked for more than it
        // holds.
        while (reader.remaining() >= kRecordBytes) {
            sum += reader.readInt16();
            sum += reader.readInt32();
            sum += static_cast<double>(reader.readInt64());
            sum += reader.readDouble();
        }
        benchmark::DoNotOptimize(sum);
        bytesRead += reader.position();
        if (!reader.ok()) {
            state.SkipWithError("reader failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytesRead));
}
BENCHMARK(BM_ReadMixedScalars)->ArgName("offset")->Arg(0)->Arg(1);

void BM_ReadFixedTextGb18030(benchmark::State& state) {
    kq::ByteWriter writer(kBufferBytes);
    // The names mix Chinese characters with ASCII, so decoding meets both one-byte and multi-byte
    // characters.
    const char* names[] = {"中国银行", "招商银行", "腾讯控股", "A股 ETF", "平安银行H"};
    for (size_t i = 0; writer.size() + kTextFieldBytes <= kBufferBytes; ++i) {
        writer.writeFixedText(names[i % std::size(names)], kTextFieldBytes);
    }
    const kq::Bytes buffer = writer.take();
    int64_t fields = 0;
    for (auto _ : state) {
        kq::ByteReader reader(buffer);
        size_t characters = 0;
        while (reader.remaining() >= kTextFieldBytes) {
            characters += reader.readFixedText(kTextFieldBytes).size();
            // Runs on across iterations, so the totals below need no multiplying by the iteration
            // count.
            ++fields;
        }
        benchmark::DoNotOptimize(characters);
        if (!reader.ok()) {
            state.SkipWithError("reader failed");
            break;
        }
    }
    state.SetItemsProcessed(fields);
    state.SetBytesProcessed(fields * static_cast<int64_t>(kTextFieldBytes));
}
BENCHMARK(BM_ReadFixedTextGb18030);

}  // namespace
