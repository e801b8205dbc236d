#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QItemSelectionModel;

namespace kq {

class XQButton;

// The grid's page button with the title of `key`, hidden until the grid shows.
std::unique_ptr<XQButton> quoteListPageButton(std::string_view key);
// The page buttons as the grid row `index` of `count` rows allows, a page being `step` rows.
void enableQuoteListPageButtons(XQButton& prev, XQButton& next, int64_t index, int64_t count, int64_t step);
// The rows of the selected cells, each once, top first.
std::vector<int64_t> selectedRowsOf(const QItemSelectionModel& selection);

}  // namespace kq
