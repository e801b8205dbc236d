/*
 * Reads a whole regular file into memory up to a byte limit, or reports which step refused it.
 */
#include "platform/PickedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace kq {

namespace {

// Closes the descriptor whichever way the read ends.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return m_fd; }

private:
    const int m_fd;
};

}  // namespace

std::variant<Bytes, PickedFile::Refusal> PickedFile::read(const std::string& path, size_t maxBytes) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0) return Refusal::Unopenable;
    // What was opened counts, not what the name was a moment before.
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) return Refusal::NotARegularFile;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return Refusal::TooLarge;
    // The spare byte lets an unchanged file reach end of file without growing the buffer: 10 bytes
    // fill 10 of 11, and the next read returns 0.
    Bytes bytes(static_cast<size_t>(info.st_size) + 1);
    size_t got = 0;
    for (;;) {
        // A full buffer means the file grew after fstat(). With a limit of 100 and 10 bytes at
        // first, the sizes run 11, 22, 44, 88, 101, and filling 101 is refused.
        if (got == bytes.size()) {
            if (got > maxBytes) return Refusal::TooLarge;
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(file.fd(), bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) {
            // A signal came before any byte was read, so the read is simply repeated.
            if (errno == EINTR) continue;
            return Refusal::Unreadable;
        }
        got += static_cast<size_t>(n);
    }
    if (got > maxBytes) return Refusal::TooLarge;
    bytes.resize(got);
    return bytes;
}

}  // namespace kq
