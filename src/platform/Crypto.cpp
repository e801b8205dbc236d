/*
 * Hashes, encrypts and encodes byte buffers through OpenSSL, with Base64 and hexadecimal done by
 * hand. The public ciphers are one-line choices of algorithm and direction that end in
 * runCipherInto, which checks sizes before OpenSSL sees a pointer. RSA encryption first turns its
 * hexadecimal numbers into a key, then encrypts block by block. OpenSSL objects live in owning
 * pointers, so an early return releases them. The one state shared between calls is OpenSSL's
 * per-thread error queue, which the failure paths clear after a failed OpenSSL call.
 */
#include "platform/Crypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <memory>

namespace kq {

namespace {

// Turns an OpenSSL free function into a deleter type. The function is a template argument, so the
// deleter holds no data and a unique_ptr needs no function pointer passed to its constructor.
template <auto Free>
struct Freer {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using CipherContextPtr = std::unique_ptr<EVP_CIPHER_CTX, Freer<EVP_CIPHER_CTX_free>>;
using KeyContextPtr = std::unique_ptr<EVP_PKEY_CTX, Freer<EVP_PKEY_CTX_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY_free>>;
using BignumPtr = std::unique_ptr<BIGNUM, Freer<BN_free>>;
using ParamBuilderPtr = std::unique_ptr<OSSL_PARAM_BLD, Freer<OSSL_PARAM_BLD_free>>;
using ParamsPtr = std::unique_ptr<OSSL_PARAM, Freer<OSSL_PARAM_free>>;

// A hex modulus longer than this (16384 bits) is not a key anyone deploys.
constexpr size_t kMaxKeyHexDigits = 4096;
// Also keeps the block arithmetic in rsaPublicEncrypt from wrapping: 512 bits make 64-byte blocks,
// so taking off the padding overhead leaves at least 53 bytes.
constexpr int kMinModulusBits = 512;
// PKCS#1 v1.5 spends two leading bytes, at least eight random nonzero bytes and a zero separator
// in each block.
constexpr size_t kPkcs1Overhead = 11;

// A character's position is its 6-bit value, so the order serves both encoding and base64Value.
constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// OpenSSL keeps its errors in a per-thread queue; it is always drained here so that a stale entry
// can never be blamed on a later, unrelated call (libcurl reads the same queue).
void fail(Error* error, long long code, std::string what) {
    // Peeking takes the newest entry and leaves the queue as it is; the clear below empties it
    // once the text has been copied out.
    const unsigned long reason = ERR_peek_last_error();
    if (reason != 0) {
        std::array<char, 256> text{};
        ERR_error_string_n(reason, text.data(), text.size());
        what += fmt::format(" ({})", text.data());
    }
    ERR_clear_error();
    setError(error, std::string(Crypto::kErrorDomain), code, std::move(what));
}

// Shared by the hexadecimal digests. There is no Error to fill here, so a refusal shows only as an
// empty string, and the queue is still cleared.
std::string digestHex(const EVP_MD* md, ByteView data) {
    std::array<uint8_t, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!md || EVP_Digest(data.data(), data.size(), digest.data(), &length, md, nullptr) != 1) {
        ERR_clear_error();
        return {};
    }
    return Crypto::toHex(ByteView(digest.data(), length));
}

// Runs a whole message through one cipher in a single pass: check sizes, set up, update, final,
// trim. Every failure leaves `out` empty, so partly decrypted bytes never reach the caller;
// clear() keeps the room for the next call.
bool runCipherInto(const EVP_CIPHER* cipher, bool encrypt, ByteView data, ByteView key, ByteView iv,
                   Bytes& out, Error* error) {
    const auto keyLength = static_cast<size_t>(EVP_CIPHER_get_key_length(cipher));
    const auto ivLength = static_cast<size_t>(EVP_CIPHER_get_iv_length(cipher));
    // EVP_CipherInit_ex2 takes bare pointers without lengths, so a short key or IV would be read
    // past its end.
    if (key.size() != keyLength || iv.size() != ivLength) {
        fail(error, Crypto::kErrorBadKey,
             fmt::format("{} needs a {}-byte key and a {}-byte IV, got {} and {}",
                         EVP_CIPHER_get0_name(cipher), keyLength, ivLength, key.size(), iv.size()));
        out.clear();
        return false;
    }
    const auto block = static_cast<size_t>(EVP_CIPHER_get_block_size(cipher));
    // OpenSSL counts in int. Leaving one block of headroom keeps both the cast of the input size
    // and the sum updated + finished within range.
    if (data.size() > static_cast<size_t>(INT_MAX) - block) {
        fail(error, Crypto::kErrorBadInput, fmt::format("{} bytes are too many for one call", data.size()));
        out.clear();
        return false;
    }
    // Padding always adds at least one byte, so even an empty message encrypts to a full block;
    // empty ciphertext therefore cannot be genuine. Encryption accepts any length, including zero.
    if (!encrypt && (data.empty() || data.size() % block != 0)) {
        fail(error, Crypto::kErrorBadInput,
             fmt::format("ciphertext of {} bytes is not whole {}-byte blocks", data.size(), block));
        out.clear();
        return false;
    }
    CipherContextPtr context(EVP_CIPHER_CTX_new());
    if (!context
        || EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        fail(error, Crypto::kErrorLibrary, "cannot set up the cipher");
        out.clear();
        return false;
    }
    // Sized, not cleared first: room kept from the frame before is not zero-filled again.
    out.resize(data.size() + block);
    int updated = 0;
    if (!data.empty()
        && EVP_CipherUpdate(context.get(), out.data(), &updated, data.data(), static_cast<int>(data.size()))
               != 1) {
        fail(error, Crypto::kErrorLibrary, "cipher update failed");
        out.clear();
        return false;
    }
    // Final writes after what update produced. Encrypting 16 bytes with AES gives 16 from update
    // and 16 of padding here, 32 in all. Decrypting those 32 gives 16 from update, which holds
    // back the last block, and 0 here once the padding is stripped.
    int finished = 0;
    if (EVP_CipherFinal_ex(context.get(), out.data() + updated, &finished) != 1) {
        // When decrypting, a failure here comes from the data or the key, so it is reported as bad
        // input rather than a library error.
        fail(error, encrypt ? Crypto::kErrorLibrary : Crypto::kErrorBadInput,
             encrypt ? "cipher final failed" : "bad padding or wrong key");
        out.clear();
        return false;
    }
    out.resize(static_cast<size_t>(updated + finished));
    return true;
}

// Gives the buffer form an optional result: a fresh buffer on success, nothing on failure.
std::optional<Bytes> runCipher(const EVP_CIPHER* cipher, bool encrypt, ByteView data, ByteView key,
                               ByteView iv, Error* error) {
    Bytes out;
    if (!runCipherInto(cipher, encrypt, data, key, iv, out, error)) {
        return std::nullopt;
    }
    return out;
}

// Gives null for empty, overlong or non-hexadecimal text. The digit check comes first because
// BN_hex2bn would accept a leading minus sign and stop quietly at the first foreign character.
BignumPtr parseHexNumber(std::string_view hex) {
    const auto isHexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (hex.empty() || hex.size() > kMaxKeyHexDigits || !std::all_of(hex.begin(), hex.end(), isHexDigit)) {
        return nullptr;
    }
    // A string_view need not end in a zero byte, which BN_hex2bn relies on.
    const std::string terminated(hex);
    // Starting from null makes BN_hex2bn allocate the number; it belongs to this function until
    // the BignumPtr takes it.
    BIGNUM* number = nullptr;
    if (BN_hex2bn(&number, terminated.c_str()) != static_cast<int>(hex.size())) {
        BN_free(number);
        return nullptr;
    }
    return BignumPtr(number);
}

// Parses both numbers, rejects impossible ones, then passes them through a parameter list into a
// key the caller owns. An even exponent has no matching private exponent, and an exponent of one
// would leave the message unchanged. Null means `error` has been filled in.
KeyPtr makeRsaPublicKey(std::string_view modulusHex, std::string_view exponentHex, Error* error) {
    const BignumPtr modulus = parseHexNumber(modulusHex);
    const BignumPtr exponent = parseHexNumber(exponentHex);
    // OpenSSL builds a key from any numbers; refuse what cannot be an RSA public key before it does.
    if (!modulus || !exponent || BN_num_bits(modulus.get()) < kMinModulusBits || !BN_is_odd(modulus.get())
        || !BN_is_odd(exponent.get()) || BN_is_one(exponent.get())
        || BN_cmp(exponent.get(), modulus.get()) >= 0) {
        ERR_clear_error();
        setError(error, std::string(Crypto::kErrorDomain), Crypto::kErrorBadKey,
                 "RSA modulus or exponent is not a valid hexadecimal public key");
        return nullptr;
    }
    // The builder refers to the pushed numbers until OSSL_PARAM_BLD_to_param runs, so modulus and
    // exponent must outlive that call.
    const ParamBuilderPtr builder(OSSL_PARAM_BLD_new());
    if (!builder || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, modulus.get()) != 1
        || OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) != 1) {
        fail(error, Crypto::kErrorLibrary, "cannot build RSA key parameters");
        return nullptr;
    }
    const ParamsPtr params(OSSL_PARAM_BLD_to_param(builder.get()));
    const KeyContextPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1
        || EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) != 1) {
        fail(error, Crypto::kErrorBadKey, "cannot make an RSA public key");
        return nullptr;
    }
    return KeyPtr(key);
}

