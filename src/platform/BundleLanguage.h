#pragma once

#include <functional>

namespace kq {

// Called after each change of the app's preferred language (Bundle::setPreferredLanguage), on the thread that
// made it and outside the bundle's lock: the screens' toolkit follows it with its own translations. One
// observer; an empty function removes it. Defined with Bundle, whose header most files include.
void setBundleLanguageObserver(std::function<void()> observer);

}  // namespace kq
