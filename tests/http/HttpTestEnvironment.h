/*
 * Gives each HTTP test its own folders, settings and user, so that nothing leaks between tests or
 * into the real home folder. Fixtures derive from it and call its SetUp before their own steps and
 * its TearDown after them, because both clear the server hosts.
 */
#pragma once

#include <gtest/gtest.h>

#include "foundation/AppSetting.h"
#include "foundation/AppUser.h"
#include "http/ResponseServersDomain.h"
#include "platform/UserDefaults.h"
#include "support/TestSupport.h"

#include <memory>
#include <string>

namespace kq::test {

// User folders in a temporary folder, a fresh user object and settings, and no server family configured.
class HttpTestEnvironment : public ::testing::Test {
protected:
    // The folder variables change before the settings and user are made anew, so a path looked up
    // from then on lies in m_dir.
    void SetUp() override {
        m_config = std::make_unique<ScopedVariable>("XDG_CONFIG_HOME", (m_dir / "config").c_str());
        m_data = std::make_unique<ScopedVariable>("XDG_DATA_HOME", (m_dir / "data").c_str());
        m_cache = std::make_unique<ScopedVariable>("XDG_CACHE_HOME", (m_dir / "cache").c_str());
        m_state = std::make_unique<ScopedVariable>("XDG_STATE_HOME", (m_dir / "state").c_str());
        m_home = std::make_unique<ScopedVariable>("HOME", (m_dir / "home").c_str());
        m_defaults = std::make_unique<UserDefaults>(m_dir / "defaults.plist");
        AppSetting::resetForTesting(m_defaults.get());
        AppUser::resetForTesting();
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
    }

    // The settings were given a raw pointer to m_defaults, so they let go of it here, before the
    // fixture's members are destroyed.
    void TearDown() override {
        AppUser::resetForTesting();
        AppSetting::resetForTesting(nullptr);
        ResponseServersDomain::setHosts({});
        ResponseServersDomain::setTestEnvironment(false);
    }

    static AppUser& user() { return AppUser::defaultUser(); }
    static AppSetting& setting() { return AppSetting::defaultSetting(); }

    // Declared first and so destroyed last, after the members that name paths inside it.
    TempDir m_dir;
    std::unique_ptr<ScopedVariable> m_config, m_data, m_cache, m_state, m_home;
    std::unique_ptr<UserDefaults> m_defaults;
};

}  // namespace kq::test
