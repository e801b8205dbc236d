/*
 * Turns block frames into reply frames and keeps the groups behind them in memory and, once a file
 * is named, on disk. A request enters through the handlers that serve() installs, answer() reads
 * session and passport from the head, and the static frame functions build the replies with the
 * same two values. An upload collects in m_pending from begin to end, so a download in between
 * still gets the old groups from m_groups. One mutex guards both maps, the file path and the
 * upload counter.
 */
#include "peers/CustomBlockDesk.h"

#include "peers/MarketDataPeer.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstdio>

namespace kq::peers {

namespace {

// Shifting puts the low byte first whatever the host's byte order: putLE(out, 30071, 2) appends
// 0x77, then 0x75. Bytes of the value beyond width are dropped.
void putLE(Bytes& out, uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Does no bounds check, so the caller must have made sure that offset + width lies within the
// frame. The cast before the shift keeps the upper bytes from being shifted out of an int.
uint64_t readLE(ByteView frame, size_t offset, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint64_t>(frame[offset + i]) << (8 * i);
    return value;
}

// The caller must have checked that the field lies within the frame. Text that fills the whole
// field has no zero byte and comes back at full width.
std::string fixedText(ByteView frame, size_t offset, size_t width) {
    std::string text(frame.begin() + static_cast<long>(offset),
                     frame.begin() + static_cast<long>(offset + width));
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    return text;
}

// Longer text is cut at width bytes, without a closing zero; shorter text is padded with zeros,
// which fixedText() strips again.
void putText(Bytes& out, const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
}

}  // namespace

const std::vector<int16_t>& CustomBlockDesk::requestTypes() {
    static const std::vector<int16_t> types = {kDownload, kUploadBegin, kUploadGroup, kUploadEnd};
    return types;
}

// The fields add up to kHeadSize: 4 + 2 + 4 + 30 = 40. The length is written as given, so the
// caller must already have counted the head and all that it appends afterwards.
Bytes CustomBlockDesk::head(int16_t type, int32_t length, int32_t session, const std::string& passport) {
    Bytes out;
    putLE(out, static_cast<uint32_t>(length), 4);
    putLE(out, static_cast<uint16_t>(type), 2);
    putLE(out, static_cast<uint32_t>(session), 4);
    putText(out, passport, kPassportWidth);
    return out;
}

Bytes CustomBlockDesk::downloadReplyBegin(int32_t session, const std::string& passport, int16_t count) {
    Bytes out = head(kDownloadBegin, static_cast<int32_t>(kHeadSize + 2), session, passport);
    putLE(out, static_cast<uint16_t>(count), 2);
    return out;
}

Bytes CustomBlockDesk::groupFrame(int16_t type, int32_t session, const std::string& passport,
                                  const Group& group) {
    std::string text;
    for (size_t i = 0; i < group.second.size(); ++i) text += (i ? "," : "") + group.second[i];
    // The length has to be known before the head is written, which is why the codes are joined
    // first. Two codes joined as "a,b" give 40 + 64 + 2 + 3 = 109.
    const size_t length = kHeadSize + kNameWidth + 2 + text.size();
    Bytes out = head(type, static_cast<int32_t>(length), session, passport);
    putText(out, group.first, kNameWidth);
    putLE(out, static_cast<uint16_t>(group.second.size()), 2);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

Bytes CustomBlockDesk::downloadGroupFrame(int32_t session, const std::string& passport, int16_t number,
                                          const Group& group) {
    std::string text;
    for (size_t i = 0; i < group.second.size(); ++i) text += (i ? "," : "") + group.second[i];
    // The group number makes this two bytes longer than groupFrame(): "a,b" gives 40 + 2 + 64 + 2
    // + 3 = 111.
    const size_t length = kHeadSize + 2 + kNameWidth + 2 + text.size();
    Bytes out = head(kDownloadGroup, static_cast<int32_t>(length), session, passport);
    putLE(out, static_cast<uint16_t>(number), 2);
    putText(out, group.first, kNameWidth);
    putLE(out, static_cast<uint16_t>(group.second.size()), 2);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::string CustomBlockDesk::passportOf(ByteView frame) {
    // The passport starts at 10, after length (4), type (2) and session (4). A frame shorter than
    // the head yields an empty passport.
    return frame.size() >= kHeadSize ? fixedText(frame, 10, kPassportWidth) : std::string();
}

std::vector<Bytes> CustomBlockDesk::answer(int16_t type, ByteView frame) {
    if (frame.size() < kHeadSize) return {};
    const int32_t session = static_cast<int32_t>(readLE(frame, 6, 4));
    const std::string passport = passportOf(frame);
    // Held to the end of the call, so one request sees and changes the maps as a whole. Functions
    // called from here must not lock m_mutex again, as it is not recursive.
    std::lock_guard lock(m_mutex);
    switch (type) {
    case kDownload: {
        // A copy, so the placeholder group added below goes into the reply without being stored,
        // and groups() still reports none for this passport.
        Groups groups = m_groups[passport];
        if (groups.empty()) groups.emplace_back("MyStock", std::vector<std::string>{});
        std::vector<Bytes> replies{
            downloadReplyBegin(session, passport, static_cast<int16_t>(groups.size()))};
        for (size_t i = 0; i < groups.size(); ++i) {
            replies.push_back(downloadGroupFrame(session, passport, static_cast<int16_t>(i), groups[i]));
        }
        return replies;
    }
    case kUploadBegin:
        // Drops what an earlier upload without an end left behind; otherwise its groups would be
        // mixed into this one.
        m_pending[passport].clear();
        return {};
    case kUploadGroup: {
        // Name and code count must be there in full; the codes may be missing, which makes an
        // empty group. A shorter frame is dropped and the upload goes on without it.
        if (frame.size() < kHeadSize + kNameWidth + 2) return {};
        Group group{fixedText(frame, kHeadSize, kNameWidth), {}};
        // The codes start at 40 + 64 + 2 = 106. The count in front of them is skipped, as the
        // commas alone decide how many codes there are.
        const size_t codesAt = kHeadSize + kNameWidth + 2;
        const std::string text(frame.begin() + static_cast<long>(codesAt), frame.end());
        size_t start = 0;
        // With "a,b" the first pass takes "a" and moves start to 2, the second finds no comma,
        // takes the rest and ends. Empty text skips the loop, so it does not become one empty
        // code.
        while (!text.empty()) {
            const size_t comma = text.find(',', start);
            group.second.push_back(
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        m_pending[passport].push_back(std::move(group));
        return {};
    }
    case kUploadEnd:
        // Replaces the whole list instead of merging. An end with nothing pending therefore leaves
        // the passport without groups.
        m_groups[passport] = std::move(m_pending[passport]);
        m_pending.erase(passport);
        ++m_uploads;
        // Runs under the lock already held, and before the reply is returned, so the attempt to
        // write the file is over by then.
        saveLocked();
        return {head(kUploadReply, static_cast<int32_t>(kHeadSize), session, passport)};
    default:
        return {};
    }
}

void CustomBlockDesk::serve(MarketDataPeer& peer) {
    for (const int16_t type : requestTypes()) {
        // The handler holds a bare pointer to this desk, so the desk must outlive the peer's use
        // of it. It passes the whole frame, head included, because answer() reads at offsets from
        // the frame's start.
        peer.respond(type,
                     [this](const MarketDataPeer::Frame& frame) { return answer(frame.type, frame.wire); });
    }
}

namespace {

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part, so
// callers must handle empty input themselves.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Tabs and line breaks separate fields and lines in the kept file, so text holding one could not
// be read back as written.
bool plain(const std::string& text) {
    return text.find_first_of("\t\n\r") == std::string::npos;
}

}  // namespace

bool CustomBlockDesk::keepIn(std::filesystem::path file, std::string* error) {
    std::map<std::string, Groups> groups;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        Error failure;
        const auto bytes = AtomicFile::readAll(file, &failure);
        // Returns before m_file is set, so a file that could not be read is not overwritten by the
        // next upload.
        if (!bytes) {
            if (error) *error = "cannot read " + file.string() + ": " + failure.description;
            return false;
        }
        for (const std::string& line : split(std::string(asText(*bytes)), '\n')) {
            const auto fields = split(line, '\t');
            // Also skips the empty piece that split() returns after the last line break.
            if (fields.size() != 3) continue;
            std::vector<std::string> codes;
            // Without this check split() would turn an empty field into one empty code.
            if (!fields[2].empty()) codes = split(fields[2], ',');
            groups[fields[0]].emplace_back(fields[1], std::move(codes));
        }
    }
    std::lock_guard lock(m_mutex);
    m_file = std::move(file);
    // Passports found in the file replace those in memory; others already in memory stay.
    for (auto& [passport, kept] : groups) m_groups[passport] = std::move(kept);
    return true;
}

// The caller must hold m_mutex. Rewrites the whole file from m_groups; a passport with no groups
// leaves no line in it.
void CustomBlockDesk::saveLocked() const {
    if (m_file.empty()) return;
    std::string text;
    for (const auto& [passport, groups] : m_groups) {
        for (const auto& [name, codes] : groups) {
            // Leaves out just this group; the rest are still written.
            if (!plain(passport) || !plain(name)) continue;
            std::string joined;
            for (const auto& code : codes) joined += (joined.empty() ? "" : ",") + code;
            if (!plain(joined)) continue;
            text += passport + "\t" + name + "\t" + joined + "\n";
        }
    }
    Error failure;
    // A failed write is reported on stderr alone: the groups stay in memory, and the next upload
    // writes them all again.
    if (!AtomicFile::write(m_file, asBytes(text), &failure)) {
        std::fprintf(stderr, "watchlists not kept in %s: %s\n", m_file.c_str(), failure.description.c_str());
    }
}

// Changes memory alone; the groups reach the file with the next finished upload.
void CustomBlockDesk::setGroups(const std::string& passport, Groups groups) {
    std::lock_guard lock(m_mutex);
    m_groups[passport] = std::move(groups);
}

CustomBlockDesk::Groups CustomBlockDesk::groups(const std::string& passport) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_groups.find(passport);
    // Looks up with find() since operator[] would add an entry, which a const method cannot do.
    return it == m_groups.end() ? Groups{} : it->second;
}

size_t CustomBlockDesk::uploadCount() const {
    std::lock_guard lock(m_mutex);
    return m_uploads;
}

}  // namespace kq::peers
