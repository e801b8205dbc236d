#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "peers/MarketDataPeer.h"
#include "platform/Bytes.h"

namespace kq::peers {

// Serves the market-data file transfer from a folder of fixture files, as the server does: a file request
// (10014 or 10044: char[256] name in Windows form, int32 size, int32 time of the requester's copy) is answered
// by the head 10015 (char[256] name, int32 size, int32 time, uint8 flag), then, unless the requester's copy
// is current (same size and time) or the file is missing (both: flag 0 and nothing follows), the numbered body
// frames 10016 (int32 sequence, int32 length, bytes) and the end frame 10017. Names are looked up without
// regard to case, either separator.
class FileTreePeer {
public:
    explicit FileTreePeer(std::filesystem::path root);

    // Installs the answers to 10014 and 10044 on `peer`.
    void serveOn(MarketDataPeer& peer);

    // Bytes per body frame.
    void setChunkSize(size_t bytes);
    // The body frames go out in this order of their sequence numbers (missing ones are left out, repeated
    // ones repeated); empty: in order.
    void setBodyOrder(std::vector<int32_t> order);
    // The head names this instead of the requested name.
    void setHeadName(std::optional<std::string> name);
    // The size the head announces instead of the file's.
    void setAnnouncedSize(std::optional<int32_t> size);

    // The frames that answer one request body (without its head).
    std::vector<Bytes> answer(ByteView requestBody) const;
    // The file the server would send for `name`, if any.
    std::optional<std::filesystem::path> find(const std::string& name) const;

private:
    const std::filesystem::path m_root;
    mutable std::mutex m_mutex;
    size_t m_chunkSize = 1024;              // guarded by m_mutex
    std::vector<int32_t> m_bodyOrder;       // guarded by m_mutex
    std::optional<std::string> m_headName;  // guarded by m_mutex
    std::optional<int32_t> m_announcedSize;  // guarded by m_mutex
};

}  // namespace kq::peers
