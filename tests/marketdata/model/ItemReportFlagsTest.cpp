#include <gtest/gtest.h>

#include "marketdata/model/ItemReportFlags.h"
#include "marketdata/model/live/ItemReport.h"

namespace kq {
namespace {

// Before the code is known the flags answer what is stored and leave no marker, so the next read asks again;
// once asked, the marker keeps the answer for good, whatever is stored later.
TEST(ItemReportFlagsTest, AskedOnceTheCodeIsKnownAndKept) {
    ItemReport report;
    report.setRzrq(true);
    report.setHgt(3);
    EXPECT_TRUE(ItemReportFlags::m_rzrq(report));
    EXPECT_FALSE(ItemReportFlags::m_gk(report));
    EXPECT_EQ(ItemReportFlags::m_hgt(report), 3);
    EXPECT_EQ(report.strRong(), "");
    EXPECT_EQ(report.strGu(), "");
    EXPECT_EQ(report.strTong(), "");

    // With no sector lists loaded the sector manager knows no member.
    report.setStockCode("B600000");
    EXPECT_FALSE(ItemReportFlags::m_rzrq(report));
    EXPECT_FALSE(ItemReportFlags::m_gk(report));
    EXPECT_EQ(ItemReportFlags::m_hgt(report), 0);
    EXPECT_EQ(report.strRong(), "YES");
    EXPECT_EQ(report.strGu(), "YES");
    EXPECT_EQ(report.strTong(), "YES");

    // Known: the stored answer is returned without asking again.
    report.setRzrq(true);
    report.setGk(true);
    report.setHgt(1);
    EXPECT_TRUE(ItemReportFlags::m_rzrq(report));
    EXPECT_TRUE(ItemReportFlags::m_gk(report));
    EXPECT_EQ(ItemReportFlags::m_hgt(report), 1);
}

}  // namespace
}  // namespace kq
