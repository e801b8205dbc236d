#include "platform/KeyedUnarchiver.h"

#include "platform/AtomicFile.h"
#include "platform/KeyedArchiver.h"
#include "platform/PropertyList.h"

#include <cmath>
#include <limits>
#include <utility>

namespace kq {

KeyedUnarchiver::KeyedUnarchiver(std::shared_ptr<const PlistValue> root, const PlistValue* values,
                                 std::string className)
    : m_root(std::move(root)), m_values(values), m_className(std::move(className)) {}

std::optional<KeyedUnarchiver> KeyedUnarchiver::fromData(ByteView data, Error* error) {
    Error parseError;
    auto parsed = PropertyList::fromBytes(data, &parseError);
    if (!parsed) {
        setError(error, std::string(kErrorDomain), kNotAnArchive,
                 "not a keyed archive: " + parseError.description);
        return std::nullopt;
    }
    const PlistValue& archiver = parsed->get("$archiver");
    const PlistValue& className = parsed->get("$class");
    const PlistValue& values = parsed->get("$values");
    if (archiver.asString() != KeyedArchiver::kArchiverName || !className.isString() ||
        !values.isDictionary()) {
        setError(error, std::string(kErrorDomain), kNotAnArchive, "not a keyed archive");
        return std::nullopt;
    }
    auto root = std::make_shared<const PlistValue>(std::move(*parsed));
    const PlistValue* rootValues = root->find("$values");
    std::string name = root->get("$class").asString();
    return KeyedUnarchiver(std::move(root), rootValues, std::move(name));
}

std::optional<KeyedUnarchiver> KeyedUnarchiver::nested(const PlistValue& node) const {
    const PlistValue* className = node.find("$class");
    const PlistValue* values = node.find("$values");
    if (!className || !className->isString() || !values || !values->isDictionary()) {
        return std::nullopt;
    }
    return KeyedUnarchiver(m_root, values, className->asString());
}

bool KeyedUnarchiver::fill(KeyedCoding& object, Error* error) const {
    const std::string expected = object.classNameForCoder();
    if (expected != m_className) {
        setError(error, std::string(kErrorDomain), kWrongClass,
                 "archive holds " + m_className + ", not " + expected);
        return false;
    }
    if (!object.initWithCoder(*this)) {
        setError(error, std::string(kErrorDomain), kRejected, m_className + " rejected its archive");
        return false;
    }
    return true;
}

std::optional<Bytes> KeyedUnarchiver::readFile(const std::filesystem::path& path, Error* error) {
    return AtomicFile::readAll(path, error);
}

bool KeyedUnarchiver::containsKey(std::string_view key) const {
    return m_values->contains(key);
}

std::vector<std::string> KeyedUnarchiver::allKeys() const {
    return m_values->keys();
}

bool KeyedUnarchiver::decodeBool(std::string_view key) const {
    return m_values->get(key).asBool();
}

int32_t KeyedUnarchiver::decodeInt32(std::string_view key) const {
    return m_values->get(key).asInt32();
}

int64_t KeyedUnarchiver::decodeInt64(std::string_view key) const {
    return m_values->get(key).asInt64();
}

double KeyedUnarchiver::decodeDouble(std::string_view key) const {
    return m_values->get(key).asDouble();
}

float KeyedUnarchiver::decodeFloat(std::string_view key) const {
    const double value = decodeDouble(key);
    // Out-of-range doubles would be undefined as float; they saturate to infinity instead.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

std::optional<std::string> KeyedUnarchiver::decodeString(std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value || !value->isString()) {
        return std::nullopt;
    }
    return value->asString();
}

std::optional<Bytes> KeyedUnarchiver::decodeBytes(std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value || !value->isData()) {
        return std::nullopt;
    }
    return value->asData();
}

std::optional<std::vector<std::string>> KeyedUnarchiver::decodeStringArray(std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value) {
        return std::nullopt;
    }
    return value->asStringArray();
}

std::optional<std::vector<int64_t>> KeyedUnarchiver::decodeInt64Array(std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value || !value->isArray()) {
        return std::nullopt;
    }
    std::vector<int64_t> out;
    for (const auto& item : value->asArray()) {
        if (item.isNumber() || item.isBool()) {
            out.push_back(item.asInt64());
        }
    }
    return out;
}

std::optional<std::vector<double>> KeyedUnarchiver::decodeDoubleArray(std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value || !value->isArray()) {
        return std::nullopt;
    }
    std::vector<double> out;
    for (const auto& item : value->asArray()) {
        if (item.isNumber() || item.isBool()) {
            out.push_back(item.asDouble());
        }
    }
    return out;
}

std::optional<std::map<std::string, std::string>> KeyedUnarchiver::decodeStringDictionary(
    std::string_view key) const {
    const PlistValue* value = m_values->find(key);
    if (!value || !value->isDictionary()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (const auto& [name, item] : value->entries()) {
        if (item.isString()) {
            out.emplace(name, item.asString());
        }
    }
    return out;
}

std::optional<PlistValue> KeyedUnarchiver::decodeValue(std::string_view key) const {
    if (const PlistValue* value = m_values->find(key)) {
        return *value;
    }
    return std::nullopt;
}

}  // namespace kq
