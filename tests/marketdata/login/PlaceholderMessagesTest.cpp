/*
 * Holds a family of request and response pairs to one shared behaviour: the requests pack no bytes
 * and the responses refuse whatever they are given. A function template makes the checks for one
 * pair, and the single test calls it once per pair, so a new pair of this kind needs just one more
 * line there.
 */
#include <gtest/gtest.h>

#include "marketdata/login/VEZPlaceholderMessages.h"
#include "support/TestSupport.h"

namespace kq {
namespace {

template <class Request, class Response>
void expectPlaceholder() {
    const Request request;
    EXPECT_TRUE(request.toData().empty());
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.responseType(), -1);
    EXPECT_FALSE(Response::objectWithData({}));
    // A complete 10-byte frame: length 0a000000 is 10 in little-endian order, 1227 is type 0x2712
    // or 10002, then a zero integer. It is refused just as the empty input is.
    EXPECT_FALSE(Response::objectWithData(test::fromHex("0a000000 1227 00000000")));
    EXPECT_EQ(Response().description(), "");
}

TEST(PlaceholderMessagesTest, PackNothingAndParseNothing) {
    expectPlaceholder<VEZTerminalRequestLogInRequest, VEZTerminalRequestLogInResponse>();
    expectPlaceholder<VEZTerminalRequestLogIn_PassRequest, VEZTerminalRequestLogIn_PassResponse>();
    expectPlaceholder<VEZTerminalRequestLogIn_UAPRequest, VEZTerminalRequestLogIn_UAPResponse>();
    expectPlaceholder<VEZTerminalRequestLogIn_TradingRequest, VEZTerminalRequestLogIn_TradingResponse>();
    expectPlaceholder<VEZTerminalRequestLogIn_BMPRequest, VEZTerminalRequestLogIn_BMPResponse>();
    expectPlaceholder<VEZTerminalRequestLogInExt_ProxyRequest, VEZTerminalRequestLogInExt_ProxyResponse>();
    expectPlaceholder<VEZRequestLogInExt_BUARequest, VEZRequestLogInExt_BUAResponse>();
    expectPlaceholder<VEZThirdPartyLoginRequest, VEZThirdPartyLoginResponse>();
    expectPlaceholder<VEZUserActionRequest, VEZUserActionResponse>();
    expectPlaceholder<VEZAppLastVersionInfoRequest, VEZAppLastVersionInfoResponse>();
    expectPlaceholder<VEZChgPasswordRequest, VEZChgPasswordResponse>();
    // Checked alone, as no request goes with it here; the input is a bare 6-byte head of type
    // 10002.
    EXPECT_FALSE(VEZReportTerminalInfosResponse::objectWithData(test::fromHex("06000000 1227")));
    EXPECT_EQ(VEZTerminalLogin().type(), -1);
}

}  // namespace
}  // namespace kq
