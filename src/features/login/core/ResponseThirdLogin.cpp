#include "features/login/core/ResponseThirdLogin.h"

#include "foundation/VEZServicePackage.h"

#include <algorithm>

namespace kq {

namespace {

std::optional<ResponseThirdLogin::ServicePackages> packagesOf(const nlohmann::json& data) {
    const auto pkgData = data.find("PkgData");
    if (pkgData == data.end()) {
        return ResponseThirdLogin::ServicePackages{};
    }
    if (!pkgData->is_object()) {
        return std::nullopt;
    }
    const auto pkg = pkgData->find("pkg");
    if (pkg == pkgData->end()) {
        return ResponseThirdLogin::ServicePackages{};
    }
    if (pkg->is_null()) {
        return std::nullopt;
    }
    ResponseThirdLogin::ServicePackages packages;
    if (!pkg->is_array()) {
        return packages;
    }
    for (const auto& element : *pkg) {
        if (!element.is_object()) {
            continue;
        }
        auto package = VEZServicePackage::objectWithDictionary(element);
        if (!package) {
            continue;
        }
        const bool known = std::any_of(packages.begin(), packages.end(), [&](const auto& held) {
            return held->packID() == package->packID();
        });
        if (!known) {
            packages.push_back(std::move(package));
        }
    }
    return packages;
}

}  // namespace

void ResponseThirdLogin::reinit() {
    Response::reinit();
    m_fields = {};
    m_fields.session = std::string();
    m_fields.userId = std::string();
    m_fields.mobileNumber = std::string();
    m_userNickName = std::string();
    m_userName = std::string();
    m_setedPassword = 0;
}

void ResponseThirdLogin::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_fields = {};
    m_sp.reset();
    if (result() != kResultSuccess || !dic.is_object()) {
        return;
    }
    const auto data = dic.find(kKeyData);
    if (data == dic.end() || !data->is_object()) {
        return;
    }
    m_fields = LoginReplyFields::fromData(*data);
    m_sp = packagesOf(*data);
}

}  // namespace kq
