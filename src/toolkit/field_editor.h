// The editing of one data-entry field's content: typing under the field's
// picture, the cursor within the field, the content it had when it became
// current (for Ctrl-U), its range, and writing the result to the variable.
#pragma once
#include <cstdint>
#include <string>

#include "toolkit/data_entry_state.h"

namespace zent::toolkit::detail {

enum class TypeResult { kIgnored, kAccepted, kFilled, kRefused };

class FieldEditor {
 public:
  explicit FieldEditor(const FieldDefinition& field);

  // The field became current: remembers the content, cursor at the start (or the end).
  void Begin(bool atEnd);
  // A printable key. kFilled: accepted and the field is now full; kRefused: full already.
  TypeResult Type(uint8_t ch, bool insertMode);
  void Backspace();
  void Delete();
  void Home();
  void End();
  // False when the cursor cannot move further (at the start, at the end).
  bool Left();
  bool Right();
  // Ctrl-U: the content it had when the field became current.
  void Restore();
  // A value refused by the range: the field starts again as on entry, the
  // cursor at its start, and the first printable key replaces the content.
  void StartAgain();
  // A cursor or editing key keeps the content for "@K".
  void KeepContent() { replaceNext_ = false; }

  bool InRange() const;
  void WriteBack() const;

  // The content padded with blanks to the field's width.
  std::string Shown() const;
  int Position() const { return position_; }
  const FieldDefinition& Field() const { return *field_; }

 private:
  long NumberValue() const;

  const FieldDefinition* field_;
  std::string content_;
  std::string entryContent_;
  int position_ = 0;
  bool replaceNext_ = false;  // the next printable key replaces the content ("@K", a refusal)
};

}  // namespace zent::toolkit::detail
