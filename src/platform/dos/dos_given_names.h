// The DOS names one host directory gave out in a run. A host name keeps the
// name it was first given for the whole run (also when it goes away and comes
// back), and a DOS name once given never passes to another host name, so a
// name held by a list, a tag or a search keeps meaning the same file.
// Kept compact, as a directory may give out a million names: the host names
// once each in blocks that never move, the DOS names in fixed 12-byte fields,
// and both lookups as indexes of record numbers, made when first asked (a
// directory read once, the common case, never asks).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/dos/dos_name_index.h"

namespace zent::platform {

class GivenNames {
 public:
  // The DOS name given to a host name earlier in the run, and the host name
  // as kept here; both empty when none.
  struct Given {
    std::string_view hostName;
    std::string_view dosName;
  };
  Given Of(std::string_view hostName) const;
  std::string_view NameOf(std::string_view hostName) const { return Of(hostName).dosName; }
  // The host name a DOS name was given to; empty when it was given to none.
  std::string_view HolderOf(std::string_view dosName) const;
  // Keeps a copy of a host name, followed by a zero byte, for as long as
  // the store lives: a listing views its names here.
  std::string_view Keep(std::string_view hostName);
  // Records a name given to a host name Keep returned that holds none (a
  // DOS name is at most 12 characters: 8.3).
  void Give(std::string_view keptHostName, std::string_view dosName);
  // How many host names were given a name.
  size_t Count() const { return records_.size(); }
  // Makes room for `more` names to be given without growing on the way.
  void Reserve(size_t more);
  // The last alias number given for an alias prefix (0 before the first).
  uint32_t& LastNumber(const std::string& prefix) { return lastNumber_[prefix]; }

 private:
  static constexpr size_t kDosNameSize = 12;
  struct Record {
    const char* host = nullptr;
    uint32_t hostLength = 0;
    char dos[kDosNameSize] = {};  // padded with zeros
  };
  std::string_view HostOf(uint32_t record) const { return {records_[record].host, records_[record].hostLength}; }
  std::string_view DosOf(uint32_t record) const;
  // Makes the lookups, once.
  void Index() const;

  std::vector<Record> records_;
  std::vector<std::unique_ptr<char[]>> blocks_;  // the host names, end to end
  char* blockNext_ = nullptr;                    // the free part of the last block
  size_t blockFree_ = 0;
  mutable bool indexed_ = false;
  mutable NameIndex byHost_;
  mutable NameIndex byDosName_;
  std::unordered_map<std::string, uint32_t> lastNumber_;
};

}  // namespace zent::platform
