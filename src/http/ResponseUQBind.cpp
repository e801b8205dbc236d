/*
 * Keeps a copy of the whole reply if its "data" object has a "pkg" key, whatever value that key
 * holds; otherwise the copy is unset.
 */
#include "http/ResponseUQBind.h"

namespace kq {

void ResponseUQBind::reinit() {
    Response::reinit();
    m_pkgService.reset();
}

void ResponseUQBind::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_pkgService.reset();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data != dic.end() && data->is_object() && data->contains("pkg")) m_pkgService = dic;
}

}  // namespace kq
