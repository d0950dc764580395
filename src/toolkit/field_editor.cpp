/*
 * Holds the content of one field as text while it is edited, for number fields too, and turns it
 * back into a variable's value only in WriteBack. Begin must run when the field becomes current,
 * as it sets the cursor and the content that Restore returns to. The replaceNext_ flag links the
 * keys: Type clears the old content while it is set, and the cursor and deleting keys reset it.
 */
#include "toolkit/field_editor.h"

#include <algorithm>

#include "runtime/cp437_case.h"
#include "runtime/text.h"

namespace zent::toolkit::detail {

FieldEditor::FieldEditor(const FieldDefinition& field) : field_(&field) {
  if (field.IsNumber()) {
    uint8_t value = *field.number;
    content_ = (value == 0 && field.zeroBlank) ? std::string() : runtime::IntToStr(value);
  } else if (field.text != nullptr) {
    content_ = *field.text;
  }
  if (content_.size() > static_cast<size_t>(field.width)) content_.resize(static_cast<size_t>(field.width));
  entryContent_ = content_;
}

void FieldEditor::Begin(bool atEnd) {
  entryContent_ = content_;
  // A field with choices has no cursor movement, so its position stays 0.
  position_ = atEnd && field_->choices.empty() ? static_cast<int>(content_.size()) : 0;
  replaceNext_ = field_->replaceOnFirstKey;
}

TypeResult FieldEditor::Type(uint8_t ch, bool insertMode) {
  const FieldDefinition& f = *field_;
  if (!f.choices.empty()) {
    if (ch != ' ') return TypeResult::kIgnored;
    auto it = std::find(f.choices.begin(), f.choices.end(), content_);
    // The blank steps through the choices and wraps: from the last of 3, (2 + 1) % 3 is 0. Content
    // that matches no choice goes to the first.
    size_t next = it == f.choices.end() ? 0 : (static_cast<size_t>(it - f.choices.begin()) + 1) % f.choices.size();
    content_ = f.choices[next].substr(0, static_cast<size_t>(f.width));
    replaceNext_ = false;
    return TypeResult::kAccepted;
  }
  if (f.IsNumber() && (ch < '0' || ch > '9')) return TypeResult::kIgnored;
  if (f.upperCase) ch = runtime::UpCase(ch);
  if (replaceNext_) {
    content_.clear();
    position_ = 0;
  }
  replaceNext_ = false;
  size_t pos = static_cast<size_t>(position_);
  // At the end of the content overwriting has nothing to replace, so it appends as inserting does.
  // In insert mode a full field refuses the key even with the cursor in its middle.
  if (insertMode || pos >= content_.size()) {
    if (content_.size() >= static_cast<size_t>(f.width)) return TypeResult::kRefused;
    content_.insert(pos, 1, static_cast<char>(ch));
  } else {
    content_[pos] = static_cast<char>(ch);
  }
  ++position_;
  // Goes by the cursor, not the length: overwriting the last cell of a full field also gives
  // kFilled.
  return position_ >= f.width ? TypeResult::kFilled : TypeResult::kAccepted;
}

void FieldEditor::Backspace() {
  replaceNext_ = false;
  if (!field_->choices.empty() || position_ == 0) return;
  content_.erase(static_cast<size_t>(--position_), 1);
}

void FieldEditor::Delete() {
  replaceNext_ = false;
  if (!field_->choices.empty() || position_ >= static_cast<int>(content_.size())) return;
  content_.erase(static_cast<size_t>(position_), 1);
}

void FieldEditor::Home() {
  replaceNext_ = false;
  position_ = 0;
}

void FieldEditor::End() {
  replaceNext_ = false;
  if (field_->choices.empty()) position_ = static_cast<int>(content_.size());
}

bool FieldEditor::Left() {
  replaceNext_ = false;
  if (!field_->choices.empty() || position_ == 0) return false;
  --position_;
  return true;
}

bool FieldEditor::Right() {
  replaceNext_ = false;
  if (!field_->choices.empty() || position_ >= static_cast<int>(content_.size())) return false;
  ++position_;
  return true;
}

void FieldEditor::StartAgain() {
  position_ = 0;
  // Set whatever the field's picture says, whereas Restore goes back to the picture's own setting.
  replaceNext_ = true;
}

void FieldEditor::Restore() {
  content_ = entryContent_;
  position_ = 0;
  replaceNext_ = field_->replaceOnFirstKey;
}

long FieldEditor::NumberValue() const {
  long value = 0;
  // Empty content gives 0, so a field blanked for zero writes 0 back. The cap lies far above 255,
  // so a capped value still fails InRange.
  for (char c : content_)
    if (c >= '0' && c <= '9') value = std::min(value * 10 + (c - '0'), 1000000L);  // no overflow on wide fields
  return value;
}

bool FieldEditor::InRange() const {
  if (!field_->IsNumber()) return true;
  long value = NumberValue();
  // The variable is one byte, so this limit holds even for a field without a range.
  if (value > 255) return false;
  return !field_->hasRange || (value >= field_->low && value <= field_->high);
}

// For a number, InRange must have been true first: the cast would turn 256 into 0.
void FieldEditor::WriteBack() const {
  if (field_->IsNumber()) {
    *field_->number = static_cast<uint8_t>(NumberValue());
  } else if (field_->text != nullptr) {
    *field_->text = content_;
  }
}

std::string FieldEditor::Shown() const { return runtime::PadRight(content_, static_cast<size_t>(field_->width)); }

}  // namespace zent::toolkit::detail
