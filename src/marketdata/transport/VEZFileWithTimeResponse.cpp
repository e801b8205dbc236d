/*
 * Rebuilds one file from a head frame, numbered body frames and an end frame, and replaces the
 * local copy only once the whole has passed its checks. appendData routes by frame type: the head
 * fixes the path and the limits, bodies are joined in sequence or kept until their turn, and the
 * end compares sizes, writes the file, sets its time and tells the delegate. Passing a limit drops
 * the transfer, after which body and end frames are refused until a new head. State is guarded by
 * m_mutex, and methods ending in Locked expect the caller to hold it.
 */
#include "marketdata/transport/VEZFileWithTimeResponse.h"

#include "foundation/CaseInsensitivePath.h"
#include "foundation/FileManager.h"
#include "foundation/Tools.h"
#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/transport/VEZFileWithTimeResponseDelegate.h"
#include "net/MarketDataFrame.h"
#include "platform/AtomicFile.h"
#include "platform/ByteReader.h"
#include "platform/Log.h"
#include "platform/SystemClock.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kq {
namespace {

namespace fs = std::filesystem;

// The sequence number stands straight after the frame head, with the body length in the four bytes
// behind it.
int32_t sequenceOf(ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    return reader.readInt32();
}

// The length a kept (and so checked) body frame gives.
size_t bodyLengthOf(ByteView frame) {
    // Must give the same number that keepAheadLocked added to m_keptLength, or the count drifts
    // when the frame is taken out.
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize + 4);
    return static_cast<size_t>(std::max(reader.readInt32(), 0));
}

}  // namespace

VEZFileWithTimeResponse::VEZFileWithTimeResponse(std::shared_ptr<Clock> clock)
    : m_clock(clock ? std::move(clock) : SystemClock::shared()) {
    setType(kTypeHead);
}

// The result depends on the frame: true for a head means a file follows, for a body that it was
// taken, for an end that the file was written. False from a head can also mean that the local copy
// is current, which up2date() tells apart.
bool VEZFileWithTimeResponse::appendData(ByteView frame) {
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    switch (type) {
    case kTypeHead:
        return appendHead(frame);
    case kTypeBody:
        return appendBody(frame);
    case kTypeEnd:
        return appendEnd(frame);
    default: {
        KQ_LOG_WARN("file transfer: a frame of type {} is no part of it", type);
        std::lock_guard lock(m_mutex);
        // A frame of a foreign type throws away everything gathered so far.
        resetLocked();
        return false;
    }
    }
}

bool VEZFileWithTimeResponse::appendHead(ByteView frame) {
    // A short head reads its missing bytes as zero.
    Bytes record(kHeadRecordSize, 0);
    std::copy_n(frame.begin(), std::min(frame.size(), kHeadRecordSize), record.begin());
    ByteReader reader(record);
    reader.skip(kFrameHeadSize);
    const ByteView nameField = reader.readView(kNameWidth);
    // The name ends at its first zero byte; a name that fills the whole field has none and is
    // taken entire.
    const std::string name(asText(nameField).substr(0, asText(nameField).find('\0')));
    const int32_t size = reader.readInt32();
    const int32_t time = reader.readInt32();
    const uint8_t follows = reader.readUInt8();

    std::lock_guard lock(m_mutex);
    resetLocked();
    m_mostHeld = 0;
    m_dropped = false;
    // The name comes from the server: it must stay below the data root, and it reaches the local copy
    // whatever the letter case of either.
    const auto local = CaseInsensitivePath::resolve(FileManager::rootPath(), name);
    if (!local) {
        KQ_LOG_WARN("file transfer: refused the file name \"{}\"", name);
        // With no path, the body and end frames that follow this head are refused too.
        m_filePath.clear();
        return false;
    }
    m_filePath = local->string();
    FileManager::createFilePathIfNotExist(m_filePath, false);
    m_fileSize = size;
    m_lastModifyDate = time;
    // Needs m_filePath in place, because the limit is looked up by file name.
    boundLocked(size);
    if (follows == 0) {
        // The reset has to come first, since it clears m_up2date.
        resetLocked();
        m_up2date = true;
        return false;
    }
    return true;
}

