/*
 * Converts between the packed file record and the working values. A table of member pointers
 * gathers the scattered fields into one row per program, so both directions loop over the same
 * order.
 */
#include "config/config_record.h"

#include <utility>

namespace zent::config {
namespace {

// The three entries' fields in record order (Record: ConfigRecord, const or not).
template <class Record>
struct EntryFields {
  // Taken from the member's address, the type keeps the record's constness: a const record gives
  // pointers through which nothing can be stored.
  decltype(&std::declval<Record&>().command1) command;
  decltype(&std::declval<Record&>().helpLine1) helpLine;
  decltype(&std::declval<Record&>().menuText1) menuText;
};

template <class Record>
std::array<EntryFields<Record>, 3> FieldsOf(Record& record) {
  // The pointers lead into the caller's record and are valid only as long as it is. Row 1 joins
  // offsets 82, 123 and 262.
  return {{{&record.command1, &record.helpLine1, &record.menuText1},
           {&record.command2, &record.helpLine2, &record.menuText2},
           {&record.command3, &record.helpLine3, &record.menuText3}}};
}

}  // namespace

ConfigRecord NewConfigRecord() {
  ConfigRecord record;
  std::memset(&record, 0, sizeof record);
  for (auto fields : FieldsOf(record)) {
    fields.helpLine->Store("Not Defined!");
    fields.menuText->Store("NONE");
  }
  return record;
}

void RecordToEntries(const ConfigRecord& record, std::array<ExternalProgramEntry, 3>& entries,
                     ReservedBlock& reserved) {
  auto fields = FieldsOf(record);
  for (size_t i = 0; i < entries.size(); ++i) {
    // A length byte of 200 in a 40-byte field yields 40 characters.
    entries[i].command = fields[i].command->View();
    entries[i].helpLine = fields[i].helpLine->View();
    entries[i].menuText = fields[i].menuText->View();
  }
  std::copy(std::begin(record.reserved), std::end(record.reserved), reserved.begin());
}

void EntriesToRecord(const std::array<ExternalProgramEntry, 3>& entries, const ReservedBlock& reserved,
                     ConfigRecord& record) {
  auto fields = FieldsOf(record);
  for (size_t i = 0; i < entries.size(); ++i) {
    // A shorter text leaves the old tail: "XY" over "ABCDEF" gives length 2 and bytes "XYCDEF".
    fields[i].command->Store(entries[i].command);
    fields[i].helpLine->Store(entries[i].helpLine);
    fields[i].menuText->Store(entries[i].menuText);
  }
  std::copy(reserved.begin(), reserved.end(), record.reserved);
}

}  // namespace zent::config
