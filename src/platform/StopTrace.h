#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kq {

// The stops of the services the tear-down ends, in the order they are called. It records only while a test
// has it on: a stop called twice, or out of its place, then shows, though every stop is safe to call again.
class StopTrace {
public:
    // On or off; either way what was recorded is dropped.
    static void setRecording(bool on);
    static void note(std::string_view stop);
    static std::vector<std::string> recorded();
};

}  // namespace kq
