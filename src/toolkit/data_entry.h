// Data-entry fields and the read of all fields defined since the last read.
//
// A read edits copies of the variables and writes them back only when it
// completes (Enter on the last field, Down or Right at the end of the last
// field, Ctrl-W, a key of the hot-key set); Esc abandons it and leaves every
// variable as it was.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zent::toolkit {

// Defines a text field: column and row of the prompt (the field follows the
// prompt), the prompt text, the variable (at most `width` characters). With
// the window-relative mode on, the position is relative to the text window.
// Returns the field's number, counted from 1 since the last read.
int DefineTextField(int column, int row, std::string_view prompt, std::string* value, int width);
// A number field of an unsigned 8-bit variable: digits only, 0..255 unless a
// range says otherwise.
int DefineByteField(int column, int row, std::string_view prompt, uint8_t* value, int width);
// Attributes of the field defined last.
// Pictures: "@!" letters to upper case; "@K" the first printable key typed
// after the field became current replaces the whole content (a cursor or
// editing key first keeps it); "@M a;b;c" the space bar steps through the
// choices; "@Z" a zero number shows blank. Function letters may be combined ("@!K").
void SetPicture(std::string_view picture);
// Range of a number field, enforced when the field is left and when the read
// completes: an out-of-range value beeps and keeps the read on the field.
void SetRange(long low, long high);
// Called each time the field becomes the current one (CurrentFieldNumber tells which).
void SetFieldHelp(std::function<void()> help);

// Function keys (scan codes 59..113) bound to procedures for the following
// reads; the read then goes on in the same field with its content as it was.
void BindFunctionKey(uint8_t scan, std::function<void()> proc);

// Read options: the bell when typing fills a field (or a key finds it full),
// and Esc ending a read. Both off at start.
void SetBellOnFull(bool on);
void SetEscEndsRead(bool on);

// Insert mode of the editing (toggled by Ins; overwrite at start) and the
// cursor shape that shows it.
void SetInsertMode(bool on);
uint16_t InsertModeCursorShape();

namespace readcode {
constexpr int kCompleted = 0;     // Enter, Down or Right on the last field, a hot key
constexpr int kSaveAndExit = -1;  // Ctrl-W
constexpr int kEscaped = 2;       // Esc
}  // namespace readcode

struct ReadResult {
  // <= 0 completed (variables written back), > 0 abandoned (2 for Esc).
  int code = 0;
  bool escaped = false;
  int endKey = 0;  // the key that ended the read: character or 128 + scan code
};

// Reads all fields defined since the last read; the field list is empty
// afterwards. Prompts show in the prompt colour, fields in the field colour,
// the current field in the field-highlight colour, with the cursor in it.
// Keys: Left, Right, Home, End, Backspace, Del, Ins edit; Up, Down, Tab,
// Shift-Tab, Enter move between fields (Tab and Shift-Tab wrap round);
// Ctrl-U restores the current field as it was when it became current.
ReadResult ReadFields();
// The number of the field being edited (for help procedures); 0 outside a read.
int CurrentFieldNumber();
// Number of fields defined since the last read.
int DefinedFieldCount();

}  // namespace zent::toolkit
