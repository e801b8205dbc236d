/*
 * Puts the tick list's state back to that of a newly constructed model.
 */
#include "features/stockdetail/core/JZVTickModel.h"

namespace kq {

void JZVTickModel::clean() {
    m_stockCode.clear();
    m_SecurityType.clear();
    m_prevClose = 0;
    m_isPush = false;
    m_isAnPan = false;
    m_ticksArray.clear();
}

}  // namespace kq
