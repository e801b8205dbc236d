#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/KeyedCoding.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kq {

// Writes an object and what it holds as typed keys. The archive is our own: a binary property list of
//   { "$archiver": "KQKeyedArchiver", "$version": 1, "$class": <class name>, "$values": { key: value, ... } }
// where a nested object is again { "$class": <name>, "$values": {...} }. Booleans, integers (32- and 64-bit
// alike), reals (double and float alike), strings, data, arrays and dictionaries are stored as their
// property-list types. Encoding a key twice keeps the last value.
class KeyedArchiver {
public:
    static constexpr std::string_view kArchiverName = "KQKeyedArchiver";
    static constexpr int kVersion = 1;
    // Guards against objects that (through shared pointers) contain themselves.
    static constexpr int kMaxNesting = 64;

    KeyedArchiver() = default;

    void encodeBool(bool value, std::string_view key);
    void encodeInt32(int32_t value, std::string_view key);
    void encodeInt64(int64_t value, std::string_view key);
    void encodeDouble(double value, std::string_view key);
    void encodeFloat(float value, std::string_view key);
    void encodeString(std::string_view value, std::string_view key);
    void encodeBytes(ByteView value, std::string_view key);
    void encodeStringArray(const std::vector<std::string>& value, std::string_view key);
    void encodeInt64Array(const std::vector<int64_t>& value, std::string_view key);
    void encodeDoubleArray(const std::vector<double>& value, std::string_view key);
    void encodeStringDictionary(const std::map<std::string, std::string>& value, std::string_view key);
    // Any property-list value as it is (for example a dictionary from text to numbers). A null leaves the
    // key out.
    void encodeValue(const PlistValue& value, std::string_view key);
    // A null object leaves the key out, so that it decodes as absent.
    void encodeObject(const KeyedCoding* object, std::string_view key);
    template <class T>
    void encodeObject(const std::shared_ptr<T>& object, std::string_view key) {
        encodeObject(static_cast<const KeyedCoding*>(object.get()), key);
    }
    // Null elements are left out.
    template <class T>
    void encodeObjectArray(const std::vector<std::shared_ptr<T>>& objects, std::string_view key) {
        static_assert(std::is_base_of_v<KeyedCoding, T>, "archived objects implement KeyedCoding");
        std::vector<const KeyedCoding*> pointers;
        pointers.reserve(objects.size());
        for (const auto& object : objects) {
            pointers.push_back(object.get());
        }
        encodeObjectArray(pointers, key);
    }
    void encodeObjectArray(const std::vector<const KeyedCoding*>& objects, std::string_view key);

    // The keys encoded so far, as a dictionary.
    const PlistValue& values() const { return m_values; }

    // The archive of `object`; empty when it cannot be written.
    static Bytes archivedDataWithRootObject(const KeyedCoding& object, Error* error = nullptr);
    // The archive of `object` written atomically to `path` (the folder must exist).
    static bool archiveRootObjectToFile(const KeyedCoding& object, const std::filesystem::path& path,
                                        Error* error = nullptr);
    // `object` as a nested-object node: { "$class", "$values" }.
    static PlistValue encodedObject(const KeyedCoding& object);

private:
    explicit KeyedArchiver(int depth) : m_depth(depth) {}
    static PlistValue encodeNested(const KeyedCoding& object, int depth);

    PlistValue m_values = PlistValue::dictionary();
    int m_depth = 0;
};

}  // namespace kq
