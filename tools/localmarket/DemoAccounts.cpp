#include "localmarket/DemoAccounts.h"

#include "platform/Crypto.h"

#include <algorithm>

namespace kq::localmarket {

DemoAccounts DemoAccounts::parse(std::string_view list) {
    DemoAccounts accounts;
    while (!list.empty()) {
        const size_t comma = list.find(',');
        const std::string_view entry = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        const size_t colon = entry.find(':');
        if (colon == std::string_view::npos || colon == 0) continue;
        accounts.add({std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))});
    }
    return accounts;
}

void DemoAccounts::add(DemoAccount account) {
    std::erase_if(m_accounts, [&](const DemoAccount& known) { return known.name == account.name; });
    m_accounts.push_back(std::move(account));
}

std::optional<DemoAccount> DemoAccounts::find(std::string_view name) const {
    for (const auto& account : m_accounts) {
        if (name != account.name) continue;
        DemoAccount found = account;
        std::lock_guard lock(m_changed->mutex);
        if (const auto changed = m_changed->byName.find(account.name); changed != m_changed->byName.end()) {
            found.password = changed->second;
        }
        if (const auto granted = m_changed->granted.find(account.name); granted != m_changed->granted.end()) {
            found.granted = granted->second;
        }
        return found;
    }
    // "ORG.account": the organisation code is the terminal's, whatever it is.
    const size_t dot = name.find('.');
    if (dot != std::string_view::npos) return find(name.substr(dot + 1));
    return std::nullopt;
}

bool DemoAccounts::acceptsSaltedDigest(std::string_view name, std::string_view digest) const {
    const auto account = find(name);
    return account && saltedDigest(account->password) == digest;
}

bool DemoAccounts::acceptsDigest(std::string_view name, std::string_view digest) const {
    const auto account = find(name);
    return account && DemoAccounts::digest(account->password) == digest;
}

bool DemoAccounts::acceptsPlain(std::string_view name, std::string_view password) const {
    const auto account = find(name);
    return account && password == account->password;
}

bool DemoAccounts::changePassword(std::string_view name, std::string_view oldPassword,
                                  std::string newPassword) const {
    const auto account = find(name);
    if (!account || account->password != oldPassword) return false;
    std::lock_guard lock(m_changed->mutex);
    m_changed->byName[account->name] = std::move(newPassword);
    return true;
}

bool DemoAccounts::grantPackage(std::string_view name, int32_t packID) const {
    const auto account = find(name);
    if (!account || account->freeApplicationUsed) return false;
    std::lock_guard lock(m_changed->mutex);
    auto& granted = m_changed->granted[account->name];
    if (std::find(granted.begin(), granted.end(), packID) != granted.end()) return false;
    granted.push_back(packID);
    return true;
}

std::string DemoAccounts::saltedDigest(std::string_view password) {
    return digest(std::string(password) + std::string(kLoginSalt));
}

std::string DemoAccounts::digest(std::string_view password) {
    return Crypto::md5Hex(asBytes(password));
}

}  // namespace kq::localmarket