// Gives 0 to 63, or -1 for anything outside the alphabet. "=" is outside it too, which is how
// base64Decode rejects padding in the wrong place.
int base64Value(char c) {
    const size_t at = kBase64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string Crypto::md5Hex(ByteView data) {
    return digestHex(EVP_md5(), data);
}

std::string Crypto::sha1Hex(ByteView data) {
    return digestHex(EVP_sha1(), data);
}

std::string Crypto::sha256Hex(ByteView data) {
    return digestHex(EVP_sha256(), data);
}

// The size is fixed at 16 because MD5 always yields that many bytes; the result is empty if
// OpenSSL refuses the digest.
Bytes Crypto::md5(ByteView data) {
    Bytes digest(16);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) {
        ERR_clear_error();
        return {};
    }
    return digest;
}

std::optional<Bytes> Crypto::aes128CbcEncrypt(ByteView data, ByteView key16, ByteView iv16, Error* error) {
    return runCipher(EVP_aes_128_cbc(), true, data, key16, iv16, error);
}

std::optional<Bytes> Crypto::aes128CbcDecrypt(ByteView data, ByteView key16, ByteView iv16, Error* error) {
    return runCipher(EVP_aes_128_cbc(), false, data, key16, iv16, error);
}

std::optional<Bytes> Crypto::tripleDesCbcEncrypt(ByteView data, ByteView key24, ByteView iv8, Error* error) {
    return runCipher(EVP_des_ede3_cbc(), true, data, key24, iv8, error);
}

