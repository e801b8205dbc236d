/*
 * Turns one received frame into a response object, choosing the class by the frame's type. The
 * constructor builds a hash table from its own copy of the class tables, and parseFrame() looks
 * each frame up in it once. Single-frame replies are returned to the caller. Replies over several
 * frames collect in m_classDic and reach the delegate when finished, as control frames do at once;
 * parseData() returns null for both. A bundle is inflated and its inner frame parsed the same way,
 * and a frame no rule claims is copied to `rowData`.
 */
#include "marketdata/transport/KQProtocolParser.h"

#include "marketdata/messages/base/TransportConstants.h"
#include "marketdata/messages/base/VEZBaseResponse.h"
#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"
#include "marketdata/transport/ZlibBundle.h"
#include "net/MarketDataFrame.h"
#include "platform/Log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace kq {
namespace {

// Frames the connection has no use for.
bool isIgnoredType(int16_t type) {
    return type == kFrameTypeIgnored || type == kFrameTypeBidAsk5Push || type == kFrameTypeFileUpdate;
}

// Forced log-out (30004, and 11084 with its guest records) and notices (11096, 11102): the data service
// handles them as they stand.
bool isControlType(int16_t type) {
    return type == kFrameTypeGuestLogout || type == kFrameTypeNotice || type == kFrameTypeLogoutNotice ||
           type == kFrameTypeLogout;
}

// Fibonacci hashing: the types of one family sit close together, and multiplying spreads them.
size_t slotOf(int16_t type, unsigned bits) {
    // The top bits of the 32-bit product pick the slot. With 4 bits, 10020 lands in slot 11 and
    // its neighbour 10021 in slot 5. The cast to uint16_t keeps negative types from being
    // sign-extended.
    return static_cast<size_t>((uint32_t{static_cast<uint16_t>(type)} * 2654435769u) >> (32 - bits));
}

ByteView bodyOf(ByteView frame) {
    // A frame of 10 bytes has a body of 4; one that is no longer than its head has an empty body.
    return frame.size() > kFrameHeadSize ? frame.subspan(kFrameHeadSize) : ByteView();
}

}  // namespace

namespace {

// Replies whose records are read above the transport, routed here by type alone: the relation setting.
KQProtocolParser::Tables initialTables() {
    KQProtocolParser::Tables tables;
    tables.direct[VEZ_RelationSetting_Response::kType] = VEZResponseClass::of<VEZ_RelationSetting_Response>();
    return tables;
}

std::mutex& standardMutex() {
    // Local to the function and so built at first use, which lets a registration during static
    // initialisation find it ready.
    static std::mutex mutex;
    return mutex;
}

KQProtocolParser::Tables& standardTables() {  // guarded by standardMutex()
    static KQProtocolParser::Tables tables = initialTables();
    return tables;
}

}  // namespace

KQProtocolParser::Tables KQProtocolParser::Tables::standard() {
    std::lock_guard lock(standardMutex());
    // Returned as a copy, so a parser keeps the tables it was made with and a later
    // registerStandard() reaches only parsers made after it.
    return standardTables();
}

std::optional<VEZResponseClass> KQProtocolParser::Tables::sessionClassOfType(int16_t type) {
    std::lock_guard lock(standardMutex());
    const auto& session = standardTables().session;
    const auto found = session.find(type);
    return found != session.end() ? std::optional(found->second) : std::nullopt;
}

void KQProtocolParser::Tables::registerStandard(const Tables& more) {
    std::lock_guard lock(standardMutex());
    Tables& tables = standardTables();
    for (const auto& [type, responseClass] : more.packaged) {
        // A type registered again takes the newer class; types absent from `more` keep theirs.
        tables.packaged.insert_or_assign(type, responseClass);
    }
    for (const auto& [type, responseClass] : more.direct) {
        tables.direct.insert_or_assign(type, responseClass);
    }
    for (const auto& [type, responseClass] : more.session) {
        tables.session.insert_or_assign(type, responseClass);
    }
}

KQProtocolParser::KQProtocolParser() : KQProtocolParser(Tables::standard()) {}

