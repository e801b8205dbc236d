/*
 * Reads a set of names in a temporary directory through PickedFile::read and compares each result,
 * either the file's bytes or a Refusal, with a table.
 */
#include "platform/PickedFile.h"

#include "support/TestSupport.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

namespace kq {
namespace {

using Refusal = PickedFile::Refusal;

constexpr size_t kBound = 64;

// Each name the user may pick, read to the bound without waiting on what it stands for.
TEST(PickedFileTest, OnlyARegularFileWithinItsBoundIsRead) {
    test::TempDir dir;
    const auto named = [&](const char* name) { return (dir / name).string(); };
    test::writeFile(dir / "small.jpg", "seven b");
    // The bound is inclusive: 64 bytes are read whole, while the 65 of past.jpg are refused as
    // TooLarge.
    test::writeFile(dir / "bound.jpg", std::string(kBound, 'b'));
    test::writeFile(dir / "past.jpg", std::string(kBound + 1, 'p'));
    test::writeFile(dir / "empty.jpg", "");
    // Nothing writes to this FIFO, so an ordinary blocking open for reading would wait forever and
    // hang the test.
    ASSERT_EQ(::mkfifo(named("fifo.jpg").c_str(), 0600), 0);
    // A link is judged by its target: this one leads to an endless device and is refused, while
    // link.jpg leads to a regular file and is read.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.jpg");
    std::filesystem::create_symlink(dir / "small.jpg", dir / "link.jpg");
    std::filesystem::create_directory(dir / "folder.jpg");

    struct Case {
        const char* name;
        std::variant<Bytes, Refusal> read;
    };
    const Case cases[] = {
        {"small.jpg", toBytes("seven b")},
        {"bound.jpg", Bytes(kBound, 'b')},
        {"empty.jpg", Bytes()},
        {"link.jpg", toBytes("seven b")},
        {"past.jpg", Refusal::TooLarge},
        {"fifo.jpg", Refusal::NotARegularFile},
        {"zero.jpg", Refusal::NotARegularFile},
        {"folder.jpg", Refusal::NotARegularFile},
        {"missing.jpg", Refusal::Unopenable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickedFile::read(named(c.name), kBound), c.read);
    }
    EXPECT_EQ(PickedFile::read("/dev/zero", kBound),
              (std::variant<Bytes, Refusal>(Refusal::NotARegularFile)));
}

}  // namespace
}  // namespace kq
