#include "filelist/directory_listing.h"

#include <string>

#include "filelist/filelist_state.h"
#include "platform/machine/machine.h"
#include "toolkit/fatal_error.h"

namespace zent::filelist {

namespace {
bool HasDirectoryPart(std::string_view mask) { return mask.find_first_of("\\/:") != std::string_view::npos; }

// The directory part of a path up to and including its last "\" or "/" (or the drive's ":").
size_t DirectoryPartLength(std::string_view path) {
  size_t cut = path.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

// A pick list searches the full directory of the mask, unless that is the
// current directory named by a bare mask.
void SetPickPrefix(ListSettings& settings) {
  std::string given = settings.mask.str();
  std::string full;
  if (platform::FullPath(given, full) != platform::doserr::kOk) full = given;
  settings.dirPrefix = std::string_view(full).substr(0, DirectoryPartLength(full));
  std::string current = platform::GetCurrentDir();
  if (current.size() >= 4) current += '\\';
  if (settings.dirPrefix == current && !HasDirectoryPart(given)) settings.dirPrefix.clear();
  settings.mask = std::string_view(given).substr(DirectoryPartLength(given));
}

// A tag list takes the mask's path up to its last "\" (or its drive's ":")
// as it stands.
void SetTagPrefix(ListSettings& settings) {
  std::string given = settings.mask.str();
  size_t cut = DirectoryPartLength(given);
  if (cut == 0) return;
  settings.dirPrefix = std::string_view(given).substr(0, cut);
  settings.mask = std::string_view(given).substr(cut);
}

// A list that shows directories offers the parent in every directory but a
// root, also in one that cannot be read or went away: the way out of it.
// (A directory that can be read lists its own "..".)
void AddParentOfUnlistable(std::string_view dirPrefix) {
  platform::SearchRec probe;
  std::string prefix(dirPrefix);
  if (platform::FindFirst(prefix + "*.*", platform::dosattr::kDirectory, probe) != platform::doserr::kPathNotFound)
    return;
  std::string full;
  if (platform::FullPath(prefix + ".", full) != platform::doserr::kOk || full.size() <= 3) return;
  platform::SearchRec parent;
  parent.attr = platform::dosattr::kDirectory;
  parent.name = "..";
  AddEntry(parent);
}
}  // namespace

FileListState& FileLists() { return platform::Unit<FileListState>(); }

void BuildEntryList(std::string_view spec, ListKind kind) {
  FileListState& state = FileLists();
  state.settings = ParseListSpec(spec);
  if (kind == ListKind::kPick) SetPickPrefix(state.settings);
  else SetTagPrefix(state.settings);
  FreeEntries();
  ScanEntries(state.settings.dirPrefix, state.settings.mask, state.settings.attrMask);
  if (state.settings.addDirectories) AddSubdirectories(state.settings.dirPrefix);
  bool showsDirectories =
      state.settings.addDirectories || (state.settings.attrMask & platform::dosattr::kDirectory) != 0;
  if (showsDirectories && state.entryList.Count() == 0) AddParentOfUnlistable(state.settings.dirPrefix);
  SortEntries();
}

void ScanEntries(std::string_view dirPrefix, std::string_view mask, uint8_t attrMask) {
  const ListSettings& settings = FileLists().settings;
  std::string pattern = std::string(dirPrefix) + std::string(mask);
  platform::FindEach(pattern, attrMask, [&](const platform::SearchRec& found) {
    if (found.name == ".") return true;
    uint8_t attr = found.attr & 0x1F;  // the archive bit plays no part
    bool keep = (attrMask == 0 && attr == 0) || (attrMask != 0 && (attr & attrMask) != 0) ||
                (settings.normalFiles && attr == 0);
    return !keep || AddEntry(found);
  });
}

void AddSubdirectories(std::string_view dirPrefix) {
  std::string pattern = std::string(dirPrefix) + "*.*";
  platform::FindEach(pattern, platform::dosattr::kDirectory, [](const platform::SearchRec& found) {
    return found.name == "." || (found.attr & platform::dosattr::kDirectory) == 0 || AddEntry(found);
  });
}

bool AddEntry(const platform::SearchRec& found) {
  FileListState& state = FileLists();
  platform::HeapArena& heap = platform::CurrentMachine().Heap();
  // The entry goes into the list's current chunk, or into a new chunk when
  // that is full; the arena is short when it cannot hold that chunk.
  bool added = false;
  if ((found.attr & platform::dosattr::kDirectory) != 0) {
    std::string name = std::string(1, kDirectoryMarker) + "[" + found.name + "]";
    added = state.entryList.Append(heap, name);
  } else {
    added = state.entryList.Append(heap, found.name, found.size, found.date, found.time);
  }
  if (!added) {
    toolkit::FatalError(toolkit::fatal::kInsufficientMemory,
                        state.tagWindowInUse ? "Insufficient memory [TagFile]" : "Insufficient memory [PickFile]");
  }
  return added;
}

void SortEntries() {
  FileListState& state = FileLists();
  state.entryList.SortByName();
  state.startIndex = 1;
  if (state.settings.seed.empty()) return;
  for (int position = 1; position <= state.entryList.Count(); ++position) {
    if (state.entryList.At(position).Name() == state.settings.seed.view()) {
      state.startIndex = position;
      return;
    }
  }
}

runtime::Text<79> EntryLine(int position) {
  FileListState& state = FileLists();
  const ListEntry& entry = state.entryList.At(position);
  std::string s(entry.Name());
  if (state.settings.noExtension && s.find('[') == std::string::npos) {
    size_t dot = s.find('.');
    if (dot != std::string::npos) s.resize(dot);
  }
  if (!s.empty() && s[0] == kDirectoryMarker) s.erase(0, 1);
  if (state.settings.showSizeDate) s = runtime::PadRight(s, 15) + entry.Info();
  int width = state.WindowInUse().InnerWidth();
  int padding = width - static_cast<int>(s.size());
  std::string line = " " + s + std::string(padding > 0 ? static_cast<size_t>(padding) : 0, ' ') + " ";
  state.currentName = std::string_view(s).substr(0, std::min<size_t>(s.size(), 12));
  return runtime::Text<79>(line);
}

void FreeEntries() {
  FileListState& state = FileLists();
  // Tags name positions of this list; they cannot outlive it.
  state.tagList.Clear(state.entryList);
  state.entryList.Clear();
}

const ListSettings& CurrentListSettings() { return FileLists().settings; }
int EntryCount() { return FileLists().entryList.Count(); }
int StartIndex() { return FileLists().startIndex; }
std::string_view CurrentName() { return FileLists().currentName.view(); }
std::string_view EntryName(int position) { return FileLists().entryList.At(position).Name(); }
std::string EntryInfo(int position) { return FileLists().entryList.At(position).Info(); }

}  // namespace zent::filelist
