/*
 * Checks AES-128 encryption of text fields together with the Base64 and MD5 helpers around it. A
 * parameterised suite compares the results with the openssl command in both directions and skips
 * itself where the command is not available; the other tests need no outside tool. The short calls
 * use one settable field key as both key and IV, and since that key is shared state, a test that
 * changes it holds a guard that puts it back. Absent or undecodable input is expected to give an
 * empty optional.
 */
#include "foundation/SecurityUtil.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kq {
namespace {

// The key text as `openssl enc -K/-iv` takes it: its first 16 bytes, zero-filled, in hex.
std::string opensslKeyHex(std::string_view keyText) {
    // The command gets its key from the same keyBytes the class offers, so this suite alone would
    // not notice a wrongly shaped key. KeyTextsBecomeSixteenBytes checks the shaping against
    // literal bytes.
    return test::toHex(SecurityUtil::keyBytes(keyText));
}

using kq::test::writeFile;
using kq::test::readFile;

// Judges by the exit status alone; the version text is thrown away.
bool haveOpenssl() {
    return test::runCommand("openssl version >/dev/null 2>&1") == 0;
}

// Restores the field key a test changed.
class FieldKeyGuard {
public:
    // Create the guard before calling setFieldKey, since it saves the key in force at this moment.
    // The destructor also runs when an ASSERT leaves the test early, so later tests still find the
    // old key.
    FieldKeyGuard() : m_saved(SecurityUtil::fieldKey()) {}
    ~FieldKeyGuard() { SecurityUtil::setFieldKey(m_saved); }

private:
    std::string m_saved;
};

struct InteropCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // but no spaces.
    std::string name;
    std::string key;
    std::string plain;
};

class SecurityUtilOpensslTest : public ::testing::TestWithParam<InteropCase> {};

// The servers and the stored records were written by other implementations: what we write must be what the
// reference tool writes, byte for byte, and what it writes must read back.
TEST_P(SecurityUtilOpensslTest, FieldEncodingBothWays) {
    if (!haveOpenssl()) {
        GTEST_SKIP() << "no openssl command";
    }
    const auto& param = GetParam();
    test::TempDir dir;
    const std::string keyHex = opensslKeyHex(param.key);
    // The same hex serves as key and IV, as in the calls below. The options -a -A make openssl
    // write and read Base64 on a single line, which matches a field without line breaks.
    const std::string cipherArgs = " -aes-128-cbc -K " + keyHex + " -iv " + keyHex + " -a -A";

    // The text goes through a file, not the command line, so the quotes and Chinese characters in
    // the cases need no shell escaping.
    writeFile(dir / "plain", param.plain);
    std::string theirs;
    ASSERT_EQ(test::runCommand("openssl enc -e" + cipherArgs + " -in " + (dir / "plain").string(), &theirs),
              0);
    const auto ours = SecurityUtil::encryptAES128Data(param.plain, param.key, param.key);
    ASSERT_TRUE(ours);
    // Comparing the text byte for byte works only because key, IV and padding are all fixed: the
    // same input has one possible output.
    EXPECT_EQ(*ours, theirs);

    const auto readBack = SecurityUtil::decryptAES128Data(theirs, param.key, param.key);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(*readBack, param.plain);

    // The newline is added for the openssl input file only; the field itself has none.
    writeFile(dir / "ours.b64", *ours + "\n");
    ASSERT_EQ(test::runCommand("openssl enc -d" + cipherArgs + " -in " + (dir / "ours.b64").string() +
                               " -out " + (dir / "decrypted").string()),
              0);
    EXPECT_EQ(readFile(dir / "decrypted"), param.plain);
}

