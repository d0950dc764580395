// The list spec (mask and option words) and wildcard matching: the
// spec is parsed, the mask matched against names, and a pick or tag list
// built over a directory holding the fuzzer's own file names.
//
// Input: a kind byte, the spec ended by 0xFE, then file names ended by 0xFE
// ('/' and NUL become '_'; a name ending in '/' before that is a directory).
#include <string>

#include "filelist/directory_listing.h"
#include "filelist/list_settings.h"
#include "fuzz_input.h"
#include "fuzz_machine.h"
#include "platform/dos/dos_wildcard.h"
#include "runtime/exit_chain.h"

namespace {

using namespace zent;

std::string HostName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name.substr(0, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  fuzz::FuzzMachine machine;
  machine.ClearFiles();
  uint8_t kind = input.Byte();
  std::string spec = input.Until('\xFE');
  for (int count = 0; !input.Empty() && count < 8; ++count) {
    std::string name = HostName(input.Until('\xFE'));
    if (name.empty() || name == "." || name == "..") continue;
    if (kind & 2) {
      std::filesystem::create_directory(fuzz::FuzzRoot() / name);
    } else {
      machine.WriteFile(name, name);
    }
  }

  filelist::ListSettings settings = filelist::ParseListSpec(spec);
  for (std::string_view name : {"README.TXT", "A", "..", ".", "ABCDEFGH.ABC"})
    platform::doswild::WildcardMatches(settings.mask.view(), name);
  platform::doswild::WildcardMatches(spec, settings.seed.view());
  try {
    filelist::BuildEntryList(spec, (kind & 1) ? filelist::ListKind::kTag : filelist::ListKind::kPick);
    for (int position = 1; position <= filelist::EntryCount(); ++position) {
      filelist::EntryName(position);
      filelist::EntryInfo(position);
    }
    filelist::FreeEntries();
  } catch (const runtime::RunError&) {
    // A fatal error the program reports (a list too large for the heap).
  }
  return 0;
}
