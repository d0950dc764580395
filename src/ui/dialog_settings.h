// The dialog unit's module state: the settings of message boxes and string
// menus, the kept-box count, the last box's corner and the saved cursor shape.
#pragma once
#include <cstdint>

#include "runtime/text.h"
#include "toolkit/frames.h"

namespace zent::ui {

struct DialogSettings {
  // --- Message boxes ---
  uint8_t boxTopRow = 255;  // top frame row of the next boxes; 255 centres vertically
  uint8_t frameStyle = toolkit::framestyle::kSingleLines;
  runtime::Text<80> title;
  uint8_t frameFg = 0, frameBg = 7;
  uint8_t textFg = 0, textBg = 7;
  uint8_t buttonFg = 0, buttonBg = 7;
  uint8_t selectedFg = 15, selectedBg = 0;
  uint8_t buttonPadding = 0;     // spaces on both sides of every button label
  bool keepStayOnBoxes = false;  // off: each new dialog first removes the last kept box
  uint16_t keptBoxCount = 0;
  uint8_t boxLeft = 40;
  uint8_t boxTop = 255;
  bool colorDisplay = true;
  uint16_t savedCursorShape = 0;

  // --- String menus ---
  uint8_t menuColumn = 255, menuRow = 255;                     // 255 centres on that axis
  uint8_t menuFrameStyle = toolkit::framestyle::kSingleLines;  // 0: no frame
  runtime::Text<80> menuTitle;
  // All four 0: the colours current at the call, for that call only.
  uint8_t menuItemFg = 0, menuItemBg = 0, menuBarFg = 0, menuBarBg = 0;
  // Both 0: the field-highlight colour, else white on black, for that call only.
  uint8_t hotLetterFg = 0, hotLetterBg = 0;
  char itemSeparator = ';';
  uint8_t menuMargin = 0;       // blank columns between a menu frame and its text
  bool keepMenuScreen = false;  // on: string menus neither save nor restore the screen

  bool started = false;
};

// The unit's state in the current run; the first use starts the unit (kept-box
// count 0, cursor shape saved, colour class of the display found).
DialogSettings& Dialog();

// Attribute of a foreground and background as the toolkit shows it (a
// background above 7 keeps its low bits; the monochrome mapping applies).
uint8_t DialogAttr(uint8_t fg, uint8_t bg);

// Removes the most recent kept box, leaving the cursor alone.
void RemoveKeptBox();

}  // namespace zent::ui
