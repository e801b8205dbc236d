#pragma once

#include <string>

namespace kq {

class KeyedArchiver;
class KeyedUnarchiver;

// What a model object implements to be kept in a keyed archive. The class name is written beside the keys
// and checked when the archive is read back, so an archive of one class never fills another.
class KeyedCoding {
public:
    virtual ~KeyedCoding() = default;

    // Stable across releases: archives on users' disks carry it.
    virtual std::string classNameForCoder() const = 0;
    virtual void encodeWithCoder(KeyedArchiver& coder) const = 0;
    // Reads what it knows and ignores the rest; false rejects the archive (the object decodes to nothing).
    virtual bool initWithCoder(const KeyedUnarchiver& coder) = 0;
};

}  // namespace kq