bool VEZFileWithTimeResponse::appendBody(ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    const int32_t sequence = reader.readInt32();
    const int32_t length = reader.readInt32();
    // The order of the tests matters: length becomes unsigned only once it is known not to be
    // negative. Bytes beyond the announced length are tolerated and never joined.
    if (!reader.ok() || length < 0 || static_cast<size_t>(length) > frame.size() - reader.position()) {
        KQ_LOG_WARN("file transfer: a body frame of {} bytes announces {} bytes", frame.size(), length);
        return false;
    }

    std::lock_guard lock(m_mutex);
    if (m_dropped || m_filePath.empty() || !withinFramesAndTimeLocked()) {
        return false;
    }
    // m_seqID is the last number joined, so anything up to it is a repeat. It has already counted
    // towards the frame limit but does not count towards the bytes.
    if (sequence <= m_seqID) {
        KQ_LOG_WARN("file transfer: body frame {} again, dropped", sequence);
        return false;
    }
    if (!withinBytesLocked(static_cast<size_t>(length))) {
        return false;
    }
    if (sequence == m_seqID + 1) {
        appendBodyLocked(frame);
    } else if (!keepAheadLocked(frame, sequence, static_cast<size_t>(length))) {
        return false;
    }
    // Measured before joining, while kept frames still count with their heads; joining can only
    // shrink the sum.
    m_mostHeld = std::max(m_mostHeld, m_fileDatas.size() + m_keptBytes);
    joinDueFramesLocked();
    return true;
}

void VEZFileWithTimeResponse::boundLocked(int32_t announcedSize) {
    // The head's word bounds what is held, and the kind's largest file bounds the head's word.
    const std::string file = fs::path(m_filePath).filename().string();
    m_bound = m_largestSize ? m_largestSize(file) : kMaxFileBytes;
    // The smaller limit wins: with 1000 allowed for the kind, a head announcing 400 gives 400 and
    // one announcing 5000 gives 1000. A size of zero or less leaves the kind's limit alone.
    if (announcedSize > 0) m_bound = std::min<uint64_t>(m_bound, static_cast<uint64_t>(announcedSize));
    m_frameBound = m_bound / kSmallestUsefulFrame + kFrameAllowance;
    m_frames = 0;
    // The deadline runs from the head and is not extended by frames that arrive.
    m_deadline = m_clock->now() + kMaxTransferTime;
}

bool VEZFileWithTimeResponse::withinFramesAndTimeLocked() {
    // Counted whatever the frame brings: frames of no bytes, or repeated, are how a transfer never ends.
    if (++m_frames > m_frameBound) {
        dropLocked("its body frame " + std::to_string(m_frames) + " is past the " +
                   std::to_string(m_frameBound) + " its " + std::to_string(m_bound) + " bytes may come in");
        return false;
    }
    if (m_clock->now() > m_deadline) {
        dropLocked(
            "it goes on past the " +
            std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kMaxTransferTime).count()) +
            " s a transfer may take from its head");
        return false;
    }
    return true;
}

bool VEZFileWithTimeResponse::withinBytesLocked(size_t length) {
    // Counts body bytes only, joined and kept, as these are what the file would hold. With a limit
    // of 1000, 600 joined and 300 kept, a body of 100 still fits and one of 101 does not.
    const size_t held = m_fileDatas.size() + m_keptLength + length;
    if (held <= m_bound) {
        return true;
    }
    dropLocked("it would hold " + std::to_string(held) + " bytes, more than " +
               (m_fileSize > 0 && static_cast<uint64_t>(m_fileSize) == m_bound
                    ? "the " + std::to_string(m_bound) + " its head announced"
                    : "the " + std::to_string(m_bound) + " a file of its kind may hold"));
    return false;
}

// False means the whole transfer was dropped, not just this frame.
bool VEZFileWithTimeResponse::keepAheadLocked(ByteView frame, int32_t sequence, size_t length) {
    // Counted as they came, whatever length they give: a frame may carry far more than its body.
    if (m_seqArray.size() + 1 > kMaxKeptFrames || m_keptBytes + frame.size() > kMaxKeptBytes) {
        dropLocked("body frame " + std::to_string(sequence) + " ahead of " + std::to_string(m_seqID + 1) +
                   " would be one of " + std::to_string(m_seqArray.size() + 1) + " frames (" +
                   std::to_string(m_keptBytes + frame.size()) +
                   " bytes) kept ahead of their turn, past the " + std::to_string(kMaxKeptFrames) +
                   " frames or " + std::to_string(kMaxKeptBytes) + " bytes a transfer may keep");
        return false;
    }
    KQ_LOG_WARN("file transfer: body frame {} ahead of {}, kept", sequence, m_seqID + 1);
    // Copied, because the view's bytes belong to the caller and the frame has to outlast this
    // call.
    m_seqArray.emplace_back(frame.begin(), frame.end());
    m_keptBytes += frame.size();
    m_keptLength += length;
    return true;
}

