#pragma once

// Helpers shared by the fuzz targets: cutting the input into frames, handing bytes to readers that want a
// path, and scratch folders.

#include "net/FrameCutter.h"
#include "platform/Bytes.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace kq::fuzz {

// Aborts with a message: a broken promise of the code under test is a finding like a crash.
#define KQ_FUZZ_CHECK(condition)                                                               \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (false)

// The whole frames of `input` as the reader would cut them; the input itself as one frame when none can be
// cut, so a lone frame with a lying length still reaches the parser.
inline std::vector<Bytes> framesOf(ByteView input) {
    FrameCutter cutter;
    cutter.append(input);
    std::vector<Bytes> frames;
    Bytes frame;
    while (cutter.next(frame) == FrameCutter::Result::Frame) {
        frames.push_back(frame);
    }
    if (frames.empty() && !input.empty()) {
        frames.emplace_back(input.begin(), input.end());
    }
    return frames;
}

// The bytes as an anonymous in-memory file, for readers that open a path: no disk, nothing left behind.
class MemoryFile {
public:
    explicit MemoryFile(ByteView bytes) : m_fd(::memfd_create("kq-fuzz", 0)) {
        KQ_FUZZ_CHECK(m_fd >= 0);
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.data() + written, bytes.size() - written);
            KQ_FUZZ_CHECK(n > 0);
            written += static_cast<size_t>(n);
        }
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    std::string path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

private:
    int m_fd;
};

// A file at a fixed path whose bytes every input replaces, for readers that look for their file by name: the
// path is a link to an in-memory file, so no input goes to disk. The link's folder must exist.
class NamedMemoryFile {
public:
    explicit NamedMemoryFile(const std::filesystem::path& path) : m_fd(::memfd_create("kq-fuzz-named", 0)) {
        KQ_FUZZ_CHECK(m_fd >= 0);
        std::error_code ec;
        std::filesystem::remove(path, ec);
        std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(m_fd), path, ec);
        KQ_FUZZ_CHECK(!ec);
    }
    ~NamedMemoryFile() { ::close(m_fd); }
    NamedMemoryFile(const NamedMemoryFile&) = delete;
    NamedMemoryFile& operator=(const NamedMemoryFile&) = delete;

    void replace(ByteView bytes) {
        KQ_FUZZ_CHECK(::ftruncate(m_fd, 0) == 0);
        size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n =
                ::pwrite(m_fd, bytes.data() + written, bytes.size() - written, static_cast<off_t>(written));
            KQ_FUZZ_CHECK(n > 0);
            written += static_cast<size_t>(n);
        }
    }

private:
    int m_fd;
};

// A fresh folder below the system's temporary folder, made once per process.
inline std::filesystem::path scratchFolder(const char* name) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    KQ_FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr);
    return pattern;
}

// A scratch folder that the process takes as its cache folder (where the data root and what replies write
// go), removed at exit. Once a run.
inline std::filesystem::path scratchCacheFolder(const char* name) {
    static std::filesystem::path folder;
    folder = scratchFolder(name);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    });
    ::setenv("XDG_CACHE_HOME", folder.c_str(), 1);
    return folder;
}

// Whether the folder holds nothing but `allowed` (which may be absent).
inline bool holdsOnly(const std::filesystem::path& folder, const std::filesystem::path& allowed) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path() != allowed) {
            std::fprintf(stderr, "unexpected entry %s\n", entry.path().c_str());
            return false;
        }
    }
    return !ec;
}

}  // namespace kq::fuzz
