#pragma once

#include <memory>
#include <string>

#include "marketdata/messages/base/VEZBaseResponse.h"

namespace kq::devconsole {

// One line for a reply the consoles print: its class's own fields where the console knows them, else the
// fields every reply has.
std::string replyText(const std::shared_ptr<VEZBaseResponse>& reply);

}  // namespace kq::devconsole
