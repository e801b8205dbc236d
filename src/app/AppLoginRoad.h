#pragma once

#include "ui/ViewController.h"

#include <memory>
#include <optional>
#include <string>

namespace kq {

// The screens of the login window, by the edition's road into the program.
enum class LoginScreenKind {
    Passport,  // the public edition's passport login
    Broker,    // a broker edition's login
    JQW,       // the JQW broker's own login
};

// What the shell needs of the log-in screens and the market-data log-in: the screens the login window
// shows, and the session objects they rely on. The base road has no screens: the login window then has
// nothing to ask, and the start passes on to the main window as after a log-in.
class AppLoginRoad {
public:
    virtual ~AppLoginRoad() = default;
    // Run once, when the login window is made: installs what the log-in relies on in the session objects
    // (the market-data log-in object, the speed-test link).
    virtual void prepare() {}
    // A new screen of `kind`; null when the road has none.
    virtual std::unique_ptr<ViewController> makeLoginScreen(LoginScreenKind /*kind*/) { return nullptr; }
    // The broker the run's settings choose for the login window; none keeps the edition's own screen.
    virtual std::optional<std::string> loginOrgOfRun() const { return std::nullopt; }
    // The shown broker login screen is told that the organisation changed.
    virtual void reloadLoginScreen(ViewController& /*screen*/) {}
};

}  // namespace kq
