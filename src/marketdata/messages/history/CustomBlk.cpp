/*
 * Builds a watchlist group whose name and codes are both present.
 */
#include "marketdata/messages/history/CustomBlk.h"

namespace kq {

CustomBlk::CustomBlk(std::string groupName, std::vector<std::string> zxgArray)
    : m_groupName(std::move(groupName)), m_zxgArray(std::move(zxgArray)) {}

}  // namespace kq
