/*
 * Converts between plain text and encrypted Base64 fields, and wraps plain Base64 and MD5.
 * Encryption runs from text to bytes, through AES, to Base64; decryption takes the same steps
 * backwards and ends with a UTF-8 check. Each step hands back an absent result, which the next one
 * passes on instead of throwing. The only shared state is the field key, held behind a mutex and
 * read as a copy.
 */
#include "foundation/SecurityUtil.h"

#include "platform/Crypto.h"
#include "platform/Immortal.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <mutex>

namespace kq {

namespace {

constexpr size_t kAesKeyLength = 16;

// Key and mutex live together so that one object with one lifetime covers both.
struct FieldKeySetting {
    std::mutex mutex;
    std::string key{SecurityUtil::kDefaultFieldKey};  // guarded by mutex
};

// The function-local static is set up once, on first use, even when several threads arrive
// together.
FieldKeySetting& fieldKeySetting() {
    // Never destroyed: workers may still encrypt fields while static destructors run at exit.
    static FieldKeySetting& setting = makeImmortal<FieldKeySetting>();
    return setting;
}

std::optional<std::string> utf8Text(ByteView bytes) {
    return TextCodec::decode(bytes, TextEncoding::UTF8);
}

// Both encrypting twins end here, so a change reaches them alike. A missing key or IV gives an
// absent result before any cipher work.
std::optional<Bytes> encryptBytes(ByteView data, std::optional<std::string_view> key,
                                  std::optional<std::string_view> iv) {
    if (!key || !iv) {
        return std::nullopt;
    }
    return Crypto::aes128CbcEncrypt(data, SecurityUtil::keyBytes(*key), SecurityUtil::keyBytes(*iv));
}

std::optional<Bytes> decryptBytes(ByteView data, std::optional<std::string_view> key,
                                  std::optional<std::string_view> iv) {
    if (!key || !iv) {
        return std::nullopt;
    }
    return Crypto::aes128CbcDecrypt(data, SecurityUtil::keyBytes(*key), SecurityUtil::keyBytes(*iv));
}

}  // namespace

// Returns a copy made under the lock, so the caller's text stays valid while another thread
// replaces the key.
std::string SecurityUtil::fieldKey() {
    auto& setting = fieldKeySetting();
    std::lock_guard lock(setting.mutex);
    return setting.key;
}

// Affects later calls only. Fields encrypted under the former key need that key again to be
// decrypted.
void SecurityUtil::setFieldKey(std::string key) {
    auto& setting = fieldKeySetting();
    std::lock_guard lock(setting.mutex);
    setting.key = std::move(key);
}

// Works on bytes, not characters: "abc" gives 61 62 63 followed by thirteen zero bytes, and a text
// of 20 bytes loses its last four. The cut may fall inside a multi-byte character, which does no
// harm as the result is never read as text.
Bytes SecurityUtil::keyBytes(std::string_view text) {
    Bytes bytes(kAesKeyLength, 0);
    std::copy_n(text.begin(), std::min(text.size(), kAesKeyLength), bytes.begin());
    return bytes;
}

std::optional<std::string> SecurityUtil::encryptAES128Data(std::optional<std::string_view> text,
                                                           std::optional<std::string_view> key,
                                                           std::optional<std::string_view> iv) {
    if (!text) {
        return std::nullopt;
    }
    const auto cipher = aes128KTHEncryptWithKey(asBytes(*text), key, iv);
    if (!cipher) {
        return std::nullopt;
    }
    // Padding always adds at least one byte: a 5-byte text becomes 16 cipher bytes and 24 Base64
    // characters, while a 16-byte text becomes 32 bytes and 44 characters.
    return encodeBase64Data(*cipher);
}

std::optional<std::string> SecurityUtil::decryptAES128Data(std::optional<std::string_view> base64,
                                                           std::optional<std::string_view> key,
                                                           std::optional<std::string_view> iv) {
    if (!base64) {
        return std::nullopt;
    }
    const auto cipher = Crypto::base64Decode(*base64);
    if (!cipher) {
        return std::nullopt;
    }
    const auto plain = AES128DecryptWithKey(*cipher, key, iv);
    if (!plain) {
        return std::nullopt;
    }
    // A wrong key can leave padding that looks valid by chance, so the UTF-8 check is a second
    // filter for garbage.
    return utf8Text(*plain);
}

std::optional<std::string> SecurityUtil::encryptAESData(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    // One copy serves as both key and IV. Reading the setting twice could mix two keys if
    // setFieldKey() ran in between.
    const std::string key = fieldKey();
    const auto cipher = AES128EncryptWithKey(asBytes(*text), key, key);
    if (!cipher) {
        return std::nullopt;
    }
    return encodeBase64Data(*cipher);
}

std::optional<std::string> SecurityUtil::decryptAESData(std::optional<std::string_view> base64) {
    const std::string key = fieldKey();
    return decryptAES128Data(base64, key, key);
}

std::optional<std::string> SecurityUtil::encodeBase64String(std::optional<std::string_view> text) {
    if (!text) {
        return std::nullopt;
    }
    return Crypto::base64Encode(asBytes(*text));
}

std::optional<std::string> SecurityUtil::decodeBase64String(std::optional<std::string_view> base64) {
    if (!base64) {
        return std::nullopt;
    }
    const auto bytes = Crypto::base64Decode(*base64);
    if (!bytes) {
        return std::nullopt;
    }
    return utf8Text(*bytes);
}

std::string SecurityUtil::encodeBase64Data(ByteView data) {
    return Crypto::base64Encode(data);
}

std::optional<std::string> SecurityUtil::decodeBase64Data(ByteView data) {
    return decodeBase64String(asText(data));
}

std::optional<Bytes> SecurityUtil::AES128EncryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv) {
    return encryptBytes(data, key, iv);
}

std::optional<Bytes> SecurityUtil::aes128KTHEncryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                           std::optional<std::string_view> iv) {
    return encryptBytes(data, key, iv);
}

std::optional<Bytes> SecurityUtil::AES128DecryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv) {
    return decryptBytes(data, key, iv);
}

std::optional<Bytes> SecurityUtil::aes128KTHDecryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                           std::optional<std::string_view> iv) {
    return decryptBytes(data, key, iv);
}

Bytes SecurityUtil::md5(ByteView data) {
    return Crypto::md5(data);
}

// Stops at the first NUL, so "ab", NUL, "cd" has the digest of "ab". Without a NUL, find() gives
// npos and substr() keeps the whole text. The overload for bytes hashes everything, NULs included.
std::string SecurityUtil::md5(std::string_view text) {
    return Crypto::md5Hex(asBytes(text.substr(0, text.find('\0'))));
}

}  // namespace kq
