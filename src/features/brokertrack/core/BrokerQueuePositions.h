#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kq {

class VEZQueryBrokerSearchResponse;
struct QuoteUpdate;

// One row of a queue-positions grid: a security entry, a level marker that closes its level's entries, or,
// fresh, an empty filler.
struct brokerageModel {
    bool isGrade = false;
    int16_t grade = 0;
    std::optional<std::string> itemCode;
    std::optional<std::string> itemName;
    bool isAsk = false;
    float price = 0;
};

// Where one seat stands in the bid and ask queues: the lists by level, the counts, and the layout of the two
// grids, whose entries flow down columns of `lines` rows.
class BrokerQueuePositions {
public:
    static constexpr double kLineHeight = 30;
    // The server is asked for this many records at most, and a reply is cut to them.
    static constexpr size_t kMaxRecords = 200;

    using NameOfCode = std::function<std::optional<std::string>(const std::string&)>;

    struct Lists {
        std::vector<brokerageModel> buy;
        std::vector<brokerageModel> sell;
        int32_t buyInt = 0;
        int32_t sellInt = 0;
    };

    // The seat chosen last; 0 until one is. Choosing the current seat again sends nothing.
    int16_t mBrokerNo() const { return m_brokerNo; }
    // True when `seat` is new and its request is to go out.
    bool chooseSeat(int16_t seat);
    // A reply is the current seat's or changes nothing.
    bool takesReply(const VEZQueryBrokerSearchResponse& reply) const;

    static const std::vector<int16_t>& kinds();
    // A reply of the current seat with records: its lists; nothing otherwise (the lists stay).
    std::optional<Lists> take(const QuoteUpdate& update, const NameOfCode& nameOf) const;
    // An entry's text: the code without its market letter, the name and the price.
    static std::string entryText(const brokerageModel& entry);

    // Each side's entries grouped by level, levels ascending, each closed by its marker; within a level the
    // reply's order. At most kMaxRecords records are read.
    static Lists build(const VEZQueryBrokerSearchResponse& reply, const NameOfCode& nameOf);

    // Rows per column of a grid in a view `height` high: never negative, so a view under two lines' height
    // shows no rows.
    static int32_t lineCount(double height);
    // Columns a list of `size` rows needs; at least one.
    static size_t columnsNeeded(size_t size, int32_t lines);
    static size_t rowCount(size_t size, int32_t lines);
    // The list index of the cell in column `column`, row `row`; nothing for a filler cell.
    static std::optional<size_t> listIndex(size_t column, size_t row, int32_t lines, size_t size);
    // A marker's text: "-3" on the buy side, "+3" on the sell side, empty for level 0.
    static std::string markerText(const brokerageModel& marker);

private:
    int16_t m_brokerNo = 0;
};

}  // namespace kq
