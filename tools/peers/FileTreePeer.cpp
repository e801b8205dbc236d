/*
 * Answers file requests from a folder by looking the name up, reading the whole file and cutting
 * it into frames. A request body goes from the handlers serveOn() installs to answer(), which
 * calls find() for the path and FrameBuilder for the frames. The setters bend the answer on
 * purpose, for instance with another name, size or body order. They share one mutex with answer(),
 * so a change applies to whole answers and not to half of one.
 */
#include "peers/FileTreePeer.h"

#include "peers/FrameBuilder.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>

namespace kq::peers {
namespace {

namespace fs = std::filesystem;

constexpr int16_t kTypeRequest = 10014;
constexpr int16_t kTypeRequestKind1 = 10044;
constexpr int16_t kTypeHead = 10015;
constexpr int16_t kTypeBody = 10016;
constexpr int16_t kTypeEnd = 10017;
constexpr size_t kNameWidth = 256;

// Bytes past the end count as zero, so a request that stops after the name reads as size 0 and
// time 0 instead of failing.
int32_t readInt32(ByteView bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4 && offset + i < bytes.size(); ++i) {
        value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    }
    return static_cast<int32_t>(value);
}

std::string lower(std::string text) {
    // The character passes through unsigned char because std::tolower is undefined for negative
    // values, which bytes above 127 are where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int32_t modificationSeconds(const fs::path& path) {
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error) return 0;
    // The file clock may count from another starting point than the system clock, so the time is
    // converted before its seconds since 1970 are taken.
    const auto system = std::chrono::file_clock::to_sys(time);
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count());
}

}  // namespace

FileTreePeer::FileTreePeer(std::filesystem::path root) : m_root(std::move(root)) {}

void FileTreePeer::serveOn(MarketDataPeer& peer) {
    // Both types share one handler, which holds a bare pointer to this object; it must outlive the
    // peer's use of it.
    const auto responder = [this](const MarketDataPeer::Frame& frame) { return answer(frame.body); };
    peer.respond(kTypeRequest, responder);
    peer.respond(kTypeRequestKind1, responder);
}

void FileTreePeer::setChunkSize(size_t bytes) {
    std::lock_guard lock(m_mutex);
    // At least 1, because answer() advances by this amount and would loop forever on 0.
    m_chunkSize = std::max<size_t>(bytes, 1);
}

void FileTreePeer::setBodyOrder(std::vector<int32_t> order) {
    std::lock_guard lock(m_mutex);
    m_bodyOrder = std::move(order);
}

void FileTreePeer::setHeadName(std::optional<std::string> name) {
    std::lock_guard lock(m_mutex);
    m_headName = std::move(name);
}

void FileTreePeer::setAnnouncedSize(std::optional<int32_t> size) {
    std::lock_guard lock(m_mutex);
    m_announcedSize = size;
}

// Reads nothing but the constant m_root, so it needs no lock and answer() can call it while
// holding m_mutex. An empty name leads to the root folder itself, which is no regular file, so the
// result is empty.
std::optional<fs::path> FileTreePeer::find(const std::string& name) const {
    fs::path path = m_root;
    std::string part;
    std::vector<std::string> parts;
    for (const char c : name) {
        if (c == '\\' || c == '/') {
            // Leading, trailing and doubled separators yield no empty part: "\a\\b" gives "a" and
            // "b".
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(part);
    for (const auto& wanted : parts) {
        std::error_code error;
        if (fs::exists(path / wanted, error)) {  // the exact name first
            path /= wanted;
            continue;
        }
        bool found = false;
        // Each part is compared with the entries of the folder reached so far. If several differ
        // just in case, the first one the iterator returns wins, and that order is not defined. An
        // error, such as a file where a folder is needed, ends the loop as not found.
        for (fs::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
            if (lower(it->path().filename().string()) == lower(wanted)) {
                path = it->path();
                found = true;
                break;
            }
        }
        if (!found) return std::nullopt;
    }
    std::error_code error;
    return fs::is_regular_file(path, error) ? std::optional(path) : std::nullopt;
}

std::vector<Bytes> FileTreePeer::answer(ByteView requestBody) const {
    // The view is capped at 256 bytes and at the body's length, so a short body or a name without
    // a closing zero is still read within bounds.
    const std::string_view field(reinterpret_cast<const char*>(requestBody.data()),
                                 std::min(requestBody.size(), kNameWidth));
    const std::string name(field.substr(0, field.find('\0')));
    const int32_t askedSize = readInt32(requestBody, kNameWidth);
    const int32_t askedTime = readInt32(requestBody, kNameWidth + 4);

    std::lock_guard lock(m_mutex);
    const std::string headName = m_headName.value_or(name);
    const auto path = find(name);
    Bytes content;
    int32_t time = 0;
    if (path) {
        std::ifstream in(*path, std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        time = modificationSeconds(*path);
    }
    const auto size = m_announcedSize.value_or(static_cast<int32_t>(content.size()));
    // Compares with the real file size, not with the one set by setAnnouncedSize(), so a false
    // announcement does not change whether the bodies follow.
    const bool current = !path || (askedSize == static_cast<int32_t>(content.size()) && askedTime == time);
    std::vector<Bytes> frames;
    frames.push_back(FrameBuilder(kTypeHead)
                         .fixedText(headName, kNameWidth)
                         .i32(size)
                         .i32(time)
                         .u8(current ? 0 : 1)
                         .build());
    if (current) {
        return frames;
    }
    std::vector<Bytes> bodies;
    // With 2500 bytes and chunks of 1024 the bodies carry 1024, 1024 and 452 bytes, numbered 0 to
    // 2. An empty file gives no body, but the end frame still follows.
    for (size_t offset = 0; offset < content.size(); offset += m_chunkSize) {
        const size_t length = std::min(m_chunkSize, content.size() - offset);
        bodies.push_back(FrameBuilder(kTypeBody)
                             .i32(static_cast<int32_t>(bodies.size()))
                             .i32(static_cast<int32_t>(length))
                             .bytes(ByteView(content.data() + offset, length))
                             .build());
    }
    if (m_bodyOrder.empty()) {
        frames.insert(frames.end(), bodies.begin(), bodies.end());
    } else {
        for (const int32_t sequence : m_bodyOrder) {
            // Numbers without a body are skipped: for three bodies the order 2, 0, 0, 7 sends 2,
            // 0, 0. The sign is checked first, since a negative number would turn into a huge
            // index.
            if (sequence >= 0 && static_cast<size_t>(sequence) < bodies.size()) frames.push_back(bodies[sequence]);
        }
    }
    frames.push_back(FrameBuilder(kTypeEnd).build());
    return frames;
}

}  // namespace kq::peers
