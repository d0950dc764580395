// Field definitions, their pictures and ranges, and the read options.
#include "platform/machine/machine.h"
#include "platform/machine/video_memory.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "toolkit/data_entry_state.h"
#include "toolkit/frames.h"

namespace zent::toolkit {

namespace detail {
DataEntryState& DataEntry() { return platform::Unit<DataEntryState>(); }
}  // namespace detail

namespace {

using detail::DataEntry;
using detail::FieldDefinition;

// Turns the position into screen cells at the moment of definition, so a later change of the text
// window does not move the field. With a window starting at column 10, column 3 becomes 12. The
// result is the list's size after the insertion, which makes the numbers start at 1.
int AddField(FieldDefinition field) {
  if (WindowRelativeMode()) {
    const TextWindow& w = CurrentTextWindow();
    field.column += w.left - 1;
    field.row += w.top - 1;
  }
  if (field.width < 1) field.width = 1;
  auto& fields = DataEntry().fields;
  fields.push_back(std::move(field));
  return static_cast<int>(fields.size());
}

// The field that the attribute setters work on, or null when none is defined; they then do
// nothing. They must therefore follow the definition they belong to.
FieldDefinition* LastField() {
  auto& fields = DataEntry().fields;
  return fields.empty() ? nullptr : &fields.back();
}

// The choices of "@M": the text after the function letters and one blank,
// split at ";" ("@M Yes;No " gives "Yes" and "No ").
std::vector<std::string> SplitChoices(std::string_view list) {
  std::vector<std::string> choices;
  size_t start = 0;
  // The comparison includes the end of the list, so a trailing separator yields a last empty
  // choice: "a;" gives "a" and "". An empty list gives one empty choice.
  while (start <= list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string_view::npos) end = list.size();
    choices.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
  return choices;
}

}  // namespace

int DefineTextField(int column, int row, std::string_view prompt, std::string* value, int width) {
  FieldDefinition field;
  field.column = column;
  field.row = row;
  field.prompt = std::string(prompt);
  // Keeps the address and not the text, so the variable must stay alive until the read that uses
  // the field is over.
  field.text = value;
  field.width = width;
  return AddField(std::move(field));
}

int DefineByteField(int column, int row, std::string_view prompt, uint8_t* value, int width) {
  FieldDefinition field;
  field.column = column;
  field.row = row;
  field.prompt = std::string(prompt);
  field.number = value;
  field.width = width;
  return AddField(std::move(field));
}

void SetPicture(std::string_view picture) {
  FieldDefinition* field = LastField();
  // A picture that does not start with "@" is ignored as a whole; unknown function letters further
  // on are skipped one by one.
  if (field == nullptr || picture.empty() || picture[0] != '@') return;
  size_t i = 1;
  bool choices = false;
  for (; i < picture.size() && picture[i] != ' '; ++i) {
    switch (picture[i]) {
      case '!': field->upperCase = true; break;
      case 'K':
      case 'k': field->replaceOnFirstKey = true; break;
      case 'Z':
      case 'z': field->zeroBlank = true; break;
      case 'M':
      case 'm': choices = true; break;
      default: break;
    }
  }
  // The loop stopped at the first blank, so for "@!M Yes;No" i is 3 and the list starts at 4.
  // Without a blank no choices are set. Flags are only ever switched on here, so a second picture
  // adds to the first.
  if (choices && i < picture.size()) field->choices = SplitChoices(picture.substr(i + 1));
}

void SetRange(long low, long high) {
  FieldDefinition* field = LastField();
  if (field == nullptr) return;
  field->hasRange = true;
  field->low = low;
  field->high = high;
}

void SetFieldHelp(std::function<void()> help) {
  if (FieldDefinition* field = LastField()) field->help = std::move(help);
}

void BindFunctionKey(uint8_t scan, std::function<void()> proc) {
  // Other scan codes are ignored. Binding the same key again replaces its procedure, and no field
  // needs to be defined first.
  if (scan < platform::scan::kF1 || scan > platform::scan::kAltF1 + 9) return;
  DataEntry().functionKeys[scan] = std::move(proc);
}

void SetBellOnFull(bool on) { DataEntry().bellOnFull = on; }
void SetEscEndsRead(bool on) { DataEntry().escEndsRead = on; }

void SetInsertMode(bool on) { DataEntry().insertMode = on; }
uint16_t InsertModeCursorShape() { return DataEntry().insertMode ? 0x0007 : platform::kCursorNormal; }

int CurrentFieldNumber() { return DataEntry().currentField; }
int DefinedFieldCount() { return static_cast<int>(DataEntry().fields.size()); }

}  // namespace zent::toolkit
