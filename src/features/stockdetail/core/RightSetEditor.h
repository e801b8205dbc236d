#pragma once

#include "features/stockdetail/core/rightSetSotr.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kq {

class NotificationCenter;
class RightSeting;
struct StockBaseInfor;

// The edits of the card settings dialog: the family's cards as rows in the stored order, showing or hiding a
// card, moving a row and restoring the defaults. Every edit goes into the user's card settings at once: the
// record is stored in the preferences, saved, and announced with "getNewRightTableViewWtihRightseting" (the
// record as object) so that every card list rebuilds. Without a signed-in user the edits stay in a record of
// its own, still announced. Main thread only.
class RightSetEditor {
public:
    // `center` null: the process-wide one.
    RightSetEditor(int32_t stockType, std::shared_ptr<const StockBaseInfor> stock, bool hiddenKline,
                   NotificationCenter* center = nullptr);

    const std::vector<rightSetSotr>& dataArray() const { return m_dataArray; }
    const std::shared_ptr<RightSeting>& postSeting() const { return m_postSeting; }

    // The row's switch turned on (`hidden`: the card is hidden) or off; false for a row that does not exist
    // or names no card.
    bool cellButionAction(int64_t row, bool hidden);
    // Moves row `from` to the drop line `to` (0 … rows) and stores the new order.
    void exChangeOne(int64_t from, int64_t to);
    // Every card shown and the family's default order.
    void backMoren();

private:
    enum class Source { none, stock, woLun, niuXiong, index, indexHSI, indexGF };
    Source sourceOf() const;
    std::vector<rightSetSotr> rowsOf(Source source);
    std::vector<rightSetSotr> rowsFrom(const std::vector<std::string>& order) const;
    std::string code() const;
    std::string securityType() const;
    void store();
    void post();

    int32_t m_stockType;
    std::shared_ptr<const StockBaseInfor> m_stock;
    bool m_hiddenKline;
    NotificationCenter* m_center;
    std::shared_ptr<RightSeting> m_postSeting;
    std::vector<rightSetSotr> m_dataArray;
};

}  // namespace kq
