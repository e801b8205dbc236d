#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kq::test {

// A fresh folder under the system temporary folder, removed with everything in it when
// the object goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Gives a variable a value (with nullptr: unset) as the program reads its environment, for the life of the
// object: an override of Environment's, never a write of the process's own environment, which other threads
// read (libcurl, the resolver). A library that reads the process's own (the C library's TZ or LOCPATH) is
// given its value by runInChild instead.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// Runs the current test case again in a child process of this binary whose environment also holds
// `variables`, and answers the child's exit status (0: the case passed there). In the child,
// inChild() is true: the case does there what needs the variables.
// This process's environment as the program reads it (with the overrides of ScopedVariable) and `variables`
// set, as "name=value" entries for a child's start: a child is given its environment so, never by a write of
// this process's own.
std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& variables);
// Runs `check` in a child of this binary whose environment holds `variables` from its start (runInChild),
// where a library reads them at its own start or from the process's environment (the C library's TZ,
// fontconfig's language); in the child the rest of the calling case runs too.
void inChildWith(const std::vector<std::pair<std::string, std::string>>& variables,
                 const std::function<void()>& check);
int runInChild(const std::vector<std::pair<std::string, std::string>>& variables);
bool inChild();

// A folder a test shares with the children its death tests re-run this binary as: named after the test's
// process, made and removed by it, found by the children through their parent's number.
class DeathTestFolder {
public:
    DeathTestFolder();
    ~DeathTestFolder();
    DeathTestFolder(const DeathTestFolder&) = delete;
    DeathTestFolder& operator=(const DeathTestFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    // Whether this process is a death test's child.
    bool inDeathTest() const { return m_inDeathTest; }

private:
    bool m_inDeathTest;
    std::filesystem::path m_path;
};

// "01 0a ff" or "010aff" → bytes; spaces and new lines are ignored. Fixtures of wire
// formats are written this way, never with the client's own packers.
std::vector<uint8_t> fromHex(std::string_view hex);
std::string toHex(const std::vector<uint8_t>& bytes);

// A whole file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Replaces a file with `bytes`, making the folders above it first.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
// The files (not folders) anywhere below `root`, relative to it; none when it does not exist.
std::set<std::string> filesBelow(const std::filesystem::path& root);

// Runs a shell command and returns its exit status; its standard output lands in `output`.
int runCommand(const std::string& command, std::string* output = nullptr);

// True when any Qt 6 library is mapped into this process.
bool qtLibraryLoaded();

// The build folder of this test binary: the nearest folder above it that holds CMakeCache.txt. Paths of the
// build that tests need (other binaries, a folder for pictures) are compiled in relative to it, so that the
// same test compiled in another clone of the tree is the same object to ccache.
const std::filesystem::path& buildRoot();
// The file a test source names with __FILE__, to find the fixtures beside it: ccache hands the compiler paths
// relative to the build folder (CCACHE_BASEDIR in the top-level CMakeLists.txt), so __FILE__ is relative to
// it; an absolute one (ccache off) is taken as it is.
std::filesystem::path sourceFile(const char* file);
// The root of the source tree (its resources/, scripts/ and tests/ folders).
const std::filesystem::path& sourceRoot();

}  // namespace kq::test
