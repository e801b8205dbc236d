#include "features/watchlist/core/FavorDragPayload.h"

#include "foundation/JsonNumber.h"
#include "foundation/JsonValue.h"

#include <string>

namespace kq {

std::optional<int64_t> FavorDragPayload::sourceRow(std::string_view payload, uint64_t identity) {
    const auto document = JsonValue::parse(payload);
    if (!document || !document->is_object()) return std::nullopt;
    const auto table = document->find("table");
    if (table == document->end() || !table->is_string() ||
        table->get_ref<const std::string&>() != std::to_string(identity)) {
        return std::nullopt;
    }
    const auto first = document->find("firstRow");
    if (first == document->end() || !first->is_number()) return std::nullopt;
    // A fraction is truncated toward zero, as the row of a drop in any table.
    return JsonNumber::of<int64_t>(*first);
}

}  // namespace kq
