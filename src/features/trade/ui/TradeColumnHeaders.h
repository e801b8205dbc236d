#pragma once

#include "features/trade/core/TradeColumns.h"
#include "ui/TableColumn.h"

#include <vector>

namespace kq {

// The catalogue's columns as the screens' tables take them: the title in the interface language, the width
// and its limits, and the header's alignment (a column that keeps its own gets `ownAlignment`).
class TradeColumnHeaders {
public:
    static TableColumn tableColumn(const TradeColumns::Column& column,
                                   Qt::Alignment ownAlignment = Qt::AlignLeft);
    static std::vector<TableColumn> tableColumns(const std::vector<TradeColumns::Column>& columns,
                                                 Qt::Alignment ownAlignment = Qt::AlignLeft);
};

}  // namespace kq
