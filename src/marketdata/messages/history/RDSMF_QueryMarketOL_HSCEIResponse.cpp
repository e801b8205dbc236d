/*
 * Supplies a factory that returns null whatever data it is given.
 */
#include "marketdata/messages/history/RDSMF_QueryMarketOL_HSCEIResponse.h"

namespace kq {

std::shared_ptr<RDSMF_QueryMarketOL_HSCEIResponse> RDSMF_QueryMarketOL_HSCEIResponse::objectWithData(
    ByteView) {
    return nullptr;
}

}  // namespace kq
