#include "zent/skip_test.h"

#include <array>

#include "platform/dos/dos.h"

namespace zent::app {
namespace {

constexpr std::array<std::string_view, 8> kSkippedExtensions = {".EXE", ".COM", ".OVR", ".BIN",
                                                                ".TPU", ".OBJ", ".PCX", ".GIF"};

using namespace std::string_view_literals;
// The leading bytes of each kind of file that is no text. bzip2 is "BZh", a
// block size digit and the magic of its first block (or of its end, empty).
// clang-format off
constexpr std::array<std::string_view, 13> kSignatures = {
    "\x7F" "ELF"sv,                             // programs and libraries
    "\x89PNG\r\n\x1A\n"sv,                      // PNG
    "\xFF\xD8\xFF"sv,                            // JPEG
    "GIF87a"sv, "GIF89a"sv,                     // GIF
    "%PDF-"sv,                                  // PDF
    "\x1F\x8B"sv,                                // gzip
    "\xFD" "7zXZ\0"sv,                          // xz
    "\x28\xB5\x2F\xFD"sv,                        // zstd
    "PK\x03\x04"sv, "PK\x05\x06"sv, "PK\x07\x08"sv, // zip: a member, an empty archive, a split one
    "7z\xBC\xAF\x27\x1C"sv,                      // 7z
};
// clang-format on

bool IsBzip2(std::string_view bytes) {
  if (bytes.size() < 5 || bytes.substr(0, 3) != "BZh" || bytes[3] < '1' || bytes[3] > '9') return false;
  std::string_view magic = bytes.substr(4);
  // A block (31 41 59, "1AY") or the end of the stream (17 72 45).
  return magic.starts_with("1AY"sv) || magic.starts_with("\x17\x72\x45"sv);
}

}  // namespace

bool ProcessExtension(std::string_view extension) {
  for (std::string_view skipped : kSkippedExtensions)
    if (extension == skipped) return false;
  return true;
}

std::string_view ExtensionOf(std::string_view name) {
  size_t slash = name.find_last_of("\\:");
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return name.substr(dot, 4);
}

bool HasBinarySignature(std::string_view firstBytes) {
  for (std::string_view signature : kSignatures)
    if (firstBytes.starts_with(signature)) return true;
  return IsBzip2(firstBytes);
}

bool ProcessContent(std::string_view path) {
  uint16_t handle = 0;
  if (platform::DosOpen(path, platform::OpenMode::kRead, handle) != platform::doserr::kOk) return true;
  char bytes[kSignatureBytes];
  uint32_t done = 0;
  uint16_t code = platform::DosRead(handle, bytes, sizeof bytes, done);
  platform::DosClose(handle);
  return code != platform::doserr::kOk || !HasBinarySignature(std::string_view(bytes, done));
}

}  // namespace zent::app
