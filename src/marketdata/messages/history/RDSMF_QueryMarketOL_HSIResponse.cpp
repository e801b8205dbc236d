/*
 * Supplies a factory that returns null whatever data it is given.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSIResponse.h"

namespace kq {

std::shared_ptr<RDSMF_QueryMarketOL_HSIResponse> RDSMF_QueryMarketOL_HSIResponse::objectWithData(ByteView) {
    return nullptr;
}

}  // namespace kq
