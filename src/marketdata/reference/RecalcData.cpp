/*
 * Converts a 30-byte recalculation frame to named fields and back. Both directions use one fixed
 * layout: numbers in the first 24 bytes, the sequence byte, a 16-bit flag word and three text
 * bytes. An offset changed on one side must change on the other, or a frame no longer survives the
 * round trip.
 */
#include "marketdata/reference/RecalcData.h"

#include "marketdata/reference/ReferenceFile.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cstring>

namespace kq {

namespace {

constexpr size_t kFlagsOffset = 25;
constexpr size_t kReserve2Offset = 27;
constexpr size_t kReserve2Size = 3;

// Copies bytes because the flag word starts at the odd offset 25, where a direct 16-bit store
// would be misaligned.
template <typename T>
void put(RecalcData::Frame& frame, size_t offset, T value) {
    std::memcpy(frame.data() + offset, &value, sizeof(T));
}

}  // namespace

RecalcData RecalcData::objectWithRecalFrame(ByteView frame) {
    RecalcData data;
    data.setRecalFrame(frame);
    return data;
}

void RecalcData::setRecalFrame(ByteView frame) {
    // A short frame leaves the fields as they were.
    if (frame.size() < kSize) {
        return;
    }
    itemindex = ReferenceFile::load<uint16_t>(frame, 0);
    method = ReferenceFile::load<uint16_t>(frame, 2);
    param1 = ReferenceFile::load<float>(frame, 4);
    param2 = ReferenceFile::load<float>(frame, 8);
    param3 = ReferenceFile::load<float>(frame, 12);
    FromDate = ReferenceFile::load<int32_t>(frame, 16);
    ToDate = ReferenceFile::load<int32_t>(frame, 20);
    SeqNo = frame[24];
    const auto flags = ReferenceFile::load<uint16_t>(frame, kFlagsOffset);
    // Bit 0 is the price flag, bit 1 the volume flag, the upper 14 the reserve: 7 gives 1, 1 and
    // 1.
    PriceFlag = flags & 1;
    VolumeFlag = (flags >> 1) & 1;
    Reserve = flags >> 2;
    const ByteView reserve2 = frame.subspan(kReserve2Offset, kReserve2Size);
    // Text filling all three bytes has no zero, so the search then stops at the end.
    const auto zero = std::find(reserve2.begin(), reserve2.end(), uint8_t{0});
    Reserve2 =
        TextCodec::decode(reserve2.first(static_cast<size_t>(zero - reserve2.begin())), TextEncoding::UTF8);
}

RecalcData::Frame RecalcData::getRecalcFrame() const {
    Frame frame{};
    put(frame, 0, itemindex);
    put(frame, 2, method);
    put(frame, 4, param1);
    put(frame, 8, param2);
    put(frame, 12, param3);
    put(frame, 16, FromDate);
    put(frame, 20, ToDate);
    frame[24] = SeqNo;
    // The cast drops reserve bits above the fourteenth.
    put(frame, kFlagsOffset,
        static_cast<uint16_t>((PriceFlag & 1) | ((VolumeFlag & 1) << 1) | (Reserve << 2)));
    if (Reserve2) {
        std::copy_n(Reserve2->begin(), std::min(Reserve2->size(), kReserve2Size),
                    frame.begin() + kReserve2Offset);
    }
    return frame;
}

}  // namespace kq
