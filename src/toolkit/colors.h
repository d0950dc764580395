// Colour state of the toolkit: the current colour pair and its stack, the
// data-entry colours, the field-highlight colour, and the monochrome mapping.
// The console's text colour (TextAttr) belongs to the colour state too: the
// stack saves and restores it with the pair, and SetColors selects the
// normal colour for console output.
#pragma once
#include <cstdint>

namespace zent::toolkit {

struct ColorPair {
  uint8_t normal = 0x07;     // attribute of ordinary text
  uint8_t highlight = 0x70;  // attribute of highlighted text
};

// An attribute of a foreground (0-15) and a background; backgrounds above 7
// keep only their low three bits, as the text mode cannot show them.
constexpr uint8_t ColorAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(((bg & 0x07) << 4) | (fg & 0x0F)); }

// The current colour pair.
ColorPair& CurrentColors();
// Sets the pair (mapped when the monochrome mapping is on) and makes its
// normal colour the console text colour.
void SetColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg);
// Saves the pair and the console text colour; PopColors restores the last
// saved ones (nothing when the stack is empty).
void PushColors();
void PopColors();
int ColorStackDepth();

// Data-entry colours: prompt (and help text) and input field. 0 means not set;
// a read then takes the console text colour for both.
uint8_t PromptColor();
uint8_t FieldColor();
void SetPromptColor(uint8_t fg, uint8_t bg);
void SetFieldColor(uint8_t fg, uint8_t bg);
void SetPromptAttr(uint8_t attr);
void SetFieldAttr(uint8_t attr);
// Field-highlight colour: the field being edited; string menus take it for hot
// letters and dialog colour code 3 for marked text. Red on light grey at start.
uint8_t FieldHighlightColor();
void SetFieldHighlightColor(uint8_t fg, uint8_t bg);
void SetFieldHighlightAttr(uint8_t attr);

// Monochrome mapping: when on, colours set through the toolkit are mapped to
// the mode-7 set (normal 07h, bright 0Fh, reverse 70h, black 00h, blink kept).
void SetMonochromeMapping(bool on);
// The attribute as the mapping shows it (unchanged when the mapping is off).
uint8_t MapAttr(uint8_t attr);
// The mapped attribute of the highlight of a pair (a selected button, a
// highlight bar): where the mapping would show it as the normal attribute of
// the pair, it takes the other look (bright where the normal is reverse,
// reverse otherwise), so the selection stays visible on a monochrome screen.
uint8_t MapHighlightAttr(uint8_t normalAttr, uint8_t highlightAttr);

}  // namespace zent::toolkit
