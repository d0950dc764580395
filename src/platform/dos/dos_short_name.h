// An 8.3 name or alias held in place: at most 12 characters, no allocation.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zent::platform {

class ShortName {
 public:
  static constexpr size_t kMaxLength = 12;  // "NAMENAME.EXT"

  ShortName& operator=(std::string_view name) {
    length_ = static_cast<uint8_t>(std::min(name.size(), kMaxLength));
    std::memcpy(text_, name.data(), length_);
    return *this;
  }
  operator std::string_view() const { return {text_, length_}; }

 private:
  char text_[kMaxLength] = {};
  uint8_t length_ = 0;
};

}  // namespace zent::platform
