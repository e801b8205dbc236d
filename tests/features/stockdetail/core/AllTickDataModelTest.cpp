#include "features/stockdetail/core/AllTickDataModel.h"

#include <gtest/gtest.h>

namespace kq::test {
namespace {

TEST(AllTickDataModelTest, ARowOfTheColumnsAndItsBounds) {
    AllTickDataModel model;
    model.setPreClosePrice(10);
    model.setTimeArray({"09:30", "09:31", "09:32"});
    model.setTypeArray({'D', ' '});
    model.setPriceArray({10.5f, 0});
    model.setVolumeArray({"1000", "200", "300"});
    model.setEArray({"1.05万"});

    const auto first = AllTickDataModel::rowOf(&model, "0", "E00700");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->time, "09:30D");
    EXPECT_EQ(first->price, "10.500");
    EXPECT_EQ(first->turnover, "1.05万");
    EXPECT_FLOAT_EQ(first->preClosePrice, 10);
    // A price of 0, and lists shorter than the times, give blanks.
    const auto second = AllTickDataModel::rowOf(&model, "1", "E00700");
    EXPECT_EQ(second->price, "");
    EXPECT_EQ(second->turnover, "");
    const auto third = AllTickDataModel::rowOf(&model, "2", "E00700");
    EXPECT_EQ(third->time, "09:32");
    EXPECT_EQ(third->volume, "300");
    EXPECT_EQ(third->priceValue, 0);
    // A text that is not a number reads as row 0; past the times, or without a model, nothing.
    EXPECT_EQ(AllTickDataModel::rowOf(&model, "abc", "E00700")->time, "09:30D");
    EXPECT_FALSE(AllTickDataModel::rowOf(&model, "3", "E00700"));
    EXPECT_FALSE(AllTickDataModel::rowOf(&model, "-1", "E00700"));
    EXPECT_FALSE(AllTickDataModel::rowOf(nullptr, "0", "E00700"));
}

}  // namespace
}  // namespace kq::test
