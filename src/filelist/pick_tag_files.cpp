#include <algorithm>
#include <string>

#include "filelist/file_lists.h"
#include "filelist/filelist_state.h"
#include "filelist/list_engine.h"
#include "filelist/no_files_box.h"
#include "platform/machine/video_memory.h"
#include "toolkit/colors.h"

namespace zent::filelist {

namespace {
// Fits the window to the content: shorter when the entries take fewer lines,
// as wide as a line needs (`base` columns right of the left edge, `noExtBase`
// when extensions are not shown, 26 more with size and date).
void FitWindow(ListWindow& window, int base, int noExtBase, int rememberedRight) {
  const ListSettings& settings = CurrentListSettings();
  int count = EntryCount();
  if (count > 0 && count < window.bottom - window.top) window.bottom = static_cast<uint8_t>(window.top + count + 1);
  int right = window.left + (settings.noExtension && !settings.addDirectories ? noExtBase : base);
  if (settings.showSizeDate) right += 26;
  right = std::min(right, platform::kScreenColumns);
  if (right - window.left - 1 < static_cast<int>(window.heading.size())) right = std::max(right, rememberedRight);
  window.right = static_cast<uint8_t>(right);
}

std::string WithoutBlanks(std::string s) {
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

// The name of the chosen position, and its directory entry into PickedEntry.
runtime::Text<79> PickedName(FileListState& state, int position) {
  std::string s = runtime::Trim(EntryLine(position).str());
  bool directory = !s.empty() && s[0] == '[';
  if (directory) s = s.size() >= 2 ? s.substr(1, s.size() - 2) : std::string();
  else if (state.settings.noExtension) s += state.settings.savedExtension.str();
  s = WithoutBlanks(state.settings.dirPrefix.str() + s);
  PickedEntryRecord& picked = state.pickedEntry;
  if (directory) {
    picked.attr = platform::dosattr::kDirectory;
    picked.name = s;
  } else {
    platform::SearchRec found;
    if (platform::FindFirst(s, state.settings.attrMask, found) == platform::doserr::kOk) {
      picked = {found.attr, found.time, found.date, found.size, runtime::Text<12>(found.name)};
    }
  }
  return runtime::Text<79>(s);
}
}  // namespace

runtime::Text<79> PickFile(std::string_view spec) {
  FileListState& state = FileLists();
  state.tagWindowInUse = false;
  ListWindow& window = state.pickWindow;
  uint8_t rememberedBottom = window.bottom, rememberedRight = window.right;
  BuildEntryList(spec, ListKind::kPick);
  FitWindow(window, 17, 11, rememberedRight);
  state.pickedEntry = {};
  int result = 0;
  if (EntryCount() == 0) {
    ShowNoFilesBox(window, 14, toolkit::MapAttr(toolkit::ColorAttr(window.normalForeground, window.normalBackground)));
  } else {
    result = RunPickEngine(StartIndex());
  }
  window.bottom = rememberedBottom;
  window.right = rememberedRight;
  state.settings.showSizeDate = false;
  runtime::Text<79> name;
  if (result >= 1) name = PickedName(state, result);
  FreeEntries();
  return name;
}

int TagFile(std::string_view spec) {
  FileListState& state = FileLists();
  state.tagWindowInUse = true;
  ListWindow& window = state.tagWindow;
  uint8_t rememberedBottom = window.bottom, rememberedRight = window.right;
  BuildEntryList(spec, ListKind::kTag);
  // Three columns more than a pick list: the tag mark and the tag's place.
  FitWindow(window, 20, 14, rememberedRight);
  int result = 0;
  if (EntryCount() == 0) {
    ShowNoFilesBox(window, window.right - window.left + 1, toolkit::CurrentColors().normal);
  } else {
    result = RunTagEngine(StartIndex());
  }
  window.bottom = rememberedBottom;
  window.right = rememberedRight;
  return result;
}

}  // namespace zent::filelist
