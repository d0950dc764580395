/*
 * Pairs host names with DOS names and finds either from the other. Keep copies a host name into
 * block storage, and Give then records it with its DOS name. The first lookup on a non-empty table
 * builds both indexes, and Give keeps them current from then on.
 */
#include "platform/dos/dos_given_names.h"

#include <algorithm>
#include <cstring>

namespace zent::platform {
namespace {

constexpr size_t kBlockSize = 256 * 1024;

}  // namespace

// A name filling the whole field has no zero byte, so the field size bounds the scan.
std::string_view GivenNames::DosOf(uint32_t record) const {
  const char* dos = records_[record].dos;
  return {dos, strnlen(dos, kDosNameSize)};
}

// Reached from const lookups, so the first of them writes to the indexes.
void GivenNames::Index() const {
  if (indexed_) return;
  indexed_ = true;
  byHost_.Reserve(records_.size(), [this](uint32_t r) { return HostOf(r); });
  byDosName_.Reserve(records_.size(), [this](uint32_t r) { return DosOf(r); });
  for (uint32_t number = 0; number < records_.size(); ++number) {
    byHost_.Insert(number, HostOf(number), [this](uint32_t r) { return HostOf(r); });
    byDosName_.Insert(number, DosOf(number), [this](uint32_t r) { return DosOf(r); });
  }
}

GivenNames::Given GivenNames::Of(std::string_view hostName) const {
  if (records_.empty()) return {};
  Index();
  uint32_t found = byHost_.Find(hostName, [this](uint32_t r) { return HostOf(r); });
  if (found == NameIndex::kNone) return {};
  return {HostOf(found), DosOf(found)};
}

std::string_view GivenNames::HolderOf(std::string_view dosName) const {
  if (records_.empty()) return {};
  Index();
  uint32_t found = byDosName_.Find(dosName, [this](uint32_t r) { return DosOf(r); });
  return found == NameIndex::kNone ? std::string_view{} : HostOf(found);
}

void GivenNames::Reserve(size_t more) {
  records_.reserve(records_.size() + more);
  // Before the first lookup there is nothing to grow, as Index reserves for itself.
  if (!indexed_) return;
  byHost_.Reserve(records_.size() + more, [this](uint32_t r) { return HostOf(r); });
  byDosName_.Reserve(records_.size() + more, [this](uint32_t r) { return DosOf(r); });
}

std::string_view GivenNames::Keep(std::string_view hostName) {
  // The extra byte holds the closing zero: an 11-byte name takes 12. A name that does not fit
  // starts a new block, leaving the old remainder unused; earlier blocks stay put, so views into
  // them hold.
  if (hostName.size() + 1 > blockFree_) {
    size_t size = std::max(kBlockSize, hostName.size() + 1);
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    blockNext_ = blocks_.back().get();
    blockFree_ = size;
  }
  char* at = blockNext_;
  std::memcpy(at, hostName.data(), hostName.size());
  at[hostName.size()] = 0;
  blockNext_ += hostName.size() + 1;
  blockFree_ -= hostName.size() + 1;
  return {at, hostName.size()};
}

void GivenNames::Give(std::string_view keptHostName, std::string_view dosName) {
  Record record;
  // Only the pointer is stored, so the name's bytes must outlive the record.
  record.host = keptHostName.data();
  record.hostLength = static_cast<uint32_t>(keptHostName.size());
  std::memcpy(record.dos, dosName.data(), std::min(dosName.size(), kDosNameSize));
  auto number = static_cast<uint32_t>(records_.size());
  records_.push_back(record);
  if (!indexed_) return;
  byHost_.Insert(number, keptHostName, [this](uint32_t r) { return HostOf(r); });
  // Indexed by the stored name, which may be cut to kDosNameSize, so that it matches what DosOf
  // returns.
  byDosName_.Insert(number, DosOf(number), [this](uint32_t r) { return DosOf(r); });
}

}  // namespace zent::platform