// The cases cover the shapes that change the padding or the key: empty text, exactly one block of
// 16 bytes, multi-byte characters, a key of 10 characters that is filled up with zeros, and one of
// 32 of which the first 16 count.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecurityUtilOpensslTest,
    ::testing::Values(InteropCase{"FieldKeyEmpty", std::string(SecurityUtil::kDefaultFieldKey), ""},
                      InteropCase{"FieldKeyAscii", std::string(SecurityUtil::kDefaultFieldKey), "hello"},
                      InteropCase{"FieldKeyWholeBlock", std::string(SecurityUtil::kDefaultFieldKey),
                                  "0123456789abcdef"},
                      InteropCase{"FieldKeyChinese", std::string(SecurityUtil::kDefaultFieldKey),
                                  "{\"account\":\"张三\",\"days\":\"30\"}"},
                      InteropCase{"ShortKeyZeroFilled", "0123456789", "30900"},
                      InteropCase{"LongKeyFirstSixteen", "ABCDEF0123456789ZZZZZZZZZZZZZZZZ", "level 2"}),
    [](const auto& info) { return info.param.name; });

TEST(SecurityUtilTest, FieldEncodingUsesTheFieldKeyAsKeyAndIv) {
    const std::string key(SecurityUtil::kDefaultFieldKey);
    EXPECT_EQ(SecurityUtil::fieldKey(), key);
    EXPECT_EQ(SecurityUtil::encryptAESData("30"), SecurityUtil::encryptAES128Data("30", key, key));
    EXPECT_EQ(SecurityUtil::decryptAESData(*SecurityUtil::encryptAES128Data("密码", key, key)), "密码");
}

TEST(SecurityUtilTest, FieldKeyIsASetting) {
    FieldKeyGuard guard;
    // Encrypted before the key changes, so that the last check has a field written under the
    // earlier key.
    const auto underDefault = SecurityUtil::encryptAESData("secret");
    SecurityUtil::setFieldKey("FEDCBA9876543210");
    const auto underOther = SecurityUtil::encryptAESData("secret");
    ASSERT_TRUE(underDefault && underOther);
    EXPECT_NE(*underDefault, *underOther);
    EXPECT_EQ(underOther, SecurityUtil::encryptAES128Data("secret", "FEDCBA9876543210", "FEDCBA9876543210"));
    EXPECT_EQ(SecurityUtil::decryptAESData(*underOther), "secret");
    // A record written under the old key no longer reads: nothing, not garbage.
    EXPECT_EQ(SecurityUtil::decryptAESData(*underDefault), std::nullopt);
}

TEST(SecurityUtilTest, WrongKeyDecryptsToNothing) {
    const std::string key(SecurityUtil::kDefaultFieldKey);
    for (const std::string plain : {"", "a", "password1", "0123456789abcdef", "长一点的中文密码文本"}) {
        const auto field = SecurityUtil::encryptAES128Data(plain, key, key);
        ASSERT_TRUE(field);
        // A wrong key nearly always leaves invalid padding, but by chance about one block in 256
        // ends in a byte that reads as valid. The decrypted bytes must then also be proper UTF-8
        // to count as text. The inputs are fixed, so the outcome is the same on each run.
        for (const std::string wrong : {"7C2E0B9F4A1D83E6", "0000000000000000", "7c2e0b9f4a1d83e5"}) {
            EXPECT_EQ(SecurityUtil::decryptAES128Data(*field, wrong, wrong), std::nullopt)
                << plain << " " << wrong;
        }
        // The right key with another IV garbles the first block only, which still must not pass as a value.
        EXPECT_NE(SecurityUtil::decryptAES128Data(*field, key, "other IV text..."), plain);
    }
}

