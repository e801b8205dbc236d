#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The per-application defaults: one dictionary kept in a property-list file. Changes live in memory until
// synchronize() writes the whole file atomically; nothing is written on destruction, so callers that want a
// change kept call synchronize(). A missing or unreadable file loads as empty (with a warning in the log).
// Safe to use from any thread.
//
// Setters take the value first and the key second, in the order the classic calls read.
class UserDefaults {
public:
    // The shared defaults in $XDG_CONFIG_HOME/<app id>/<app id>.plist, resolved on first use.
    static UserDefaults& standardUserDefaults();
    static std::filesystem::path defaultFilePath();

    // Defaults kept in `file` (its folder is created on the first synchronize()).
    explicit UserDefaults(std::filesystem::path file);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    const std::filesystem::path& filePath() const { return m_file; }

    // Readers of objects give nothing when the key is missing or holds another type.
    std::optional<PlistValue> objectForKey(std::string_view key) const;
    std::optional<std::string> stringForKey(std::string_view key) const;
    std::optional<Bytes> dataForKey(std::string_view key) const;
    std::optional<PlistValue::Array> arrayForKey(std::string_view key) const;
    // Only the strings of the array; nothing when the key holds no array.
    std::optional<std::vector<std::string>> stringArrayForKey(std::string_view key) const;
    // A PlistValue of dictionary type.
    std::optional<PlistValue> dictionaryForKey(std::string_view key) const;
    // Scalar readers give 0 / false when the key is missing; numbers, booleans and numeric text convert.
    int64_t integerForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;

    // A null value removes the key.
    void setObject(PlistValue value, std::string_view key);
    void setString(std::string value, std::string_view key);
    void setData(Bytes value, std::string_view key);
    void setArray(PlistValue::Array value, std::string_view key);
    void setStringArray(const std::vector<std::string>& value, std::string_view key);
    // Anything but a dictionary is ignored.
    void setDictionary(PlistValue value, std::string_view key);
    void setInteger(int64_t value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // A copy of everything, as a dictionary.
    PlistValue dictionaryRepresentation() const;

    // Writes the defaults to the file when they changed since the last write (temporary file + rename).
    bool synchronize(Error* error = nullptr);

private:
    void load();

    const std::filesystem::path m_file;
    mutable std::mutex m_mutex;
    PlistValue m_values;  // guarded by m_mutex; always a dictionary
    bool m_dirty = false;  // guarded by m_mutex
    // Serialises writers so that an older snapshot can never land on disk after a newer one.
    std::mutex m_writeMutex;
};

}  // namespace kq
