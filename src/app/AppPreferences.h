#pragma once

#include <functional>
#include <memory>

namespace kq {

class KQAppAccount;
class KQRDSRequestProxy;
class KQPreferencesWindow;
class PackageOfferStrip;
class ViewController;

// A preferences window over the shell's user, settings and trade log-in. Main thread.
std::unique_ptr<KQPreferencesWindow> makePreferencesWindow();
// After a changed login password: the signed-in account's remembered password goes from the store (its
// name stays), as it no longer opens the account.
void forgetRememberedLoginPassword(KQAppAccount& store);
// The quick setup the login screen's settings button opens; `done` closes its popover.
std::function<std::unique_ptr<ViewController>(std::function<void()> done)> makeQuickSetupMaker();
// Makes the stock page's offer strip of real-time quotes, with its free application; once applied for, it
// drops `requestProxy`'s link so that the new rights come with the next log-in.
std::function<std::unique_ptr<PackageOfferStrip>()> makePackageOfferStripMaker(
    std::shared_ptr<KQRDSRequestProxy> requestProxy);

}  // namespace kq
