#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kq {

// The payload a watchlist row's drag carries: a JSON object naming the table it came from ("table", the
// table's identity as decimal text) and the first dragged row ("firstRow"). A drop may bring any bytes
// under our type, from another process as well, so the payload is read as outside JSON.
struct FavorDragPayload {
    // The first dragged row, when the payload came from the table of `identity`; nothing for any other
    // payload, one nested deeper than outside documents may be among them.
    static std::optional<int64_t> sourceRow(std::string_view payload, uint64_t identity);
};

}  // namespace kq
