#pragma once

namespace kq {

// A short sound the system plays without waiting; where no audio device answers it beeps instead.
class SystemSound {
public:
    virtual ~SystemSound() = default;
    virtual void play() = 0;
};

}  // namespace kq
