#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kq {

class BlockLayer;
class KQBaseTableViewController;
class KQWindowFrameView;

// The paged, server-sorted quote table of the stocks of one block, which screens of several areas embed. The
// shell hands them the maker: the table belongs to the sector screens, which the others do not include.
class BlockStocksTable {
public:
    virtual ~BlockStocksTable() = default;

    // The table's controller, whose view the embedding screen lays out.
    virtual KQBaseTableViewController& tableController() = 0;
    // Shown as the content of a panel of its own, with a title frame above the table; set before the view is
    // first needed.
    virtual void setIsWindow(bool value) = 0;
    // The title frame of panel mode, made on first use.
    virtual KQWindowFrameView* windowFrameView() = 0;
    // Rows asked for per page; 0 reads as 20.
    virtual void setPageNmuber(int64_t value) = 0;
    // The first row of the next page asked for.
    virtual void setStartIndex(int64_t value) = 0;
    // Shows the stocks of a block; one without members changes nothing.
    virtual void onItemBlockLayer(const std::shared_ptr<BlockLayer>& block) = 0;
};

using BlockStocksTableMaker = std::function<std::unique_ptr<BlockStocksTable>()>;

}  // namespace kq
