/*
 * Checks two text-driven lookups: CHKClassifyExt, which sorts stock codes into classes, and
 * CExtDataFile, which holds named values per code. Both split lines at commas and build a map key
 * from the code and a name, so the tests probe how separators, spaces and case affect that key.
 * They differ on reloading: a refused classification file empties its maps, while a missing
 * extension file leaves the earlier values in place.
 */
#include "marketdata/reference/CExtDataFile.h"
#include "marketdata/reference/CHKClassifyExt.h"

#include "ReferenceTestEnvironment.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

TEST(CHKClassifyExtTest, ClassifiesCodesByTheirClassLines) {
    CHKClassifyExt classify;
    classify.loadText(
        "etf,02800\r\nREIT,00823\r\nHDR,00001\r\nDEBT,04200\r\nNADQ,04300\r\nIC,00133\r\n"
        "SF,TCH\r\nETF，02801\r\nETF, 02802\r\nXYZ,00005\r\nnofield\r\n");
    // The class is matched without regard to case, as the line says "etf". The stored code gets an
    // "E" in front, so the query must carry it too.
    EXPECT_TRUE(classify.isETF("E02800"));
    EXPECT_FALSE(classify.isETF("02800"));
    EXPECT_TRUE(classify.isREIT("E00823"));
    EXPECT_TRUE(classify.isHDR("E00001"));
    EXPECT_TRUE(classify.isDEBT("E04200"));
    EXPECT_TRUE(classify.isNASDAQ("E04300"));
    EXPECT_TRUE(classify.isInverstCompany("E00133"));
    // The full-width comma separates too; a space after the comma stays in the code.
    EXPECT_TRUE(classify.isETF("E02801"));
    EXPECT_FALSE(classify.isETF("E02802"));
    EXPECT_TRUE(classify.m_mapClassify().contains("E 02802.ETF"));
    // A class that no query asks about is stored all the same, under code, dot and class.
    EXPECT_TRUE(classify.m_mapClassify().contains("E00005.XYZ"));
    // The listed TCH is a root: a code with something after it, such as TCH1, matches, and the
    // bare root does not.
    EXPECT_TRUE(classify.isStockFuture("TCH1"));
    EXPECT_FALSE(classify.isStockFuture("TCH"));
    // This answer comes from the shape of the code: E08001 appears nowhere in the text. E8 is too
    // short to qualify.
    EXPECT_TRUE(classify.isCYB("E08001"));
    EXPECT_FALSE(classify.isCYB("E8"));
    EXPECT_FALSE(classify.isCYB("E00700"));
}

TEST(CHKClassifyExtTest, TakesALineFeedOnlyFileAsOneLine) {
    CHKClassifyExt classify;
    // Only CR LF ends a line. Here both records run together into one, so neither code is stored
    // under its own key.
    classify.loadText("ETF,02800\nETF,02801\n");
    EXPECT_FALSE(classify.isETF("E02800"));
    EXPECT_FALSE(classify.isETF("E02801"));
    // The map is not empty, so the growth-market test still answers by prefix.
    EXPECT_TRUE(classify.isCYB("E08001"));
}

TEST(CHKClassifyExtTest, AnswersNothingWithoutAFile) {
    test::ReferenceTestEnvironment environment;
    CHKClassifyExt classify;
    EXPECT_FALSE(classify.loadWithPath(environment.folder("bin") / "HKClassify.txt"));
    // The same code gives true in the tests above; with nothing loaded the prefix is not even
    // considered.
    EXPECT_FALSE(classify.isCYB("E08001"));
    const auto path = environment.folder("bin") / "HKClassify.txt";
    test::ReferenceTestEnvironment::writeFile(path, std::string_view("ETF,02800\r\n"));
    EXPECT_TRUE(classify.loadWithPath(path));
    EXPECT_TRUE(classify.isETF("E02800"));
    // Not UTF-8: refused, and the maps are empty again.
    test::ReferenceTestEnvironment::writeFile(path, Bytes{0xFF, 0xFE, ',', '1'});
    EXPECT_FALSE(classify.loadWithPath(path));
    EXPECT_FALSE(classify.isETF("E02800"));
}

TEST(CExtDataFileTest, ReadsTheCBBCTermsOfACode) {
    test::ReferenceTestEnvironment environment;
    const auto path = environment.folder("bin") / "Groupsmng.ext";
    test::ReferenceTestEnvironment::writeFile(
        path, test::ReferenceTestEnvironment::encoded("A67890.CBBC_Type,bull\r\nA67891.CBBC_Type,bull \r\n"
                                                      "A67892.CBBC_Type,bear\r\nA67890.CallPrice,380.5\r\n"
                                                      "A67890.FinCharge,0.0125abc\r\nA67890.LTD,20250630\r\n"
                                                      "A67890.Name,牛,熊\r\nnocomma\r\n",
                                                      TextEncoding::GB18030));
    // Keys in the file are "A", the code, a dot and the field name, but callers pass the bare
    // code: "67890" with CallPrice looks up A67890.CallPrice.
    CExtDataFile file;
    EXPECT_EQ(file.nCBBC_TypeForKey("67890"), CExtDataFile::kNotCBBC);
    file.openFileWithPath(path);
    EXPECT_EQ(file.nCBBC_TypeForKey("67890"), CExtDataFile::kCBBCBull);
    // The type is compared exactly, so the trailing space in "bull " makes this code count as no
    // CBBC.
    EXPECT_EQ(file.nCBBC_TypeForKey("67891"), CExtDataFile::kNotCBBC);
    EXPECT_EQ(file.nCBBC_TypeForKey("67892"), CExtDataFile::kCBBCBear);
    EXPECT_EQ(file.nCBBC_TypeForKey("99999"), CExtDataFile::kNotCBBC);
    EXPECT_FLOAT_EQ(file.CallPriceForKey("67890"), 380.5f);
    // The number is read from the start of the text and the trailing "abc" is ignored.
    EXPECT_DOUBLE_EQ(file.FinChargeForKey("67890"), 0.0125);
    // An absent price gives 0, so callers cannot tell it from a price of 0. An absent LTD gives no
    // value instead, as the last check shows.
    EXPECT_FLOAT_EQ(file.CallPriceForKey("67892"), 0.0f);
    EXPECT_EQ(file.LTDObjectForKey("67890"), "20250630");
    // A value holding a comma makes three fields: ignored.
    EXPECT_EQ(file.dataMap()->count("A67890.Name"), 0u);

    // A second reading adds; clean() empties; a missing file changes nothing.
    test::ReferenceTestEnvironment::writeFile(path, std::string_view("A11111.LTD,20240101\r\n"));
    file.openFileWithPath(path);
    // This code is no longer in the file on disk; its value survives because reading merges into
    // the map. Call clean() first where old entries must go.
    EXPECT_EQ(file.LTDObjectForKey("67890"), "20250630");
    EXPECT_EQ(file.LTDObjectForKey("11111"), "20240101");
    file.openFileWithPath(environment.folder("bin") / "missing.ext");
    EXPECT_EQ(file.LTDObjectForKey("11111"), "20240101");
    file.clean();
    EXPECT_FALSE(file.LTDObjectForKey("11111"));
}

}  // namespace
}  // namespace kq
