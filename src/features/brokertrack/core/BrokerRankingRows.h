#pragma once

#include "features/brokertrack/core/BrokerTrackCell.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

class RDSSD_QueryBrokerAllItems_Item;
struct QuoteUpdate;

// The turnover ranking's rows and columns: every broker of the day's reply, sorted locally.
class BrokerRankingRows {
public:
    struct Column {
        const char* identifier;
        const char* title;
        double width;
        BrokerTrackCell::Align align;
    };
    static const std::vector<Column>& columns();
    static constexpr double kEnglishTurnoverWidth = 117;
    static const std::vector<int16_t>& kinds();

    enum class Taken { Nothing, Empty, Rows };
    // A ranking reply: an empty one empties the rows, one with records replaces them, sorted.
    Taken take(const QuoteUpdate& update);

    size_t size() const { return m_rows.size(); }
    BrokerTrackCell cell(std::string_view identifier, size_t row) const;
    // The display name of a row's broker.
    std::string brokerAt(size_t row) const;
    void sortBy(std::string column, bool asc);
    const std::string& sortColunm() const { return m_sortColunm; }
    bool asc() const { return m_asc; }

private:
    std::vector<std::shared_ptr<RDSSD_QueryBrokerAllItems_Item>> m_rows;
    std::string m_sortColunm = "column3";
    bool m_asc = false;
};

}  // namespace kq