void VEZFileWithTimeResponse::joinDueFramesLocked() {
    // One walk: a kept frame that becomes due only behind a later one waits for the next body frame.
    std::vector<size_t> taken;
    // Walks in order of arrival. If frame 1 has just been joined and 2, 3 were kept in that order,
    // both join now; kept as 3, 2, only 2 joins.
    for (size_t i = 0; i < m_seqArray.size(); ++i) {
        if (sequenceOf(m_seqArray[i]) == m_seqID + 1) {
            appendBodyLocked(m_seqArray[i]);
            taken.push_back(i);
        }
    }
    // Erased from the back so that the remaining indexes stay right, and each frame's sizes are
    // subtracted before it goes.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        m_keptBytes -= m_seqArray[*it].size();
        m_keptLength -= bodyLengthOf(m_seqArray[*it]);
        m_seqArray.erase(m_seqArray.begin() + static_cast<std::ptrdiff_t>(*it));
    }
}

void VEZFileWithTimeResponse::dropLocked(const std::string& why) {
    // Logged first, because the path is cleared below.
    KQ_LOG_ERROR("file transfer: {} dropped, {}; the link stays", fs::path(m_filePath).filename().string(),
                 why);
    resetLocked();
    m_filePath.clear();
    // Set after the reset and left alone by later ones; only a new head clears it.
    m_dropped = true;
}

// Expects a frame that appendBody has checked and whose number is next, since it moves m_seqID
// without comparing.
void VEZFileWithTimeResponse::appendBodyLocked(ByteView frame) {
    ByteReader reader(frame);
    reader.skip(kFrameHeadSize);
    m_seqID = reader.readInt32();
    const int32_t length = reader.readInt32();
    const ByteView body = reader.readView(static_cast<size_t>(std::max(length, 0)));
    m_fileDatas.insert(m_fileDatas.end(), body.begin(), body.end());
}

bool VEZFileWithTimeResponse::appendEnd(ByteView) {
    std::string name;
    std::shared_ptr<VEZFileWithTimeResponseDelegate> target;
    {
        std::lock_guard lock(m_mutex);
        // The path is empty when no head came, its name was refused or the transfer was dropped.
        if (m_filePath.empty()) {
            resetLocked();
            return false;
        }
        // An announced size of 0 means no size to compare with, so the content check and the
        // listing decide alone.
        if (m_fileSize != 0 && static_cast<int64_t>(m_fileDatas.size()) != m_fileSize) {
            KQ_LOG_WARN("file transfer: {} bytes arrived of {}", m_fileDatas.size(), m_fileSize);
            resetLocked();
            return false;
        }
        name = fs::path(m_filePath).filename().string();
        // The listing is consulted only if the content check found nothing, so the first reason is
        // the one logged.
        auto refused = m_contentCheck ? m_contentCheck(name, m_fileDatas) : std::nullopt;
        if (!refused && m_listedSize && static_cast<int64_t>(m_fileDatas.size()) != *m_listedSize) {
            refused = std::to_string(m_fileDatas.size()) + " bytes where the listing gives " +
                      std::to_string(*m_listedSize);
        }
        if (refused) {
            KQ_LOG_ERROR(
                "reference file {} refused, {}; the cached copy is kept and the file is fetched again "
                "at the next start",
                name, *refused);
            resetLocked();
            return false;
        }
        // Never half a file where the good copy stood.
        Error error;
        const bool written = AtomicFile::write(m_filePath, m_fileDatas, &error);
        if (written) {
            // The server's time goes onto the local file, where VEZFileWithTimeRequest reads it
            // back to ask whether the copy is current. This must precede the reset, which zeroes
            // m_lastModifyDate.
            Tools::modifyFileAttibutesByKey(Tools::kFileModificationDate,
                                            static_cast<double>(m_lastModifyDate), m_filePath);
        }
        resetLocked();
        if (!written) {
            KQ_LOG_WARN("file transfer: {} could not be written: {}", name, error.description);
            return false;
        }
        KQ_LOG_INFO("file transfer: {} written", name);
        setFinished(true);
        // The strong reference keeps the delegate alive through the call below, which is made
        // unlocked so that it may use this object.
        target = m_delegate.lock();
    }
    if (target) {
        target->fileDidDownload(name);
    }
    return true;
}

