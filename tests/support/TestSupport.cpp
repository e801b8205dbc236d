/*
 * Gives tests temporary folders, file and hex helpers, environment overrides, reruns of a case in
 * a child process, and the paths of the build and source trees. For a rerun, the parent starts
 * this same binary, filtered to the current case, with a marker variable in its environment; the
 * child reaches the same call, sees the marker and runs the check itself. The source root is
 * derived from the build root when the compiled-in path is relative, and both are worked out once
 * and kept. Several helpers read /proc, so they need Linux.
 */
#include "support/TestSupport.h"

#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>

namespace kq::test {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The two numbers are joined as text: 42 on attempt 3 gives "kqtest-423".
        auto candidate = base / ("kqtest-" + std::to_string(rd()) + std::to_string(attempt));
        std::error_code ec;
        // True only when this call made the folder. A name already taken gives false, so an
        // existing folder is never adopted and later deleted; other errors also use up an attempt.
        if (std::filesystem::create_directory(candidate, ec)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ec);
}

// m_inDeathTest must be initialized before m_path, which uses it to choose the process number. If
// the test is process 500, it takes its own number and its child takes its parent's, so both name
// "kqtest-death-500".
DeathTestFolder::DeathTestFolder()
    : m_inDeathTest(!GTEST_FLAG_GET(internal_run_death_test).empty()),
      m_path(std::filesystem::temp_directory_path() /
             ("kqtest-death-" + std::to_string(m_inDeathTest ? ::getppid() : ::getpid()))) {
    if (!m_inDeathTest) std::filesystem::create_directories(m_path);
}

DeathTestFolder::~DeathTestFolder() {
    // The child leaves the folder alone, since the parent may still read it.
    if (m_inDeathTest) return;
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> filesBelow(const std::filesystem::path& root) {
    std::set<std::string> out;
    // The iterator below would throw on a missing root.
    if (!std::filesystem::exists(root)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // For root /a, the file /a/b/c.txt is kept as "b/c.txt".
        if (!entry.is_directory()) out.insert(std::filesystem::relative(entry.path(), root).string());
    }
    return out;
}

// The old value is read before the override replaces it. Objects for the same name must end in
// reverse order of their making, or a stale value is put back last.
ScopedVariable::ScopedVariable(const char* name, const char* value)
    : m_name(name), m_old(Environment::variable(name)) {
    Environment::setOverride(m_name, value ? std::optional<std::string>(value) : std::nullopt);
}

ScopedVariable::~ScopedVariable() {
    Environment::setOverride(m_name, m_old);
}

namespace {

constexpr const char* kChildVariable = "KQ_TEST_CHILD_CASE";

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& variables) {
    std::map<std::string, std::optional<std::string>> given;
    // Overrides go in first, so that an entry of `variables` with the same name replaces them.
    for (const auto& [name, value] : Environment::overrides())
        given[name] = value;
    for (const auto& [name, value] : variables)
        given[name] = value;
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        // Names in `given` are left out even when their value is nullopt. With TZ overridden as
        // unset, "TZ=UTC" is dropped here and the loop below adds nothing, so the child has no TZ.
        if (!given.count(text.substr(0, text.find('=')))) entries.push_back(text);
    }
    for (const auto& [name, value] : given) {
        if (value) entries.push_back(name + "=" + *value);
    }
    return entries;
}

void inChildWith(const std::vector<std::pair<std::string, std::string>>& variables,
                 const std::function<void()>& check) {
    // Without this branch the child would start a child of its own, and so on without end.
    if (inChild()) {
        check();
        return;
    }
    std::string named;
    for (const auto& [name, value] : variables)
        named += " " + name + "=" + value;
    // A failure is recorded but does not stop the case, so the parent goes on with what follows
    // the call.
    EXPECT_EQ(runInChild(variables), 0) << "the case failed in its child with" << named;
}

bool inChild() {
    return Environment::isSet(kChildVariable);
}

int runInChild(const std::vector<std::pair<std::string, std::string>>& variables) {
    // Null when no test case is running, in which case there is nothing to run again.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return -1;
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    auto given = variables;
    // Added last, so the marker holds even if the caller passed the same name.
    given.emplace_back(kChildVariable, "1");
    std::vector<std::string> entries = environmentWith(given);
    // These pointers lead into the strings of `entries`, which must stay unchanged until the spawn
    // has returned.
    std::vector<char*> envp;
    for (std::string& text : entries)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = -1;
    // posix_spawn does not search PATH, so argv[0] has to be the full path read above.
    if (::posix_spawn(&child, argv[0], nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait before the child ends; it is then taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal gives -1, so a crash is not taken for a pass.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<uint8_t> fromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    // Holds the first digit of a pair, or -1 when none is waiting. Other characters are skipped
    // even inside a pair: "0 a" gives the byte 10, while "0xff" has three digits and throws.
    int high = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            // "1f" gives 1 * 16 + 15 = 31.
            out.push_back(static_cast<uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

std::string toHex(const std::vector<uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 15]);
    }
    return out;
}

int runCommand(const std::string& command, std::string* output) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    size_t n;
    // The pipe is read to its end even when no output is wanted, so the command cannot block on a
    // full pipe. Text is appended to what `output` already holds.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        if (output) output->append(buffer.data(), n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool qtLibraryLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find("libQt6") != std::string::npos) return true;
    }
    return false;
}

const std::filesystem::path& buildRoot() {
    // The search runs once. If it throws, the static stays uninitialized and the next call
    // searches again.
    static const std::filesystem::path root = [] {
        std::error_code ec;
        const auto binary = std::filesystem::read_symlink("/proc/self/exe", ec);
        for (auto dir = binary.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "CMakeCache.txt")) return dir;
            // The parent of "/" is "/" itself, so without this the loop would not end.
            if (dir == dir.root_path()) break;
        }
        throw std::runtime_error("no CMakeCache.txt above the test binary " + binary.string());
    }();
    return root;
}

std::filesystem::path sourceFile(const char* file) {
    const std::filesystem::path path(file);
    if (path.is_absolute()) return path;
    // With the build in /w/build, "../tests/a.cpp" becomes /w/tests/a.cpp.
    return std::filesystem::weakly_canonical(buildRoot() / path);
}

// Each parent_path takes off one part: the file name, then support, then tests. Moving this file
// to another depth means changing their number.
const std::filesystem::path& sourceRoot() {
    // This file is tests/support/TestSupport.cpp.
    static const std::filesystem::path root = sourceFile(__FILE__).parent_path().parent_path().parent_path();
    return root;
}

}  // namespace kq::test
