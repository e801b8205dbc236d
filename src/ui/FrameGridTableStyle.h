#pragma once

class QStyle;

namespace kq {

// The style of the trade tables: their grid in the skin's frame colour ("kline-frameboard"), which the
// style takes from no palette role. A style sheet would do it too, at the cost of polishing every table,
// header and scroll bar through the sheet machinery, and of drawing them through it at every paint.
// One for every such table, going with the application.
QStyle* frameGridTableStyle();

}  // namespace kq
