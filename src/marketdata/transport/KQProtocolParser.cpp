#include "marketdata/transport/KQProtocolParser.h"

#include "marketdata/transport/KQProtocolParserDelegate.h"
#include "marketdata/transport/MarketDataFrame.h"
#include "marketdata/transport/TransportConstants.h"
#include "marketdata/transport/VEZBaseResponse.h"
#include "marketdata/transport/KQClassifyNews_TodayResponse.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"
#include "platform/Log.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <limits>

namespace kq {
namespace {

// Frames the connection has no use for.
bool isIgnoredType(int16_t type) {
    return type == 10013 || type == 11013 || type == 11081;
}

// Forced log-out (30004, and 11084 with its guest records) and notices (11096, 11102): the data service
// handles them as they stand.
bool isControlType(int16_t type) {
    return type == 11084 || type == 11096 || type == 11102 || type == 30004;
}

// The inflate buffer grows by twice the compressed size, within these bounds.
constexpr size_t kInflateStep = 4096;
constexpr size_t kInflateMaxStep = size_t{1} << 24;

ByteView bodyOf(ByteView frame) {
    return frame.size() > kFrameHeadSize ? frame.subspan(kFrameHeadSize) : ByteView();
}

}  // namespace

namespace {

// Replies whose records are read above the transport, routed here by type alone: the news list and the
// relation setting.
KQProtocolParser::Tables initialTables() {
    KQProtocolParser::Tables tables;
    tables.packaged[10025] = VEZResponseClass::of<KQClassifyNews_TodayResponse>();
    tables.direct[10020] = VEZResponseClass::of<KQClassifyNews_TodayResponse>();
    tables.direct[30085] = VEZResponseClass::of<VEZ_RelationSetting_Response>();
    return tables;
}

std::mutex& standardMutex() {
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

KQProtocolParser::KQProtocolParser(Tables tables) : m_tables(std::move(tables)) {}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseData(ByteView frame, Bytes* rowData) {
    return parseFrame(frame, rowData, 0);
}

std::shared_ptr<VEZBaseResponse> KQProtocolParser::parseFrame(ByteView frame, Bytes* rowData, int depth) {
    if (frame.empty()) {
        return nullptr;
    }
    const int16_t type = MarketDataFrame::readHeadPadded(frame).type;
    if (responseClassOfType(type)) {
        parsePackageData(frame, type);
        return nullptr;
    }
    if (type == kFrameTypeBundle) {
        if (depth >= kMaxBundleDepth) {
            KQ_LOG_WARN("bundle nested deeper than {} levels dropped", kMaxBundleDepth);
            return nullptr;
        }
        // A buffer per nesting level, kept by the thread: the inner frame is parsed as a view of it, and a
        // bundle inside it must not write over it.
        thread_local std::array<Bytes, kMaxBundleDepth> inflated;
        Bytes& inner = inflated[static_cast<size_t>(depth)];
        if (!inflateBundle(frame, inner)) {
            KQ_LOG_WARN("bundle of {} bytes does not inflate", frame.size());
            return nullptr;
        }
        return parseFrame(inner, rowData, depth + 1);
    }
    if (isIgnoredType(type)) {
        return nullptr;
    }
    if (isControlType(type)) {
        onParserSpecialData(frame, type);
        return nullptr;
    }
    if (const auto responseClass = directResponseClassOfType(type)) {
        return responseClass->objectWithData(frame);
    }
    if (rowData) {
        rowData->assign(frame.begin(), frame.end());
    }
    return nullptr;
}

void KQProtocolParser::parsePackageData(ByteView frame, int16_t type) {
    const auto responseClass = responseClassOfType(type);
    if (!responseClass) {
        return;
    }
    std::shared_ptr<VEZBaseResponse> finished;
    {
        std::lock_guard lock(m_mutex);
        const std::string name(responseClass->name);
        auto& partial = m_classDic[name];
        if (!partial) {
            partial = responseClass->create();
            partial->setType(VEZBaseResponse::responseType2RightType(type));
        }
        if (!partial->appendData(frame)) {
            m_classDic.erase(name);
        } else if (partial->isFinished()) {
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
    const auto found = m_tables.packaged.find(type);
    return found == m_tables.packaged.end() ? std::nullopt : std::optional(found->second);
}

std::optional<VEZResponseClass> KQProtocolParser::directResponseClassOfType(int16_t type) const {
    const auto found = m_tables.direct.find(type);
    return found == m_tables.direct.end() ? std::nullopt : std::optional(found->second);
}

void KQProtocolParser::onParserSpecialData(ByteView frame, int16_t type) {
    if (const auto target = delegate()) {
        target->onParserSpecialData(Bytes(frame.begin(), frame.end()), type);
    }
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithData(ByteView frame) const {
    Bytes out;
    if (!inflateBundle(frame, out)) {
        return std::nullopt;
    }
    return out;
}

bool KQProtocolParser::inflateBundle(ByteView frame, Bytes& out) const {
    const ByteView body = bodyOf(frame);
    if (body.empty() || body.size() > std::numeric_limits<uInt>::max()) {
        return false;
    }
    // One inflate state per receive thread, reset for each bundle: setting one up costs more than
    // inflating a small bundle.
    struct Inflater {
        z_stream stream{};
        bool ready = inflateInit(&stream) == Z_OK;
        ~Inflater() {
            if (ready) {
                inflateEnd(&stream);
            }
        }
    };
    thread_local Inflater inflater;
    if (!inflater.ready || inflateReset(&inflater.stream) != Z_OK) {
        return false;
    }
    z_stream& stream = inflater.stream;
    const size_t limit = maxInflatedSize();
    stream.next_in = const_cast<Bytef*>(body.data());
    stream.avail_in = static_cast<uInt>(body.size());
    out.clear();
    int status = Z_OK;
    while (status == Z_OK) {
        const size_t used = out.size();
        if (used >= limit) {
            break;
        }
        const size_t step = std::clamp(body.size() * 2, kInflateStep, kInflateMaxStep);
        const size_t grow = std::min(step, limit - used);
        out.resize(used + grow);
        stream.next_out = out.data() + used;
        stream.avail_out = static_cast<uInt>(grow);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(used + grow - stream.avail_out);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) {
            break;  // the stream stops short of its end
        }
        if (status == Z_BUF_ERROR) {
            status = Z_OK;
        }
    }
    return status == Z_STREAM_END;
}

std::optional<Bytes> KQProtocolParser::unCompressPkgWithSystemZlib(ByteView frame) const {
    const ByteView body = bodyOf(frame);
    if (body.empty() || body.size() > std::numeric_limits<uLong>::max() / 5) {
        return std::nullopt;
    }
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