std::optional<Bytes> Crypto::tripleDesCbcDecrypt(ByteView data, ByteView key24, ByteView iv8, Error* error) {
    return runCipher(EVP_des_ede3_cbc(), false, data, key24, iv8, error);
}

// `out` is resized to the input plus one block while working, then trimmed to the plaintext. It
// allocates only when its capacity is below that working size.
bool Crypto::tripleDesCbcDecrypt(ByteView data, ByteView key24, ByteView iv8, Bytes& out, Error* error) {
    return runCipherInto(EVP_des_ede3_cbc(), false, data, key24, iv8, out, error);
}

// Encrypts each chunk on its own under one reused context. With a 2048-bit key, blocks are 256
// bytes and carry 245: 300 bytes of input become chunks of 245 and 55, and 512 bytes of output.
// One failed chunk discards the whole result.
std::optional<Bytes> Crypto::rsaPublicEncrypt(ByteView data, std::string_view modulusHex,
                                              std::string_view exponentHex, Error* error) {
    const KeyPtr key = makeRsaPublicKey(modulusHex, exponentHex, error);
    if (!key) {
        return std::nullopt;
    }
    const KeyContextPtr context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) != 1
        || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
        fail(error, Crypto::kErrorLibrary, "cannot set up RSA encryption");
        return std::nullopt;
    }
    const auto blockSize = static_cast<size_t>(EVP_PKEY_get_size(key.get()));
    const size_t capacity = blockSize - kPkcs1Overhead;
    // Rounds up, and gives empty input one block of its own so that it still produces a
    // ciphertext.
    const size_t blocks = data.empty() ? 1 : (data.size() + capacity - 1) / capacity;
    Bytes out(blocks * blockSize);
    // An empty view may hold a null pointer; this gives OpenSSL a valid address to go with the
    // zero length.
    const uint8_t none = 0;
    for (size_t i = 0; i < blocks; ++i) {
        const size_t offset = i * capacity;
        const ByteView chunk = data.subspan(offset, std::min(capacity, data.size() - offset));
        // Goes in as the room available and comes back as the bytes written, so it must be set
        // again for each block.
        size_t written = blockSize;
        if (EVP_PKEY_encrypt(context.get(), out.data() + i * blockSize, &written,
                             chunk.empty() ? &none : chunk.data(), chunk.size()) != 1
            || written != blockSize) {
            fail(error, Crypto::kErrorLibrary, "RSA encryption failed");
            return std::nullopt;
        }
    }
    return out;
}

