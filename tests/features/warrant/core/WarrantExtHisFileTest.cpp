/*
 * Follows a warrant's history file from its code to the table's texts: the names a code gives, the
 * records a file yields, and the date and figures taken from them. writeExtHis lays out files by
 * the offsets and sizes WarrantExtHisFile itself publishes, so the reading test works on real
 * files in a temporary directory. The figures test needs no file: it hands records made in memory
 * to calWarrantExtHis and reads the result back from a VQWarrantTableViewModel.
 */
#include "features/warrant/core/VQWarrantTableViewModel.h"
#include "features/warrant/core/WarrantExtHisFile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace kq::test {
namespace {

struct ExtHisRow {
    int32_t date;
    double outstanding;
    double issued;
};

// A history file as the server writes it: the count at 4 of the head, then `rows`, then `tail` stray bytes.
void writeExtHis(const std::filesystem::path& path, int32_t count, const std::vector<ExtHisRow>& rows,
                 size_t tail = 0) {
    // The count comes from the caller and not from rows.size(), so a file can announce more or
    // fewer records than it holds.
    std::string bytes(WarrantExtHisFile::kHeadSize, '\0');
    std::memcpy(bytes.data() + WarrantExtHisFile::kCountOffset, &count, sizeof count);
    for (const ExtHisRow& row : rows) {
        // Bytes the rows don't set are 0x7f and not zero, so a field read at a wrong offset gives
        // no believable figure.
        std::string record(WarrantExtHisFile::kRecordSize, '\x7f');
        std::memcpy(record.data(), &row.date, sizeof row.date);
        std::memcpy(record.data() + WarrantExtHisFile::kOutstandingOffset, &row.outstanding, sizeof(double));
        std::memcpy(record.data() + WarrantExtHisFile::kIssuedOffset, &row.issued, sizeof(double));
        bytes += record;
    }
    // A tail shorter than kRecordSize becomes a part record, which the reader must not return.
    bytes += std::string(tail, '\x01');
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The leading letter is dropped and the rest becomes the name: "E12345" gives "12345.dat". Codes
// with separators, dots, spaces or a percent sign give no name, nor does a bare "E"; "E123456789"
// fails by its length alone.
TEST(WarrantExtHisFile, NamesComeOnlyFromPlainCodes) {
    EXPECT_EQ(WarrantExtHisFile::fileNameOf("E12345").value_or(""), "12345.dat");
    EXPECT_EQ(WarrantExtHisFile::fileNameOf("E6600AB").value_or(""), "6600AB.dat");
    for (const char* hostile :
         {"E../x", "../x", "E", "", "E123456789", "E12 45", "E12/45", "E12\\45", "E1.2", "E..", "E%s"}) {
        // The local and the server path must refuse the same codes as the bare name, or one of
        // them could lead out of its directory.
        EXPECT_FALSE(WarrantExtHisFile::fileNameOf(hostile)) << hostile;
        EXPECT_FALSE(WarrantExtHisFile::localPathOf("/data/WarrantExtHis/E", hostile)) << hostile;
        EXPECT_FALSE(WarrantExtHisFile::serverFileNameOf(hostile)) << hostile;
    }
    EXPECT_EQ(WarrantExtHisFile::localPathOf("/data/WarrantExtHis/E", "E15001")->string(),
              "/data/WarrantExtHis/E/15001.dat");
    const auto server = WarrantExtHisFile::serverFileNameOf("E15001");
    ASSERT_TRUE(server);
    EXPECT_EQ(*server, "Data\\WarrantExtHis\\E\\15001.dat");
}

TEST(WarrantExtHisFile, NamesUpToTheirBoundAreFilesLongerOnesAreNot) {
    // The bound counts the characters after the leading letter: kMaxNameLength digits are still a
    // name, one more is not.
    for (const size_t length :
         {WarrantExtHisFile::kMaxNameLength, WarrantExtHisFile::kMaxNameLength + 1, size_t{4096}}) {
        SCOPED_TRACE(length);
        const std::string bare(length, '7');
        const auto name = WarrantExtHisFile::fileNameOf("E" + bare);
        if (length <= WarrantExtHisFile::kMaxNameLength) {
            EXPECT_EQ(name.value_or(""), bare + ".dat");
        } else {
            EXPECT_FALSE(name);
            EXPECT_FALSE(WarrantExtHisFile::localPathOf("/data/WarrantExtHis/E", "E" + bare));
        }
    }
}

// The result holds the smaller of the announced count and the whole records present, and a
// negative count reads as 0. With count 3, two whole records and 20 stray bytes, two records come
// back.
TEST(WarrantExtHisFile, ReadsOnlyTheWholeRecordsTheFileHolds) {
    TempDir dir;
    const std::vector<ExtHisRow> two = {{20261216, 4e6, 2e7}, {20261217, 5e6, 2e7}};
    struct Case {
        const char* what;
        int32_t count;
        std::vector<ExtHisRow> rows;
        size_t tail;
        size_t expected;
    };
    const Case cases[] = {
        {"as counted", 2, two, 0, 2},
        {"count beyond the data", 1000000, two, 0, 2},
        {"a part record at the end", 3, two, 20, 2},
        {"fewer counted than held", 1, two, 0, 1},
        {"count 0", 0, two, 0, 0},
        {"negative count", -7, two, 0, 0},
        {"head only", 5, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const auto path = dir / "15001.dat";
        writeExtHis(path, c.count, c.rows, c.tail);
        const auto records = WarrantExtHisFile::read(path);
        ASSERT_TRUE(records) << c.what;
        ASSERT_EQ(records->size(), c.expected) << c.what;
        if (c.expected > 0) {
            EXPECT_EQ(records->front().date, 20261216) << c.what;
            EXPECT_EQ(records->front().outstanding, 4e6) << c.what;
        }
    }
    // Three bytes are less than a head, yet the file exists, so the result is an empty list. A
    // missing file and a directory give no list at all, which lets a caller tell the two apart.
    std::ofstream(dir / "short.dat", std::ios::binary) << "abc";
    const auto shortFile = WarrantExtHisFile::read(dir / "short.dat");
    ASSERT_TRUE(shortFile);
    EXPECT_TRUE(shortFile->empty());
    EXPECT_FALSE(WarrantExtHisFile::read(dir / "missing.dat"));
    EXPECT_FALSE(WarrantExtHisFile::read(dir.path()));
}

TEST(WarrantExtHisFile, FreshnessAndOutstandingFigures) {
    // The day before the market's date, as plain integers: the first of a month names day 00.
    EXPECT_EQ(WarrantExtHisFile::expectedDate(20261218, 0), 20261217);
    EXPECT_EQ(WarrantExtHisFile::expectedDate(20261201, 0), 20261200);
    // The second date is taken when it lies before the market's: 20261218 against 20261221. One
    // after it, 20261219 against 20261218, is ignored and the day before the market's is used, as
    // it is when the second date is 0.
    EXPECT_EQ(WarrantExtHisFile::expectedDate(20261221, 20261218), 20261218);
    EXPECT_EQ(WarrantExtHisFile::expectedDate(20261218, 20261219), 20261217);

    std::vector<WarrantExtHisFile::Record> records = {{20261216, 1e6, 4e6}, {20261217, 12.5e6, 50e6}};
    // The last record decides: 20261216 is in the list too, but as an earlier record, and does not
    // match.
    EXPECT_TRUE(WarrantExtHisFile::isSameDay(records, 20261217));
    EXPECT_FALSE(WarrantExtHisFile::isSameDay(records, 20261216));
    EXPECT_FALSE(WarrantExtHisFile::isSameDay(records, 0));
    EXPECT_FALSE(WarrantExtHisFile::isSameDay(std::vector<WarrantExtHisFile::Record>{}, 20261217));
    EXPECT_FALSE(WarrantExtHisFile::isSameDay(std::nullopt, 20261217));

    VQWarrantTableViewModel model("E15001");
    // Both texts come from the last record: 12.5e6 outstanding shows in millions as 12.50, and
    // 12.5e6 of 50e6 issued is 25.00%. A date passed in is handed back; with 0 the last record's
    // own date is returned.
    EXPECT_EQ(WarrantExtHisFile::calWarrantExtHis(model, records, 20261218), 20261218);
    EXPECT_EQ(model.strJHLBWF(), "12.50");
    EXPECT_EQ(model.strJHBFB(), "25.00%");
    EXPECT_EQ(WarrantExtHisFile::calWarrantExtHis(model, records, 0), 20261217);
    // An issue of nothing has no percentage.
    records.back().issued = 0;
    // The model still holds 25.00% from the calls above, so the percentage has to be overwritten
    // and not just left out.
    WarrantExtHisFile::calWarrantExtHis(model, records, 0);
    EXPECT_EQ(model.strJHLBWF(), "12.50");
    EXPECT_EQ(model.strJHBFB(), "--");
    // An empty list changes nothing.
    EXPECT_EQ(WarrantExtHisFile::calWarrantExtHis(model, {}, 20261201), 20261201);
    EXPECT_EQ(model.strJHLBWF(), "12.50");
}

}  // namespace
}  // namespace kq::test
