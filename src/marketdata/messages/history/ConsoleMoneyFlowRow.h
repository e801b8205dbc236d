#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/ByteReader.h"

namespace kq {

// Base of the rows of the developer console's money-flow lists, `Row` being the row itself. The program
// keeps nothing of a row: only its size is checked.
template <class Row, size_t RowSize>
class ConsoleMoneyFlowRow : public VEZBaseResponse {
public:
    static constexpr size_t kRowSize = RowSize;

    // A new, empty row object; null when `row` holds fewer than kRowSize bytes.
    static std::shared_ptr<Row> objectWithData(ByteView row) {
        return row.size() < kRowSize ? nullptr : std::make_shared<Row>();
    }

    // The next `count` rows of `reader`, a null entry for each row the reader runs out in.
    static std::vector<std::shared_ptr<VEZBaseResponse>> rowsWithReader(ByteReader& reader, size_t count) {
        std::vector<std::shared_ptr<VEZBaseResponse>> rows;
        rows.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            rows.push_back(objectWithData(reader.readView(kRowSize)));
        }
        return rows;
    }
};

}  // namespace kq
