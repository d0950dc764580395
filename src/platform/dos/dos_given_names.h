// The DOS names one host directory gave out in a run. A host name keeps the
// name it was first given for the whole run (also when it goes away and comes
// back), and a DOS name once given never passes to another host name, so a
// name held by a list, a tag or a search keeps meaning the same file.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace zent::platform {

class GivenNames {
 public:
  // The DOS name given to a host name earlier in the run; nullptr when none.
  const std::string* NameOf(const std::string& hostName) const;
  // The host name a DOS name was given to; nullptr when it was given to none.
  const std::string* HolderOf(const std::string& dosName) const;
  void Give(const std::string& hostName, const std::string& dosName);
  // The last alias number given for an alias prefix (0 before the first).
  uint32_t& LastNumber(const std::string& prefix) { return lastNumber_[prefix]; }

 private:
  std::unordered_map<std::string, std::string> byHost_;
  std::unordered_map<std::string, std::string> byDosName_;
  std::unordered_map<std::string, uint32_t> lastNumber_;
};

}  // namespace zent::platform
