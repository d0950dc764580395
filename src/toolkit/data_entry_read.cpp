// The read of all fields defined since the last read.
#include <vector>

#include "platform/machine/machine.h"
#include "toolkit/colors.h"
#include "toolkit/console.h"
#include "toolkit/data_entry.h"
#include "toolkit/data_entry_state.h"
#include "toolkit/field_editor.h"
#include "toolkit/keyboard.h"

namespace zent::toolkit {

namespace {

using detail::DataEntry;
using detail::FieldDefinition;
using detail::FieldEditor;
using detail::TypeResult;

// Codes that Ctrl-U and Ctrl-W give as characters; Handle compares them with the low part of the
// key word.
constexpr uint8_t kCtrlU = 21, kCtrlW = 23;

void Beep() { platform::CurrentMachine().Bell(); }

// A colour of 0 counts as not set, and the console's current text attribute stands in for it.
uint8_t PromptAttr() { return PromptColor() != 0 ? PromptColor() : TextAttr(); }
uint8_t FieldAttr() { return FieldColor() != 0 ? FieldColor() : TextAttr(); }
uint8_t HighlightAttr() { return FieldHighlightColor() != 0 ? FieldHighlightColor() : CurrentColors().highlight; }

void PutText(int column, int row, const std::string& text, uint8_t attr) {
  platform::VideoMemory& video = platform::CurrentMachine().Video();
  for (size_t i = 0; i < text.size(); ++i)
    video.Put(row, column + static_cast<int>(i), {static_cast<uint8_t>(text[i]), attr});
}

// Runs one read over a fixed set of fields. The editors keep pointers to the elements of fields_,
// so that vector must not grow, shrink or be replaced once the constructor has run. Edits stay in
// the editors until Complete writes them all to the callers' variables.
class Reader {
 public:
  // fields_ is declared before editors_ and so is filled first; the loop goes over the member, as
  // the parameter has been moved from by then.
  explicit Reader(std::vector<FieldDefinition> fields) : fields_(std::move(fields)) {
    editors_.reserve(fields_.size());
    for (const FieldDefinition& f : fields_) editors_.emplace_back(f);
  }

  // The cursor shows where the user types, whatever shape the caller left
  // (a menu or a kept dialog may have hidden it); the caller's shape comes
  // back when the read ends.
  ReadResult Run() {
    const uint16_t callerShape = GetCursorShape();
    for (const FieldDefinition& f : fields_)
      if (!f.prompt.empty()) PutText(f.column, f.row, f.prompt, PromptAttr());
    // Every field is drawn plain first; Enter then highlights the first one. There is at least
    // one, as ReadFields returns early on an empty list.
    for (size_t i = 0; i < editors_.size(); ++i) Draw(static_cast<int>(i), false);
    Enter(0, false);
    while (!done_) {
      PlaceCursor();
      // Checked before each key, since a help or function-key procedure may have hidden the cursor
      // in the meantime.
      if (!platform::CurrentMachine().Video().CursorVisible()) SetCursorShape(InsertModeCursorShape());
      Handle(ReadKeyWord());
    }
    SetCursorShape(callerShape);
    DataEntry().currentField = 0;
    return result_;
  }

 private:
  int Count() const { return static_cast<int>(editors_.size()); }
  bool OnLast() const { return current_ == Count() - 1; }
  FieldEditor& Editor() { return editors_[static_cast<size_t>(current_)]; }

  // Shown pads to the field's width, so drawing again also blanks the cells of characters that
  // were deleted.
  void Draw(int index, bool highlighted) {
    const FieldEditor& e = editors_[static_cast<size_t>(index)];
    PutText(e.Field().FieldColumn(), e.Field().row, e.Shown(), highlighted ? HighlightAttr() : FieldAttr());
  }

  void PlaceCursor() {
    const FieldEditor& e = Editor();
    platform::VideoMemory& video = platform::CurrentMachine().Video();
    // After the last character of a full field the position equals the width, one cell too far.
    // With width 5 and position 5 the offset becomes 4, and the cursor rests on the last cell.
    int offset = std::min(e.Position(), e.Field().width - 1);
    video.cursorRow = e.Field().row;
    video.cursorColumn = std::min(e.Field().FieldColumn() + offset, platform::kScreenColumns);
  }

  // The field becomes current: its help runs, then it shows highlighted.
  void Enter(int index, bool atEnd) {
    // Set before the help runs, because Editor() and the later Draw go by current_.
    current_ = index;
    Editor().Begin(atEnd);
    DataEntry().currentField = index + 1;
    if (const auto& help = Editor().Field().help) {
      help();
      // The help may run a read of its own, which leaves currentField at 0, so the number (counted
      // from 1) is set again.
      DataEntry().currentField = index + 1;
    }
    Draw(current_, true);
  }

  // An out-of-range value keeps the read on its field, with a beep; the field
  // starts again as on entry, so that what the user types next replaces it.
  void Refuse() {
    Editor().StartAgain();
    Draw(current_, true);
    Beep();
  }

  // Leaves the current field for another; an out-of-range value is refused.
  void MoveTo(int index, bool atEnd = false) {
    // The check comes before anything is redrawn, so a refused move leaves the same field current
    // and highlighted. The cursor keys, Tab and Enter that change fields all come through here.
    if (!Editor().InRange()) {
      Refuse();
      return;
    }
    Draw(current_, false);
    Enter(index, atEnd);
  }

