/*
 * Keeps the toolkit's colours in one state and maps a colour for monochrome when a setter stores
 * it, so readers get attributes ready to show. Setting the pair also changes the text colour held
 * by the console, which is why the stack saves and restores both together. Switching the mapping
 * affects only later settings; colours already stored or stacked stay as they are.
 */
#include "toolkit/colors.h"

#include <vector>

#include "platform/machine/machine.h"
#include "toolkit/console.h"

namespace zent::toolkit {

namespace {

struct SavedColors {
  ColorPair pair;
  uint8_t textAttr;
};

struct ColorState {
  ColorPair current;
  std::vector<SavedColors> stack;
  uint8_t promptColor = 0;
  uint8_t fieldColor = 0;
  uint8_t fieldHighlight = 0x74;
  bool monochrome = false;
};

ColorState& State() { return platform::Unit<ColorState>(); }

// The mode-7 attribute of a colour attribute.
uint8_t MonochromeAttr(uint8_t attr) {
  uint8_t blink = attr & 0x80;
  uint8_t fg = attr & 0x0F;
  uint8_t bg = (attr >> 4) & 0x07;
  if ((fg & 0x07) == bg && (fg & 0x08) == 0) return blink;  // invisible stays invisible
  // A background other than black becomes reverse whatever the foreground, so this test precedes
  // the bright one: 1Fh gives 70h and blinking 9Eh gives F0h, while 0Eh, on black, goes on to 0Fh.
  if (bg != 0) return static_cast<uint8_t>(blink | 0x70);
  if (fg & 0x08) return static_cast<uint8_t>(blink | 0x0F);
  return static_cast<uint8_t>(blink | 0x07);
}

}  // namespace

// Returns the stored pair itself, so a value written through the reference skips the mapping.
ColorPair& CurrentColors() { return State().current; }

void SetColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg) {
  ColorState& s = State();
  s.current.normal = MapAttr(ColorAttr(normalFg, normalBg));
  // Takes the unmapped attributes, since the function maps both itself before comparing them.
  s.current.highlight = MapHighlightAttr(ColorAttr(normalFg, normalBg), ColorAttr(highFg, highBg));
  TextAttr() = s.current.normal;
}

void PushColors() {
  ColorState& s = State();
  s.stack.push_back({s.current, TextAttr()});
}

void PopColors() {
  ColorState& s = State();
  if (s.stack.empty()) return;
  s.current = s.stack.back().pair;
  TextAttr() = s.stack.back().textAttr;
  s.stack.pop_back();
}

int ColorStackDepth() { return static_cast<int>(State().stack.size()); }

uint8_t PromptColor() { return State().promptColor; }
uint8_t FieldColor() { return State().fieldColor; }
void SetPromptColor(uint8_t fg, uint8_t bg) { SetPromptAttr(ColorAttr(fg, bg)); }
void SetFieldColor(uint8_t fg, uint8_t bg) { SetFieldAttr(ColorAttr(fg, bg)); }
// 0 (black on black) stays 0: it means "not set" and must not map to anything else.
void SetPromptAttr(uint8_t attr) { State().promptColor = attr == 0 ? 0 : MapAttr(attr); }
void SetFieldAttr(uint8_t attr) { State().fieldColor = attr == 0 ? 0 : MapAttr(attr); }

uint8_t FieldHighlightColor() { return State().fieldHighlight; }
void SetFieldHighlightColor(uint8_t fg, uint8_t bg) { SetFieldHighlightAttr(ColorAttr(fg, bg)); }
void SetFieldHighlightAttr(uint8_t attr) { State().fieldHighlight = MapAttr(attr); }

void SetMonochromeMapping(bool on) { State().monochrome = on; }
uint8_t MapAttr(uint8_t attr) { return State().monochrome ? MonochromeAttr(attr) : attr; }

uint8_t MapHighlightAttr(uint8_t normalAttr, uint8_t highlightAttr) {
  uint8_t normal = MapAttr(normalAttr);
  uint8_t highlight = MapAttr(highlightAttr);
  // With the mapping on, normal 1Fh and highlight 2Fh both map to 70h, so the highlight becomes
  // 0Fh; 07h and 03h both map to 07h, so it becomes 70h.
  if (!State().monochrome || normal != highlight) return highlight;
  uint8_t blink = highlight & 0x80;
  return static_cast<uint8_t>(blink | ((normal & 0x70) != 0 ? 0x0F : 0x70));
}

}  // namespace zent::toolkit