void VEZFileWithTimeResponse::reset() {
    std::lock_guard lock(m_mutex);
    resetLocked();
}

// Leaves the path, the announced size and the limits as they are; an accepted head replaces them.
void VEZFileWithTimeResponse::resetLocked() {
    // Let go, not only emptied: a dropped transfer keeps no room it took.
    Bytes().swap(m_fileDatas);
    // One before the first expected number, so a transfer starts with body frame 0.
    m_seqID = -1;
    m_seqArray.clear();
    m_keptBytes = 0;
    m_keptLength = 0;
    m_lastModifyDate = 0;
    m_up2date = false;
}

// The check runs in appendEnd with m_mutex held, so it should be quick and not call back into this
// object. Without one, content is not examined.
void VEZFileWithTimeResponse::setContentCheck(ContentCheck check) {
    std::lock_guard lock(m_mutex);
    m_contentCheck = std::move(check);
}

// Consulted when a head arrives, also with m_mutex held, so a change does not touch a transfer
// under way. Without one, kMaxFileBytes applies.
void VEZFileWithTimeResponse::setLargestSize(SizeBound largest) {
    std::lock_guard lock(m_mutex);
    m_largestSize = std::move(largest);
}

size_t VEZFileWithTimeResponse::bytesHeld() const {
    std::lock_guard lock(m_mutex);
    return m_fileDatas.size() + m_keptBytes;
}

uint64_t VEZFileWithTimeResponse::frameBound() const {
    std::lock_guard lock(m_mutex);
    return m_frameBound;
}

// The peak since the last head; a reset or a drop leaves it readable.
size_t VEZFileWithTimeResponse::mostBytesHeld() const {
    std::lock_guard lock(m_mutex);
    return m_mostHeld;
}

bool VEZFileWithTimeResponse::dropped() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

// Survives resets, so it has to be set again for each request, with nothing when there is no
// listing.
void VEZFileWithTimeResponse::setListedSize(std::optional<int64_t> size) {
    std::lock_guard lock(m_mutex);
    m_listedSize = size;
}

std::shared_ptr<VEZFileWithTimeResponseDelegate> VEZFileWithTimeResponse::delegate() const {
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void VEZFileWithTimeResponse::setDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate> delegate) {
    std::lock_guard lock(m_mutex);
    m_delegate = std::move(delegate);
}

void VEZFileWithTimeResponse::setReqFileSize(int64_t size) {
    std::lock_guard lock(m_mutex);
    m_reqFileSize = size;
}

void VEZFileWithTimeResponse::setReqLastModifyTime(double seconds) {
    std::lock_guard lock(m_mutex);
    m_reqLastModifyTime = seconds;
}

int64_t VEZFileWithTimeResponse::reqFileSize() const {
    std::lock_guard lock(m_mutex);
    return m_reqFileSize;
}

double VEZFileWithTimeResponse::reqLastModifyTime() const {
    std::lock_guard lock(m_mutex);
    return m_reqLastModifyTime;
}

// A copy of the bytes joined so far, without the frames kept ahead; empty again once the end frame
// has been handled.
Bytes VEZFileWithTimeResponse::fileDatas() const {
    std::lock_guard lock(m_mutex);
    return m_fileDatas;
}

int32_t VEZFileWithTimeResponse::seqID() const {
    std::lock_guard lock(m_mutex);
    return m_seqID;
}

size_t VEZFileWithTimeResponse::keptFrameCount() const {
    std::lock_guard lock(m_mutex);
    return m_seqArray.size();
}

std::string VEZFileWithTimeResponse::filePath() const {
    std::lock_guard lock(m_mutex);
    return m_filePath;
}

int64_t VEZFileWithTimeResponse::fileSize() const {
    std::lock_guard lock(m_mutex);
    return m_fileSize;
}

// Back to 0 after any reset, including the one that follows a successful write.
int64_t VEZFileWithTimeResponse::lastModifyDate() const {
    std::lock_guard lock(m_mutex);
    return m_lastModifyDate;
}

bool VEZFileWithTimeResponse::up2date() const {
    std::lock_guard lock(m_mutex);
    return m_up2date;
}

}  // namespace kq
