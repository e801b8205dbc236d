#pragma once

#include <cstdint>

namespace kq {

class BlockManager;
class ItemReport;

// The report's membership flags, asked of the sector manager the reader hands in (its run's) on the first
// read that knows the report's code and kept for the life of the report, also when the sector lists are
// loaded again. A read before the code is known answers the stored false or 0 and asks again next time. The
// sector manager sits above the report, hence this home. Reads take no lock of the report's: two first
// readers may both ask, with the same answer.
class ItemReportFlags {
public:
    // Eligible for margin trading (member of the margin-trading block).
    static bool m_rzrq(ItemReport& report, const BlockManager& blocks);
    // Eligible for short selling (member of the short-selling block).
    static bool m_gk(ItemReport& report, const BlockManager& blocks);
    // Stock connect: 0 none, 1 Shanghai, 2 Shenzhen, 3 both.
    static int32_t m_hgt(ItemReport& report, BlockManager& blocks);
};

}  // namespace kq
