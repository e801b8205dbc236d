#include "features/trade/orders/ui/OrderListsTradeWindowPart.h"

namespace kq {

void installOrderListsTradeWindowPart() {}

}  // namespace kq
