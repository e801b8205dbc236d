/*
 * Expands the header's flag list into a table of key and member pointer, which the JSON
 * constructor walks, so a flag added to the list is read with no further code here.
 */
#include "foundation/JQWPermissionSwitch.h"

#include "foundation/JQWConfigValue.h"

#include <iterator>

namespace kq {

const JQWPermissionSwitch::Flag JQWPermissionSwitch::kFlags[] = {
#define KQ_JQW_PERMISSION_ENTRY(name) {#name, &JQWPermissionSwitch::m_##name},
    KQ_JQW_PERMISSION_FLAGS(KQ_JQW_PERMISSION_ENTRY)
#undef KQ_JQW_PERMISSION_ENTRY
};

// The header declares the array without a bound, so its length is known only from here on, after
// the definition.
const size_t JQWPermissionSwitch::kFlagCount = std::size(JQWPermissionSwitch::kFlags);

JQWPermissionSwitch::JQWPermissionSwitch(const nlohmann::json& dic) {
    for (const Flag& flag : kFlags) {
        this->*flag.member = JQWConfigValue::flag(JQWConfigValue::member(dic, flag.key));
    }
}

}  // namespace kq
