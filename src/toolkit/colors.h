// Colour state of the toolkit: the current colour pair and its stack, the
// data-entry colours, the field-highlight colour, the console text colour,
// and the monochrome mapping.
#pragma once
#include <cstdint>

namespace zent::toolkit {

struct ColorPair {
  uint8_t normal = 0x07;     // attribute of ordinary text
  uint8_t highlight = 0x70;  // attribute of highlighted text
};

// The current colour pair.
ColorPair& CurrentColors();
void SetColors(uint8_t normalFg, uint8_t normalBg, uint8_t highFg, uint8_t highBg);
void PushColors();
void PopColors();

// Data-entry colours: prompt (and help text) and input field. 0 means not set.
uint8_t PromptColor();
uint8_t FieldColor();
void SetPromptColor(uint8_t fg, uint8_t bg);
void SetFieldColor(uint8_t fg, uint8_t bg);
void SetPromptAttr(uint8_t attr);
void SetFieldAttr(uint8_t attr);
// Field-highlight colour: the field being edited; string menus take it for hot letters.
uint8_t FieldHighlightColor();
void SetFieldHighlightColor(uint8_t fg, uint8_t bg);

// Monochrome mapping: when on, attributes are mapped to the mode-7 set.
void SetMonochromeMapping(bool on);
bool MonochromeMapping();
uint8_t MapAttr(uint8_t attr);

}  // namespace zent::toolkit
