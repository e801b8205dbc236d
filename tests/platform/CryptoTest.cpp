/*
 * Checks the digests, ciphers, RSA encryption, Base64, random bytes and secret handling of Crypto,
 * partly against fixed vectors and partly against the openssl command. The command-line tests pass
 * data through files in a temporary folder: one side encrypts, the other decrypts, and the result
 * must equal the input. The RSA tests share one key pair, made once for their suite, and take its
 * modulus and exponent as hex from openssl's printed output. These tests need an openssl command
 * that the shell can find.
 */
#include <gtest/gtest.h>

#include "platform/Crypto.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using kq::Crypto;
using kq::test::fromHex;
using kq::test::runCommand;
using kq::test::TempDir;
using kq::test::toHex;

namespace {

// Binary mode keeps line-end bytes unchanged on every platform. The stream closes on return, so
// the file is complete before openssl opens it.
void writeBytes(const std::filesystem::path& path, const kq::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, so the failure shows up in the caller's comparison
// with the expected bytes.
kq::Bytes readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return kq::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Quotes the path for the shell, so that spaces do not split it into two arguments. The path
// itself must hold no single quote.
std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The printed modulus ends with a line break, which would otherwise count as part of the hex
// number.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

}  // namespace

TEST(Crypto, DigestsMatchPublishedVectors) {
    const struct {
        const char* text;
        const char* md5;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::md5Hex(kq::asBytes(c.text)), c.md5) << c.text;
        // The raw digest goes through toHex, so both forms are held to the same published value.
        EXPECT_EQ(toHex(Crypto::md5(kq::asBytes(c.text))), c.md5) << c.text;
    }
    EXPECT_EQ(Crypto::sha1Hex(kq::asBytes("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Crypto::sha256Hex(kq::asBytes("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Crypto, Aes128CbcKnownVectorAndPadding) {
    // NIST SP 800-38A F.2.1, first block; PKCS#7 then appends one full block of padding.
    const auto key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = fromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = Crypto::aes128CbcEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher);
    // 16 bytes of text and 16 of padding. Only the first block can be compared with the published
    // one, as the second holds nothing but padding.
    ASSERT_EQ(cipher->size(), 32u);
    EXPECT_EQ(toHex(kq::Bytes(cipher->begin(), cipher->begin() + 16)), "7649abac8119b246cee98e9b12e9197d");
    EXPECT_EQ(Crypto::aes128CbcDecrypt(*cipher, key, iv), plain);

    // Padding adds 1 to 16 bytes, so the size is (length / 16 + 1) * 16: 15 gives 16, but 16 gives
    // 32.
    for (const auto& [length, expected] : {std::pair{0, 16}, {1, 16}, {15, 16}, {16, 32}, {17, 32}}) {
        const kq::Bytes input(static_cast<size_t>(length), 'x');
        const auto out = Crypto::aes128CbcEncrypt(input, key, iv);
        ASSERT_TRUE(out);
        EXPECT_EQ(out->size(), static_cast<size_t>(expected)) << length;
        EXPECT_EQ(Crypto::aes128CbcDecrypt(*out, key, iv), input) << length;
        EXPECT_EQ(Crypto::aes128CbcEncrypt(input, key, iv), out) << "same key and IV, same output";
    }
}

TEST(Crypto, CipherFailuresAreReported) {
    const auto key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
    const auto iv = fromHex("000102030405060708090a0b0c0d0e0f");
    const auto cipher = *Crypto::aes128CbcEncrypt(kq::asBytes("secret"), key, iv);
    kq::Error error;

    auto otherKey = key;
    // One flipped bit garbles the decrypted block, and the error comes from its broken padding.
    // About one wrong key in 256 would leave padding that looks valid, but the inputs are fixed,
    // so this outcome is the same on every run.
    otherKey[0] ^= 1;
    EXPECT_EQ(Crypto::aes128CbcDecrypt(cipher, otherKey, iv, &error), std::nullopt);
    EXPECT_EQ(error.code, Crypto::kErrorBadInput);

    error.clear();
    // The six letters make one block of 16 bytes; without the last byte, 15 remain, which is no
    // whole number of blocks.
    EXPECT_EQ(Crypto::aes128CbcDecrypt(kq::Bytes(cipher.begin(), cipher.end() - 1), key, iv, &error),
              std::nullopt);
    EXPECT_EQ(error.code, Crypto::kErrorBadInput);
    // Even an empty text encrypts to 16 bytes, so an empty ciphertext cannot be genuine.
    EXPECT_EQ(Crypto::aes128CbcDecrypt({}, key, iv), std::nullopt);

    error.clear();
    // The ciphertext serves as plain input bytes here. AES-128 needs a 16-byte key and gets 15.
    EXPECT_EQ(Crypto::aes128CbcEncrypt(cipher, kq::ByteView(key).first(15), iv, &error), std::nullopt);
    EXPECT_EQ(error.code, Crypto::kErrorBadKey);
    // Triple DES needs 24 bytes of key and 8 of IV. The IV is cut to the right length, which
    // leaves the 16-byte key as the reason for refusal.
    EXPECT_EQ(Crypto::tripleDesCbcEncrypt(cipher, key, kq::ByteView(iv).first(8), &error), std::nullopt);
    EXPECT_EQ(error.code, Crypto::kErrorBadKey);
    EXPECT_EQ(error.domain, Crypto::kErrorDomain);
}

class CryptoCli : public ::testing::Test {
protected:
    TempDir m_dir;
};

TEST_F(CryptoCli, Aes128CbcAgreesWithOpenSslCommand) {
    const std::string keyHex = "00112233445566778899aabbccddeeff";
    const std::string ivHex = "0f0e0d0c0b0a09080706050403020100";
    const auto plain = kq::toBytes("账户密码 password 12345");
    writeBytes(m_dir / "aes.bin", *Crypto::aes128CbcEncrypt(plain, fromHex(keyHex), fromHex(ivHex)));
    // openssl checks and strips the padding itself, so wrong padding makes the command fail
    // instead of leaving extra bytes in the output.
    ASSERT_EQ(runCommand("openssl enc -d -aes-128-cbc -K " + keyHex + " -iv " + ivHex + " -in "
                         + quoted(m_dir / "aes.bin") + " -out " + quoted(m_dir / "aes.txt") + " 2>&1"),
              0);
    EXPECT_EQ(readBytes(m_dir / "aes.txt"), plain);
}

TEST_F(CryptoCli, TripleDesCbcAgreesWithOpenSslCommandBothWays) {
    // 48 hex digits give 24 bytes, three DES keys of 8 bytes each.
    const std::string keyHex = "0123456789abcdeffedcba987654321089abcdef01234567";
    const std::string ivHex = "1234567890abcdef";
    const auto key = fromHex(keyHex);
    const auto iv = fromHex(ivHex);
    const std::string cli = "openssl enc -des-ede3-cbc -K " + keyHex + " -iv " + ivHex;

    // Ours → openssl. 16 bytes take a whole extra block of padding: 24 bytes of ciphertext.
    const auto plain = kq::toBytes("0123456789abcdef");
    const auto cipher = Crypto::tripleDesCbcEncrypt(plain, key, iv);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 24u);
    writeBytes(m_dir / "ours.bin", *cipher);
    ASSERT_EQ(runCommand(cli + " -d -in " + quoted(m_dir / "ours.bin") + " -out " + quoted(m_dir / "ours.txt")
                         + " 2>&1"),
              0);
    EXPECT_EQ(readBytes(m_dir / "ours.txt"), plain);

    // openssl → ours, with a length that is not whole blocks.
    const auto message = kq::toBytes("委托下单 600000 100股 @ 10.01");
    writeBytes(m_dir / "theirs.txt", message);
    ASSERT_EQ(runCommand(cli + " -in " + quoted(m_dir / "theirs.txt") + " -out "
                         + quoted(m_dir / "theirs.bin") + " 2>&1"),
              0);
    EXPECT_EQ(Crypto::tripleDesCbcDecrypt(readBytes(m_dir / "theirs.bin"), key, iv), message);
    // With key and IV fixed, CBC has no random part, so both sides must produce the same
    // ciphertext byte for byte.
    EXPECT_EQ(Crypto::tripleDesCbcEncrypt(message, key, iv), readBytes(m_dir / "theirs.bin"));
}

class CryptoRsa : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The key file has to exist before the two
    // commands that read from it. A 1024-bit key makes each ciphertext block 128 bytes long.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<TempDir>();
        const auto key = quoted(*s_dir / "key.pem");
        ASSERT_EQ(runCommand("openssl genrsa -out " + key + " 1024 2>&1"), 0);
        std::string modulus;
        ASSERT_EQ(runCommand("openssl rsa -in " + key + " -noout -modulus", &modulus), 0);
        ASSERT_EQ(modulus.rfind("Modulus=", 0), 0u) << modulus;
        // The prefix "Modulus=" is 8 characters long; what follows is the hex number and a line
        // break.
        s_modulusHex = trimmed(modulus.substr(8));
        std::string text;
        ASSERT_EQ(runCommand("openssl rsa -in " + key + " -noout -text", &text), 0);
        // The text holds a line such as "publicExponent: 65537 (0x10001)". The search starts at
        // that word, skips the three characters "(0x" and stops before ")", which leaves 10001. If
        // either mark is absent, the result is npos and the assertion below ends the setup.
        const auto at = text.find("(0x", text.find("publicExponent"));
        ASSERT_NE(at, std::string::npos) << text;
        s_exponentHex = text.substr(at + 3, text.find(')', at) - at - 3);
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    // Decrypts one 128-byte block with the private key through the openssl command.
    static kq::Bytes decryptWithCli(const kq::Bytes& block) {
        writeBytes(*s_dir / "block.bin", block);
        // Otherwise the output of an earlier call could be taken for this one's when openssl
        // writes nothing.
        std::filesystem::remove(*s_dir / "plain.bin");
        if (runCommand("openssl pkeyutl -decrypt -pkeyopt rsa_padding_mode:pkcs1 -inkey "
                       + quoted(*s_dir / "key.pem") + " -in " + quoted(*s_dir / "block.bin") + " -out "
                       + quoted(*s_dir / "plain.bin") + " 2>&1")
            != 0) {
            // ASSERT macros need a function returning void, so the failure is recorded by hand and
            // empty bytes are returned.
            ADD_FAILURE() << "openssl could not decrypt";
            return {};
        }
        return readBytes(*s_dir / "plain.bin");
    }

