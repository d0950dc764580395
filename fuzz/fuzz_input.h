// Reads a fuzzer's input as a sequence of small values and byte runs, taking
// from the front; once the input runs out every read gives zero or nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zent::fuzz {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return position_ == size_; }
  uint8_t Byte() { return Empty() ? 0 : data_[position_++]; }
  // Up to `length` bytes.
  std::string Bytes(size_t length) {
    size_t take = std::min(length, size_ - position_);
    std::string out(reinterpret_cast<const char*>(data_ + position_), take);
    position_ += take;
    return out;
  }
  // The bytes up to the next `stop` byte (which is used up) or the end.
  std::string Until(char stop) {
    std::string_view rest(reinterpret_cast<const char*>(data_ + position_), size_ - position_);
    size_t end = rest.find(stop);
    std::string out(rest.substr(0, end));
    position_ += end == std::string_view::npos ? rest.size() : end + 1;
    return out;
  }
  std::string Rest() { return Bytes(size_ - position_); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace zent::fuzz
