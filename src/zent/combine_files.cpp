/*
 * Keeps the output and input file in one shared unit, so that the copying code and the exit
 * handler reach the same objects.
 */
#include "zent/combine_files.h"

#include "platform/machine/machine.h"
#include "runtime/io_result.h"

namespace zent::app {
namespace {

struct CombineFiles {
  runtime::TextFile output{kCombineOutputBuffer};
  runtime::TextFile input{kCombineInputBuffer};
};

CombineFiles& Files() { return platform::Unit<CombineFiles>(); }

}  // namespace

runtime::TextFile& CombineOutput() { return Files().output; }
runtime::TextFile& CombineInput() { return Files().input; }

void CloseCombineFiles() {
  runtime::IoCheckScope unchecked(false);
  for (runtime::TextFile* f : {&Files().output, &Files().input}) {
    if (f->IsOpen()) runtime::Close(*f);
    // Takes up this file's error before the next one is closed.
    runtime::IOResult();
  }
}

}  // namespace zent::app
