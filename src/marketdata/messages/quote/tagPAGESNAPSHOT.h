#pragma once

#include "platform/ByteWriter.h"
#include "platform/Bytes.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kq {

// The 86-byte head of a page-snapshot request, frame head included, which the server echoes at the start of
// its reply. Little-endian, packed: int32 pkgSize 0, int16 type 4, int32 sortID 6, int8 cSort 10, int16
// pageFirst 11, int16 pageCount 13, uint8 byType 15, then the 70-byte selection union at 16. The union reads
// either as a market letter (16) and a three-byte security type (17), or as a GB18030 class name char[20]
// (16) and group name char[50] (36); both readings share the bytes, so they are kept raw.
struct tagPAGESNAPSHOT {
    static constexpr size_t kSize = 86;
    static constexpr size_t kClassifyOptOffset = 16;
    static constexpr size_t kClassifyOptSize = 70;
    static constexpr size_t kClassNameSize = 20;
    static constexpr size_t kGroupNameSize = 50;
    static constexpr size_t kSecurityTypeSize = 3;

    int32_t pkgSize = 0;
    int16_t type = 0;
    int32_t sortID = 0;
    int8_t cSort = 0;
    int16_t pageFirst = 0;
    int16_t pageCount = 0;
    uint8_t byType = 0;
    std::array<uint8_t, kClassifyOptSize> itemClassifyOpt{};

    // The first 86 bytes of `data`; bytes it lacks read as 0.
    static tagPAGESNAPSHOT fromBytes(ByteView data);
    // The 86 packed bytes.
    void writeTo(ByteWriter& writer) const;

    uint8_t byGroupCode() const { return itemClassifyOpt[0]; }
    std::array<uint8_t, kSecurityTypeSize> bySecurityType() const {
        return {itemClassifyOpt[1], itemClassifyOpt[2], itemClassifyOpt[3]};
    }
    ByteView szClassName() const { return ByteView(itemClassifyOpt).first(kClassNameSize); }
    ByteView szGroupName() const { return ByteView(itemClassifyOpt).subspan(kClassNameSize, kGroupNameSize); }

    bool operator==(const tagPAGESNAPSHOT&) const = default;
};

}  // namespace kq
