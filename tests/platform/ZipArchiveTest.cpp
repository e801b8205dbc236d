/*
 * Builds zip archives, honest and crafted, and checks what the reader lists, extracts and refuses.
 * Well-formed ones come from minizip's writer; ones whose headers lie come from patched bytes or
 * from helpers that set the header fields. An archive is opened first and then read by up to three
 * routes: into memory, to one file, or all entries into a folder. Two witnesses recur: the count
 * of inflated bytes, which shows how far an entry was read, and a file already at the target,
 * which has to survive a failed extraction.
 */
#include <gtest/gtest.h>

#include "platform/ZipArchive.h"
#include "support/DeflatedZeros.h"
#include "support/TestSupport.h"
#include "support/ZipBytes.h"

#include <minizip/zip.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace kq {
namespace {

namespace fs = std::filesystem;

// Bit 11 of an entry's general purpose flags, 2048, declares the name to be UTF-8; with it unset,
// the tests expect the name to be read as GB 18030.
constexpr unsigned long kUtf8NameFlag = 1u << 11;
constexpr unsigned long kVersionMadeBy = 20;

struct ZipItem {
    Bytes name;  // stored exactly as given
    std::string content;
    bool utf8Flag = false;
};

ZipItem item(std::string_view name, std::string content = {}, bool utf8Flag = false) {
    return {toBytes(name), std::move(content), utf8Flag};
}

// Writes a real archive with minizip's writer, names stored byte for byte.
void writeZip(const fs::path& path, const std::vector<ZipItem>& items, int level = Z_DEFAULT_COMPRESSION) {
    // Creates the file or replaces an existing one, which the loops rewriting one path rely on.
    // The assertions return from this function alone, which is why it returns void and why a
    // caller runs on after a failure here.
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipItem& it : items) {
        // The writer takes a C string, so a name with a zero byte would end there; such a name is
        // tested through isSafeEntryName instead.
        const std::string name(it.name.begin(), it.name.end());
        zip_fileinfo info{};
        // Raw deflate (negative window bits), no password, no extra fields and no ZIP64 sizes; the
        // flags carry the UTF-8 bit or nothing.
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          Z_DEFLATED, level, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                          nullptr, 0, kVersionMadeBy, it.utf8Flag ? kUtf8NameFlag : 0, 0),
                  ZIP_OK);
        if (!it.content.empty()) {
            ASSERT_EQ(zipWriteInFileInZip(zip, it.content.data(), static_cast<unsigned>(it.content.size())),
                      ZIP_OK);
        }
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    // Writes the central directory and the end record, which a reader needs to find the entries.
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string readUnzipped(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes readBytes(const fs::path& path) {
    const std::string text = readUnzipped(path);
    return toBytes(text);
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Every regular file below `root`, relative, sorted.
std::vector<std::string> filesBelow(const fs::path& root) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) out.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// "block/行情/板块.txt" and "𠀀.txt" (a four-byte sequence, which GBK lacks) in GB 18030.
const Bytes kGbNestedName = [] {
    Bytes name = toBytes("block/");
    const Bytes middle = test::fromHex("d0d0 c7e9 2f b0e5 bfe9 2e747874");
    name.insert(name.end(), middle.begin(), middle.end());
    return name;
}();
const Bytes kGbFourByteName = test::fromHex("95328236 2e747874");

TEST(ZipArchive, ListsAndExtractsNestedFoldersAndChineseNames) {
    test::TempDir dir;
    // The length is given because the text starts with a zero byte: 4 escaped bytes and 7 of
    // payload make 11, where a plain literal would end at once.
    const std::string binary("\x00\x01\xff\x00payload", 11);
    writeZip(dir / "USGroup.Zip", {item("Data/"),
                                   item("Data/base/SHBaseInfo.DAT", binary),
                                   {kGbNestedName, "港股板块"},
                                   {kGbFourByteName, "four"},
                                   item("bin\\hkstock.igp", "windows separators"),
                                   item("utf8/板块€.txt", "flagged", true)});

    ZipArchive archive;
    Error error;
    ASSERT_TRUE(archive.open((dir / "USGroup.Zip").string(), &error)) << error.description;
    const auto entries = archive.entries(&error);
    ASSERT_TRUE(entries) << error.description;
    ASSERT_EQ(entries->size(), 6u);
    // Entries are listed in the order they were written, so the indexes follow the item list
    // above; the trailing slash makes the first one a folder.
    EXPECT_TRUE((*entries)[0].isDirectory);
    EXPECT_EQ((*entries)[1].uncompressedSize, binary.size());
    EXPECT_EQ((*entries)[2].rawName, kGbNestedName);
    EXPECT_FALSE((*entries)[2].utf8Flag);
    EXPECT_EQ((*entries)[2].name, "block/行情/板块.txt");
    EXPECT_EQ((*entries)[3].name, "𠀀.txt");
    // Backslashes become slashes, so extraction makes a folder bin and not a file with a backslash
    // in its name.
    EXPECT_EQ((*entries)[4].name, "bin/hkstock.igp");
    EXPECT_TRUE((*entries)[5].utf8Flag);
    EXPECT_EQ((*entries)[5].name, "utf8/板块€.txt");  // not decoded a second time

    // Existing files are replaced without asking.
    const fs::path target = dir / "out";
    fs::create_directories(target / "Data/base");
    writeBytes(target / "Data/base/SHBaseInfo.DAT", toBytes("old"));

    ASSERT_TRUE(archive.extractAll(target.string(), &error)) << error.description;
    EXPECT_EQ(readUnzipped(target / "Data/base/SHBaseInfo.DAT"), binary);
    EXPECT_EQ(readUnzipped(target / "block/行情/板块.txt"), "港股板块");
    EXPECT_EQ(readUnzipped(target / "𠀀.txt"), "four");
    EXPECT_EQ(readUnzipped(target / "bin/hkstock.igp"), "windows separators");
    EXPECT_EQ(readUnzipped(target / "utf8/板块€.txt"), "flagged");
    // Six entries give five files, as Data/ is a folder.
    EXPECT_EQ(filesBelow(target).size(), 5u);  // no partial files left behind

    const auto content = archive.extractToMemory("block/行情/板块.txt", &error);
    ASSERT_TRUE(content) << error.description;
    EXPECT_EQ(*content, toBytes("港股板块"));
    EXPECT_FALSE(archive.extractToMemory("block/missing.txt", &error));
    EXPECT_TRUE(error.isSet());
}

TEST(ZipArchive, EmptyEntriesAndTheOneCallForm) {
    test::TempDir dir;
    writeZip(dir / "a.zip", {item("empty.txt"), item("x/y/z.txt", "z")});
    Error error;
    // Neither new nor new/folder exists, so the call has to create both and, below them, x/y,
    // which has no entry of its own.
    ASSERT_TRUE(ZipArchive::extractArchive((dir / "a.zip").string(), (dir / "new/folder").string(), &error))
        << error.description;
    EXPECT_EQ(filesBelow(dir / "new/folder"), (std::vector<std::string>{"empty.txt", "x/y/z.txt"}));
    // The list above is what proves that the file exists, since reading a missing file would give
    // an empty string too.
    EXPECT_EQ(readUnzipped(dir / "new/folder/empty.txt"), "");
}

TEST(ZipArchive, EntryNameSafety) {
    struct Case {
        std::string_view name;
        bool safe;
    };
    // A name passes when it is relative, has no drive, names something and has no component that
    // is just two dots. The test goes by component and not by result: a..b passes as a longer
    // name, while a/.. fails though it stays inside the root. Backslashes separate components too.
    // The last name needs its length of 3, as a plain literal would end at its zero byte and read
    // as a.
    const Case cases[] = {
        {"a.txt", true},        {"Data/base/x.DAT", true}, {"./a/./b", true},
        {"dir/", true},         {"a..b/c..", true},        {"..", false},
        {"../x", false},        {"a/../../x", false},      {"a/..", false},
        {"/etc/passwd", false}, {"C:/x", false},           {"", false},
        {"./", false},          {"a\\..\\x", false},       {std::string_view("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.safe) << c.name;
    }
}

TEST(ZipArchive, UnsafeOrUndecodableEntryFailsBeforeAnythingIsWritten) {
    const std::vector<ZipItem> hostile = {
        item("../evil.txt", "x"),
        item("a/../../evil.txt", "x"),
        item("/tmp/evil.txt", "x"),
        item("..\\evil.txt", "x"),
        item("C:\\evil.txt", "x"),
        {test::fromHex("8120 2e747874"), "x"},        // not GB 18030
        {test::fromHex("c0af 2e747874"), "x", true},  // overlong '/', not UTF-8
    };
    for (const ZipItem& bad : hostile) {
        test::TempDir dir;
        // The good entry comes first, so a target that does not exist shows that the names are
        // checked before the first write.
        writeZip(dir / "bad.zip", {item("good.txt", "good"), bad});
        // Two levels down, so that a name climbing one or two levels lands inside the temporary
        // folder, where the checks below can see it: ../evil.txt would become deep/evil.txt.
        const fs::path target = dir / "deep/out";
        Error error;
        EXPECT_FALSE(ZipArchive::extractArchive((dir / "bad.zip").string(), target.string(), &error))
            << test::toHex(bad.name);
        EXPECT_EQ(error.domain, "Zip");
        EXPECT_FALSE(fs::exists(target));
        EXPECT_FALSE(fs::exists(dir / "deep/evil.txt"));
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    }
}

TEST(ZipArchive, NamesPastTheirBoundAreUndecodableNeverCut) {
    // The bound is the reader's own; 65535 is the most a zip entry's name field holds.
    constexpr size_t kBound = 4096;
    // The bound itself, one past it and the longest name the format can store: 4096 passes, 4097
    // does not.
    for (const size_t length : {kBound, kBound + 1, size_t{65535}}) {
        SCOPED_TRACE(length);
        test::TempDir dir;
        const std::string name(length, 'n');
        writeZip(dir / "long.zip", {item(name, "long")});
        ZipArchive archive;
        ASSERT_TRUE(archive.open((dir / "long.zip").string()));
        const auto listed = archive.entries();
        ASSERT_TRUE(listed);
        ASSERT_EQ(listed->size(), 1u);
        if (length <= kBound) {
            EXPECT_EQ((*listed)[0].name, name);
            // Read into memory because a single file name of 4096 bytes is longer than common file
            // systems take.
            EXPECT_EQ(archive.extractToMemory(name).value_or(Bytes{}), toBytes("long"));
        } else {
            // The entry is still listed, but without a name, and extracting the archive fails
            // because of it.
            EXPECT_TRUE((*listed)[0].name.empty());
            // Its first 4096 bytes are not a name it answers to.
            EXPECT_FALSE(archive.extractToMemory(name.substr(0, kBound)));
            Error error;
            EXPECT_FALSE(
                ZipArchive::extractArchive((dir / "long.zip").string(), (dir / "out").string(), &error));
            EXPECT_EQ(error.domain, "Zip");
        }
    }
}

TEST(ZipArchive, EntriesAroundTheReserveAndABigClaimWithinItsBoundReadWhole) {
    constexpr size_t kReserve = 16 * 1024 * 1024;
    test::TempDir dir;
    for (const size_t size : {kReserve, kReserve + 1}) {
        SCOPED_TRACE(size);
        std::string content(size, '\0');
        // The period of 23 shares no factor with a power of two, so a block of such a size lost or
        // moved would show in the comparison.
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 23);
        writeZip(dir / "big.zip", {item("big.dat", content)}, 1);
        ZipArchive archive;
        ASSERT_TRUE(archive.open((dir / "big.zip").string()));
        const auto data = archive.extractToMemory("big.dat");
        ASSERT_TRUE(data);
        EXPECT_EQ(data->size(), size);
        EXPECT_TRUE(std::equal(data->begin(), data->end(), content.begin(), content.end()));
    }

    // Both records of a small entry claim 0xfffffff0 bytes: the claim reserves nothing near it.
    writeZip(dir / "claim.zip", {item("small.txt", "small")});
    Bytes bytes = readBytes(dir / "claim.zip");
    // Finds a header by its signature and overwrites a size field with four little-endian bytes,
    // F0 FF FF FF, which is 4294967280. That stays below 0xffffffff, which ZIP64 uses as a marker.
    const auto setClaim = [&](std::string_view signature, size_t offset) {
        const auto at = std::search(bytes.begin(), bytes.end(), signature.begin(), signature.end());
        ASSERT_NE(at, bytes.end());
        const size_t field = static_cast<size_t>(at - bytes.begin()) + offset;
        for (size_t i = 0; i < 4; ++i)
            bytes[field + i] = i == 0 ? 0xf0 : 0xff;
    };
    // The uncompressed size lies 22 bytes into the local header and 24 bytes into the central one;
    // both are changed so that they agree.
    setClaim("PK\x03\x04", 22);
    setClaim("PK\x01\x02", 24);
    writeBytes(dir / "claim.zip", bytes);
    ZipArchive archive;
    ASSERT_TRUE(archive.open((dir / "claim.zip").string()));
    const auto listed = archive.entries();
    ASSERT_TRUE(listed);
    EXPECT_EQ((*listed)[0].uncompressedSize, 0xfffffff0u);
    // Past the bound it is refused uninflated; within a bound above it, the claim reserves nothing near it,
    // and the data that end short of it fail the entry.
    Error error;
    EXPECT_FALSE(archive.extractToMemory("small.txt", &error));
    EXPECT_EQ(error.code, ZipArchive::kEntryTooLarge);
    EXPECT_EQ(archive.inflatedBytes(), 0u);
    error.clear();
    // A bound of 4294967296 is 16 above the claim, so the entry is admitted and fails on its data:
    // 5 bytes where 4294967280 were stated.
    EXPECT_FALSE(archive.extractToMemory("small.txt", &error, uint64_t{1} << 32));
    EXPECT_NE(error.description.find("inflates to 5 of its stated 4294967280 bytes"), std::string::npos)
        << error.description;
}

// The bound is the caller's; every way of reading an entry keeps to it.
TEST(ZipArchive, EntriesAreReadToTheirBoundAndRefusedUninflatedPastIt) {
    constexpr uint64_t kBound = 100000;
    using Read = std::function<bool(ZipArchive&, const fs::path& folder, Error*)>;
    const std::pair<const char*, Read> ways[] = {
        {"into memory",
         [](ZipArchive& zip, const fs::path&, Error* error) {
             return zip.extractToMemory("x/e.dat", error, kBound).has_value();
         }},
        {"to a file",
         [](ZipArchive& zip, const fs::path& folder, Error* error) {
             fs::create_directories(folder / "x");
             return zip.extractToFile("x/e.dat", (folder / "x/e.dat").string(), error, kBound);
         }},
        {"all of them", [](ZipArchive& zip, const fs::path& folder,
                           Error* error) { return zip.extractAll(folder.string(), error, kBound); }},
    };
    test::TempDir dir;
    for (const uint64_t size : {kBound, kBound + 1}) {
        std::string content(size, '\0');
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>('a' + i % 19);
        writeZip(dir / "e.zip", {item("x/e.dat", content)});
        for (const auto& [what, read] : ways) {
            SCOPED_TRACE(std::string(what) + " of " + std::to_string(size));
            const fs::path folder = dir / "out";
            // Removed before each way, so that no file left by an earlier one can satisfy or spoil
            // the checks; the new reader below likewise starts its count of inflated bytes from
            // zero.
            fs::remove_all(folder);
            ZipArchive archive;
            ASSERT_TRUE(archive.open((dir / "e.zip").string()));
            Error error;
            // At 100000 bytes the entry is inflated once and whole; at 100001 the stated size is
            // enough to refuse it, so the count stays 0.
            if (size <= kBound) {
                EXPECT_TRUE(read(archive, folder, &error)) << error.description;
                EXPECT_EQ(archive.inflatedBytes(), size);
            } else {
                EXPECT_FALSE(read(archive, folder, &error));
                EXPECT_EQ(error.code, ZipArchive::kEntryTooLarge);
                EXPECT_EQ(archive.inflatedBytes(), 0u);
                EXPECT_FALSE(fs::exists(folder / "x/e.dat"));
                EXPECT_FALSE(fs::exists(folder / "x/e.dat.kqpart"));
            }
        }
    }
}

// About 1.9 MiB of archive holding 1946 MiB of zeros, deflate's best ratio.
TEST(ZipArchive, ATwoMegabyteArchiveOfTwoGigabytesIsNeverInflatedWhole) {
    test::TempDir dir;
    const test::DeflatedZeros zeros = test::deflatedZeros({}, 1946, false);
    // 1.9 GiB is 1945.6 MiB, so 1946 is the smallest whole number of MiB above it.
    ASSERT_GT(zeros.inflatedSize, (uint64_t{19} << 30) / 10);
    test::writeZeroArchive(dir / "bomb.zip", "bin/hkstock.igp", zeros);
    ASSERT_LT(fs::file_size(dir / "bomb.zip"), uintmax_t{2} << 20);
    const fs::path folder = dir / "out";
    fs::create_directories(folder / "bin");
    writeBytes(folder / "bin/hkstock.igp", toBytes("the old file"));

    // As stated, it is refused before a byte of it is inflated, whichever way it is read.
    {
        ZipArchive archive;
        ASSERT_TRUE(archive.open((dir / "bomb.zip").string()));
        Error error;
        EXPECT_FALSE(archive.extractToMemory("bin/hkstock.igp", &error));
        EXPECT_EQ(error.code, ZipArchive::kEntryTooLarge);
        EXPECT_FALSE(archive.extractToFile("bin/hkstock.igp", (folder / "bin/hkstock.igp").string(), &error));
        EXPECT_FALSE(archive.extractAll(folder.string(), &error));
        EXPECT_EQ(error.code, ZipArchive::kEntryTooLarge);
        // One reader has refused three times and its count is still 0: the stated size alone
        // decided.
        EXPECT_EQ(archive.inflatedBytes(), 0u);
    }

    // Stated smaller than it is, it inflates as far as its statement and fails its check there.
    constexpr uint64_t kStated = 300000;
    test::writeZeroArchive(dir / "lying.zip", "bin/hkstock.igp", zeros, kStated);
    struct Way {
        const char* what;
        std::function<bool(ZipArchive&, Error*)> read;
    };
    const Way ways[] = {
        {"into memory",
         [](ZipArchive& zip, Error* error) {
             return zip.extractToMemory("bin/hkstock.igp", error).has_value();
         }},
        {"to a file",
         [&](ZipArchive& zip, Error* error) {
             return zip.extractToFile("bin/hkstock.igp", (folder / "bin/hkstock.igp").string(), error);
         }},
        {"all of them",
         [&](ZipArchive& zip, Error* error) { return zip.extractAll(folder.string(), error); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        ZipArchive archive;
        ASSERT_TRUE(archive.open((dir / "lying.zip").string()));
        Error error;
        EXPECT_FALSE(way.read(archive, &error));
        EXPECT_TRUE(error.isSet());
        // That makes 300001 bytes: the one past the statement is what tells a stream that goes on
        // from one that ends there.
        EXPECT_EQ(archive.inflatedBytes(), kStated + 1) << "one byte past its statement, no more";
        EXPECT_EQ(readUnzipped(folder / "bin/hkstock.igp"), "the old file");
        // The exact list also rules out a partial file beside the old one.
        EXPECT_EQ(filesBelow(folder), std::vector<std::string>{"bin/hkstock.igp"});
    }
}

// An entry is the one its header describes only when its data end where the header says: its stream inflates
// to exactly the stated size and ends with exactly the stated compressed bytes. Every other entry fails,
// whatever its CRC, and the file it would have replaced stays.
TEST(ZipArchive, EntriesWhoseDataDoNotEndWhereTheirHeaderSaysFail) {
    test::TempDir dir;
    // 253 bytes in total. The stream made from them continues with zeros, so the text is a
    // recognisable beginning and its end a place where a false size can cut.
    const std::string text = "the new content of the file, long enough to deflate: " + std::string(200, 'x');
    const test::DeflatedZeros deflated = test::deflatedZeros(asBytes(text), 1, false);
    const auto crcOf = [](ByteView bytes) {
        return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    };
    // The lie edits an otherwise correct entry, and the reason is the part of the error text that
    // reading into memory and writing to a file both have to report.
    struct Case {
        const char* what;
        std::function<void(test::ZipBytesEntry&)> lie;
        std::string reason;  // empty: read whole
    };
    const uint32_t whole = static_cast<uint32_t>(deflated.inflatedSize);
    // The first false entry states 253 bytes and the CRC of exactly those, so a reader that
    // stopped at the stated size and checked the CRC would accept it. The next states one byte
    // more than the stream gives. Then the data gain a byte after the stream's end, or lose the
    // last one. The final case flips the lowest bit of the CRC, so the lengths agree and the
    // checksum alone can fail.
    const Case cases[] = {
        {"as it is", [](test::ZipBytesEntry&) {}, ""},
        {"inflating past its stated size, with the CRC of the bytes up to it",
         [&](test::ZipBytesEntry& entry) {
             entry.uncompressedSize = static_cast<uint32_t>(text.size());
             entry.crc32 = crcOf(asBytes(text));
         },
         "inflates past its stated " + std::to_string(text.size()) + " bytes"},
        {"ending short of its stated size",
         [&](test::ZipBytesEntry& entry) { entry.uncompressedSize = whole + 1; },
         "inflates to " + std::to_string(whole) + " of its stated " + std::to_string(whole + 1)},
        {"its stream ending before its compressed bytes",
         [&](test::ZipBytesEntry& entry) { entry.data.push_back(0); },
         "has its stream end before its stated"},
        {"its compressed bytes ending inside its stream",
         [&](test::ZipBytesEntry& entry) { entry.data.pop_back(); }, "ends inside its deflate stream"},
        {"a CRC of other bytes", [&](test::ZipBytesEntry& entry) { entry.crc32 ^= 1; },
         "fails its CRC check"},
    };
    const fs::path target = dir / "file.dat";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh for each case, so that one lie does not carry over to the next.
        test::ZipBytesEntry entry;
        entry.name = "file.dat";
        entry.data = deflated.stream;
        entry.crc32 = deflated.crc32;
        entry.uncompressedSize = whole;
        c.lie(entry);
        test::writeZipBytes(dir / "entry.zip", {entry});
        // Put back each time, since the honest case replaces it.
        writeBytes(target, toBytes("the old file"));
        ZipArchive archive;
        ASSERT_TRUE(archive.open((dir / "entry.zip").string()));
        Error inMemory;
        Error toFile;
        const auto read = archive.extractToMemory("file.dat", &inMemory);
        const bool written = archive.extractToFile("file.dat", target.string(), &toFile);
        if (c.reason.empty()) {
            ASSERT_TRUE(read) << inMemory.description;
            EXPECT_EQ(read->size(), whole);
            EXPECT_TRUE(std::equal(text.begin(), text.end(), read->begin()));
            EXPECT_TRUE(written) << toFile.description;
            EXPECT_EQ(fs::file_size(target), whole);
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(inMemory.description.find(c.reason), std::string::npos) << inMemory.description;
            EXPECT_FALSE(written);
            EXPECT_NE(toFile.description.find(c.reason), std::string::npos) << toFile.description;
            EXPECT_EQ(readUnzipped(target), "the old file");
            EXPECT_FALSE(fs::exists(dir / "file.dat.kqpart"));
        }
    }
}

TEST(ZipArchive, DamagedArchivesFailWithAnError) {
    test::TempDir dir;
    writeBytes(dir / "text.zip", toBytes("this is not an archive"));
    writeZip(dir / "good.zip", {item("a/b.txt", "HELLO-CONTENT-HELLO-CONTENT"), item("c.txt", "c")}, 0);
    const Bytes good = readBytes(dir / "good.zip");

    Error error;
    // One reader serves the failures and the later success: after a failed open, listing and
    // extraction fail too, yet it can still open another archive at the end.
    ZipArchive archive;
    EXPECT_FALSE(archive.open((dir / "missing.zip").string(), &error));
    EXPECT_TRUE(error.isSet());
    error.clear();
    EXPECT_FALSE(archive.open((dir / "text.zip").string(), &error));
    EXPECT_TRUE(error.isSet());
    EXPECT_FALSE(archive.entries(&error));
    EXPECT_FALSE(archive.extractAll((dir / "out").string(), &error));

    // Every cut of the archive fails cleanly, except cuts into the zero tail of the end record
    // (minizip reads past them); those must still give exactly the right files.
    constexpr size_t kEndRecordSize = 22;
    for (size_t size = 0; size < good.size(); ++size) {
        writeBytes(dir / "cut.zip", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)));
        // Each cut has a folder of its own, so that files from an earlier cut cannot pass for this
        // one's.
        const fs::path out = dir / ("cut" + std::to_string(size));
        if (ZipArchive::extractArchive((dir / "cut.zip").string(), out.string())) {
            // A cut at exactly good.size() - 22 takes away the whole end record and has to fail,
            // hence greater than and not equal.
            EXPECT_GT(size, good.size() - kEndRecordSize);
            EXPECT_EQ(readUnzipped(out / "a/b.txt"), "HELLO-CONTENT-HELLO-CONTENT") << size;
            EXPECT_EQ(readUnzipped(out / "c.txt"), "c") << size;
        }
    }

    // A changed data byte (level 0 keeps the content as it is) fails the CRC check; the other
    // entry is still extracted and the damaged one leaves no file.
    Bytes flipped = good;
    const std::string_view needle = "HELLO-CONTENT";
    // Finds the first of the two copies in the data of a/b.txt; the byte changed, at offset 3, is
    // an L (0x4c) that becomes l (0x6c).
    const auto at = std::search(flipped.begin(), flipped.end(), needle.begin(), needle.end());
    ASSERT_NE(at, flipped.end());
    *(at + 3) ^= 0x20;
    writeBytes(dir / "flipped.zip", flipped);
    error.clear();
    const fs::path out = dir / "flipped";
    EXPECT_FALSE(ZipArchive::extractArchive((dir / "flipped.zip").string(), out.string(), &error));
    EXPECT_TRUE(error.isSet());
    // c.txt comes after the damaged entry, so extraction went on past it, though the call reports
    // failure.
    EXPECT_EQ(filesBelow(out), std::vector<std::string>{"c.txt"});
    ASSERT_TRUE(archive.open((dir / "flipped.zip").string()));
    EXPECT_FALSE(archive.extractToMemory("a/b.txt", &error));
}

}  // namespace
}  // namespace kq
