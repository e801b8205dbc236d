#pragma once

#include "features/brokertrack/core/BrokerTrackCell.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq {

class VEZ_QueryBroker_BrokerHolder;
struct QuoteUpdate;

// The holding-change list: every row of the market-wide reply, in the server's order until a header is
// clicked, then sorted by it at every reply.
class BrokerHoldingChangeRows {
public:
    struct Column {
        const char* identifier;
        const char* title;
        double width;
        double widthEnglish;
        BrokerTrackCell::Align align;
    };
    static const std::vector<Column>& columns();
    static const std::vector<int16_t>& kinds();

    enum class Taken { Nothing, Empty, Rows };
    // An empty reply keeps the rows (the screen shows its tip over them).
    Taken take(const QuoteUpdate& update);

    size_t size() const { return m_rows.size(); }
    // `stockName`: the security's name, or nothing.
    BrokerTrackCell cell(std::string_view identifier, size_t row,
                         const std::optional<std::string>& stockName) const;
    std::string codeAt(size_t row) const;
    // (stock code, broker name) of a row.
    std::optional<std::pair<std::string, std::string>> stockAndBrokerAt(size_t row) const;
    void sortBy(std::string column, bool asc);
    bool sorted() const { return !m_sortColunm.empty(); }

private:
    std::vector<std::shared_ptr<VEZ_QueryBroker_BrokerHolder>> m_rows;
    std::string m_sortColunm;
    bool m_asc = false;
};

}  // namespace kq
