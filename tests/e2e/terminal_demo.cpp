// terminal_demo: a tiny program over the terminal back end for the
// end-to-end tests. It paints a framed box in colours, shows each key it
// reads as its BIOS word and a name, and each mouse event; Esc ends it with
// a closing line under the box, "!" aborts it (a crash), F9 sounds the speaker,
// F2 runs the shell command in DEMO_CHILD with the terminal handed over.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host/terminal/terminal_host.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"

using namespace zent::platform;

namespace {

// Each value is a text-mode attribute: background colour in the high nibble, foreground in the low
// one. 0x17 is grey on blue, 0x1E yellow on blue, 0x4F white on red.
constexpr uint8_t kScreen = 0x17, kFrame = 0x1E, kTitle = 0x4F, kText = 0x1F, kNote = 0x07;

// The table is searched first because Enter, Tab and Backspace carry the characters 13, 9 and 8,
// which the control-letter test further down would otherwise name Ctrl-M, Ctrl-I and Ctrl-H. The
// scan-code ranges count only when the character is 0.
std::string KeyName(KeyWord key) {
  uint8_t ch = KeyChar(key), code = KeyScan(key);
  static const struct {
    KeyWord key;
    const char* name;
  } kNames[] = {
      {keys::kUp, "Up"},
      {keys::kDown, "Down"},
      {keys::kLeft, "Left"},
      {keys::kRight, "Right"},
      {keys::kHome, "Home"},
      {keys::kEnd, "End"},
      {keys::kPgUp, "PgUp"},
      {keys::kPgDn, "PgDn"},
      {keys::kIns, "Ins"},
      {keys::kDel, "Del"},
      {keys::kEnter, "Enter"},
      {keys::kTab, "Tab"},
      {keys::kShiftTab, "Shift-Tab"},
      {keys::kBackspace, "Backspace"},
  };
  for (const auto& n : kNames)
    if (n.key == key) return n.name;
  if (ch == 0 && code >= scan::kF1 && code <= scan::kF10)
    return std::string("F").append(std::to_string(code - scan::kF1 + 1));
  if (ch == 0 && code >= scan::kShiftF1 && code < scan::kShiftF1 + 10)
    return "Shift-F" + std::to_string(code - scan::kShiftF1 + 1);
  if (ch == 0 && code >= scan::kCtrlF1 && code < scan::kCtrlF1 + 10)
    return "Ctrl-F" + std::to_string(code - scan::kCtrlF1 + 1);
  if (ch == 0 && code >= scan::kAltF1 && code < scan::kAltF1 + 10)
    return "Alt-F" + std::to_string(code - scan::kAltF1 + 1);
  // Control characters 1 to 26 map to letters: 3 gives 'A' + 3 - 1, so "Ctrl-C".
  if (ch >= 1 && ch <= 26) return std::string("Ctrl-") + static_cast<char>('A' + ch - 1);
  if (ch == 0) return "Alt/extended";
  return std::string("'") + static_cast<char>(ch) + "'";
}

void PaintBox(VideoMemory& v) {
  v.Fill(Cell{' ', kScreen});
  const int top = 3, left = 10, bottom = 12, right = 70;
  // The edge loops stop short of the corners, which get their own characters below. The codes are
  // code page 437 double-line pieces.
  for (int c = left + 1; c < right; ++c) {
    v.Put(top, c, Cell{0xCD, kFrame});
    v.Put(bottom, c, Cell{0xCD, kFrame});
  }
  for (int r = top + 1; r < bottom; ++r) {
    v.Put(r, left, Cell{0xBA, kFrame});
    v.Put(r, right, Cell{0xBA, kFrame});
  }
  v.Put(top, left, Cell{0xC9, kFrame});
  v.Put(top, right, Cell{0xBB, kFrame});
  v.Put(bottom, left, Cell{0xC8, kFrame});
  v.Put(bottom, right, Cell{0xBC, kFrame});
  // Written after the top edge, so the title replaces part of the line.
  v.PutText(top, 30, " Terminal demo ", kTitle);
  v.PutText(5, 12, "Press keys; Esc ends.", kText);
  // The sixteen foreground colours on black.
  for (int color = 0; color < 16; ++color) v.Put(7, 12 + color, Cell{0xDB, static_cast<uint8_t>(color)});
  v.PutText(8, 12, "Blink:", kText);
  // Bit 0x80 of the attribute asks for blinking; the rest, 0x1E, is the frame's yellow on blue.
  v.Put(8, 19, Cell{'*', 0x9E});
}

void Show(VideoMemory& v, int row, const std::string& text) {
  std::string padded = text;
  // A fixed 56 columns, 12 to 67, wipes the rest of a longer earlier text and cuts one that would
  // run over the frame at column 70.
  padded.resize(56, ' ');
  v.PutText(row, 12, padded, kText);
}

}  // namespace

int main() {
  if (!StdioIsTerminal()) {
    std::fprintf(stderr, "terminal_demo: standard input and output must be a terminal\n");
    return 2;
  }
  Machine machine(MakeTerminalHost());
  MachineScope scope(machine);
  VideoMemory& v = machine.Video();
  PaintBox(v);
  v.PutText(6, 12, machine.Mouse().present ? "Mouse: present" : "Mouse: none", kText);
  v.cursorRow = 5;
  // The prompt's 21 characters fill columns 12 to 32, so the cursor stands one blank after it.
  v.cursorColumn = 34;
  std::string history;
  while (true) {
    MouseEvent event;
    // Waiting mouse events are drained before a key is looked at; they share row 10, so the last
    // one stays visible.
    while (machine.TakeMouseEvent(event)) {
      const char* action = event.action == MouseAction::kPress     ? "press"
                           : event.action == MouseAction::kRelease ? "release"
                                                                   : "drag";
      Show(v, 10,
           std::string("Mouse ") + action + " " + std::to_string(static_cast<int>(event.button)) + " at " +
               std::to_string(event.column) + "," + std::to_string(event.row));
    }
    if (!machine.KeyAvailable()) {
      machine.Idle();
      continue;
    }
    KeyWord key = machine.ReadKey();
    if (key == keys::kEsc) break;
    if (KeyChar(key) == '!') std::abort();
    if (key == keys::F(2)) {
      const char* command = std::getenv("DEMO_CHILD");
      // The terminal must be handed over before the command starts and taken back before Show
      // draws again. On POSIX the number shown is the wait status, so exit code 3 appears as 768.
      machine.SuspendForChild();
      int status = std::system(command != nullptr ? command : "true");
      machine.ResumeAfterChild();
      Show(v, 10, "Child status " + std::to_string(status));
    }
    // Like F2, this key falls through to the lines below and is also named and logged.
    if (key == keys::F(9)) {  // a two-tone beep: one tone sequence
      machine.Sound(880);
      machine.Delay(100);
      machine.NoSound();
      machine.Delay(30);
      machine.Sound(660);
      machine.Delay(100);
      machine.NoSound();
      Show(v, 10, "Beeped");
    }
    char word[8];
    std::snprintf(word, sizeof word, "%04X ", key);
    history += word;
    // Each key adds five characters, so 55 hold eleven keys; at 60 the oldest five go, which keeps
    // the entries whole.
    if (history.size() > 55) history.erase(0, history.size() - 55);
    Show(v, 9, "Last: " + KeyName(key));
    Show(v, 11, history);
  }
  // The closing line under the box; the shell goes on below the picture.
  v.PutText(14, 1, "Demo ended.", kNote);
  v.cursorRow = 15;
  v.cursorColumn = 1;
  machine.Shutdown();
  return 0;
}
