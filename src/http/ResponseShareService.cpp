#include "http/ResponseShareService.h"

namespace kq {

void ResponseShareService::reinit() {
    Response::reinit();
    m_shareUrl.clear();
}

void ResponseShareService::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_shareUrl.clear();
    if (!dic.is_object()) return;
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object()) return;
    const auto url = data->find("url");
    if (url != data->end() && url->is_string()) m_shareUrl = url->get<std::string>();
}

}  // namespace kq
