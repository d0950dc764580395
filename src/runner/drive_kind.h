// What kind of drive a letter names, as the swap file's placement needs it:
// a swap file is not put on a floppy unless the options allow it.
#pragma once
#include <functional>

namespace zent::runner {

enum class DriveKind {
  kInvalid,
  kFixedDisk,
  kRamDisk,
  kFloppy360,
  kFloppy720,
  kFloppy1200,
  kFloppy1440,
  kOtherFloppy,
  kCdRom,
  kNetwork,
  kAlias,  // another letter for the drive in `aliasOf`
  kOther,  // a drive that is not a floppy (removable media of other kinds)
};

struct DriveClass {
  DriveKind kind = DriveKind::kInvalid;
  char aliasOf = 0;  // for kAlias: the letter of the drive it stands for
};

// The kind of a drive letter (either case; letters outside A to Z are
// invalid). The machine's drives are host directories, so every mapped
// letter is a fixed disk and every other letter invalid.
DriveClass ClassifyDrive(char letter);

// True when the drive, after following aliases, is one of the floppy kinds.
bool IsFloppyDrive(char letter);

// Test seam: the classification used by IsFloppyDrive (empty: ClassifyDrive).
// Lives in the current machine.
using DriveClassifier = std::function<DriveClass(char letter)>;
void SetDriveClassifier(DriveClassifier classifier);

}  // namespace zent::runner
