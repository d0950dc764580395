#include <string>
#include <string_view>

#include "config/config_file.h"
#include "platform/dos/dos.h"
#include "platform/exec/environment.h"

namespace zent::config {
namespace {

// A name counts as found when DOS gives attributes for it that mark neither
// a directory nor a volume label.
bool IsPlainFile(std::string_view name) {
  uint8_t attr = 0;
  if (platform::GetFileAttr(name, attr) != platform::doserr::kOk) return false;
  return (attr & (platform::dosattr::kDirectory | platform::dosattr::kVolume)) == 0;
}

}  // namespace

runtime::Text<255> LocateConfig() {
  if (IsPlainFile(kConfigName)) return kConfigName;
  // PATH of the DOS environment: DOS paths separated by ";".
  std::string path = platform::GetEnv("PATH");
  std::string_view rest = path;
  // Each entry up to the next ";"; an entry that ends the text ends the search.
  while (!rest.empty()) {
    size_t semicolon = rest.find(';');
    std::string candidate(rest.substr(0, semicolon));
    rest = semicolon == std::string_view::npos ? std::string_view() : rest.substr(semicolon + 1);
    if (candidate.empty() || (candidate.back() != '\\' && candidate.back() != ':')) candidate += '\\';
    candidate += kConfigName;
    if (IsPlainFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace zent::config
