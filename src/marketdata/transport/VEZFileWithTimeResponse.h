#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "platform/Bytes.h"
#include "platform/Clock.h"

namespace kq {

class VEZFileWithTimeResponseDelegate;

// Collects one server-file transfer and writes the file under the data root. Head 10015: char[256] name
// (the server path, Windows form), int32 size, int32 time (seconds since 1970), uint8 flag (0: the local
// copy is current, nothing follows). Body 10016: int32 sequence number from 0, int32 length n, n bytes;
// frames out of order are kept until due, repeated ones dropped. End 10017: the bytes are checked against
// the announced size (0: no check), written, stamped with the server's time, and the delegate is told.
//
// What a transfer holds is bounded as its frames arrive, not at its end: the bytes joined and kept together
// never pass the announced size (when there is one) nor the largest file of its kind, and the frames kept
// ahead of their turn never pass kMaxKeptFrames nor kMaxKeptBytes, counted by the bytes of the frames as
// they came. Nor does a transfer go on for ever on frames that carry nothing: from its head it takes at most
// one body frame for every kSmallestUsefulFrame bytes its bound allows (and kFrameAllowance more), and no
// frame after kMaxTransferTime on its clock. A frame that would pass a bound drops the transfer, with the
// reason logged: what it held is let go, its later frames are passed over until the next head, and the link
// is left as it is.
//
// One object serves every transfer in turn; its lock keeps a reset by a waiter that gave up from
// interleaving with a frame being taken.
class VEZFileWithTimeResponse : public VEZBaseResponse {
public:
    static constexpr std::string_view kClassName = "VEZFileWithTimeResponse";
    static constexpr int16_t kTypeHead = kFrameTypeFileWithTimeHead;
    static constexpr int16_t kTypeBody = kFrameTypeFileWithTimeBody;
    static constexpr int16_t kTypeEnd = kFrameTypeFileWithTimeEnd;
    static constexpr size_t kNameWidth = 256;
    static constexpr size_t kHeadRecordSize = 271;
    // Body frames kept ahead of their turn, and their bytes: far more than a reordering link ever holds.
    static constexpr size_t kMaxKeptFrames = 64;
    static constexpr size_t kMaxKeptBytes = size_t{4} << 20;
    // The largest file of a kind when no bound is given for it.
    static constexpr uint64_t kMaxFileBytes = uint64_t{64} << 20;
    // Body frames a transfer may take: its bound over the smallest frame a server sends but for the last,
    // and a few more for a file of a few bytes.
    static constexpr uint64_t kSmallestUsefulFrame = 256;
    static constexpr uint64_t kFrameAllowance = 64;
    // From its head: far longer than the largest file takes on the slowest link the servers are reached by.
    static constexpr Clock::Duration kMaxTransferTime = std::chrono::seconds(30);

    static std::shared_ptr<VEZFileWithTimeResponse> objectWithData(ByteView frame) {
        return VEZBaseResponse::objectWithData<VEZFileWithTimeResponse>(frame);
    }

    // The transfer time counts on `clock` (null: the system clock).
    explicit VEZFileWithTimeResponse(std::shared_ptr<Clock> clock = nullptr);

    // True while the transfer goes on and after a file was written; false when it ended without a file
    // (the local copy is current, the size check failed, the write failed), for a repeated or malformed
    // body frame, and for a frame of any other type (which also resets).
    bool appendData(ByteView frame) override;
    // Drops the bytes and kept frames; the sequence restarts, the time and the up-to-date flag clear.
    void reset();

    // Why a received file (by its name) must not replace the local copy; nothing lets it.
    using ContentCheck =
        std::function<std::optional<std::string>(std::string_view fileName, ByteView content)>;
    void setContentCheck(ContentCheck check);
    // The size the requested file must have, whatever the head announces; set with every request, since
    // the head's announced size only tells a transfer cut in flight, not a file cut on the server.
    void setListedSize(std::optional<int64_t> size);
    // The most bytes a received file (by its name) may have; unset: kMaxFileBytes.
    using SizeBound = std::function<uint64_t(std::string_view fileName)>;
    void setLargestSize(SizeBound largest);

    std::shared_ptr<VEZFileWithTimeResponseDelegate> delegate() const;
    void setDelegate(std::weak_ptr<VEZFileWithTimeResponseDelegate> delegate);

    // The local copy the requester compared with.
    void setReqFileSize(int64_t size);
    void setReqLastModifyTime(double seconds);
    int64_t reqFileSize() const;
    double reqLastModifyTime() const;

    Bytes fileDatas() const;
    int32_t seqID() const;
    size_t keptFrameCount() const;
    // The bytes joined, and those of the frames kept, of the transfer under way.
    size_t bytesHeld() const;
    // The most body frames the transfer under way may take.
    uint64_t frameBound() const;
    // The most bytes the last transfer held at once, from its head; a dropped one's included.
    size_t mostBytesHeld() const;
    // Whether the last transfer was dropped for passing a bound.
    bool dropped() const;
    std::string filePath() const;
    int64_t fileSize() const;
    int64_t lastModifyDate() const;
    bool up2date() const;

private:
    bool appendHead(ByteView frame);
    bool appendBody(ByteView frame);
    bool appendEnd(ByteView frame);
    void resetLocked();
    // The bounds of the transfer a head opens: its bytes, its frames, its time.
    void boundLocked(int32_t announcedSize);
    // Each false when the frame drops the transfer (told why).
    bool withinFramesAndTimeLocked();
    bool withinBytesLocked(size_t length);
    bool keepAheadLocked(ByteView frame, int32_t sequence, size_t length);
    // Joins the kept frames that are now due.
    void joinDueFramesLocked();
    void appendBodyLocked(ByteView frame);
    // Lets go of the transfer for `why`; its frames are passed over until the next head.
    void dropLocked(const std::string& why);

    mutable std::mutex m_mutex;
    Bytes m_fileDatas;                                    // guarded by m_mutex
    int32_t m_seqID = -1;                                 // guarded by m_mutex
    std::vector<Bytes> m_seqArray;                        // guarded by m_mutex
    std::string m_filePath;                               // guarded by m_mutex
    int64_t m_fileSize = 0;                               // guarded by m_mutex
    int64_t m_lastModifyDate = 0;                         // guarded by m_mutex
    bool m_up2date = false;                               // guarded by m_mutex
    int64_t m_reqFileSize = 0;                            // guarded by m_mutex
    double m_reqLastModifyTime = 0;                       // guarded by m_mutex
    std::weak_ptr<VEZFileWithTimeResponseDelegate> m_delegate;  // guarded by m_mutex
    ContentCheck m_contentCheck;                                // guarded by m_mutex
    std::optional<int64_t> m_listedSize;                        // guarded by m_mutex
    SizeBound m_largestSize;                                    // guarded by m_mutex
    const std::shared_ptr<Clock> m_clock;
    uint64_t m_bound = kMaxFileBytes;  // guarded by m_mutex; of the transfer under way
    uint64_t m_frameBound = 0;         // guarded by m_mutex; of the transfer under way
    uint64_t m_frames = 0;             // guarded by m_mutex; body frames taken since the head
    Clock::TimePoint m_deadline{};     // guarded by m_mutex; of the transfer under way
    size_t m_keptBytes = 0;            // guarded by m_mutex; of m_seqArray, as the frames came
    size_t m_keptLength = 0;           // guarded by m_mutex; the body bytes m_seqArray's frames give
    size_t m_mostHeld = 0;             // guarded by m_mutex
    bool m_dropped = false;            // guarded by m_mutex
};

}  // namespace kq
