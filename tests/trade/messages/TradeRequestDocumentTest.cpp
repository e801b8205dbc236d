/*
 * Builds trade requests through their setters, turns them into inner frames with toData and reads
 * those frames back to check what would be sent. A frame is a ten-byte little-endian header (total
 * size, type, document length) followed by an XML document. The parse helper splits the frame and
 * hands the text to the peer's reader, so a mistake shared by the program's own writer and reader
 * would still show. A table of cases fixes the order of elements and attributes, and later tests
 * cover exact bytes, escaping and the masked copy for the log.
 */
#include <gtest/gtest.h>

#include "foundation/Tools.h"
#include "peers/TradeXml.h"
#include "support/TestSupport.h"
#include "trade/messages/KQUnbindDeviceReq.h"
#include "trade/messages/ReqChangPassword.h"
#include "trade/messages/ReqLogin.h"
#include "trade/messages/ReqLoginout.h"
#include "trade/messages/ReqVerifycode.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using kq::BaseReq;
using kq::Bytes;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The document inside an inner frame, read with the trade server's own reader, not ours.
struct ParsedRequest {
    // Counts the whole frame including its header, so it is ten more than length.
    uint32_t total = 0;
    uint16_t type = 0;
    // Size of the document in bytes, without the header.
    uint32_t length = 0;
    std::string text;
    // Stays empty when the frame is too short or its text does not parse, so tests assert on it
    // before reading further.
    std::optional<kq::peers::TradeXmlElement> root;
};