  // Checks the fields from the current one round to the one before it: with 4 fields and current_
  // at 2 the order is 2, 3, 0, 1. The first value out of range makes its field current and the
  // read goes on, with done_ still false.
  void Complete(int code, int key) {
    for (int i = 0; i < Count(); ++i) {
      int index = (current_ + i) % Count();
      if (editors_[static_cast<size_t>(index)].InRange()) continue;
      if (index != current_) {
        Draw(current_, false);
        Enter(index, false);
      }
      Refuse();
      return;
    }
    // Reached only when every field has passed, so either all variables are written or none.
    for (const FieldEditor& e : editors_) e.WriteBack();
    Draw(current_, false);
    result_ = {code, false, key};
    done_ = true;
  }

  // Ends the read without WriteBack, so the variables keep the values they had before it.
  void Abandon(int key) {
    Draw(current_, false);
    result_ = {readcode::kEscaped, true, key};
    done_ = true;
  }

  void RedrawFields() {
    for (int i = 0; i < Count(); ++i) Draw(i, i == current_);
  }

  void Handle(platform::KeyWord key) {
    int code = KeyCodeOf(key);
    uint8_t ch = platform::KeyChar(key);
    // Hot keys come before every other meaning of a key, so one that is also an editing key, such
    // as Enter, ends the read instead.
    if (InHotKeySet(code)) {
      Complete(readcode::kCompleted, code);
      // A value out of range keeps the read open; the last hot key then stays as it was.
      if (done_) LastHotKey() = code;
      return;
    }
    if (ch == 0) {
      HandleExtended(platform::KeyScan(key), code);
      return;
    }
    switch (ch) {
      case 27:
        // Without escEndsRead the key is swallowed and the read goes on.
        if (DataEntry().escEndsRead) Abandon(code);
        return;
      case kCtrlW: Complete(readcode::kSaveAndExit, code); return;
      case kCtrlU:
        Editor().Restore();
        Draw(current_, true);
        return;
      case 13:
        if (OnLast()) {
          Complete(readcode::kCompleted, code);
        } else {
          MoveTo(current_ + 1);
        }
        return;
      // Wraps from the last field to the first: with 3 fields, (2 + 1) % 3 is 0. Enter on the last
      // field completes the read instead.
      case 9: MoveTo((current_ + 1) % Count()); return;
      case 8:
        Editor().Backspace();
        Draw(current_, true);
        return;
      default: break;
    }
    // The control characters not handled above never reach the field's content.
    if (ch < 32) return;
    TypeResult typed = Editor().Type(ch, DataEntry().insertMode);
    if (typed == TypeResult::kIgnored) return;
    Draw(current_, true);
    if ((typed == TypeResult::kFilled || typed == TypeResult::kRefused) && DataEntry().bellOnFull) Beep();
  }

  void HandleExtended(uint8_t scan, int code) {
    namespace sc = platform::scan;
    auto& functionKeys = DataEntry().functionKeys;
    if (auto it = functionKeys.find(scan); it != functionKeys.end()) {
      // The copy keeps the procedure alive while it runs, even if it replaces or erases its own
      // map entry.
      std::function<void()> proc = it->second;  // the procedure may rebind its key
      proc();
      // The procedure may have run another read or written over the fields, so the field number
      // and all fields are put back.
      DataEntry().currentField = current_ + 1;
      RedrawFields();
      return;
    }
    FieldEditor& e = Editor();
    switch (scan) {
      case sc::kUp:
        if (current_ > 0) MoveTo(current_ - 1);
        return;
      case sc::kDown:
        if (OnLast()) {
          Complete(readcode::kCompleted, code);
        } else {
          MoveTo(current_ + 1);
        }
        return;
      case sc::kLeft:
        // At the start of a field the cursor goes on to the end of the previous one; on the first
        // field nothing happens.
        if (!e.Left() && current_ > 0) MoveTo(current_ - 1, true);
        return;
      case sc::kRight:
        if (!e.Right()) {
          if (OnLast()) {
            Complete(readcode::kCompleted, code);
          } else {
            MoveTo(current_ + 1);
          }
        }
        return;
      case sc::kTab:  // Shift-Tab
        // Count() is added first so that the remainder is never taken of a negative number: from
        // field 0 of 3, (0 + 3 - 1) % 3 gives 2.
        MoveTo((current_ + Count() - 1) % Count());
        return;
      case sc::kHome: e.Home(); return;
      case sc::kEnd: e.End(); return;
      case sc::kDel:
        e.Delete();
        Draw(current_, true);
        return;
      case sc::kIns: {
        // Without this, the first character typed after Ins would replace the content instead of
        // going into it.
        e.KeepContent();
        DataEntry().insertMode = !DataEntry().insertMode;
        // A hidden cursor is left to the loop in Run, which gives it the shape of the new mode
        // before the next key.
        if (platform::CurrentMachine().Video().CursorVisible()) SetCursorShape(InsertModeCursorShape());
        return;
      }
      default: return;
    }
  }

  std::vector<FieldDefinition> fields_;
  std::vector<FieldEditor> editors_;
  int current_ = 0;
  bool done_ = false;
  ReadResult result_;
};

}  // namespace

ReadResult ReadFields() {
  // The definitions leave the shared state before the read starts, so a help or function-key
  // procedure can define and read fields of its own, and the next read starts with an empty list.
  std::vector<FieldDefinition> fields = std::move(DataEntry().fields);
  DataEntry().fields.clear();
  if (fields.empty()) return {};
  Reader reader(std::move(fields));
  return reader.Run();
}

}  // namespace zent::toolkit
