/*
 * Answers membership questions about a quote report's stock by asking the sector manager once and
 * keeping the result in the report. A non-empty marker string beside each value tells a worked-out
 * answer from a default one, so a stored false or 0 is not asked for again either.
 */
#include "marketdata/model/ItemReportFlags.h"

#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/BlockManager.h"

#include <string>

namespace kq {

namespace {

// The marker a worked-out flag carries.
constexpr const char* kKnown = "YES";

}  // namespace

bool ItemReportFlags::m_rzrq(ItemReport& report, const BlockManager& blocks) {
    if (!report.strRong().empty()) {
        return report.rzrq();
    }
    const std::string code = report.stockCode();
    if (code.empty()) {
        return report.rzrq();
    }
    const bool answer = blocks.isRongWithStockCode(code);
    report.setRzrq(answer);
    // Set after the value: the other way round, a second reader could see the marker and return
    // the value before it was stored.
    report.setStrRong(kKnown);
    return answer;
}

bool ItemReportFlags::m_gk(ItemReport& report, const BlockManager& blocks) {
    if (!report.strGu().empty()) {
        return report.gk();
    }
    const std::string code = report.stockCode();
    if (code.empty()) {
        return report.gk();
    }
    const bool answer = blocks.isGuWithStockCode(code);
    report.setGk(answer);
    report.setStrGu(kKnown);
    return answer;
}

int32_t ItemReportFlags::m_hgt(ItemReport& report, BlockManager& blocks) {
    if (!report.strTong().empty()) {
        return report.hgt();
    }
    const std::string code = report.stockCode();
    if (code.empty()) {
        return report.hgt();
    }
    const int32_t answer = blocks.isTongWithStockCode(code);
    report.setHgt(answer);
    report.setStrTong(kKnown);
    return answer;
}

}  // namespace kq
