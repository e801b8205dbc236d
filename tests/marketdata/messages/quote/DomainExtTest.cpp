#include "marketdata/messages/quote/TK_DomainExt.h"

#include "fixtures/PropsFixtures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kq {
namespace {

using test::fromHex;
using test::toHex;

std::string packed(const std::optional<Bytes>& block) {
    return block ? toHex(*block) : std::string("nothing");
}

TEST(DomainExtPack, EmptyAndNumberedBlocks) {
    TK_DomainExt empty;
    EXPECT_EQ(packed(empty.packageRequest()), toHex(test::props::domainEmptyRequest()));

    TK_DomainExt two;
    ASSERT_TRUE(two.addPropWithPropsID(1, 5));
    ASSERT_TRUE(two.addPropWithPropsID(2, 0));
    EXPECT_EQ(two.propsVal(), (std::vector<std::string>{"5", ""}));
    EXPECT_EQ(packed(two.packageRequest()), toHex(test::props::domainTwoRequest()));
    EXPECT_EQ(packed(two.packageAll()), toHex(test::props::domainTwoFull()));
    EXPECT_EQ(packed(two.packageWithPkgType(2)), "nothing");
}

TEST(DomainExtPack, NamedBlock) {
    TK_DomainExt named(TK_DomainExt::kPropNameTypeName);
    ASSERT_TRUE(named.addPropWithPorpsName("PE", 8.1, 1));
    ASSERT_TRUE(named.addPropWithPorpsName("EPS", 0.5, 1));
    EXPECT_EQ(packed(named.packageAll()), toHex(test::props::domainNamesFull()));
    EXPECT_EQ(packed(named.packageRequest()),
              toHex(fromHex("12 00 00 00  01  00  02 00 00 00  50 45 00  45 50 53 00  00")));
}

TEST(DomainExtPack, KeysAndValuesMustMatchInTheFullForm) {
    // Three keys, two values: the two complete entries. 0x80 alone is not UTF-8, so the third value is
    // left out on unpacking.
    TK_DomainExt threeKeys;
    ASSERT_TRUE(threeKeys.dePackage(fromHex("16 00 00 00  00  01  03 00 00 00"
                                            "01 00 35 00  02 00 00  03 00 80 00  00")));
    EXPECT_EQ(threeKeys.propsID(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(threeKeys.propsVal(), (std::vector<std::string>{"5", ""}));
    EXPECT_EQ(threeKeys.getPropsSize(), 2u);
    EXPECT_EQ(packed(threeKeys.packageAll()), toHex(test::props::domainTwoFull()));

    // Two keys, three values (the second name is not UTF-8): not packable in the full form; keys alone are.
    TK_DomainExt moreValues(TK_DomainExt::kPropNameTypeName);
    ASSERT_TRUE(moreValues.dePackage(fromHex("17 00 00 00  01  01  03 00 00 00"
                                             "61 00 31 00  80 00 32 00  62 00 33 00  00")));
    EXPECT_EQ(moreValues.propsName(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(moreValues.propsVal(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(packed(moreValues.packageAll()), "nothing");
    EXPECT_EQ(packed(moreValues.packageRequest()),
              toHex(fromHex("0f 00 00 00  01  00  02 00 00 00  61 00  62 00  00")));
}

TEST(DomainExtPack, PropertyNumberKeepsItsSixteenBits) {
    TK_DomainExt domain;
    ASSERT_TRUE(domain.addPropWithPropsID(40000, 1));
    const auto block = domain.packageAll();
    ASSERT_TRUE(block);
    EXPECT_EQ(toHex(*block), toHex(fromHex("0f 00 00 00  00  01  01 00 00 00  40 9c  31 00  00")));

    TK_DomainExt back;
    ASSERT_TRUE(back.dePackage(*block));
    EXPECT_EQ(back.propsID(), (std::vector<int32_t>{-25536}));
    EXPECT_EQ(packed(back.packageAll()), toHex(*block));
}

TEST(DomainExtAdd, ValueTexts) {
    struct Case {
        double value;
        int32_t digits;
        std::string text;
    };
    const std::vector<Case> cases = {
        {1.5, 2, "1.50"},
        {2.0 / 3.0, 12, "0.6666666667"},  // at most 10 decimals
        {2.5, -1, "2"},                   // none; printf rounds half to even
        {-3.25, 1, "-3.2"},
        {0.0, 0, "0"},
    };
    for (const Case& c : cases) {
        TK_DomainExt domain;
        ASSERT_TRUE(domain.addPropWithPropsID(7, c.value, c.digits));
        EXPECT_EQ(domain.propsVal().back(), c.text) << c.value << " with " << c.digits;
    }
    TK_DomainExt whole;
    whole.addPropWithPropsID(1, -42);
    EXPECT_EQ(whole.propsVal().back(), "-42");
}

TEST(DomainExtAdd, WrongKeyFormChangesNothing) {
    TK_DomainExt numbered;
    EXPECT_FALSE(numbered.addPropWithPorpsName("PE", 1.0, 1));
    TK_DomainExt named(TK_DomainExt::kPropNameTypeName);
    EXPECT_FALSE(named.addPropWithPropsID(1, 5));
    EXPECT_FALSE(named.addPropWithPropsID(1, 5.0, 1));
    EXPECT_FALSE(named.addPropWithPorpsName("", 1.0, 1));
    EXPECT_FALSE(named.addPropWithPorpsName(std::string("P\0E", 3), 1.0, 1));
    for (const TK_DomainExt* domain : {&numbered, &named}) {
        EXPECT_TRUE(domain->propsID().empty());
        EXPECT_TRUE(domain->propsName().empty());
        EXPECT_TRUE(domain->propsVal().empty());
    }

    TK_DomainExt other(5);
    EXPECT_EQ(other.getPropsNameSize(), 0u);
    EXPECT_EQ(packed(other.packageRequest()), "nothing");
    other.reInit();
    EXPECT_EQ(other.propNameType(), TK_DomainExt::kPropNameTypeID);
    EXPECT_EQ(packed(other.packageRequest()), toHex(test::props::domainEmptyRequest()));
}

TEST(DomainExtUnpack, NamedBlockIntoNumberedObject) {
    TK_DomainExt domain;
    domain.addPropWithPropsID(9, 9);
    ASSERT_TRUE(domain.dePackage(test::props::domainNamesFull()));
    EXPECT_EQ(domain.propNameType(), TK_DomainExt::kPropNameTypeID);
    EXPECT_TRUE(domain.propsID().empty());
    EXPECT_EQ(domain.propsName(), (std::vector<std::string>{"PE", "EPS"}));
    EXPECT_EQ(domain.propsVal(), (std::vector<std::string>{"8.1", "0.5"}));
}

TEST(DomainExtUnpack, BytesAfterTheBlockAreNotRead) {
    TK_DomainExt domain;
    ASSERT_TRUE(domain.dePackage(test::props::join({test::props::domainTwoFull(), fromHex("ff ff ff")})));
    EXPECT_EQ(domain.propsID(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(domain.propsVal(), (std::vector<std::string>{"5", ""}));
}

TEST(DomainExtUnpack, FailuresLeaveTheListsAlone) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", Bytes()},
        {"length past the data", fromHex("13 00 00 00  00  01  02 00 00 00  01 00 35 00  02 00 00  00")},
        {"length inside the head", fromHex("09 00 00 00  00  00  00 00 00 00  00")},
        {"negative length", fromHex("ff ff ff ff  00  00  00 00 00 00  00")},
        {"key form 2", fromHex("0b 00 00 00  02  00  00 00 00 00  00")},
        {"count 2147483647", fromHex("0b 00 00 00  00  00  ff ff ff 7f  00")},
        {"count past the block", fromHex("0f 00 00 00  00  00  09 00 00 00  01 00  02 00  00")},
        {"value runs past the block", fromHex("0f 00 00 00  00  01  01 00 00 00  01 00  35 36 37  00 00")},
        {"name runs past the block", fromHex("0d 00 00 00  01  00  01 00 00 00  50 45 45  00")},
    };
    for (const auto& [name, data] : cases) {
        TK_DomainExt domain;
        domain.addPropWithPropsID(600, 3);
        EXPECT_FALSE(domain.dePackage(data)) << name;
        EXPECT_EQ(domain.propsID(), (std::vector<int32_t>{600})) << name;
        EXPECT_EQ(domain.propsVal(), (std::vector<std::string>{"3"})) << name;
    }
}

TEST(DomainExtUnpack, EveryPrefixOfABlockIsRefused) {
    for (const Bytes& block : {test::props::domainTwoFull(), test::props::domainNamesFull()}) {
        for (size_t length = 0; length < block.size(); ++length) {
            TK_DomainExt domain;
            EXPECT_FALSE(domain.dePackage(ByteView(block).first(length))) << length;
        }
        TK_DomainExt domain;
        EXPECT_TRUE(domain.dePackage(block));
    }
}

}  // namespace
}  // namespace kq
