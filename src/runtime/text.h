// Bounded CP437 texts: a capacity that carries behaviour, since assigning a
// longer value cuts it, as the programs rely on.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace zent::runtime {

template <size_t N>
class Text {
 public:
  static constexpr size_t kCapacity = N;

  Text() = default;
  Text(std::string_view s) : value_(s.data(), std::min(s.size(), N)) {}  // NOLINT: implicit like a string
  Text(const char* s) : Text(std::string_view(s)) {}                     // NOLINT
  Text(const std::string& s) : Text(std::string_view(s)) {}              // NOLINT

  Text& operator=(std::string_view s) {
    // A value that is (part of) this text itself is copied first.
    std::string cut(s.data(), std::min(s.size(), N));
    value_.swap(cut);
    return *this;
  }
  Text& operator=(const char* s) { return *this = std::string_view(s); }
  Text& operator=(const std::string& s) { return *this = std::string_view(s); }
  template <size_t M>
  Text& operator=(const Text<M>& other) {
    return *this = other.view();
  }

  // Appends what fits.
  Text& operator+=(std::string_view s) {
    size_t room = N - value_.size();
    value_.append(s.data(), std::min(s.size(), room));
    return *this;
  }
  Text& operator+=(char c) {
    if (value_.size() < N) value_.push_back(c);
    return *this;
  }

  const std::string& str() const { return value_; }
  std::string_view view() const { return value_; }
  operator std::string_view() const { return value_; }  // NOLINT
  size_t size() const { return value_.size(); }
  bool empty() const { return value_.empty(); }
  char operator[](size_t i) const { return value_[i]; }
  void clear() { value_.clear(); }

  bool operator==(std::string_view s) const { return value_ == s; }
  template <size_t M>
  bool operator==(const Text<M>& other) const {
    return value_ == other.view();
  }

 private:
  std::string value_;
};

// Pascal-like helpers over CP437 byte strings.
std::string TrimRight(std::string_view s, char c = ' ');
std::string TrimLeft(std::string_view s, char c = ' ');
std::string Trim(std::string_view s, char c = ' ');
// s padded with blanks (or cut) to exactly `width` characters.
std::string PadRight(std::string_view s, size_t width);
// s as it is when it has at most `width` characters, else its first ones
// followed by "..." in exactly `width` (nothing when `width` is below 4).
std::string CutWithEllipsis(std::string_view s, size_t width);
// Decimal form of a number.
std::string IntToStr(long long n);

}  // namespace zent::runtime
