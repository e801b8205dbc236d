/*
 * Turns an object into nested property-list dictionaries, then into binary bytes and, if asked, a
 * file. Each object gets an archiver of its own: encodeNested creates it and calls the object's
 * encodeWithCoder, which calls back into the typed encoders to fill m_values. Objects held inside
 * go through encodeNested again one level deeper, so the recursion follows the object graph.
 */
#include "platform/KeyedArchiver.h"

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace kq {

void KeyedArchiver::encodeBool(bool value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeInt32(int32_t value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeInt64(int64_t value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeDouble(double value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeFloat(float value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeString(std::string_view value, std::string_view key) {
    m_values.set(key, PlistValue(value));
}

void KeyedArchiver::encodeBytes(ByteView value, std::string_view key) {
    m_values.set(key, PlistValue::data(value));
}

void KeyedArchiver::encodeStringArray(const std::vector<std::string>& value, std::string_view key) {
    m_values.set(key, PlistValue(PlistValue::Array(value.begin(), value.end())));
}

void KeyedArchiver::encodeInt64Array(const std::vector<int64_t>& value, std::string_view key) {
    m_values.set(key, PlistValue(PlistValue::Array(value.begin(), value.end())));
}

void KeyedArchiver::encodeDoubleArray(const std::vector<double>& value, std::string_view key) {
    m_values.set(key, PlistValue(PlistValue::Array(value.begin(), value.end())));
}

void KeyedArchiver::encodeStringDictionary(const std::map<std::string, std::string>& value,
                                           std::string_view key) {
    PlistValue dict = PlistValue::dictionary();
    for (const auto& [name, text] : value) {
        dict.set(name, PlistValue(text));
    }
    m_values.set(key, std::move(dict));
}

void KeyedArchiver::encodeValue(const PlistValue& value, std::string_view key) {
    if (value.isNull()) {
        // Removing, rather than just returning, also drops a value encoded earlier under this key,
        // so the last call wins even when it is null.
        m_values.remove(key);
        return;
    }
    m_values.set(key, value);
}

void KeyedArchiver::encodeObject(const KeyedCoding* object, std::string_view key) {
    if (!object) {
        m_values.remove(key);
        return;
    }
    // Past the nesting limit encodeNested returns null, which encodeValue turns into an absent
    // key.
    encodeValue(encodeNested(*object, m_depth + 1), key);
}

void KeyedArchiver::encodeObjectArray(const std::vector<const KeyedCoding*>& objects, std::string_view key) {
    PlistValue::Array items;
    items.reserve(objects.size());
    for (const KeyedCoding* object : objects) {
        if (!object) {
            // Skipped elements close the gap, so positions are not kept: {a, null, b} is stored as
            // two items. If nothing remains, the key still holds an empty array, unlike a null
            // object's key.
            continue;
        }
        PlistValue node = encodeNested(*object, m_depth + 1);
        if (!node.isNull()) {
            items.push_back(std::move(node));
        }
    }
    m_values.set(key, PlistValue(std::move(items)));
}

PlistValue KeyedArchiver::encodeNested(const KeyedCoding& object, int depth) {
    // The root is depth 0, so depth 64 is still written and 65 is refused. An object holding
    // itself once is thus written 65 times, and the innermost copy lacks that key.
    if (depth > kMaxNesting) {
        KQ_LOG_WARN("keyed archive of {} nests deeper than {}: left out", object.classNameForCoder(),
                    kMaxNesting);
        return {};
    }
    // A fresh archiver keeps the nested object's keys apart from its parent's, so both may use the
    // same names. It is discarded afterwards, which is why its values can be moved out.
    KeyedArchiver coder(depth);
    object.encodeWithCoder(coder);
    return PlistValue::dictionary({{"$class", PlistValue(object.classNameForCoder())},
                                   {"$values", std::move(coder.m_values)}});
}

PlistValue KeyedArchiver::encodedObject(const KeyedCoding& object) {
    return encodeNested(object, 0);
}

Bytes KeyedArchiver::archivedDataWithRootObject(const KeyedCoding& object, Error* error) {
    PlistValue root = PlistValue::dictionary({{"$archiver", PlistValue(kArchiverName)},
                                              {"$version", PlistValue(kVersion)}});
    // Depth 0 is within the limit, so the node is a dictionary with both entries. They are lifted
    // to the top level, beside the archiver name and version.
    PlistValue node = encodeNested(object, 0);
    root.set("$class", node.get("$class"));
    root.set("$values", node.get("$values"));
    auto bytes = PropertyList::toBytes(root, PropertyList::Format::Binary, error);
    return bytes ? std::move(*bytes) : Bytes{};
}

bool KeyedArchiver::archiveRootObjectToFile(const KeyedCoding& object, const std::filesystem::path& path,
                                            Error* error) {
    const Bytes bytes = archivedDataWithRootObject(object, error);
    // Empty bytes mean the archive failed; stopping here leaves a file already at the path
    // untouched.
    return !bytes.empty() && AtomicFile::write(path, bytes, error);
}

}  // namespace kq