// Reads four bytes, lowest first, without a bounds check: the caller must know that at + 3 is
// inside the buffer. Each byte is widened before the shift, because a byte of 0x80 or more shifted
// by 24 as a signed int would not fit.
uint32_t le32(const Bytes& bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

ParsedRequest parse(const Bytes& frame) {
    ParsedRequest parsed;
    // The header fields end at byte 10. A shorter frame, such as the empty one a plain BaseReq
    // gives, returns the defaults and no root.
    if (frame.size() < 10) {
        return parsed;
    }
    parsed.total = le32(frame, 0);
    parsed.type = static_cast<uint16_t>(frame[4] | frame[5] << 8);
    parsed.length = le32(frame, 6);
    parsed.text.assign(frame.begin() + 10, frame.end());
    parsed.root = kq::peers::TradeXml::parse(parsed.text);
    return parsed;
}

// Keeps document order and repeated names, so comparing two lists also checks the sequence.
// Attributes are not included.
Pairs childrenOf(const kq::peers::TradeXmlElement& root) {
    Pairs children;
    for (const auto& child : root.children) {
        children.emplace_back(child.name, child.text);
    }
    return children;
}

// Asks the running machine for its id, so the expected device_code fits whichever host runs the
// tests. A host without one is expected to send "".
std::string device() {
    return kq::Tools::getHardwareUUID().value_or("");
}

struct RequestCase {
    const char* name;
    // A factory and not a finished object, so the request is created when its case runs.
    std::function<std::shared_ptr<BaseReq>()> make;
    std::string root;
    Pairs children;  // "extra" stands with empty text; its attributes follow
    Pairs extra;
};

// The common starting point of the login cases, which then add just what makes them different.
std::shared_ptr<kq::ReqLogin> login() {
    auto request = std::make_shared<kq::ReqLogin>();
    request->setMsgnum(120);
    request->setUser_id("demo01");
    request->setPassword("pw");
    request->setLanguage(kq::ReqLogin::languageForSetting(1));
    request->setTerminal_type("MAC");
    return request;
}

// The encoding child is expected although login() never sets it: the request supplies it. An unset
// session is still written, as an empty element.
Pairs loginChildren(const std::string& session = "") {
    return {{"user_id", "demo01"}, {"password", "pw"},   {"language", "CHS"}, {"terminal_type", "MAC"},
            {"encoding", "utf8"},  {"session", session}, {"extra", ""}};
}

// Values that are not set show up in two ways: some attributes, such as phoneNumber, are written
// empty, while sms_serialno, send_way and verifycode_adderss are left out of a login that does not
// set them. The expected lists must hold exactly what is written, in order.
std::vector<RequestCase> cases() {
    return {
        {"first login", [] { return login(); }, "login", loginChildren(),
         {{"opt_code", ""}, {"device_code", device()}, {"device_name", "MAC"}, {"phoneNumber", ""},
          {"areaCode", ""}}},
        {"two-factor login by SMS",
         [] {
             // The sole login case with a code and a delivery channel. The three extra attributes
             // come after areaCode, and the session moves from empty to "S-1".
             auto request = login();
             request->setSession("S-1");
             request->setOtpcode("123456");
             request->setIsoptcode(true);
             request->setIszuvarozaroptcode(true);
             request->setSms_serialno("77");
             request->setSend_way("S");
             request->setVerifycode_adderss("138****0000");
             request->setPhone_code("13800000000");
             request->setArea_code("86");
             return request;
         },
         "login", loginChildren("S-1"),
         {{"opt_code", "123456"},
          {"device_code", device()},
          {"device_name", "MAC"},
          {"phoneNumber", "13800000000"},
          {"areaCode", "86"},
          {"sms_serialno", "77"},
          {"send_way", "S"},
          {"verifycode_adderss", "138****0000"}}},
        {"session-token login without matchno",
         [] {
             // With type 5 the useridtype attribute appears between device_name and phoneNumber.
             // No matchno was set, and none is written, not even an empty one.
             auto request = login();
             request->setUseridtype(5);
             return request;
         },
         "login", loginChildren(),
         {{"opt_code", ""}, {"device_code", device()}, {"device_name", "MAC"}, {"useridtype", "5"},
          {"phoneNumber", ""}, {"areaCode", ""}}},
        {"session-token login with matchno",
         [] {
             auto request = login();
             request->setUseridtype(5);
             request->setMatchno("M9");
             return request;
         },
         "login", loginChildren(),
         {{"opt_code", ""}, {"device_code", device()}, {"device_name", "MAC"}, {"useridtype", "5"},
          {"matchno", "M9"}, {"phoneNumber", ""}, {"areaCode", ""}}},
        {"other user id type",
         [] {
             // Type 3 writes neither useridtype nor matchno, though both were set. Compare the
             // case above, where type 5 sends both.
             auto request = login();
             request->setUseridtype(3);
             request->setMatchno("M9");
             return request;
         },
         "login", loginChildren(),
         {{"opt_code", ""}, {"device_code", device()}, {"device_name", "MAC"}, {"phoneNumber", ""},
          {"areaCode", ""}}},
        {"verification code",
         [] {
             // Here areaCode comes before phoneNumber, the reverse of a login, and an unset
             // verify_type or verifycode_adderss is written empty. The password element is also
             // present without having been set.
             auto request = std::make_shared<kq::ReqVerifycode>();
             request->setMsgnum(121);
             request->setUser_id("demo01");
             request->setPhone_code("13800000000");
             request->setSend_way("E");
             return request;
         },
         "verifycode", {{"user_id", "demo01"}, {"password", ""}, {"session", ""}, {"extra", ""}},
         {{"device_code", device()}, {"device_name", "MAC"}, {"areaCode", ""}, {"phoneNumber", "13800000000"},
          {"verify_type", ""}, {"verifycode_adderss", ""}, {"send_way", "E"}}},
        {"password change, reset type unset",
         [] {
             // The value from setAe_id is expected in an element named ae. An unset reset_type is
             // still sent, as an empty attribute.
             auto request = std::make_shared<kq::ReqChangPassword>();
             request->setMsgnum(122);
             request->setUser_id("D001");
             request->setPassword("old");
             request->setNewpassword("new");
             request->setAe_id("AE7");
             return request;
         },
         "change_password",
         {{"user_id", "D001"}, {"session", ""}, {"password", "old"}, {"new_password", "new"}, {"ae", "AE7"},
          {"extra", ""}},
         {{"reset_type", ""}}},
        {"forgotten-password change",
         [] {
             // No old password is given, yet its element keeps its place between session and
             // new_password.
             auto request = std::make_shared<kq::ReqChangPassword>();
             request->setMsgnum(123);
             request->setUser_id("D001");
             request->setNewpassword("new");
             request->setReset_type("2");
             return request;
         },
         "change_password",
         {{"user_id", "D001"}, {"session", ""}, {"password", ""}, {"new_password", "new"}, {"ae", ""},
          {"extra", ""}},
         {{"reset_type", "2"}}},
        {"logout",
         [] {
             // A logout has no extra element, and the company set here appears nowhere in the
             // expected document.
             auto request = std::make_shared<kq::ReqLoginout>();
             request->setMsgnum(124);
             request->setUser_id("D001");
             request->setPassword("pw");
             request->setSession("S-1");
             request->setCurrcompany("WUE");
             return request;
         },
         "logout", {{"user_id", "D001"}, {"password", "pw"}, {"session", "S-1"}}, {}},
    };
}

TEST(TradeRequestDocument, ChildrenAndAttributesInOrder) {
    for (const auto& item : cases()) {
        SCOPED_TRACE(item.name);
        const auto request = item.make();
        const ParsedRequest parsed = parse(request->toData());
        // A failed assertion leaves the whole test, so the remaining cases do not run. The text is
        // printed to show what could not be read.
        ASSERT_TRUE(parsed.root) << parsed.text;
        EXPECT_EQ(parsed.type, BaseReq::kInnerTypeRequest);
        EXPECT_EQ(parsed.length, parsed.text.size());
        EXPECT_EQ(parsed.total, parsed.text.size() + 10);
        EXPECT_EQ(parsed.root->name, item.root);
        // Compares the full attribute list, so any attribute on the root besides msgnum fails the
        // case.
        EXPECT_EQ(parsed.root->attributes, (Pairs{{"msgnum", std::to_string(request->msgnum())}}));
        EXPECT_EQ(childrenOf(*parsed.root), item.children);
        const auto* extra = parsed.root->child("extra");
        // A missing extra counts as no attributes. The comparison of the children above already
        // settles whether the element itself is there.
        EXPECT_EQ(extra ? extra->attributes : Pairs{}, item.extra);
    }
}

TEST(TradeRequestDocument, InnerFrameOfALogoutIsExact) {
    kq::ReqLoginout request;
    request.setMsgnum(120);
    request.setUser_id("U1");
    const std::string document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<logout msgnum=\"120\"><user_id>U1</user_id><password/><session/></logout>\n";
    // 112 bytes of document: 122 = 0x7a in all, type 51000 = 0xc738.
    const Bytes expected = [&] {
        // The header bytes in order: 7a000000 is the total of 122, 38c7 the type with its low byte
        // first, and 70000000 the document length of 112.
        Bytes bytes = kq::test::fromHex("7a00000038c770000000");
        bytes.insert(bytes.end(), document.begin(), document.end());
        return bytes;
    }();
    EXPECT_EQ(kq::test::toHex(request.toData()), kq::test::toHex(expected));
}

TEST(TradeRequestDocument, NegativeNumbersAndMultibyteTextAreMeasuredInBytes) {
    kq::ReqLoginout request;
    request.setMsgnum(-7);
    // Two characters that take six bytes in UTF-8. A length counted in characters would come out
    // four short of the real document.
    request.setUser_id("账户");
    const ParsedRequest parsed = parse(request.toData());
    ASSERT_TRUE(parsed.root);
    EXPECT_EQ(parsed.root->attribute("msgnum"), "-7");
    EXPECT_EQ(parsed.root->childText("user_id"), "账户");
    EXPECT_EQ(parsed.length, parsed.text.size());
    // Looks in the raw text, since a parsed value would look the same if the characters had been
    // written as numeric references.
    EXPECT_NE(parsed.text.find("账户"), std::string::npos);
}

TEST(TradeRequestDocument, ReservedAndIllegalCharactersInValues) {
    kq::ReqLoginout request;
    // The control characters 0x01 and 0x1f are expected to vanish, while the tab and the reserved
    // characters must survive the round trip.
    request.setUser_id(std::string("a&b<c>\"d\x01\x1f\te"));
    request.setPassword(std::string("p\xff" "q"));  // broken UTF-8 never reaches the wire
    const ParsedRequest parsed = parse(request.toData());
    ASSERT_TRUE(parsed.root) << parsed.text;
    EXPECT_EQ(parsed.root->childText("user_id"), "a&b<c>\"d\te");
    EXPECT_EQ(parsed.root->childText("password"), "pq");
    // The parsed value cannot show how it was written, so the escaped form is checked in the
    // document text itself.
    EXPECT_NE(parsed.text.find("a&amp;b&lt;c&gt;"), std::string::npos);
}

TEST(TradeRequestDocument, BaseRequestHasNoDocument) {
    // Without a document there is no frame at all, not even a header. This differs from innerFrame
    // with an empty text, which gives the ten header bytes.
    EXPECT_TRUE(BaseReq().toData().empty());
    // A null text still makes a whole frame.
    EXPECT_EQ(kq::test::toHex(BaseReq::innerFrame(BaseReq::kInnerTypeRequest, "")), "0a00000038c700000000");
}

// What the request log holds: never a password, new password, in the form it has in the document or as typed.
TEST(TradeRequestDocument, LoggedCopyHoldsNoSecret) {
    struct LogCase {
        const char* name;
        std::shared_ptr<BaseReq> request;
        std::vector<std::string> secrets;
        std::vector<std::string> kept;  // still readable
    };
    auto change = std::make_shared<kq::ReqChangPassword>();
    change->setUser_id("D001");
    // The reserved characters give this password two spellings, the typed one and the escaped one
    // in the document. Neither may reach the log.
    change->setPassword("o&ld<1>");
    change->setNewpassword("N3w\"pw");
    // No old password is set, so its element should stay readable as <password/> while the new one
    // is masked.
    auto newOnly = std::make_shared<kq::ReqChangPassword>();
    newOnly->setUser_id("D001");
    newOnly->setNewpassword("fresh");
    // The user id contains the password's text. Masking therefore has to go by value and not just
    // by element, giving "xx-******-xx".
    auto inside = std::make_shared<kq::ReqLoginout>();
    inside->setUser_id("xx-secret-xx");
    inside->setPassword("secret");
    // With an empty password there is nothing to hide, and the logged copy must equal the
    // document.
    auto empty = std::make_shared<kq::ReqLoginout>();
    empty->setUser_id("D001");
    auto unbind = std::make_shared<kq::KQUnbindDeviceReq>();
    unbind->setUser_id("D001");
    // This code travels as the opt_code attribute, so masking has to cover attributes as well as
    // element text.
    unbind->setOtpcode("Otp-55129");
    const std::vector<LogCase> logCases = {
        {"both passwords", change, {"o&ld<1>", "o&amp;ld&lt;1&gt;", "N3w\"pw"}, {"D001"}},
        {"new password only", newOnly, {"fresh"}, {"D001", "<password/>"}},
        {"password inside another value", inside, {"secret"}, {"xx-******-xx"}},
        {"no password", empty, {}, {"<password/>", "D001"}},
        {"the unbinding's one-time code", unbind, {"Otp-55129"}, {"D001", "opt_code=\"******\""}},
    };
    for (const auto& item : logCases) {
        SCOPED_TRACE(item.name);
        const Bytes frame = item.request->toData();
        // Skips the ten header bytes, because maskedForLog works on the document text.
        const std::string sent(frame.begin() + 10, frame.end());
        const std::string logged = item.request->maskedForLog(sent);
        for (const auto& secret : item.secrets) {
            EXPECT_EQ(logged.find(secret), std::string::npos) << logged;
        }
        for (const auto& text : item.kept) {
            EXPECT_NE(logged.find(text), std::string::npos) << logged;
        }
        // Works in both directions: a case with secrets must come out changed, and one without
        // must come out identical.
        EXPECT_EQ(logged == sent, item.secrets.empty());
    }
    // The frame that is sent still carries the password.
    const Bytes frame = change->toData();
    EXPECT_NE(std::string(frame.begin(), frame.end()).find("o&amp;ld&lt;1&gt;"), std::string::npos);
}

TEST(TradeRequestDocument, LanguageFollowsTheSetting) {
    EXPECT_EQ(kq::ReqLogin::languageForSetting(1), "CHS");
    EXPECT_EQ(kq::ReqLogin::languageForSetting(2), "CHT");
    EXPECT_EQ(kq::ReqLogin::languageForSetting(3), "ENG");
    // An unknown setting gives no language at all, so no default is chosen for the caller.
    EXPECT_EQ(kq::ReqLogin::languageForSetting(0), std::nullopt);
}

}  // namespace
