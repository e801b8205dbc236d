#include "app/core/KQAnPanManager.h"
#include "foundation/JsonNumber.h"

#include "platform/Log.h"
#include "platform/StandardPaths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <system_error>

namespace kq {

namespace {

constexpr std::string_view kAnpanKeyDate = "date";
constexpr std::string_view kAnpanKeyCodes = "codes";

// A user id names a file: anything that could climb out of the folder or hide a path keeps no file.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace

KQAnPanManager::KQAnPanManager(std::filesystem::path folder) : m_folder(std::move(folder)) {
    if (m_folder.empty()) {
        m_folder = StandardPaths::documentsDirectory() / kFolderName;
    }
}

std::filesystem::path KQAnPanManager::fileOfUser() const {
    return isPlainFileName(m_userId) ? m_folder / (m_userId + ".json") : std::filesystem::path();
}

void KQAnPanManager::readInfomationFromLocal(const std::string& userId) {
    m_userId = userId;
    m_date = 0;
    m_codes.clear();
    const auto path = fileOfUser();
    if (path.empty()) {
        return;
    }
    std::ifstream file(path);
    if (!file) {
        return;
    }
    // Our own file, but a damaged one is no reason to stop: it reads as no records.
    const auto doc = nlohmann::json::parse(file, nullptr, false);
    if (!doc.is_object() || !doc.contains(kAnpanKeyDate) || !doc.at(kAnpanKeyDate).is_number_integer() ||
        !doc.contains(kAnpanKeyCodes) || !doc.at(kAnpanKeyCodes).is_array()) {
        return;
    }
    m_date = JsonNumber::of<int32_t>(doc.at(kAnpanKeyDate)).value_or(0);
    for (const auto& code : doc.at(kAnpanKeyCodes)) {
        if (code.is_string()) {
            m_codes.insert(code.get<std::string>());
        }
    }
}

bool KQAnPanManager::shouldShowInfomation(const std::string& code, int32_t date) const {
    return date != m_date || !m_codes.contains(code);
}

void KQAnPanManager::saveAnpanInfomation(const std::string& code, int32_t date) {
    // The records of a later day survive a notice of an earlier one (a clock set back): they would otherwise
    // be raised again on their own day.
    if (date < m_date) {
        return;
    }
    if (date != m_date) {
        m_date = date;
        m_codes.clear();
    }
    m_codes.insert(code);
    save();
}

void KQAnPanManager::save() const {
    const auto path = fileOfUser();
    if (path.empty()) {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    const nlohmann::json doc = {{kAnpanKeyDate, m_date}, {kAnpanKeyCodes, m_codes}};
    const auto temporary = path.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::trunc);
        file << doc.dump();
        if (!file) {
            KQ_LOG_WARN("the grey-market notice records could not be written");
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        KQ_LOG_WARN("the grey-market notice records could not be saved: {}", ec.message());
    }
}

}  // namespace kq
