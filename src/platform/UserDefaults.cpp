/*
 * Holds the settings in one dictionary in memory and carries it to and from a property-list file.
 * The constructor loads the file once; from then on each setter ends in setObject(), which changes
 * the dictionary and marks it dirty. Readers take the same mutex and hand out copies, so no caller
 * holds a reference into the shared dictionary. synchronize() copies the dictionary under that
 * mutex and writes the copy after releasing it, so a slow disk does not hold up readers or
 * setters.
 */
#include "platform/UserDefaults.h"

#include "platform/Immortal.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/StandardPaths.h"

#include <system_error>
#include <utility>

namespace kq {

UserDefaults& UserDefaults::standardUserDefaults() {
    // Never destroyed: worker threads may still read settings while static destructors run at exit.
    static UserDefaults& defaults = makeImmortal<UserDefaults>(defaultFilePath());
    return defaults;
}

std::filesystem::path UserDefaults::defaultFilePath() {
    const std::string appId = StandardPaths::applicationId();
    return StandardPaths::configDirectory() / appId / (appId + ".plist");
}

// The dictionary is set before load() runs, so each early return there leaves an empty dictionary
// and not a null value.
UserDefaults::UserDefaults(std::filesystem::path file)
    : m_file(std::move(file)), m_values(PlistValue::dictionary()) {
    load();
}

void UserDefaults::load() {
    std::error_code ec;
    // With an error_code, exists() gives false instead of throwing when the lookup itself fails,
    // so such a file counts as missing and is not logged.
    if (!std::filesystem::exists(m_file, ec)) {
        return;
    }
    Error error;
    auto values = PropertyList::readFile(m_file, &error);
    if (!values || !values->isDictionary()) {
        // Starting empty beats refusing to start; the broken file is replaced on the next synchronize().
        KQ_LOG_WARN("user defaults {} unreadable, starting empty: {}", m_file.string(),
                    values ? std::string("not a dictionary") : error.description);
        return;
    }
    std::lock_guard lock(m_mutex);
    // m_dirty stays false after loading, so synchronize() writes nothing until a setter has
    // changed something.
    m_values = std::move(*values);
}

std::optional<PlistValue> UserDefaults::objectForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    if (const PlistValue* value = m_values.find(key)) {
        // The pointer leads into m_values and holds only while the lock does; the copy is made
        // before the lock is released.
        return *value;
    }
    return std::nullopt;
}

std::optional<std::string> UserDefaults::stringForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const PlistValue* value = m_values.find(key);
    if (!value || !value->isString()) {
        return std::nullopt;
    }
    return value->asString();
}

std::optional<Bytes> UserDefaults::dataForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const PlistValue* value = m_values.find(key);
    if (!value || !value->isData()) {
        return std::nullopt;
    }
    return value->asData();
}

std::optional<PlistValue::Array> UserDefaults::arrayForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const PlistValue* value = m_values.find(key);
    if (!value || !value->isArray()) {
        return std::nullopt;
    }
    return value->asArray();
}

std::optional<std::vector<std::string>> UserDefaults::stringArrayForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const PlistValue* value = m_values.find(key);
    if (!value) {
        return std::nullopt;
    }
    // There is no type test here, unlike in the neighbouring readers: asStringArray() decides what
    // a value of another type gives.
    return value->asStringArray();
}

std::optional<PlistValue> UserDefaults::dictionaryForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    const PlistValue* value = m_values.find(key);
    if (!value || !value->isDictionary()) {
        return std::nullopt;
    }
    return *value;
}

int64_t UserDefaults::integerForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    // A stored 0 and a missing key look the same to the caller; objectForKey() tells them apart.
    return m_values.get(key).asInt64();
}

bool UserDefaults::boolForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.get(key).asBool();
}

double UserDefaults::doubleForKey(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    return m_values.get(key).asDouble();
}

void UserDefaults::setObject(PlistValue value, std::string_view key) {
    std::lock_guard lock(m_mutex);
    if (value.isNull()) {
        // remove() stands first so that it runs even when m_dirty is already true; with the
        // operands swapped, || would skip the removal.
        m_dirty = m_values.remove(key) || m_dirty;
        return;
    }
    m_values.set(key, std::move(value));
    // Set without comparing with the old value, so storing an equal value also leads to a write.
    m_dirty = true;
}

void UserDefaults::setString(std::string value, std::string_view key) {
    // No lock is taken in the typed setters: setObject() takes m_mutex, which is not recursive,
    // and a second lock on the same thread would deadlock.
    setObject(PlistValue(std::move(value)), key);
}

void UserDefaults::setData(Bytes value, std::string_view key) {
    setObject(PlistValue(std::move(value)), key);
}

void UserDefaults::setArray(PlistValue::Array value, std::string_view key) {
    setObject(PlistValue(std::move(value)), key);
}

void UserDefaults::setStringArray(const std::vector<std::string>& value, std::string_view key) {
    PlistValue::Array items(value.begin(), value.end());
    setObject(PlistValue(std::move(items)), key);
}

void UserDefaults::setDictionary(PlistValue value, std::string_view key) {
    // A null value is ignored here too, whereas setObject() would remove the key.
    if (value.isDictionary()) {
        setObject(std::move(value), key);
    }
}

void UserDefaults::setInteger(int64_t value, std::string_view key) {
    setObject(PlistValue(value), key);
}

void UserDefaults::setBool(bool value, std::string_view key) {
    setObject(PlistValue(value), key);
}

void UserDefaults::setDouble(double value, std::string_view key) {
    setObject(PlistValue(value), key);
}

void UserDefaults::removeObjectForKey(std::string_view key) {
    setObject(PlistValue(), key);
}

PlistValue UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(m_mutex);
    return m_values;
}

bool UserDefaults::synchronize(Error* error) {
    // Lock order is m_writeMutex, then m_mutex. A second caller waits here for the running write,
    // then looks at m_dirty afresh and retries if that write failed.
    std::lock_guard writeLock(m_writeMutex);
    PlistValue snapshot;
    {
        std::lock_guard lock(m_mutex);
        if (!m_dirty) {
            return true;
        }
        snapshot = m_values;
        // Cleared together with taking the snapshot, not after the write: a setter that runs
        // during the write sets it again, and its change goes out with the next call.
        m_dirty = false;
    }
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    Error writeError;
    // XML so that support staff can read and fix the file by hand.
    if (!PropertyList::writeFile(m_file, snapshot, PropertyList::Format::Xml, &writeError)) {
        KQ_LOG_WARN("cannot write user defaults {}: {}", m_file.string(), writeError.description);
        std::lock_guard lock(m_mutex);
        // Marked again so that the next call retries, with the values as they are by then.
        m_dirty = true;
        if (error) {
            *error = writeError;
        }
        return false;
    }
    return true;
}

}  // namespace kq
