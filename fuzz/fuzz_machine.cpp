/*
 * Gives each fuzzer input a new scripted machine over one temporary directory that the whole
 * process shares. Files therefore outlast the machine that wrote them, until ClearFiles or the end
 * of the process.
 */
#include "fuzz_machine.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace zent::fuzz {

namespace fs = std::filesystem;

namespace {

fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "ZFXXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  // Built before atexit registers the handler, so it is destroyed only after the handler has used
  // it.
  static fs::path made = pattern;
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(made, ignored);
  });
  // The machine starts in the root of C:.
  fs::current_path(made);
  return made;
}

}  // namespace

const fs::path& FuzzRoot() {
  static const fs::path root = MakeRoot();
  return root;
}

FuzzMachine::FuzzMachine() {
  platform::MachineConfig config;
  config.drives['C'] = FuzzRoot().string();
  config.heapBytes = 1u << 20;
  config.emsPresent = false;
  config.xmsPresent = false;
  config.printerPath = (FuzzRoot() / "lpt1.out").string();
  config.environment = {"PATH=", "COMSPEC=/bin/sh"};
  config.useProcessEnvironment = false;
  auto host = std::make_unique<platform::ScriptedHost>();
  // Taken before the move leaves host empty; script() reaches the host through this pointer.
  host_ = host.get();
  machine_ = std::make_unique<platform::Machine>(std::move(host), config);
  scope_ = std::make_unique<platform::MachineScope>(*machine_);
}

FuzzMachine::~FuzzMachine() {
  // The scope was made from the machine, so it ends first.
  scope_.reset();
  machine_.reset();
}

void FuzzMachine::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(FuzzRoot() / name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void FuzzMachine::ClearFiles() {
  std::error_code ignored;
  // Directories go with their contents, but the root itself stays for later machines.
  for (const fs::directory_entry& entry : fs::directory_iterator(FuzzRoot(), ignored))
    fs::remove_all(entry.path(), ignored);
}

}  // namespace zent::fuzz
