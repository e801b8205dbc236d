#include "marketdata/messages/history/VEZMarketMF_OL_EXT.h"

namespace kq {

std::shared_ptr<VEZMarketMF_OL_EXT> VEZMarketMF_OL_EXT::objectWithData(ByteView row) {
    return row.size() < kRowSize ? nullptr : std::make_shared<VEZMarketMF_OL_EXT>();
}

}  // namespace kq
