#pragma once

namespace kq {

// One broker account logged in for trading. The user record only keeps these per organisation code; the
// trade messages give them their fields.
class UserTradeAccountInfor {};

}  // namespace kq
