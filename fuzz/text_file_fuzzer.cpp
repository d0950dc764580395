// The text-file reader: the fuzzer's bytes are a file, read line by line
// through the public reading calls with a fuzzed buffer size and line
// capacity until its end.
//
// Input: buffer size byte, capacity byte, then the file's bytes.
#include <cstdlib>
#include <string>

#include "fuzz_input.h"
#include "fuzz_machine.h"
#include "runtime/exit_chain.h"
#include "runtime/text_file.h"

namespace {

using namespace zent;

void Require(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  fuzz::FuzzMachine machine;
  size_t bufferSize = input.Byte() + 1;
  size_t capacity = input.Byte() + 1;
  std::string bytes = input.Rest();
  machine.WriteFile("INPUT.TXT", bytes);

  runtime::TextFile file(bufferSize);
  runtime::Assign(file, "INPUT.TXT");
  runtime::Reset(file);
  // Each line read uses up at least one byte, so the end comes within the
  // file's size; no line holds a CR or a Ctrl-Z, nor more than asked for.
  size_t reads = 0;
  while (!runtime::Eof(file)) {
    Require(++reads <= bytes.size() + 1);
    std::string line;
    runtime::ReadLn(file, line, capacity);
    Require(line.size() <= capacity);
    Require(line.find('\r') == std::string::npos && line.find(runtime::kCtrlZ) == std::string::npos);
  }
  runtime::Close(file);
  return 0;
}
