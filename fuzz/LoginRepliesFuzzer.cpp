// The replies of the market-data log-in family, each frame of the input read by every reply class of the
// family in turn (log-in, verification, account information, click-quote server, password change,
// relation setting), and what a screen shows of each.

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "marketdata/login/VEZChangePasswordResponse.h"
#include "marketdata/login/VEZ_MDF_Server_InfoResponse.h"
#include "marketdata/transport/RDSUAP_VerifyAccountResponse.h"
#include "marketdata/transport/VEZAccountInfoResponse.h"
#include "marketdata/transport/VEZLoginResponse.h"
#include "marketdata/transport/VEZ_RelationSetting_Response.h"

#include <cstddef>
#include <cstdint>

using namespace kq;

KQ_FUZZ_TEST_ONE_INPUT(LoginReplies) {
    for (const Bytes& frame : fuzz::framesOf(ByteView(data, size))) {
        if (const auto login = VEZLoginResponse::objectWithData(frame)) {
            (void)login->description();
        }
        if (const auto account = VEZAccountInfoResponse::objectWithData(frame)) {
            (void)account->description();
        }
        (void)RDSUAP_VerifyAccountResponse::objectWithData(frame);
        (void)VEZ_MDF_Server_InfoResponse::objectWithData(frame);
        (void)VEZChangePasswordResponse::objectWithData(frame);
        (void)VEZ_RelationSetting_Response::objectWithData(frame);
    }
    return 0;
}
