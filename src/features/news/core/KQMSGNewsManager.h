#pragma once

#include <cstdint>
#include <string>

namespace kq {

class KQMSG;

// Per user, which of today's headlines were raised as notices (1) and which the user opened from one (2);
// 0 for none, and for every failure. Rows live in AppMsgState of "AppCache.db" in the cache folder; saving
// a headline of a later day drops the earlier days' rows of every user. Main thread only; the file is
// opened and closed around every operation.
class KQMSGNewsManager {
public:
    static constexpr const char* kFileName = "AppCache.db";

    // The store over `path`; the shell keeps the one of the process over kFileName in the cache folder.
    explicit KQMSGNewsManager(std::string path);

    bool createDataBase();
    bool saveToUserID(const std::string& userID, const KQMSG& msg);
    bool haveLookMsgForKey(int32_t msgID, const std::string& userID);
    int16_t msgStateForKey(int32_t msgID, const std::string& userID);

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace kq
