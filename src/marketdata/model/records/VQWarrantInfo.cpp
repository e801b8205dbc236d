#include "marketdata/model/records/VQWarrantInfo.h"

#include <utility>

namespace kq {

VQWarrantInfo::VQWarrantInfo(std::string stockCode) : m_stockCode(std::move(stockCode)) {}

}  // namespace kq