    static inline std::unique_ptr<TempDir> s_dir;
    static inline std::string s_modulusHex;
    static inline std::string s_exponentHex;
};

TEST_F(CryptoRsa, Pkcs1EncryptionDecryptsWithOpenSslCommand) {
    // The shape of the trade link's opening challenge: a 60-byte record in one block.
    kq::Bytes record(60);
    for (size_t i = 0; i < record.size(); ++i) {
        // Gives 1, 8, 15 and so on, modulo 256: i = 37 makes 260, stored as 4. No value repeats
        // within the 60 bytes, so misplaced bytes would show.
        record[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    kq::Error error;
    const auto cipher = Crypto::rsaPublicEncrypt(record, s_modulusHex, s_exponentHex, &error);
    ASSERT_TRUE(cipher) << error.description;
    ASSERT_EQ(cipher->size(), 128u);
    EXPECT_EQ(decryptWithCli(*cipher), record);

    // Random padding: the same record never encrypts the same way twice.
    EXPECT_NE(Crypto::rsaPublicEncrypt(record, s_modulusHex, s_exponentHex), cipher);
}

TEST_F(CryptoRsa, LongInputGoesInBlocksOfTheKeyCapacity) {
    const kq::Bytes plain(200, 0x5a);  // 117 + 83 bytes for a 1024-bit key
    const auto cipher = Crypto::rsaPublicEncrypt(plain, s_modulusHex, s_exponentHex);
    ASSERT_TRUE(cipher);
    // PKCS#1 v1.5 padding takes at least 11 of the 128 bytes in a block, leaving 117 for data. 200
    // bytes therefore need two blocks.
    ASSERT_EQ(cipher->size(), 256u);
    // The helper takes one block at a time, so the halves are decrypted apart, which also shows
    // where the input was split.
    EXPECT_EQ(decryptWithCli(kq::Bytes(cipher->begin(), cipher->begin() + 128)), kq::Bytes(117, 0x5a));
    EXPECT_EQ(decryptWithCli(kq::Bytes(cipher->begin() + 128, cipher->end())), kq::Bytes(83, 0x5a));
}

TEST_F(CryptoRsa, MalformedKeysAreRefused) {
    const auto data = kq::toBytes("x");
    // Some rows are valid hex but useless as keys: exponent 1 leaves the padded data unchanged,
    // the even exponent 10000 has no private counterpart, and c0ffee is a 3-byte modulus, too
    // short for the padding alone.
    for (const auto& [modulus, exponent] : {std::pair<std::string, std::string>{"", "10001"},
                                            {s_modulusHex, ""},
                                            {"0x" + s_modulusHex, "10001"},
                                            {s_modulusHex + "g", "10001"},
                                            {s_modulusHex, "1"},
                                            {s_modulusHex, "10000"},
                                            {"c0ffee", "10001"}}) {
        // A new error for each row, so a code left by an earlier row cannot satisfy the check.
        kq::Error error;
        EXPECT_EQ(Crypto::rsaPublicEncrypt(data, modulus, exponent, &error), std::nullopt) << exponent;
        EXPECT_EQ(error.code, Crypto::kErrorBadKey);
    }
}

TEST(Crypto, Base64EncodesRfc4648Vectors) {
    // Lengths 0 to 6 cover each remainder modulo 3: one byte over gives two padding signs, two
    // bytes over give one.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::base64Encode(kq::asBytes(plain)), encoded);
        EXPECT_EQ(Crypto::base64Decode(encoded), kq::toBytes(plain)) << encoded;
    }
    // Every alphabet character once, in order.
    const auto all = fromHex(
        "00 10 83 10 51 87 20 92 8b 30 d3 8f 41 14 93 51 55 97 61 96 9b 71 d7 9f"
        "82 18 a3 92 59 a7 a2 9a ab b2 db af c3 1c b3 d3 5d b7 e3 9e bb f3 df bf fb ef ff");
    // 51 bytes make 17 groups of three, hence 68 characters and no padding.
    EXPECT_EQ(Crypto::base64Encode(all),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/++//");
    EXPECT_EQ(Crypto::base64Decode(Crypto::base64Encode(all)), all);
}

TEST(Crypto, Base64DecodeIsStrict) {
    // In "Zh==" the second character carries 100001, of which the single output byte uses only the
    // top two bits. A lenient decoder would drop the final 1 and return "f", just as for "Zg==".
    for (const char* bad : {
             "Zg",         // padding missing
             "Zg=",        // length not a multiple of 4
             "Z===",       // too much padding
             "====",       // nothing but padding
             "Zg==Zm9v",   // padding in the middle
             "Zm=v",       // padding inside a quantum
             "Zm9v\n",     // line break
             " Zm9v",      // white space
             "Zm9-",       // URL-safe alphabet
             "Zm9_",
             "Zh==",       // unused bits set: not the canonical form of "f"
             "Zm9=",       // unused bits set: not the canonical form of "fo"
         }) {
        EXPECT_EQ(Crypto::base64Decode(bad), std::nullopt) << bad;
    }
    // The explicit length keeps the four NUL bytes in the view; read as a C string, this would end
    // after "Zm9v" and decode well.
    EXPECT_EQ(Crypto::base64Decode(std::string_view("Zm9v\0\0\0\0", 8)), std::nullopt);
}

TEST(Crypto, RandomBytes) {
    const auto a = Crypto::randomBytes(32);
    const auto b = Crypto::randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    // Two equal draws of 32 random bytes have a chance of 1 in 2^256, so equality would mean the
    // source is not random.
    EXPECT_NE(a, b);
    // Asking for nothing succeeds with empty bytes, which is distinct from the nullopt of a
    // failure.
    EXPECT_EQ(Crypto::randomBytes(0), kq::Bytes{});
}

TEST(Crypto, SecretsCompareWholeAndAreCleansed) {
    const struct {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {{"", "", true},
                 {"pass", "pass", true},
                 {"pass", "Pass", false},
                 {"pass", "pass1", false},
                 {"", "x", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Crypto::constantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
    // The strings differ only after the NUL, so a comparison that stopped there would call them
    // equal.
    EXPECT_FALSE(Crypto::constantTimeEquals(std::string_view("ab\0c", 4), std::string_view("ab\0d", 4)));

    std::string secret = "typed password";
    Crypto::cleanse(secret);
    EXPECT_TRUE(secret.empty());
}
