// The two list windows (pick and tag), the arrow-exit switch and the hot-key
// procedure: global settings of the lists that persist until a caller changes them.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "runtime/text.h"
#include "toolkit/scoped_state.h"

namespace zent::filelist {

// One list window: frame corners (1-based, inclusive), colours, frame style
// and heading. Both descriptors start as columns 11..31, rows 11..21, light
// grey on black with a black on light grey bar, style 1, no heading.
struct ListWindow {
  uint8_t left = 11, top = 11, right = 31, bottom = 21;
  uint8_t normalForeground = 7, normalBackground = 0;
  uint8_t highlightForeground = 0, highlightBackground = 7;
  uint8_t style = 1;
  runtime::Text<80> heading;

  // Inner width W and visible lines V.
  int InnerWidth() const { return right - left - 1; }
  int VisibleLines() const { return bottom - top - 1; }
};

ListWindow& PickWindow();
ListWindow& TagWindow();

// Sets a descriptor: columns above 80 become 80, rows beyond the screen the last
// row, reversed corners are swapped; a heading that does not fit widens the window.
void SetPickWindow(int left, int top, int right, int bottom, uint8_t style, std::string_view heading);
void SetTagWindow(int left, int top, int right, int bottom, uint8_t style, std::string_view heading);
void SetPickColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg);
void SetTagColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg);

// When on, Left and Right close a list (off at program start).
bool& ListArrowExit();

// When on, every list shows its entries by their host names instead of their
// DOS names (off at program start; F2 in a list switches it). What a list
// hands back is the same in both views.
bool& RealNamesView();

// The caller's hot-key procedure, run when a key of toolkit::HotKeySet() is read
// in a list (toolkit::LastHotKey() then holds its code); an empty one clears it.
void SetListHotKeyProc(std::function<void()> proc);
const std::function<void()>& ListHotKeyProc();

// The hot-key procedure for the lists of one scope; the previous one comes
// back afterwards.
class ScopedListHotKeyProc : toolkit::ScopedState {
 public:
  explicit ScopedListHotKeyProc(std::function<void()> proc);
  ~ScopedListHotKeyProc();

 private:
  std::function<void()> previous_;
};

}  // namespace zent::filelist
