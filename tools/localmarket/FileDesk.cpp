/*
 * Turns one request for a file into the frames that carry it. The name is first screened as plain
 * text, then walked from the root one part at a time, and the file found is compared with the size
 * and time the client sent. Flag 0 in the head leaves the client's copy alone; flag 1 announces a
 * new copy, closed by the end frame. The content is read whole before the head is built, so the
 * size announced and the bytes sent agree.
 */
#include "localmarket/FileDesk.h"

#include "localmarket/Wire.h"
#include "peers/FrameBuilder.h"
#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include <sys/stat.h>

namespace kq::localmarket {

namespace fs = std::filesystem;
using peers::FrameBuilder;

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep bytes above 127 from reaching tolower as negative values, for
               // which its behaviour is undefined.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named `name`: the exact one, else the first that matches without case.
std::optional<fs::path> entryIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    if (fs::exists(folder / std::string(name), ec)) return folder / std::string(name);
    std::vector<fs::path> matches;
    // A folder that cannot be opened sets ec, so the loop never starts and the caller sees no
    // match instead of an exception.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameIgnoringCase(it->path().filename().string(), name)) matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    // Listings come in no fixed order; the smallest name makes the choice the same on every run.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool FileDesk::refused(std::string_view name) {
    if (name.empty() || name.find('\0') != std::string_view::npos ||
        name.find(':') != std::string_view::npos || name.front() == '\\' || name.front() == '/') {
        return true;
    }
    size_t start = 0;
    // The bound includes the end of the name, so that a trailing separator is caught: "bin\"
    // leaves start at 4, its size, and the part there is empty.
    while (start <= name.size()) {
        const size_t end = name.find_first_of("\\/", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..") return true;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return false;
}

// Each part is looked up in the folder found so far: "BIN\hkbn3.csv" can lead through bin to
// bin/HKBN3.CSV. The status calls look at the entry itself and do not follow a link.
std::optional<fs::path> FileDesk::resolve(std::string_view name) const {
    if (refused(name)) return std::nullopt;
    fs::path current = m_root;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = name.find_first_of("\\/", start);
        const std::string_view part = name.substr(start, end == std::string_view::npos ? end : end - start);
        const auto next = entryIgnoringCase(current, part);
        std::error_code ec;
        // A link could lead out of the root; only what lies inside it is served.
        if (!next || fs::is_symlink(fs::symlink_status(*next, ec))) return std::nullopt;
        current = *next;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(current, ec))) return std::nullopt;
    return current;
}

std::vector<Bytes> FileDesk::answer(ByteView frame, bool english) const {
    const std::string name = Wire::textAt(frame, 6, kNameWidth);
    // The name fills bytes 6 to 261, which puts the size at 262 and the time at 266.
    const int32_t clientSize = Wire::int32At(frame, 262);
    const int32_t clientTime = Wire::int32At(frame, 266);
    if (refused(name)) {
        KQ_LOG_WARN("file request for \"{}\": refused name, answered as current", name);
        return {head(name, 0, 0, false)};
    }
    std::optional<fs::path> file;
    // The English folder is only a first choice; a name it lacks falls through to the root's own
    // file.
    if (english) file = resolve(std::string(kEnglishFolder) + "\\" + name);
    if (!file) file = resolve(name);
    if (!file) {
        // A file the root does not hold comes as an empty file: the client's copy, if any, is not current.
        KQ_LOG_WARN("file request for \"{}\": no such file, answered with an empty file", name);
        return {head(name, 0, 0, true), FrameBuilder::frame(kTypeEnd, {})};
    }
    std::ifstream in(*file, std::ios::binary);
    const Bytes content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto size = static_cast<int32_t>(content.size());
    const int32_t time = FileDesk::modificationSeconds(*file);
    // A file that would not open has the fail bit set without eof. Flag 0 then keeps the client's
    // copy, where an empty file would replace it.
    if (!in.eof() && in.fail()) {
        KQ_LOG_WARN("file request for \"{}\": cannot be read, answered as current", name);
        return {head(name, 0, 0, false)};
    }
    // The client's rule for a current copy: same size, and not older than the server's.
    if (clientSize == size && clientTime >= time) return {head(name, size, time, false)};
    std::vector<Bytes> frames{head(name, size, time, true)};
    int32_t sequence = 0;
    // With the default chunk, 70000 bytes go out as 32768, 32768 and 4464, numbered 0 to 2. An
    // empty file has no body frame. The step must not be zero, which setChunkSize ensures.
    for (size_t at = 0; at < content.size(); at += m_chunk) {
        const size_t length = std::min(m_chunk, content.size() - at);
        frames.push_back(FrameBuilder(kTypeBody)
                             .i32(sequence++)
                             .i32(static_cast<int32_t>(length))
                             .bytes(ByteView(content).subspan(at, length))
                             .build());
    }
    frames.push_back(FrameBuilder::frame(kTypeEnd, {}));
    KQ_LOG_INFO("file request for \"{}\": {} bytes in {} frames", name, size, sequence);
    return frames;
}

int32_t FileDesk::modificationSeconds(const fs::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return 0;
    return static_cast<int32_t>(status.st_mtime);
}

// The name goes back as the client asked for it, without the English folder or the spelling found
// on disk.
Bytes FileDesk::head(std::string_view name, int32_t size, int32_t time, bool follows) const {
    return FrameBuilder(kTypeHead)
        .fixedText(name, kNameWidth)
        .i32(size)
        .i32(time)
        .u8(follows ? 1 : 0)
        .build();
}

}  // namespace kq::localmarket
