#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kq {

class ViewController;

// One row of the table-based mode list: a title, an image name and the screen, made at once from the name of
// its class. Screen classes make themselves known under their names with registerClass(); a name nobody
// registered gives a row without a screen.
struct Mode {
    using Factory = std::function<std::unique_ptr<ViewController>()>;

    Mode(std::string modetitle, std::string modeimg, std::string modevc);

    // Main thread only, like the screens it makes.
    static void registerClass(std::string name, Factory factory);
    static void unregisterClass(std::string_view name);

    std::string modetitle;
    std::string modeimg;
    std::string modevc;
    std::shared_ptr<ViewController> viewcontroller;
};

}  // namespace kq