KQProtocolParser::KQProtocolParser(Tables tables) : m_tables(std::move(tables)) {
    std::map<int16_t, Route> routes;
    for (const auto& [type, responseClass] : m_tables.packaged) {
        // Routes point into m_tables, whose entries must therefore stay in place for the parser's
        // lifetime.
        routes[type].packaged = &responseClass;
    }
    for (const auto& [type, responseClass] : m_tables.direct) {
        routes[type].direct = &responseClass;
    }
    m_slotBits = 4;
    // Keeps the table at most a quarter full: 10 routes ask for 40 slots and get 64. There is then
    // always an empty slot, which is what ends the search for an unknown type.
    while ((size_t{1} << m_slotBits) < routes.size() * 4) {
        ++m_slotBits;
    }
    const size_t mask = (size_t{1} << m_slotBits) - 1;
    m_slots.assign(mask + 1, Slot{});
    m_routes.reserve(routes.size());
    for (const auto& [type, route] : routes) {
        m_routes.push_back(route);
        size_t at = slotOf(type, m_slotBits);
        while (m_slots[at].route != 0) {
            at = (at + 1) & mask;
        }
        // Types that parseFrame() would hand to their direct class after failing all its other
        // tests may skip those tests. A new special case in parseFrame() has to be excluded here
        // too, or a directly registered type will bypass it.
        const bool directOnly = route.direct && !route.packaged && type != kFrameTypeBundle &&
                                !isIgnoredType(type) && !isControlType(type);
        // The route number is stored one higher than its index, because 0 marks an empty slot.
        m_slots[at] = Slot{type, static_cast<uint16_t>(m_routes.size()),
                           directOnly ? route.direct->objectWithData : nullptr};
    }
}

// Defined ahead of their callers, so that the one probe a frame takes is inlined into them.
inline const KQProtocolParser::Slot* KQProtocolParser::slotOfType(int16_t type) const {
    const size_t mask = m_slots.size() - 1;
    // Must step through the slots exactly as the constructor did when it placed them, wrapping at
    // the end, or entries that were moved on by a collision would not be found.
    for (size_t at = slotOf(type, m_slotBits);; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.route == 0) {
            return nullptr;
        }
        if (slot.type == type) {
            return &slot;
        }
    }
}

inline const KQProtocolParser::Route* KQProtocolParser::routeOf(int16_t type) const {
    const Slot* slot = slotOfType(type);
    return slot ? &m_routes[slot->route - 1u] : nullptr;
}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseData(ByteView frame, Bytes* rowData) {
    return parseFrame(frame, rowData, 0);
}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseFrame(ByteView frame, Bytes* rowData, int depth) {
    if (frame.empty()) {
        return nullptr;
    }
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    const Slot* slot = slotOfType(type);
    if (slot && slot->directOnly) {
        return slot->directOnly(frame);
    }
    const Route* route = slot ? &m_routes[slot->route - 1u] : nullptr;
    // Tested ahead of the bundle, ignored and control types, so a packaged registration overrides
    // their handling.
    if (route && route->packaged) {
        joinPackage(frame, type, *route->packaged);
        return nullptr;
    }
    if (type == kFrameTypeBundle) {
        // The outermost frame has depth 0, so kMaxBundleDepth nested bundles are opened and the
        // next one is dropped. It also keeps the index into `inflated` in range.
        if (depth >= kMaxBundleDepth) {
            KQ_LOG_WARN("bundle nested deeper than {} levels dropped", kMaxBundleDepth);
            return nullptr;
        }
        // A buffer per nesting level, kept by the thread: the inner frame is parsed as a view of it, and a
        // bundle inside it must not write over it.
        thread_local std::array<Bytes, kMaxBundleDepth> inflated;
        Bytes& inner = inflated[static_cast<size_t>(depth)];
        const auto innerSize = inflateBundle(frame, inner);
        if (!innerSize) {
            KQ_LOG_WARN("bundle of {} bytes does not inflate", frame.size());
            return nullptr;
        }
        // One whole frame, as the frame cutter would have taken it from the link: a head claiming another
        // length than it holds, or more than any frame, is not believed.
        const ByteView innerFrame = ByteView(inner).first(*innerSize);
        const auto head = MarketDataFrame::readHead(innerFrame);
        // If 120 bytes were inflated and the head claims 118, the bundle is dropped.
        if (!head || !MarketDataFrame::isAcceptableHead(*head) ||
            static_cast<size_t>(head->length) != innerFrame.size()) {
            KQ_LOG_WARN("bundle of {} bytes holds no whole frame", frame.size());
            return nullptr;
        }
        return parseFrame(innerFrame, rowData, depth + 1);
    }
    if (isIgnoredType(type)) {
        return nullptr;
    }
    if (isControlType(type)) {
        onParserSpecialData(frame, type);
        return nullptr;
    }
    if (route && route->direct) {
        return route->direct->objectWithData(frame);
    }
    if (rowData) {
        // A copy, as `frame` may be a view of an inflate buffer that the thread's next bundle
        // overwrites.
        rowData->assign(frame.begin(), frame.end());
    }
    return nullptr;
}

