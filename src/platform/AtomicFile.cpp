/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * reads a whole file into memory up to a size limit. In write() the order carries the guarantee:
 * content and mode are complete, and flushed if asked, before the rename makes them visible. A
 * failure up to and including the rename removes the temporary file and leaves the target as it
 * was.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kq {
namespace {

// These go out as the code of the Error, counting up from 1 to kTooLarge at 5; a new entry in the
// middle would renumber those after it.
enum ErrorCode { kOpenFailed = 1, kWriteFailed, kRenameFailed, kReadFailed, kTooLarge };

std::string errnoText(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// write() may take only part of the data: if 4 of 10 bytes are taken, the next call starts at
// offset 4 with 6 left. Empty input makes no call and succeeds.
bool writeFully(int fd, ByteView bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; failure here only weakens durability, so it is not reported.
void syncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool AtomicFile::write(const std::filesystem::path& path, ByteView bytes, Error* error,
                       Durability durability) {
    const bool synced = durability == Durability::kSynced;
    const std::filesystem::path folder = path.parent_path();
    // Same folder as the target so the rename never crosses file systems; hidden so folder listings of
    // the app's data do not pick up a half-written file.
    std::string pattern = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
    // mkostemp() replaces the X's in place, so from here on `pattern` holds the real name that
    // unlink() and rename() need.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        // Saved at once, since building the message may change errno.
        const int code = errno;
        setError(error, std::string(kErrorDomain), kOpenFailed,
                 "cannot create a temporary file for " + path.string() + ": " + errnoText(code));
        return false;
    }
    struct stat existing {};
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644. With no
    // target yet, the file keeps the owner-only mode it was created with.
    if (::stat(path.c_str(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    // The content is flushed before the rename; otherwise a power loss could leave the new name on
    // data that never reached the disk.
    const bool written = writeFully(fd, bytes) && (!synced || ::fsync(fd) == 0);
    const int writeCode = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(pattern.c_str());
        setError(error, std::string(kErrorDomain), kWriteFailed,
                 "cannot write " + path.string() + ": " + errnoText(written ? errno : writeCode));
        return false;
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(pattern.c_str());
        setError(error, std::string(kErrorDomain), kRenameFailed,
                 "cannot replace " + path.string() + ": " + errnoText(code));
        return false;
    }
    if (synced) {
        syncFolder(folder);
    }
    return true;
}

std::optional<Bytes> AtomicFile::readAll(const std::filesystem::path& path, Error* error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        setError(error, std::string(kErrorDomain), kOpenFailed,
                 "cannot open " + path.string() + ": " + errnoText(code));
        return std::nullopt;
    }
    struct stat info {};
    // Asked of the open descriptor, not the path, so the answer is about the very file that is
    // read. A folder can be opened read-only too and is turned away here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        setError(error, std::string(kErrorDomain), kReadFailed, path.string() + " is not a regular file");
        return std::nullopt;
    }
    // Checked before reserve(), so an oversized file costs no memory; exactly kMaxReadSize still
    // passes.
    if (static_cast<std::size_t>(info.st_size) > kMaxReadSize) {
        ::close(fd);
        setError(error, std::string(kErrorDomain), kTooLarge, path.string() + " is too large to read");
        return std::nullopt;
    }
    Bytes out;
    out.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int code = errno;
            ::close(fd);
            setError(error, std::string(kErrorDomain), kReadFailed,
                     "cannot read " + path.string() + ": " + errnoText(code));
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        // The file may have grown since fstat(), so the limit is checked again for each piece.
        if (out.size() + static_cast<std::size_t>(n) > kMaxReadSize) {
            ::close(fd);
            setError(error, std::string(kErrorDomain), kTooLarge, path.string() + " is too large to read");
            return std::nullopt;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

}  // namespace kq
