#include "marketdata/messages/history/VEZMarketMF_OL.h"

namespace kq {

std::shared_ptr<VEZMarketMF_OL> VEZMarketMF_OL::objectWithData(ByteView row) {
    return row.size() < kRowSize ? nullptr : std::make_shared<VEZMarketMF_OL>();
}

}  // namespace kq
