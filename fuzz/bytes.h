#pragma once
// Values taken from the front of a fuzz input, a byte at a time; past its end,
// zeros, so that every input means something.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/inputs.h"

namespace pension::fuzz {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Empty() const { return at_ == size_; }
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A value of `range`, any of them from one byte.
    int In(InputRange range) { return range.lo + Byte() % (range.hi - range.lo + 1); }
    // What is left.
    std::string_view Rest() {
        const std::string_view rest(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

}  // namespace pension::fuzz
