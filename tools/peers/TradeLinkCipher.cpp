#include "peers/TradeLinkCipher.h"

#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace kq::peers {
namespace {

struct PkeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct BignumDeleter {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
struct BioFreeDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};

std::string bignumHex(EVP_PKEY* key, const char* name) {
    BIGNUM* raw = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &raw) != 1) return {};
    std::unique_ptr<BIGNUM, BignumDeleter> number(raw);
    char* hex = BN_bn2hex(number.get());
    if (!hex) return {};
    std::string text(hex);
    OPENSSL_free(hex);
    // BN_bn2hex drops a leading zero digit; the exponent is published as whole bytes.
    if (text.size() % 2 != 0) text.insert(text.begin(), '0');
    return text;
}

std::array<uint8_t, TradeLinkCipher::kKeyLength> completeKey(const std::string& text) {
    std::array<uint8_t, TradeLinkCipher::kKeyLength> key{};
    const size_t end = std::min({text.size(), TradeLinkCipher::kKeyLength, std::strlen(text.c_str())});
    for (size_t i = 0; i < key.size(); ++i) key[i] = i < end ? static_cast<uint8_t>(text[i]) : uint8_t(i);
    return key;
}

std::optional<Bytes> tripleDes(ByteView input, const std::string& keyText, const TradeLinkCipher::Iv& iv,
                               bool encrypt, bool padding) {
    const auto key = completeKey(keyText);
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_des_ede3_cbc(), nullptr, key.data(), iv.data(),
                                      encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX_set_padding(context.get(), padding ? 1 : 0);
    Bytes out(input.size() + 16);
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) !=
            1 ||
        EVP_CipherFinal_ex(context.get(), out.data() + written, &last) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + last));
    return out;
}

}  // namespace

struct TradeLinkCipher::KeyPair::Key {
    std::unique_ptr<EVP_PKEY, PkeyDeleter> pkey;
};

TradeLinkCipher::KeyPair::KeyPair(std::unique_ptr<Key> key) : m_key(std::move(key)) {}
TradeLinkCipher::KeyPair::~KeyPair() = default;
TradeLinkCipher::KeyPair::KeyPair(KeyPair&&) noexcept = default;
TradeLinkCipher::KeyPair& TradeLinkCipher::KeyPair::operator=(KeyPair&&) noexcept = default;

std::optional<TradeLinkCipher::KeyPair> TradeLinkCipher::KeyPair::generate(std::string* error) {
    auto key = std::make_unique<Key>();
    key->pkey.reset(EVP_RSA_gen(1024));
    if (!key->pkey) {
        ERR_clear_error();
        if (error) *error = "cannot make an RSA key pair";
        return std::nullopt;
    }
    return KeyPair(std::move(key));
}

std::optional<TradeLinkCipher::KeyPair> TradeLinkCipher::KeyPair::fromPem(const std::string& pem,
                                                                          std::string* error) {
    std::unique_ptr<BIO, BioFreeDeleter> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    auto key = std::make_unique<Key>();
    if (bio) key->pkey.reset(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    if (!key->pkey || EVP_PKEY_get_base_id(key->pkey.get()) != EVP_PKEY_RSA ||
        EVP_PKEY_get_bits(key->pkey.get()) != 1024) {
        ERR_clear_error();
        if (error) *error = "not a 1024-bit RSA private key in PEM form";
        return std::nullopt;
    }
    return KeyPair(std::move(key));
}

std::optional<TradeLinkCipher::KeyPair> TradeLinkCipher::KeyPair::loadOrCreate(const std::string& path,
                                                                               std::string* error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if ((info.st_mode & 077) != 0) {
            if (error) *error = path + " may be read by others; keep it mode 0600";
            return std::nullopt;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return fromPem(text.str(), error);
    }
    auto pair = generate(error);
    if (!pair) return std::nullopt;
    const std::string pem = pair->privatePem();
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    const bool written = ::write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        if (error) *error = "cannot write " + path;
        return std::nullopt;
    }
    return pair;
}

std::string TradeLinkCipher::KeyPair::privatePem() const {
    std::unique_ptr<BIO, BioFreeDeleter> bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), m_key->pkey.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1) {
        ERR_clear_error();
        return {};
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

std::string TradeLinkCipher::KeyPair::modulusHex() const {
    return bignumHex(m_key->pkey.get(), OSSL_PKEY_PARAM_RSA_N);
}

std::string TradeLinkCipher::KeyPair::exponentHex() const {
    return bignumHex(m_key->pkey.get(), OSSL_PKEY_PARAM_RSA_E);
}

std::optional<Bytes> TradeLinkCipher::KeyPair::decrypt(ByteView block) const {
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextDeleter> context(
        EVP_PKEY_CTX_new_from_pkey(nullptr, m_key->pkey.get(), nullptr));
    Bytes out(256);
    size_t length = out.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), out.data(), &length, block.data(), block.size()) != 1) {
        ERR_clear_error();
        return std::nullopt;
    }
    out.resize(length);
    return out;
}

std::optional<Bytes> TradeLinkCipher::encrypt(ByteView plaintext, const std::string& keyText, const Iv& iv) {
    return tripleDes(plaintext, keyText, iv, true, true);
}

std::optional<Bytes> TradeLinkCipher::decrypt(ByteView ciphertext, const std::string& keyText, const Iv& iv) {
    return tripleDes(ciphertext, keyText, iv, false, true);
}

std::optional<Bytes> TradeLinkCipher::encryptRaw(ByteView blocks, const std::string& keyText, const Iv& iv) {
    if (blocks.size() % 8 != 0) return std::nullopt;
    return tripleDes(blocks, keyText, iv, true, false);
}

std::string TradeLinkCipher::randomKeyText() {
    std::string text;
    while (text.size() < kKeyLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) return {};
        if ((byte & 0x7f) != 0) text.push_back(static_cast<char>(byte & 0x7f));
    }
    return text;
}

}  // namespace kq::peers
