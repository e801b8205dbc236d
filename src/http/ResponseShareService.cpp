#include "http/ResponseShareService.h"

#include "foundation/AppSetting.h"
#include "http/Request.h"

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
    if (url == data->end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return;
    // The share page picks its language from this, whether or not the address has a query already.
    m_shareUrl = url->get<std::string>() + std::string(kLangSuffix) +
                 Request::langForSetting(AppSetting::defaultSetting().lang());
}

}  // namespace kq
