/*
 * Keeps one process-wide maker, empty until installed and replaced by a later install; calling an
 * empty one throws std::bad_function_call.
 */
#include "ui/quotes/BlockStocksTable.h"

#include <utility>

namespace kq {

namespace {

BlockStocksTableMaker& installedMaker() {
    static BlockStocksTableMaker maker;
    return maker;
}

}  // namespace

void installBlockStocksTable(BlockStocksTableMaker maker) {
    installedMaker() = std::move(maker);
}

const BlockStocksTableMaker& blockStocksTableMaker() {
    return installedMaker();
}

}  // namespace kq