TEST(SecurityUtilTest, CipherLengthsFollowPadding) {
    const std::string key(SecurityUtil::kDefaultFieldKey);
    struct Case {
        std::string plain;
        size_t cipherBytes;
        size_t base64Chars;
    };
    // Padding adds 1 to 16 bytes, so 15 bytes fill one block while 16 need a second. Base64 turns
    // each started group of 3 bytes into 4 characters: 16 bytes give 24 and 32 give 44. Length
    // counts bytes, not characters: five Chinese characters are 15 bytes and fit one block, six
    // are 18 and need two.
    for (const Case& c :
         {Case{"", 16, 24}, Case{std::string(15, 'x'), 16, 24}, Case{std::string(16, 'x'), 32, 44},
          Case{std::string(17, 'x'), 32, 44}, Case{"一二三四五", 16, 24}, Case{"一二三四五六", 32, 44}}) {
        const auto bytes = SecurityUtil::AES128EncryptWithKey(asBytes(c.plain), key, key);
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->size(), c.cipherBytes) << c.plain;
        const auto field = SecurityUtil::encryptAES128Data(c.plain, key, key);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->size(), c.base64Chars) << c.plain;
    }
    const auto empty = SecurityUtil::encryptAESData("");
    ASSERT_TRUE(empty);
    // 16 bytes are five groups of 3 and one byte over, so the 24 characters end in two padding
    // signs, at positions 22 and 23.
    EXPECT_EQ(empty->substr(22), "==");
    // No random part goes into a field, so equal texts give equal fields.
    EXPECT_EQ(SecurityUtil::encryptAESData("same"), SecurityUtil::encryptAESData("same"));
}

TEST(SecurityUtilTest, KeyTextsBecomeSixteenBytes) {
    const Bytes data = toBytes("any text at all");
    // The explicit length keeps the zeros in the view; without it the literal would end at the
    // first NUL, after ten characters.
    const std::string_view tenWithZeros("0123456789\0\0\0\0\0\0", 16);
    EXPECT_EQ(SecurityUtil::AES128EncryptWithKey(data, "0123456789", "0123456789"),
              SecurityUtil::AES128EncryptWithKey(data, tenWithZeros, tenWithZeros));
    // Of the 32-character key only the first 16 count, and the two function families then give the
    // same bytes.
    EXPECT_EQ(
        SecurityUtil::aes128KTHEncryptWithKey(data, "0123456789ABCDEFfedcba9876543210", "0123456789ABCDEF"),
        SecurityUtil::AES128EncryptWithKey(data, "0123456789ABCDEF", "0123456789ABCDEF"));
    // Two Chinese characters are six bytes in UTF-8, followed by ten zero bytes to make 16.
    EXPECT_EQ(SecurityUtil::keyBytes("中文"), test::fromHex("e4b8ade69687 00000000 00000000 0000"));
    EXPECT_EQ(SecurityUtil::keyBytes(""), Bytes(16, 0));
}

TEST(SecurityUtilTest, DecryptRejectsMalformedInput) {
    const std::string key(SecurityUtil::kDefaultFieldKey);
    const std::string field = *SecurityUtil::encryptAESData("hello");
    // The valid field has 24 characters, so dropping one leaves 23, which cannot be Base64 with
    // its padding.
    EXPECT_EQ(SecurityUtil::decryptAESData(field.substr(0, 23)), std::nullopt);  // not a multiple of 4
    EXPECT_EQ(SecurityUtil::decryptAESData("not base64!!"), std::nullopt);
    EXPECT_EQ(SecurityUtil::decryptAESData(""), std::nullopt);  // no block at all
    const auto oneBlock = *SecurityUtil::AES128EncryptWithKey(asBytes("hello"), key, key);
    // CBC works on whole blocks of 16 bytes, so 15 bytes are refused.
    EXPECT_EQ(SecurityUtil::AES128DecryptWithKey(ByteView(oneBlock).first(15), key, key), std::nullopt);
    EXPECT_EQ(SecurityUtil::aes128KTHDecryptWithKey(oneBlock, key, key), toBytes("hello"));
    // Decrypts and unpads fine, but the bytes are no text.
    const auto notText = SecurityUtil::AES128EncryptWithKey(test::fromHex("ff fe c0 80"), key, key);
    ASSERT_TRUE(notText);
    EXPECT_EQ(SecurityUtil::decryptAESData(SecurityUtil::encodeBase64Data(*notText)), std::nullopt);
}

