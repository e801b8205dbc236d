#pragma once

#include "app/AppLoginRoad.h"

#include <functional>

namespace kq {

// The road of the terminal as shipped: before the login window opens it joins the market-data session
// objects together — the data manager becomes the request proxy's, the log-in object is installed on the
// older session proxy, the data manager's connection life reaches the log-in (re-login, site lists, speed
// tests) and the shell (main window, reset window), and the history engine is armed.
class MarketDataLoginRoad : public AppLoginRoad {
public:
    // `mainWindowVisible` answers whether the main window is on screen; null: never.
    explicit MarketDataLoginRoad(std::function<bool()> mainWindowVisible = nullptr);

    void prepare() override;

private:
    std::function<bool()> m_mainWindowVisible;
    bool m_prepared = false;
};

}  // namespace kq