void KQProtocolParser::parsePackageData(ByteView frame, int16_t type) {
    if (const Route* route = routeOf(type); route && route->packaged) {
        joinPackage(frame, type, *route->packaged);
    }
}

void KQProtocolParser::joinPackage(ByteView frame, int16_t type, const VEZResponseClass& responseClass) {
    std::shared_ptr<VEZBaseResponse> finished;
    {
        std::lock_guard lock(m_mutex);
        const std::string name(responseClass.name);
        // Keyed by class name, not type: types registered for the same class feed one partial
        // reply, and a class has at most one in progress.
        auto& partial = m_classDic[name];
        if (!partial) {
            partial = responseClass.create();
            partial->setType(VEZBaseResponse::responseType2RightType(type));
        }
        if (!partial->appendData(frame)) {
            // A refused frame takes the frames joined before it along; the next frame of this
            // class starts a new reply.
            m_classDic.erase(name);
        } else if (partial->isFinished()) {
            // Moved out before the erase, since `partial` refers to the map entry that the erase
            // destroys.
            finished = std::move(partial);
            m_classDic.erase(name);
        }
    }
    // Handed over outside the lock, so the delegate may feed the parser again.
    if (finished) {
        if (const auto target = delegate()) {
            target->onParserPackagedResponse(finished);
        }
    }
}

std::optional<VEZResponseClass> KQProtocolParser::responseClassOfType(int16_t type) const {
    const Route* route = routeOf(type);
    return route && route->packaged ? std::optional(*route->packaged) : std::nullopt;
}

std::optional<VEZResponseClass> KQProtocolParser::directResponseClassOfType(int16_t type) const {
    const Route* route = routeOf(type);
    return route && route->direct ? std::optional(*route->direct) : std::nullopt;
}

void KQProtocolParser::onParserSpecialData(ByteView frame, int16_t type) {
    if (const auto target = delegate()) {
        target->onParserSpecialData(Bytes(frame.begin(), frame.end()), type);
    }
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithData(ByteView frame) const {
    Bytes out;
    const auto size = inflateBundle(frame, out);
    if (!size) {
        return std::nullopt;
    }
    // inflateBundle() reports how many bytes count, and the buffer may be longer than that.
    out.resize(*size);
    return out;
}

std::optional<size_t> KQProtocolParser::inflateBundle(ByteView frame, Bytes& out) const {
    return inflateZlibBundle(bodyOf(frame), out, maxInflatedSize());
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithSystemZlib(ByteView frame) const {
    const ByteView body = bodyOf(frame);
    // The division keeps the multiplication by 5 below from overflowing zlib's length type.
    if (body.empty() || body.size() > std::numeric_limits<uLong>::max() / 5) {
        return std::nullopt;
    }
    // Room for a fivefold expansion and no more: a 100-byte body gets 500 bytes, and if it
    // inflates to 501 uncompress() fails and nothing is returned.
    Bytes out(body.size() * 5);
    uLongf outLength = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &outLength, body.data(), static_cast<uLong>(body.size())) != Z_OK) {
        return std::nullopt;
    }
    out.resize(outLength);
    return out;
}

void KQProtocolParser::clean() {
    std::lock_guard lock(m_mutex);
    // Drops replies still waiting for frames, so that later frames of the same class start afresh
    // instead of being joined to them.
    m_classDic.clear();
}

std::shared_ptr<KQProtocolParserDelegate> KQProtocolParser::delegate() const {
    std::lock_guard lock(m_settingsMutex);
    return m_delegate.lock();
}

void KQProtocolParser::setDelegate(std::weak_ptr<KQProtocolParserDelegate> delegate) {
    std::lock_guard lock(m_settingsMutex);
    m_delegate = std::move(delegate);
}

std::map<std::string, std::shared_ptr<VEZBaseResponse>> KQProtocolParser::classDic() const {
    std::lock_guard lock(m_mutex);
    // The map is copied but the partial replies in it are shared with the parser.
    return m_classDic;
}

size_t KQProtocolParser::maxInflatedSize() const {
    std::lock_guard lock(m_settingsMutex);
    return m_maxInflatedSize;
}

void KQProtocolParser::setMaxInflatedSize(size_t bytes) {
    std::lock_guard lock(m_settingsMutex);
    m_maxInflatedSize = bytes;
}

}  // namespace kq
