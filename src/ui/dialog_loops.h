// The waiting loops of a message box: keys only, or a row of buttons.
#pragma once
#include <cstdint>
#include <string>

#include "ui/dialog_buttons.h"

namespace zent::ui {

// Mouse-zone id of the whole box (buttons take 1 ... number of buttons).
constexpr int kBoxZone = 100;
constexpr std::string_view kPressAnyKey = " Press any key... ";

struct DialogWait {
  std::string companion;
  bool timeout = false;
  uint32_t deadline = 0;
  // The scrolling " Press any key... " of DlgAnyKeyScroll.
  bool scroll = false;
  int scrollRow = 0, scrollColumn = 0;
  uint8_t scrollAttr = 0x70;
  // Buttons: the row text starts at (buttonColumn, buttonRow).
  ButtonRow buttons;
  int buttonColumn = 0, buttonRow = 0;
  ButtonColors buttonColors;
};

// The companion is exactly one of the any-key mode characters (codes 2-4).
bool IsAnyKeyMode(std::string_view companion);
// The companion is exactly one of the keep-open mode characters (codes 0-1).
bool IsKeepOpenMode(std::string_view companion);

// Waits for a key the companion accepts; 0 after a timeout.
uint8_t RunKeyLoop(const DialogWait& wait);
// Runs the buttons; a hot letter, or 27 for Esc, a right click or a timeout.
uint8_t RunButtonLoop(const DialogWait& wait);

}  // namespace zent::ui
