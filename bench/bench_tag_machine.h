// The machine the list benchmarks run on: the scripted host, drive C: the
// benchmark directories (and any further drives asked for), and the tag
// window of Select Files with its colours.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "bench_directories.h"
#include "filelist/file_lists.h"
#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace zent::bench {

class TagListMachine {
 public:
  explicit TagListMachine(const std::map<char, std::string>& moreDrives = {}) {
    platform::MachineConfig config;
    config.drives['C'] = Directories().Base().string();
    for (const auto& [letter, root] : moreDrives) config.drives[letter] = root;
    config.useProcessEnvironment = false;
    auto host = std::make_unique<platform::ScriptedHost>();
    host_ = host.get();
    machine_ = std::make_unique<platform::Machine>(std::move(host), config);
    scope_ = std::make_unique<platform::MachineScope>(*machine_);
    filelist::SetTagWindow(20, 4, 50, 21, 164, " Tag Files ");
    filelist::SetTagColors(0, 7, 15, 5);
  }
  platform::ScriptedHost& Script() { return *host_; }

 private:
  platform::ScriptedHost* host_ = nullptr;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<platform::MachineScope> scope_;
};

}  // namespace zent::bench
