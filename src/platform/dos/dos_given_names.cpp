#include "platform/dos/dos_given_names.h"

namespace zent::platform {

const std::string* GivenNames::NameOf(const std::string& hostName) const {
  auto found = byHost_.find(hostName);
  return found == byHost_.end() ? nullptr : &found->second;
}

const std::string* GivenNames::HolderOf(const std::string& dosName) const {
  auto found = byDosName_.find(dosName);
  return found == byDosName_.end() ? nullptr : &found->second;
}

void GivenNames::Give(const std::string& hostName, const std::string& dosName) {
  byHost_.emplace(hostName, dosName);
  byDosName_.emplace(dosName, hostName);
}

}  // namespace zent::platform
