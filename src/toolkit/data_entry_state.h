// Module state of data entry, shared by the field definitions and the read.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zent::toolkit::detail {

struct FieldDefinition {
  int column = 1, row = 1;  // of the prompt
  std::string prompt;
  std::string* text = nullptr;  // a text field's variable
  uint8_t* number = nullptr;    // a number field's variable
  int width = 1;
  bool upperCase = false;            // "@!"
  bool replaceOnFirstKey = false;    // "@K"
  bool zeroBlank = false;            // "@Z"
  std::vector<std::string> choices;  // "@M"
  bool hasRange = false;
  long low = 0, high = 255;
  std::function<void()> help;

  int FieldColumn() const { return column + static_cast<int>(prompt.size()); }
  bool IsNumber() const { return number != nullptr; }
};

struct DataEntryState {
  std::vector<FieldDefinition> fields;
  std::map<uint8_t, std::function<void()>> functionKeys;
  bool bellOnFull = false;
  bool escEndsRead = false;
  bool insertMode = false;
  int currentField = 0;
};

DataEntryState& DataEntry();

}  // namespace zent::toolkit::detail
