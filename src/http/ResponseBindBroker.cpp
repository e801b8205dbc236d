/*
 * Takes the earlier user id and the granted packages from a reply's "data" object, then answers
 * which markets those packages cover. The market questions scan the stored packages on each call,
 * so they are meaningful only after initWithDic and answer false for an empty list.
 */
#include "http/ResponseBindBroker.h"

#include "foundation/VEZServicePackage.h"

namespace kq {

namespace {

// The ids are listed one by one, so hasHKLimit sees a further package only once it is added here.
bool isHKQuotePackage(int32_t id) {
    return id == VEZServicePackage::kPackHKStandard || id == VEZServicePackage::kPackHKInstitutional ||
           id == VEZServicePackage::kPackHKProfessional || id == VEZServicePackage::kPackHKMainlandApp ||
           id == VEZServicePackage::kPackHKTrial || id == VEZServicePackage::kPackHKTrialCandidate;
}

bool isUSQuotePackage(int32_t id) {
    return id == AppUser::kPackUSStandard || id == AppUser::kPackUSTrial ||
           id == AppUser::kPackUSProfessional;
}

}  // namespace

void ResponseBindBroker::reinit() {
    Response::reinit();
    m_oldBindUid.clear();
    m_pkgs.clear();
}

void ResponseBindBroker::initWithDic(const nlohmann::json& dic) {
    Response::initWithDic(dic);
    m_oldBindUid.clear();
    m_pkgs.clear();
    // Both members are already empty at this point, so a reply without a "data" object leaves
    // nothing from an earlier one.
    if (!dic.is_object() || !dic.contains(kKeyData) || !dic.at(kKeyData).is_object()) {
        return;
    }
    const nlohmann::json& data = dic.at(kKeyData);
    // "uid" names the passport user the account was bound to before; "pkg" lists what the binding grants.
    if (data.contains("uid")) {
        const auto& uid = data.at("uid");
        // The id may come as text or as a whole number: "123" and 123 both give "123". Another
        // type, such as null or a fraction, gives an empty id.
        m_oldBindUid = uid.is_string()           ? uid.get<std::string>()
                       : uid.is_number_integer() ? uid.dump()
                                                 : std::string();
    }
    if (data.contains("pkg") && data.at("pkg").is_array()) {
        for (const auto& entry : data.at("pkg")) {
            // An entry that yields no package object is skipped, so the list can be shorter than
            // the reply's array.
            if (auto package = VEZServicePackage::objectWithDictionary(entry)) {
                m_pkgs.push_back(std::move(package));
            }
        }
    }
}

bool ResponseBindBroker::hasHKLimit() const {
    for (const auto& package : m_pkgs) {
        if (package && isHKQuotePackage(package->packID())) {
            return true;
        }
    }
    return false;
}

bool ResponseBindBroker::hasUSLimit() const {
    for (const auto& package : m_pkgs) {
        if (package && isUSQuotePackage(package->packID())) {
            return true;
        }
    }
    return false;
}

bool ResponseBindBroker::hasFGLimit() const {
    for (const auto& package : m_pkgs) {
        if (package && package->packID() == kMainlandPackage) {
            return true;
        }
    }
    return false;
}

}  // namespace kq
