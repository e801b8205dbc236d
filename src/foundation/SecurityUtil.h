#pragma once

#include "platform/Bytes.h"

#include <optional>
#include <string>
#include <string_view>

namespace kq {

// The encrypted field encoding of short secrets and protected request fields, Base64 texts and MD5 digests.
//
// Encoded field = Base64(AES-128-CBC-PKCS#7(UTF-8 text)), the key and the IV each made from a text: its first
// 16 UTF-8 bytes, zero-filled when shorter. Every field of the system uses the one field key as both key and
// IV, so equal texts give equal fields; stored account records and the servers rely on exactly that, which is
// why the scheme stays as it is.
//
// Absent in gives absent out. A failure (bad Base64, wrong key, bad padding, bytes that are not UTF-8) is
// absent too, silently: callers treat it as "no value". Nothing here logs: these texts are secrets. Every
// operation may run on any thread.
class SecurityUtil {
public:
    // The field key the servers use for these fields and under which saved account records were written.
    // A setting: the application may replace it from its configuration before the first use.
    static constexpr std::string_view kDefaultFieldKey = "7C2E0B9F4A1D83E5";

    static std::string fieldKey();
    static void setFieldKey(std::string key);

    // Text in, Base64 text out, and back.
    static std::optional<std::string> encryptAES128Data(std::optional<std::string_view> text,
                                                        std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv);
    static std::optional<std::string> decryptAES128Data(std::optional<std::string_view> base64,
                                                        std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv);
    // The same with the field key as key and IV.
    static std::optional<std::string> encryptAESData(std::optional<std::string_view> text);
    static std::optional<std::string> decryptAESData(std::optional<std::string_view> base64);

    static std::optional<std::string> encodeBase64String(std::optional<std::string_view> text);
    // The decoded bytes read as UTF-8.
    static std::optional<std::string> decodeBase64String(std::optional<std::string_view> base64);
    static std::string encodeBase64Data(ByteView data);
    // `data` holds Base64 characters; the decoded bytes are read as UTF-8.
    static std::optional<std::string> decodeBase64Data(ByteView data);

    // Bytes in, bytes out; key and IV texts are turned into 16 bytes each as above. The twins are the same
    // operation under the names their callers use.
    static std::optional<Bytes> AES128EncryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                     std::optional<std::string_view> iv);
    static std::optional<Bytes> aes128KTHEncryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv);
    static std::optional<Bytes> AES128DecryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                     std::optional<std::string_view> iv);
    static std::optional<Bytes> aes128KTHDecryptWithKey(ByteView data, std::optional<std::string_view> key,
                                                        std::optional<std::string_view> iv);

    // The 16-byte digest of the bytes.
    static Bytes md5(ByteView data);
    // 32 lower-case hex digits of the text's UTF-8 bytes up to its first NUL, as the servers compute it.
    static std::string md5(std::string_view text);

    // A key or IV text as the 16 bytes the cipher takes.
    static Bytes keyBytes(std::string_view text);
};

}  // namespace kq
