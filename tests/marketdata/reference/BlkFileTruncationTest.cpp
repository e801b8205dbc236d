#include "marketdata/reference/CBlockLayer.h"

#include "fixturewriters/BlkFileWriter.h"
#include "marketdata/reference/ReferenceFile.h"

#include <gtest/gtest.h>

namespace kq {
namespace {

// Every prefix of a member file of each form: nothing up to the header, then the whole records only. The
// download's check takes a prefix that ends between records and refuses every other.
TEST(BlkFileTruncationTest, EveryPrefixGivesThePartsState) {
    using Form = fixtures::BlkFileWriter::Form;
    for (const Form form : {Form::First, Form::Second, Form::Third}) {
        fixtures::BlkFileWriter writer;
        writer.form = form;
        writer.autoLink = 3;
        writer.codes = {"E00700", "B600000", "12345678"};
        const auto whole = writer.bytes();
        const size_t header = form == Form::First ? 4 : 8;
        for (size_t length = 0; length <= whole.size(); ++length) {
            const auto codes = CBlockLayer::readMembers(fixtures::truncatedAt(whole, length));
            const bool between = length >= header && (length - header) % 12 == 0;
            EXPECT_EQ(!ReferenceFile::whyNotWhole("block/hgt/x.BLK", fixtures::truncatedAt(whole, length)),
                      between)
                << length;
            if (length <= 4 || length < header) {
                EXPECT_FALSE(codes) << length;
                continue;
            }
            ASSERT_TRUE(codes) << length;
            EXPECT_EQ(codes->size(), (length - header) / 12) << length;
        }
    }
}

}  // namespace
}  // namespace kq
