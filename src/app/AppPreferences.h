#pragma once

#include <functional>
#include <memory>

namespace kq {

class KQAppAccount;
class KQRDSRequestProxy;
class KQPreferencesWindow;
class PackageOfferStrip;
class ViewController;

// The preferences window of the run: made at its first opening and kept, so that every opening shows the
// same panes, until a log-out (the next user's login type decides the security pane's tabs). Main thread.
void openPreferencesWindow();
// The window made so far; null before the first opening.
KQPreferencesWindow* preferencesWindow();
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
