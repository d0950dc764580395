// Data-entry fields and the read of all fields defined since the last read.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zent::toolkit {

// Defines a text field: column and row of the prompt (the field follows the
// prompt), the prompt text, the variable (edited in place, at most `width`
// characters). Returns the field's number, counted from 1 since the last read.
int DefineTextField(int column, int row, std::string_view prompt, std::string* value, int width);
// A number field of an unsigned 8-bit variable.
int DefineByteField(int column, int row, std::string_view prompt, uint8_t* value, int width);
// Attributes of the field defined last.
void SetPicture(std::string_view picture);  // "@!", "@K", "@M Yes;No ", "@Z"
void SetRange(long low, long high);
void SetFieldHelp(std::function<void()> help);

// Function keys (scan codes 59..113) bound to procedures for the next reads.
void BindFunctionKey(uint8_t scan, std::function<void()> proc);
void UnbindFunctionKey(uint8_t scan);

// Read options: the bell when typing fills a field, and Esc ending a read.
void SetBellOnFull(bool on);
void SetEscEndsRead(bool on);

struct ReadResult {
  // <= 0 completed (Enter on the last field, Down or Right there, Ctrl-W, a
  // hot key), > 0 abandoned (2 for Esc).
  int code = 0;
  bool escaped = false;
  int endKey = 0;  // the key that ended the read: character or 128 + scan code
};

// Reads all fields defined since the last read; the field list is empty afterwards.
ReadResult ReadFields();
// The number of the field being edited (for help procedures).
int CurrentFieldNumber();

}  // namespace zent::toolkit
