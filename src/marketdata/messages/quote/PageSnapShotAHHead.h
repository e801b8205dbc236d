#pragma once

#include "platform/ByteWriter.h"
#include "platform/Bytes.h"

#include <cstddef>
#include <cstdint>

namespace kq {

// The 17-byte head of the A+H page request, frame head included, which the reply echoes: int32 pkgSize 0,
// int16 type 4, int16 LangType 6, int32 sortID 8, int8 cSort 12, int16 pageFirst 13, int16 pageCount 15.
struct PageSnapShotAHHead {
    static constexpr size_t kSize = 17;

    int32_t pkgSize = 0;
    int16_t type = 0;
    int16_t LangType = 0;
    int32_t sortID = 0;
    int8_t cSort = 0;
    int16_t pageFirst = 0;
    int16_t pageCount = 0;

    // The first 17 bytes of `data`; bytes it lacks read as 0.
    static PageSnapShotAHHead fromBytes(ByteView data);
    void writeTo(ByteWriter& writer) const;

    bool operator==(const PageSnapShotAHHead&) const = default;
};

}  // namespace kq
