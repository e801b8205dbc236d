#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"
#include "platform/KeyedCoding.h"
#include "platform/PlistValue.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kq {

// Reads an archive written by KeyedArchiver. An archive that is corrupt, truncated, foreign or of another
// class decodes to nothing; keys the reader does not ask for are ignored.
//
// Missing keys: booleans decode as false, numbers as 0; strings, data, arrays, dictionaries and objects as
// nothing (std::nullopt or a null pointer), so that a reader can tell "absent" from "empty".
// Type mismatches: numbers, booleans and numeric text convert among themselves (an integer read as a double,
// a real read as an integer is truncated and clamped); a value of any other type reads as missing. Array and
// dictionary readers skip elements of the wrong type.
class KeyedUnarchiver {
public:
    static constexpr std::string_view kErrorDomain = "kq.KeyedUnarchiver";
    enum ErrorCode { kNotAnArchive = 1, kWrongClass, kRejected };

    // The root object's coder; nothing when `data` is no archive of ours.
    static std::optional<KeyedUnarchiver> fromData(ByteView data, Error* error = nullptr);

    // The class name written beside these keys.
    const std::string& className() const { return m_className; }
    bool containsKey(std::string_view key) const;
    std::vector<std::string> allKeys() const;

    bool decodeBool(std::string_view key) const;
    int32_t decodeInt32(std::string_view key) const;
    int64_t decodeInt64(std::string_view key) const;
    double decodeDouble(std::string_view key) const;
    float decodeFloat(std::string_view key) const;
    std::optional<std::string> decodeString(std::string_view key) const;
    std::optional<Bytes> decodeBytes(std::string_view key) const;
    std::optional<std::vector<std::string>> decodeStringArray(std::string_view key) const;
    std::optional<std::vector<int64_t>> decodeInt64Array(std::string_view key) const;
    std::optional<std::vector<double>> decodeDoubleArray(std::string_view key) const;
    std::optional<std::map<std::string, std::string>> decodeStringDictionary(std::string_view key) const;
    // The stored value as it is; nothing when missing.
    std::optional<PlistValue> decodeValue(std::string_view key) const;

    // T is default-constructible and implements KeyedCoding. Null when the key is missing, holds no object,
    // holds an object of another class, or T::initWithCoder rejects it.
    template <class T>
    std::shared_ptr<T> decodeObjectOfClass(std::string_view key) const {
        const PlistValue* node = m_values->find(key);
        return node ? decodeNode<T>(*node) : nullptr;
    }
    // Elements that are not objects of T's class are skipped; nothing when the key holds no array.
    template <class T>
    std::optional<std::vector<std::shared_ptr<T>>> decodeArrayOfObjectsOfClass(std::string_view key) const {
        const PlistValue* node = m_values->find(key);
        if (!node || !node->isArray()) {
            return std::nullopt;
        }
        std::vector<std::shared_ptr<T>> out;
        for (const auto& item : node->asArray()) {
            if (auto object = decodeNode<T>(item)) {
                out.push_back(std::move(object));
            }
        }
        return out;
    }

    // The root object of an archive made by KeyedArchiver::archivedDataWithRootObject; null when the data is
    // no archive, is of another class, or is rejected by T::initWithCoder.
    template <class T>
    static std::shared_ptr<T> unarchiveObjectWithData(ByteView data, Error* error = nullptr) {
        static_assert(std::is_base_of_v<KeyedCoding, T>, "archived objects implement KeyedCoding");
        auto coder = fromData(data, error);
        if (!coder) {
            return nullptr;
        }
        auto object = std::make_shared<T>();
        return coder->fill(*object, error) ? object : nullptr;
    }
    // As unarchiveObjectWithData, reading `path`; null when the file is missing or unreadable too.
    template <class T>
    static std::shared_ptr<T> unarchiveObjectWithFile(const std::filesystem::path& path,
                                                      Error* error = nullptr) {
        const auto data = readFile(path, error);
        return data ? unarchiveObjectWithData<T>(*data, error) : nullptr;
    }

private:
    KeyedUnarchiver(std::shared_ptr<const PlistValue> root, const PlistValue* values, std::string className);
    // The coder of a nested-object node; nothing when the node is not one.
    std::optional<KeyedUnarchiver> nested(const PlistValue& node) const;
    // Checks the class name and runs initWithCoder.
    bool fill(KeyedCoding& object, Error* error) const;
    static std::optional<Bytes> readFile(const std::filesystem::path& path, Error* error);

    template <class T>
    std::shared_ptr<T> decodeNode(const PlistValue& node) const {
        static_assert(std::is_base_of_v<KeyedCoding, T>, "archived objects implement KeyedCoding");
        auto coder = nested(node);
        if (!coder) {
            return nullptr;
        }
        auto object = std::make_shared<T>();
        return coder->fill(*object, nullptr) ? object : nullptr;
    }

    // The parsed archive, shared by the coders of nested objects; m_values points into it.
    std::shared_ptr<const PlistValue> m_root;
    const PlistValue* m_values = nullptr;
    std::string m_className;
};

}  // namespace kq
