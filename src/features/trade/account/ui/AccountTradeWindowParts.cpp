#include "features/trade/account/ui/AccountTradeWindowParts.h"

namespace kq {

void installAccountTradeWindowParts(MainTradeViewController&) {}

}  // namespace kq
