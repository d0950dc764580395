// A scripted machine for one fuzzer input: drive C: is a temporary directory
// made once per process (and removed at its end), every unit starts afresh,
// and the machine is the current one while the object lives.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/machine.h"

namespace zent::fuzz {

class FuzzMachine {
 public:
  FuzzMachine();
  ~FuzzMachine();
  FuzzMachine(const FuzzMachine&) = delete;
  FuzzMachine& operator=(const FuzzMachine&) = delete;

  platform::ScriptedHost& script() { return *host_; }
  platform::Machine& machine() { return *machine_; }
  // Writes a file into the root of drive C:.
  void WriteFile(const std::string& name, const std::string& bytes);
  // Removes every file of the root of drive C:.
  void ClearFiles();

 private:
  platform::ScriptedHost* host_;
  std::unique_ptr<platform::Machine> machine_;
  std::unique_ptr<platform::MachineScope> scope_;
};

// The host directory behind drive C:.
const std::filesystem::path& FuzzRoot();

}  // namespace zent::fuzz
