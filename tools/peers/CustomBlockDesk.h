#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/Bytes.h"

namespace kq::peers {

class MarketDataPeer;

// The server's side of the watchlist custom blocks, laid out from the byte
// table. Every frame starts with the 40-byte block head: int32 LE length (the
// head included), int16 LE type, int32 LE session, char[30] UTF-8 passport.
//   30070 download request: the head alone → 30071 (head, int16 group count)
//   and one 30072 per group (head,
//         int16 group number, char[64] name, int16 code count, the codes joined
//         with ",").
//   30073 upload begin, 30074 one group (as 30072), 30075 end → 30076 (the head
//   with the passport echoed);
//         the groups received since the begin replace the passport's groups at
//         the end.
// Groups are kept per passport. A passport without groups is answered with one
// empty "MyStock" group: a reply announcing no group never completes on the
// client.
class CustomBlockDesk {
public:
    static constexpr int16_t kDownload = 30070;
    static constexpr int16_t kDownloadBegin = 30071;
    static constexpr int16_t kDownloadGroup = 30072;
    static constexpr int16_t kUploadBegin = 30073;
    static constexpr int16_t kUploadGroup = 30074;
    static constexpr int16_t kUploadEnd = 30075;
    static constexpr int16_t kUploadReply = 30076;
    static constexpr size_t kHeadSize = 40;
    static constexpr size_t kPassportWidth = 30;
    static constexpr size_t kNameWidth = 64;

    using Group = std::pair<std::string, std::vector<std::string>>;
    using Groups = std::vector<Group>;

    static const std::vector<int16_t>& requestTypes();
    // The replies to one whole frame; nothing for a type it does not serve or a
    // frame too short.
    std::vector<Bytes> answer(int16_t type, ByteView frame);
    // Answers the block frames on `peer` from now on.
    void serve(MarketDataPeer& peer);

    // Keeps the groups in `file` from now on: reads what it holds (a file that cannot be read is left alone
    // and counts as empty) and writes it anew, atomically, after every upload. One line per group:
    // passport, name and the codes joined with ",", separated by tabs.
    bool keepIn(std::filesystem::path file, std::string* error = nullptr);

    void setGroups(const std::string& passport, Groups groups);
    Groups groups(const std::string& passport) const;
    size_t uploadCount() const;

    // Frames as the server writes them.
    static Bytes head(int16_t type, int32_t length, int32_t session, const std::string& passport);
    static Bytes downloadReplyBegin(int32_t session, const std::string& passport, int16_t count);
    // An upload group (30074): the name right after the head.
    static Bytes groupFrame(int16_t type, int32_t session, const std::string& passport, const Group& group);
    // A download group (30072): an int16 group number before the name.
    static Bytes downloadGroupFrame(int32_t session, const std::string& passport, int16_t number,
                                    const Group& group);
    static std::string passportOf(ByteView frame);

private:
    void saveLocked() const;

    mutable std::mutex m_mutex;
    std::filesystem::path m_file;             // guarded by m_mutex; empty: kept in memory only
    std::map<std::string, Groups> m_groups;   // guarded by m_mutex
    std::map<std::string, Groups> m_pending;  // guarded by m_mutex
    size_t m_uploads = 0;                     // guarded by m_mutex
};

}  // namespace kq::peers