std::string Crypto::base64Encode(ByteView data) {
    std::string out;
    // The exact final length: 4 bytes of input give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= data.size(); i += 3) {
        const uint32_t triple = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        out += kBase64Alphabet[(triple >> 18) & 63];
        out += kBase64Alphabet[(triple >> 12) & 63];
        out += kBase64Alphabet[(triple >> 6) & 63];
        out += kBase64Alphabet[triple & 63];
    }
    // One or two bytes are left over. The single byte 0x41 becomes 0x410000, whose first two 6-bit
    // groups are both 16, giving "QQ==".
    const size_t rest = data.size() - i;
    if (rest > 0) {
        const uint32_t triple = (uint32_t{data[i]} << 16) | (rest == 2 ? uint32_t{data[i + 1]} << 8 : 0);
        out += kBase64Alphabet[(triple >> 18) & 63];
        out += kBase64Alphabet[(triple >> 12) & 63];
        out += rest == 2 ? kBase64Alphabet[(triple >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Decodes four characters at a time into a 24-bit number and takes its bytes from the top. Empty
// text succeeds with empty bytes, which is distinct from the empty optional of a failure.
std::optional<Bytes> Crypto::base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // The text is at least four characters long here, so looking at the last but one is in
        // range.
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        // Characters that carry data in this group. Only the last group may have fewer than 4; a
        // third "=" falls among these and is refused by base64Value.
        const size_t present = last ? 4 - padding : 4;
        uint32_t quad = 0;
        for (size_t j = 0; j < 4; ++j) {
            int value = 0;
            if (j < present) {
                value = base64Value(text[i + j]);
                if (value < 0) {
                    return std::nullopt;
                }
            }
            quad = (quad << 6) | static_cast<uint32_t>(value);
        }
        // Canonical form only: the bits the padding leaves unused must be zero.
        if ((padding == 1 && last && (quad & 0xFF) != 0) || (padding == 2 && last && (quad & 0xFFFF) != 0)) {
            // "QQ==" gives 0x410000 and passes, while "QR==" gives 0x411000 and is refused, so two
            // different texts cannot decode to the same bytes.
            return std::nullopt;
        }
        out.push_back(static_cast<uint8_t>(quad >> 16));
        if (present > 2) {
            out.push_back(static_cast<uint8_t>(quad >> 8));
        }
        if (present > 3) {
            out.push_back(static_cast<uint8_t>(quad));
        }
    }
    return out;
}

// Lengths are compared first because CRYPTO_memcmp reads the same count from both sides. Two empty
// views are equal without touching their pointers, which may be null.
bool Crypto::constantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// The overwrite has to come before clear(), which sets the size to zero and would leave nothing to
// cover.
void Crypto::cleanse(std::string& secret) {
    if (!secret.empty()) OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

// The limit exists because RAND_bytes takes an int count. Zero bytes is a success with an empty
// buffer, and a generator failure returns nothing rather than a zero-filled buffer.
std::optional<Bytes> Crypto::randomBytes(size_t count, Error* error) {
    if (count > static_cast<size_t>(INT_MAX)) {
        setError(error, std::string(kErrorDomain), kErrorBadInput, "too many random bytes asked for");
        return std::nullopt;
    }
    Bytes out(count);
    if (count > 0 && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        fail(error, kErrorLibrary, "the random generator failed");
        return std::nullopt;
    }
    return out;
}

// Writes the high half of each byte first and keeps leading zeros, so 0x0A becomes "0a" and the
// length is always twice the input.
std::string Crypto::toHex(ByteView data) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(data.size() * 2);
    for (const uint8_t b : data) {
        out += kDigits[b >> 4];
        out += kDigits[b & 15];
    }
    return out;
}

}  // namespace kq
