#include <gtest/gtest.h>

#include "marketdata/model/ItemReportFlags.h"
#include "marketdata/model/live/ItemReport.h"
#include "marketdata/reference/BlockManager.h"

namespace kq {
namespace {

// Before the code is known the flags answer what is stored and leave no marker, so the next read asks again;
// once asked, the marker keeps the answer for good, whatever is stored later.
TEST(ItemReportFlagsTest, AskedOnceTheCodeIsKnownAndKept) {
    BlockManager blocks;
    ItemReport report;
    report.setRzrq(true);
    report.setHgt(3);
    EXPECT_TRUE(ItemReportFlags::m_rzrq(report, blocks));
    EXPECT_FALSE(ItemReportFlags::m_gk(report, blocks));
    EXPECT_EQ(ItemReportFlags::m_hgt(report, blocks), 3);
    EXPECT_EQ(report.strRong(), "");
    EXPECT_EQ(report.strGu(), "");
    EXPECT_EQ(report.strTong(), "");

    // With no sector lists loaded the sector manager knows no member.
    report.setStockCode("B600000");
    EXPECT_FALSE(ItemReportFlags::m_rzrq(report, blocks));
    EXPECT_FALSE(ItemReportFlags::m_gk(report, blocks));
    EXPECT_EQ(ItemReportFlags::m_hgt(report, blocks), 0);
    EXPECT_EQ(report.strRong(), "YES");
    EXPECT_EQ(report.strGu(), "YES");
    EXPECT_EQ(report.strTong(), "YES");

    // Known: the stored answer is returned without asking again.
    report.setRzrq(true);
    report.setGk(true);
    report.setHgt(1);
    EXPECT_TRUE(ItemReportFlags::m_rzrq(report, blocks));
    EXPECT_TRUE(ItemReportFlags::m_gk(report, blocks));
    EXPECT_EQ(ItemReportFlags::m_hgt(report, blocks), 1);
}

}  // namespace
}  // namespace kq