TEST(SecurityUtilTest, AbsentInAbsentOut) {
    EXPECT_EQ(SecurityUtil::encryptAESData(std::nullopt), std::nullopt);
    EXPECT_EQ(SecurityUtil::decryptAESData(std::nullopt), std::nullopt);
    EXPECT_EQ(SecurityUtil::encryptAES128Data(std::nullopt, "k", "k"), std::nullopt);
    // A missing key or IV counts like a missing text: the result is absent, and no default is used
    // in its place.
    EXPECT_EQ(SecurityUtil::encryptAES128Data("text", std::nullopt, "k"), std::nullopt);
    EXPECT_EQ(SecurityUtil::decryptAES128Data(*SecurityUtil::encryptAESData("x"), "k", std::nullopt),
              std::nullopt);
    EXPECT_EQ(SecurityUtil::encodeBase64String(std::nullopt), std::nullopt);
    EXPECT_EQ(SecurityUtil::decodeBase64String(std::nullopt), std::nullopt);
    // A typed optional variable must behave like the nullopt literal above, although it reaches
    // the parameter by a different conversion.
    const std::optional<std::string> none;
    EXPECT_EQ(SecurityUtil::encryptAESData(none), std::nullopt);
}

TEST(SecurityUtilTest, Base64FollowsRfc4648) {
    struct Case {
        std::string plain;
        std::string encoded;
    };
    // The texts run through each remainder of 3: one byte over gives two padding signs, two bytes
    // over give one, and a full group gives none.
    for (const Case& c :
         {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
          Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{"中文", "5Lit5paH"}}) {
        EXPECT_EQ(SecurityUtil::encodeBase64String(c.plain), c.encoded);
        EXPECT_EQ(SecurityUtil::encodeBase64Data(asBytes(c.plain)), c.encoded);
        EXPECT_EQ(SecurityUtil::decodeBase64String(c.encoded), c.plain);
        EXPECT_EQ(SecurityUtil::decodeBase64Data(asBytes(c.encoded)), c.plain);
    }
    // No line breaks however long.
    EXPECT_EQ(SecurityUtil::encodeBase64String(std::string(200, 'a'))->find('\n'), std::string::npos);
    // These two bytes produce the characters + and /, which shows the standard alphabet is used
    // and not the URL-safe one with - and _.
    EXPECT_EQ(SecurityUtil::encodeBase64Data(test::fromHex("fbff")), "+/8=");
    // Decoding is strict: missing or short padding, a line break, a space and too many padding
    // signs are each refused instead of skipped over.
    for (const std::string bad : {"Zg", "Zm9vYg=", "Zm9v\nYmFy", "Zm9v YmFy", "Z===", "/w=="}) {
        EXPECT_EQ(SecurityUtil::decodeBase64String(bad), std::nullopt) << bad;  // "/w==" is 0xff: no text
    }
}

TEST(SecurityUtilTest, Md5FollowsRfc1321) {
    struct Case {
        std::string text;
        std::string digest;
    };
    // The longer texts reach past one 64-byte block. With 62 bytes there is no room left for the
    // end marker and the 8-byte length, so a second block is needed, and 80 bytes fill more than
    // one block by themselves.
    for (const Case& c :
         {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
          Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
          Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
          Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
          Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
               "d174ab98d277d9f5a5611c2c9f419d9f"},
          Case{"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
               "57edf4a22be3c955ac49da2e2107b67a"}}) {
        // The view selects the form that returns hex text. The byte form below returns the raw
        // digest, which is turned into hex for the comparison.
        EXPECT_EQ(SecurityUtil::md5(std::string_view(c.text)), c.digest) << c.text;
        EXPECT_EQ(test::toHex(SecurityUtil::md5(asBytes(c.text))), c.digest) << c.text;
    }
    EXPECT_EQ(SecurityUtil::md5(std::string_view("中文")),
              "a7bac2239fcdcb3a067903d8077c4a07");  // UTF-8 bytes
    // The text form stops at a NUL; the byte form does not.
    const std::string withNul("abc\0def", 7);
    // This is the digest of "abc" from the table above: the text form sees three bytes of the
    // seven.
    EXPECT_EQ(SecurityUtil::md5(std::string_view(withNul)), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(test::toHex(SecurityUtil::md5(asBytes(withNul))), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace kq
