#include "runner/drive_kind.h"

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

namespace zent::runner {

namespace {

struct DriveKindState {
  DriveClassifier classifier;
};

char Upper(char letter) { return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter; }

bool IsFloppy(DriveKind kind) {
  switch (kind) {
    case DriveKind::kFloppy360:
    case DriveKind::kFloppy720:
    case DriveKind::kFloppy1200:
    case DriveKind::kFloppy1440:
    case DriveKind::kOtherFloppy: return true;
    default: return false;
  }
}

}  // namespace

DriveClass ClassifyDrive(char letter) {
  letter = Upper(letter);
  if (letter < 'A' || letter > 'Z') return {};
  // No drive parameter blocks here: a mapped drive is a host directory tree.
  if (!platform::DriveExists(letter)) return {};
  return {DriveKind::kFixedDisk, 0};
}

bool IsFloppyDrive(char letter) {
  const DriveClassifier& classifier = platform::Unit<DriveKindState>().classifier;
  auto classify = [&](char drive) { return classifier ? classifier(Upper(drive)) : ClassifyDrive(drive); };
  DriveClass found = classify(letter);
  // An alias names another drive; a chain of them never has more links than letters.
  for (int hops = 0; found.kind == DriveKind::kAlias && hops < 26; ++hops) found = classify(found.aliasOf);
  return IsFloppy(found.kind);
}

void SetDriveClassifier(DriveClassifier classifier) {
  platform::Unit<DriveKindState>().classifier = std::move(classifier);
}

}  // namespace zent::runner
