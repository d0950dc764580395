/*
 * Stores what the pick and tag lists are set up with: window descriptors, colours, two switches
 * and the hot-key procedure, held in the one state that FileLists() returns. The setters for both
 * windows run through the same two helpers, so pick and tag differ only in the descriptor passed
 * and the heading slack. Several accessors return references into that state, so a write through
 * them takes effect for whoever reads it next.
 */
#include "filelist/list_window.h"

#include <algorithm>
#include <utility>

#include "filelist/filelist_state.h"
#include "platform/machine/machine.h"

namespace zent::filelist {

namespace {
// Stores a window; `headingSlack` is how much narrower than W the heading must
// be to fit (0 for the pick window, 1 for the tag window, whose first column
// holds the tag marks).
void SetWindow(ListWindow& window, int left, int top, int right, int bottom, uint8_t style, std::string_view heading,
               int headingSlack) {
  // At least 25 rows are accepted even when the screen reports fewer.
  int lastRow = std::max(25, platform::CurrentMachine().Video().Rows());
  left = std::min(left, 80);
  right = std::min(right, 80);
  top = std::min(top, lastRow);
  bottom = std::min(bottom, lastRow);
  // Swapping after the limits are applied makes left the true left edge, from which the heading
  // rule below widens the window.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  window.left = static_cast<uint8_t>(left);
  window.top = static_cast<uint8_t>(top);
  window.right = static_cast<uint8_t>(right);
  window.bottom = static_cast<uint8_t>(bottom);
  window.style = style;
  window.heading = heading;
  int length = static_cast<int>(window.heading.size());
  // The right edge alone moves: left 11, right 31 gives 19 inner columns, so a 25-character pick
  // heading puts right at 37. Column 80 is the limit, so a long heading may still not fit.
  if (window.InnerWidth() - headingSlack < length) window.right = static_cast<uint8_t>(std::min(left + length + 1, 80));
}

void SetColors(ListWindow& window, uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg) {
  // Only the low four bits are kept, so 0x1F is stored as 0x0F.
  window.normalForeground = normalFg & 0x0F;
  window.normalBackground = normalBg & 0x0F;
  window.highlightForeground = highFg & 0x0F;
  window.highlightBackground = highBg & 0x0F;
}
}  // namespace

ListWindow& PickWindow() { return FileLists().pickWindow; }
ListWindow& TagWindow() { return FileLists().tagWindow; }

void SetPickWindow(int left, int top, int right, int bottom, uint8_t style, std::string_view heading) {
  SetWindow(PickWindow(), left, top, right, bottom, style, heading, 0);
}

void SetTagWindow(int left, int top, int right, int bottom, uint8_t style, std::string_view heading) {
  SetWindow(TagWindow(), left, top, right, bottom, style, heading, 1);
}

void SetPickColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg) {
  SetColors(PickWindow(), normalFg, normalBg, highFg, highBg);
}

void SetTagColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg) {
  SetColors(TagWindow(), normalFg, normalBg, highFg, highBg);
}

bool& ListArrowExit() { return FileLists().listArrowExit; }
bool& RealNamesView() { return FileLists().realNamesView; }

void SetListHotKeyProc(std::function<void()> proc) { FileLists().hotKeyProc = std::move(proc); }
const std::function<void()>& ListHotKeyProc() { return FileLists().hotKeyProc; }

ScopedListHotKeyProc::ScopedListHotKeyProc(std::function<void()> proc)
    : previous_(std::exchange(FileLists().hotKeyProc, std::move(proc))) {}

ScopedListHotKeyProc::~ScopedListHotKeyProc() {
  // The previous procedure returns only when EndsNormally() holds; otherwise the one installed by
  // this scope stays.
  if (EndsNormally()) FileLists().hotKeyProc = std::move(previous_);
}

const PickedEntryRecord& PickedEntry() { return FileLists().pickedEntry; }

}  // namespace zent::filelist
