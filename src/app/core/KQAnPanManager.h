#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace kq {

// Which stocks' grey-market notices the signed-in user has been given, and on which day. Only the latest
// day is kept: recording a day drops the records of earlier ones. The records live in a small JSON file per
// user, so a restart on the same day does not notify again. Main thread only.
class KQAnPanManager {
public:
    static constexpr std::string_view kFolderName = "anpan";

    // `folder` holds one file per user; empty: the documents folder's "anpan".
    explicit KQAnPanManager(std::filesystem::path folder = {});

    // Switches to `userId`'s records and loads them; a user id that is not a plain file name keeps no file.
    void readInfomationFromLocal(const std::string& userId);
    // Whether the notice of `code` for the day `date` (yyyymmdd) is still to be given.
    bool shouldShowInfomation(const std::string& code, int32_t date) const;
    // Records the notice of `code` as given on `date`, dropping the records of earlier days, and saves.
    void saveAnpanInfomation(const std::string& code, int32_t date);

    int32_t date() const { return m_date; }
    const std::set<std::string>& codes() const { return m_codes; }

private:
    std::filesystem::path fileOfUser() const;
    void save() const;

    std::filesystem::path m_folder;
    std::string m_userId;
    int32_t m_date = 0;
    std::set<std::string> m_codes;
};

}  // namespace kq
