#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZResponseClass.h"
#include "platform/Bytes.h"

namespace kq {

class KQProtocolParserDelegate;
class VEZBaseResponse;

// Turns one received market-data frame into a reply: the frame's type picks the reply class; type 100
// is a zlib bundle whose inflated bytes are parsed in its place; the frames of multi-frame ("packaged")
// replies are joined until the reply is complete and then go to the delegate, as do the control frames;
// frames of any other type go back to the caller as raw data.
//
// parseData() runs on several receive queues at once. Frames carry no request id, so there is at most one
// partial reply per reply class, and the frames of one reply join in the order their callers take the lock.
class KQProtocolParser {
public:
    struct Tables {
        std::map<int16_t, VEZResponseClass> packaged;  // joined from several frames; looked up first
        std::map<int16_t, VEZResponseClass> direct;    // one frame, one reply
        // The joined replies of the legacy session by reply type; it takes 10009 as day bars, unlike the
        // packaged table.
        std::map<int16_t, VEZResponseClass> session;

        // The tables of the market-data connection as registered so far. The reply classes live above the
        // transport, which registers them at start-up, before the first parser is made.
        static Tables standard();
        // Adds `more` to the standard tables; an entry for a type already there replaces it.
        static void registerStandard(const Tables& more);
        // The standard session class of `type`, without copying the tables.
        static std::optional<VEZResponseClass> sessionClassOfType(int16_t type);
    };

    // A bundle that inflates beyond this is dropped, and inflating stops there: the size comes from the
    // server, the memory is ours. No frame is larger, so no honest bundle is.
    static constexpr size_t kDefaultMaxInflatedSize = static_cast<size_t>(kMaxFrameLength);
    // Bundles inside bundles are unpacked, but no deeper than this: every level may hold a whole inflated
    // frame while the next one is unpacked.
    static constexpr int kMaxBundleDepth = 3;

    KQProtocolParser();
    // For other tables than the standard ones.
    explicit KQProtocolParser(Tables tables);
    KQProtocolParser(const KQProtocolParser&) = delete;
    KQProtocolParser& operator=(const KQProtocolParser&) = delete;

    // The reply built from `frame`, or null: for empty input, for packaged, control and ignored types
    // (10013, 11013, 11081), for a bundle that does not inflate or does not hold one whole frame whose head
    // the frame cutter would accept, and when the reply class rejects the frame. A frame of a type no table
    // names is copied to `rowData` when given (for a bundle: the inner frame); `rowData` is left alone
    // otherwise.
    std::shared_ptr<VEZBaseResponse> parseData(ByteView frame, Bytes* rowData = nullptr);
    // Feeds one frame of a packaged reply; a complete reply goes to the delegate.
    void parsePackageData(ByteView frame, int16_t type);
    // The packaged reply class of `type`.
    std::optional<VEZResponseClass> responseClassOfType(int16_t type) const;
    // The single-frame reply class of `type`.
    std::optional<VEZResponseClass> directResponseClassOfType(int16_t type) const;
    void onParserSpecialData(ByteView frame, int16_t type);

    // The body after the 6-byte head inflated as one zlib stream; null when it is corrupt, truncated,
    // empty or larger than maxInflatedSize().
    std::optional<Bytes> unCompressPkgWithData(ByteView frame) const;
    // The other inflater: one-shot into a buffer five times the body's size; null when the result does
    // not fit or the stream is corrupt.
    std::optional<Bytes> unCompressPkgWithSystemZlib(ByteView frame) const;

    // Forgets every partial reply.
    void clean();

    std::shared_ptr<KQProtocolParserDelegate> delegate() const;
    void setDelegate(std::weak_ptr<KQProtocolParserDelegate> delegate);
    // The partial replies by reply class name, as they stand now.
    std::map<std::string, std::shared_ptr<VEZBaseResponse>> classDic() const;

    size_t maxInflatedSize() const;
    void setMaxInflatedSize(size_t bytes);

private:
    // Where frames of one type go: the packaged class wins over the direct one, as in the tables.
    struct Route {
        const VEZResponseClass* packaged = nullptr;  // into m_tables
        const VEZResponseClass* direct = nullptr;    // into m_tables
    };

    struct Slot;

    std::shared_ptr<VEZBaseResponse> parseFrame(ByteView frame, Bytes* rowData, int depth);
    // Null for a type neither table names.
    const Slot* slotOfType(int16_t type) const;
    const Route* routeOf(int16_t type) const;
    void joinPackage(ByteView frame, int16_t type, const VEZResponseClass& responseClass);
    // Inflates a bundle's body into the front of `out` and returns the inflated size; nothing as
    // unCompressPkgWithData() is empty. `out` is only ever grown, so a buffer kept between bundles is neither
    // allocated nor cleared again.
    std::optional<size_t> inflateBundle(ByteView frame, Bytes& out) const;

    const Tables m_tables;
    // Both tables folded into one open-addressed index, at most a quarter full, so that a frame's type is
    // found in about one probe of a small array instead of two searches of tree nodes.
    struct Slot {
        int16_t type = 0;
        uint16_t route = 0;  // 1 + index into m_routes; 0 marks a free slot
        // Set when the type is built by its direct class and nothing else: no packaged class, and not a
        // bundle, ignored or control type. Nearly every frame is such a reply and needs nothing but its slot.
        std::shared_ptr<VEZBaseResponse> (*directOnly)(ByteView frame) = nullptr;
    };
    std::vector<Route> m_routes;
    std::vector<Slot> m_slots;
    unsigned m_slotBits = 0;

    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<VEZBaseResponse>> m_classDic;  // guarded by m_mutex

    mutable std::mutex m_settingsMutex;
    std::weak_ptr<KQProtocolParserDelegate> m_delegate;  // guarded by m_settingsMutex
    size_t m_maxInflatedSize = kDefaultMaxInflatedSize;  // guarded by m_settingsMutex
};

}  // namespace kq
