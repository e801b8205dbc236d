#pragma once

#include "platform/Bytes.h"
#include "platform/Error.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kq {

// Digests, ciphers, Base64 and secure random bytes over OpenSSL's EVP interface. Every operation is
// stateless and safe on any thread. Failures come back as an empty optional (and an Error when asked
// for), never as an exception; the error text never holds key or plaintext material.
class Crypto {
public:
    static constexpr std::string_view kErrorDomain = "kq.Crypto";
    // Error codes; the description adds OpenSSL's own reason where it gave one.
    static constexpr long long kErrorBadKey = 1;     // wrong key or IV length, malformed RSA key
    static constexpr long long kErrorBadInput = 2;   // ciphertext not whole blocks, bad padding, too long
    static constexpr long long kErrorLibrary = 3;    // any other failure inside OpenSSL

    // Digests as lower-case hexadecimal, two digits per byte in digest order; empty only if OpenSSL
    // refuses the algorithm (a FIPS-only configuration refuses MD5).
    static std::string md5Hex(ByteView data);
    static std::string sha1Hex(ByteView data);
    static std::string sha256Hex(ByteView data);
    // The raw 16-byte MD5 digest.
    static Bytes md5(ByteView data);

    // AES-128-CBC with PKCS#7 padding: the ciphertext is the input rounded up to whole 16-byte blocks,
    // plus a full block when the input already was whole blocks. Decryption checks and strips the
    // padding; a wrong key usually shows as bad padding.
    static std::optional<Bytes> aes128CbcEncrypt(ByteView data, ByteView key16, ByteView iv16,
                                                 Error* error = nullptr);
    static std::optional<Bytes> aes128CbcDecrypt(ByteView data, ByteView key16, ByteView iv16,
                                                 Error* error = nullptr);

    // Triple DES (EDE3) in CBC mode with PKCS#7 padding on 8-byte blocks: 1 to 8 bytes longer.
    static std::optional<Bytes> tripleDesCbcEncrypt(ByteView data, ByteView key24, ByteView iv8,
                                                    Error* error = nullptr);
    static std::optional<Bytes> tripleDesCbcDecrypt(ByteView data, ByteView key24, ByteView iv8,
                                                    Error* error = nullptr);
    // The same into `out`, whose room is reused: a large frame then costs no fresh allocation (nor the zero
    // fill and page faults of one). `out` must not overlap `data`. False, `out` emptied, where the other
    // gives nothing.
    static bool tripleDesCbcDecrypt(ByteView data, ByteView key24, ByteView iv8, Bytes& out,
                                    Error* error = nullptr);

    // RSA public-key encryption with PKCS#1 v1.5 padding, the key given as hexadecimal modulus and
    // exponent (upper or lower case, no prefix). Input longer than one block's capacity (key size
    // minus 11 bytes) is split into blocks whose ciphertexts are concatenated, each a full key size
    // long. Padding is random, so equal inputs give different outputs.
    static std::optional<Bytes> rsaPublicEncrypt(ByteView data, std::string_view modulusHex,
                                                 std::string_view exponentHex, Error* error = nullptr);

    // Standard alphabet with "=" padding, no line breaks.
    static std::string base64Encode(ByteView data);
    // Strict: the length must be a multiple of 4, only alphabet characters with "=" padding at the
    // very end, no white space, and the unused bits of the last character zero. Anything else is
    // nothing.
    static std::optional<Bytes> base64Decode(std::string_view text);

    // Whether two secrets are equal, in a time that does not depend on where they first differ (only on
    // their lengths), so that a typed password cannot be guessed from how long the comparison took.
    static bool constantTimeEquals(std::string_view a, std::string_view b);
    // Overwrites a secret in place before it is released, in a way the optimiser keeps, and empties it.
    static void cleanse(std::string& secret);

    // `count` bytes from OpenSSL's cryptographically secure generator.
    static std::optional<Bytes> randomBytes(size_t count, Error* error = nullptr);

    // Lower-case hexadecimal of any bytes.
    static std::string toHex(ByteView data);
};

}  // namespace kq
