// Where the image goes, that it comes back byte for byte, and that the swap
// space is given back after the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <fstream>

#include "platform/dos/dos.h"
#include "platform/host/terminal/terminal_guard.h"
#include "platform/memory/dos_memory.h"
#include "platform/memory/expanded_memory.h"
#include "platform/memory/extended_memory.h"
#include "runner/drive_kind.h"
#include "runner/swap_file_place.h"
#include "runner_test_support.h"

namespace zent::runner {
namespace {

namespace fs = std::filesystem;
using testing::ChildSeen;
using testing::kSwapFile;
using testing::RunnerMachine;
using testing::RunnerRunOptions;

// The test expects exactly one of these during the child: the matching flag of RunnerState is set
// and the other two are clear.
enum class Medium { kEms, kXms, kFile };

// A memory medium counts only when the machine has it (emsPresent, xmsPresent) and the options
// allow it (useEms, useXms). The cases vary both sides, because a driver that is present but not
// allowed must be passed over just like one that is absent.
struct MediumCase {
  const char* name;
  bool emsPresent, xmsPresent;
  bool emsNearlyFull;  // all EMS pages but one taken before the run
  bool useEms, useXms;
  Medium expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure.
// Without it the report would show the struct as raw bytes.
void PrintTo(const MediumCase& c, std::ostream* os) { *os << c.name; }

class SwapMedium : public ::testing::TestWithParam<MediumCase> {};

TEST_P(SwapMedium, TheFirstMediumThatHoldsTheImageIsUsedAndTheImageComesBack) {
  const MediumCase& c = GetParam();
  // The constructor sets the runner's options itself, with both memory kinds allowed, so the
  // case's own choices have to be written after it.
  RunnerMachine m(RunnerRunOptions(c.emsPresent, c.xmsPresent));
  Options().useEms = c.useEms;
  Options().useXms = c.useXms;
  if (c.emsNearlyFull) {
    uint16_t freePages = 0, totalPages = 0, handle = 0;
    ASSERT_EQ(platform::EmsGetPageCounts(freePages, totalPages), platform::emserr::kOk);
    // One 16 KB page stays free, 16384 bytes against an image of 60000, so EMS is present and
    // allowed but cannot hold the image.
    ASSERT_EQ(platform::EmsAllocatePages(freePages - 1, handle), platform::emserr::kOk);
  }
  // The free counts are taken after the pages above were claimed, so those pages do not look like
  // a leak when the counts are compared at the end.
  uint16_t emsFreeBefore = 0, emsTotal = 0;
  platform::EmsGetPageCounts(emsFreeBefore, emsTotal);
  uint32_t xmsLargestBefore = 0, xmsFreeBefore = 0;
  platform::XmsQueryFree(xmsLargestBefore, xmsFreeBefore);
  // Four EMS pages, two file pieces, the last of each partly filled.
  std::vector<uint8_t> image = m.FillHeap(3, 20000);
  // 3 x 20000 bytes. The fourth EMS page is then filled only in part (60000 - 3 x 16384 = 10848),
  // which exercises the copy of an incomplete last piece.
  ASSERT_EQ(image.size(), 60000u);
  fs::create_directories(m.run.root() / "WORK");
  // The run starts in an empty directory of its own, so a swap file made in the current directory
  // by mistake would show up there.
  ASSERT_EQ(platform::ChangeDir("C:\\WORK"), platform::doserr::kOk);

  uint8_t swapFileAttr = 0;
  uintmax_t swapFileSize = 0;
  bool swapFileSeen = false;
  bool workDirectoryEmpty = false;
  // The swap file can only be looked at while the child runs, since it is gone once RunSwapped
  // returns. The findings are therefore kept in locals and checked afterwards.
  m.duringChild = [&] {
    // The swap file lies in the runtime directory, never among the user's files.
    workDirectoryEmpty = fs::is_empty(m.run.root() / "WORK");
    swapFileSeen = fs::exists(m.SwapPath());
    if (!swapFileSeen) return;
    swapFileSize = fs::file_size(m.SwapPath());
    platform::GetFileAttr(m.SwapDosPath(), swapFileAttr);
  };
  uint16_t fullBlock = platform::ProgramBlockParagraphs();

  // After duringChild the child starter fills the heap with 0xEE. The image comparison below can
  // thus pass only if the bytes really came back from the medium, not because they were left in
  // place.
  ASSERT_EQ(RunSwapped("echo hi", kSwapFile), 0);

  ASSERT_EQ(m.children.size(), 1u);
  const ChildSeen& seen = m.children[0];
  EXPECT_EQ(seen.usingEms, c.expected == Medium::kEms);
  EXPECT_EQ(seen.usingXms, c.expected == Medium::kXms);
  EXPECT_EQ(seen.usingFile, c.expected == Medium::kFile);
  // The starter noted this size while the child ran, so it shows the block already cut down to the
  // resident part. The full size is compared separately after the run.
  EXPECT_EQ(seen.blockParagraphs, kResidentParagraphs);
  EXPECT_EQ(swapFileSeen, c.expected == Medium::kFile);
  EXPECT_TRUE(workDirectoryEmpty);
  if (c.expected == Medium::kFile) {
    EXPECT_EQ(swapFileSize, image.size());
    EXPECT_EQ(swapFileAttr & (platform::dosattr::kHidden | platform::dosattr::kSystem),
              platform::dosattr::kHidden | platform::dosattr::kSystem);
  }
  // Everything is back: the image, the block, the swap space.
  EXPECT_TRUE(m.Image() == image) << "the heap image differs after the run";
  EXPECT_EQ(platform::ProgramBlockParagraphs(), fullBlock);
  EXPECT_FALSE(fs::exists(m.SwapPath()));
  EXPECT_TRUE(fs::is_empty(m.run.root() / "Run Time"));
  const RunnerState& state = State();
  // A flag left set would make the next run find no swap space and answer -5.
  EXPECT_FALSE(state.usingEms || state.usingXms || state.usingFile);
  uint16_t emsFreeAfter = 0;
  platform::EmsGetPageCounts(emsFreeAfter, emsTotal);
  EXPECT_EQ(emsFreeAfter, emsFreeBefore);
  uint32_t xmsLargestAfter = 0, xmsFreeAfter = 0;
  platform::XmsQueryFree(xmsLargestAfter, xmsFreeAfter);
  EXPECT_EQ(xmsFreeAfter, xmsFreeBefore);
}

// The cases go down the order of preference: EMS, then XMS, then the file. Their names become part
// of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Media, SwapMedium,
    ::testing::Values(MediumCase{"EmsBeforeXms", true, true, false, true, true, Medium::kEms},
                      MediumCase{"EmsTooSmallGivesXms", true, true, true, true, true, Medium::kXms},
                      MediumCase{"EmsNotAllowedGivesXms", true, true, false, false, true, Medium::kXms},
                      MediumCase{"NeitherGivesTheFile", false, false, false, true, true, Medium::kFile},
                      MediumCase{"EmsTooSmallNoXmsGivesTheFile", true, false, true, true, true, Medium::kFile},
                      MediumCase{"XmsNotAllowedGivesTheFile", false, true, false, true, false, Medium::kFile}),
    [](const ::testing::TestParamInfo<MediumCase>& info) { return std::string(info.param.name); });

// The swap file only, with the free space the drive reports under control.
class SwapFile : public ::testing::Test {
 protected:
  // With neither EMS nor XMS the file is the only medium left. The image is 2 x 4096 = 8192 bytes
  // and is kept to compare with the heap after a run.
  SwapFile() : m_(RunnerRunOptions(false, false)) { image_ = m_.FillHeap(2, 4096); }
  RunnerMachine m_;
  std::vector<uint8_t> image_;
};

TEST_F(SwapFile, FreeSpaceMustBeStrictlyGreaterThanTheImage) {
  uint64_t reported = image_.size();
  char askedDrive = 0;
  // The query holds `reported` by reference, so the later assignment changes its answer without
  // installing it again. 8192 free bytes for the 8192-byte image give -5, and 8193 are enough.
  SetFreeSpaceQuery([&](char drive, uint64_t& bytes) {
    askedDrive = drive;
    bytes = reported;
    return platform::doserr::kOk;
  });
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
  EXPECT_TRUE(m_.children.empty());
  EXPECT_FALSE(m_.SwapFileExists());
  EXPECT_EQ(askedDrive, 'C');

  reported = image_.size() + 1;
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 0);
  EXPECT_EQ(m_.children.size(), 1u);
}

TEST_F(SwapFile, ItGoesToTheRuntimeDirectoryElseTmpdirElseTmp) {
  const std::string run = (m_.run.root() / "Run Time").string();
  struct Case {
    std::vector<std::string> entries;
    std::string directory;
  } cases[] = {
      {{"XDG_RUNTIME_DIR=/run/user/1000", "TMPDIR=/var/tmp"}, "/run/user/1000"},
      {{"TMPDIR=/var/tmp"}, "/var/tmp"},
      {{"XDG_RUNTIME_DIR=", "TMPDIR=relative/dir"}, "/tmp"},  // empty and relative names count for nothing
      {{}, "/tmp"},
  };
  for (const Case& c : cases) {
    // This replaces the whole block, so the runtime directory the fixture named is gone and only
    // the case's entries count. No run follows; just the choice of directory is checked.
    platform::SetEnvironmentBlock(platform::BuildEnvironmentBlock(c.entries, "C:\\ZENT.EXE"));
    EXPECT_EQ(RuntimeDirectory(), c.directory) << c.entries.size();
  }
}

TEST_F(SwapFile, WhereNoSwapFileCanBeMadeTheProblemNamesTheDirectory) {
  const fs::path gone = m_.run.root() / "Gone Away";
  struct Case {
    std::string runtimeDirectory;
    uint64_t freeBytes;  // what the drive reports
    std::string problem;
  } cases[] = {
      {gone.string(), 1u << 30, "Unable to create the swap file in " + gone.string() + "!"},
      {"/proc", 1u << 30, "Unable to create the swap file in /proc!"},  // on no drive
      {(m_.run.root() / "Run Time").string(), 100,
       "Not enough room for the swap file in " + (m_.run.root() / "Run Time").string() + "!"},
      {(m_.run.root() / "Run Time").string(), 1u << 30, ""},
  };
  // The case that succeeds comes last on purpose: its empty problem shows that a good run clears
  // the text the failures before it left behind.
  for (const Case& c : cases) {
    RunnerMachine::SetRuntimeDirectory(c.runtimeDirectory);
    SetFreeSpaceQuery([&](char, uint64_t& bytes) {
      bytes = c.freeBytes;
      return platform::doserr::kOk;
    });
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), c.problem.empty() ? 0 : -5) << c.runtimeDirectory;
    EXPECT_EQ(SwapFileProblem(), c.problem);
  }
  EXPECT_FALSE(fs::exists(gone));
  // Only the last case got as far as starting a child.
  EXPECT_EQ(m_.children.size(), 1u);
}

// A name with a drive of its own is taken as it stands instead of going to the runtime directory.
// The query only records the letter and passes the real answer on; the lower-case c: must reach it
// as 'C'.
TEST_F(SwapFile, AnInvalidDriveHasNoRoomAndANamedDriveIsTheOneAsked) {
  EXPECT_EQ(RunSwapped("echo hi", "Q:\\SWAP.$$$"), -5);
  EXPECT_TRUE(m_.children.empty());
  char askedDrive = 0;
  SetFreeSpaceQuery([&](char drive, uint64_t& bytes) {
    askedDrive = drive;
    return platform::FreeSpace(drive, bytes);
  });
  EXPECT_EQ(RunSwapped("echo hi", "c:\\SWAP.$$$"), 0);
  EXPECT_EQ(askedDrive, 'C');
  EXPECT_FALSE(m_.run.Exists("SWAP.$$$"));
}

TEST_F(SwapFile, AFloppyTakesNoSwapFileUnlessAllowed) {
  struct Case {
    DriveClass current;  // what the classification says of C:
    bool allowFloppy;
    int16_t expected;
  };
  const Case cases[] = {
      {{DriveKind::kFloppy1440}, false, -5},  {{DriveKind::kFloppy360}, false, -5},
      {{DriveKind::kOtherFloppy}, false, -5}, {{DriveKind::kAlias, 'A'}, false, -5},
      {{DriveKind::kFloppy1440}, true, 0},    {{DriveKind::kRamDisk}, false, 0},
      {{DriveKind::kNetwork}, false, 0},      {{DriveKind::kOther}, false, 0},
  };
  for (const Case& c : cases) {
    // C: gets the case's class, while A: is always a floppy. The kAlias case, where C: stands for
    // A:, is therefore refused because of the drive behind it.
    SetDriveClassifier([&](char letter) { return letter == 'A' ? DriveClass{DriveKind::kFloppy720} : c.current; });
    Options().allowFloppySwap = c.allowFloppy;
    size_t before = m_.children.size();
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), c.expected) << static_cast<int>(c.current.kind);
    EXPECT_EQ(m_.children.size(), before + (c.expected == 0 ? 1 : 0));
    EXPECT_FALSE(m_.SwapFileExists());
  }
}

TEST_F(SwapFile, AHiddenReadOnlyLeftoverIsReplaced) {
  // The leftover is far longer than the 8192-byte image, so the size seen during the child shows
  // that no old bytes remain past the image's end.
  std::ofstream(m_.SwapPath()) << (std::string(100000, 'x'));
  ASSERT_EQ(platform::SetFileAttr(m_.SwapDosPath(), platform::dosattr::kReadOnly | platform::dosattr::kHidden),
            platform::doserr::kOk);
  uintmax_t sizeDuringChild = 0;
  m_.duringChild = [&] { sizeDuringChild = fs::file_size(m_.SwapPath()); };
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 0);
  EXPECT_EQ(sizeDuringChild, image_.size());
  EXPECT_FALSE(m_.SwapFileExists());
  EXPECT_TRUE(m_.Image() == image_);
}

// The target's mode is checked as well as its text, because clearing a read-only attribute through
// the link would change the target without writing to it. The dangling link shows whether the file
// is created through the link.
TEST_F(SwapFile, APlantedLinkIsRemovedAndItsTargetNeverTouched) {
  const fs::path swap = m_.SwapPath();
  m_.run.WriteFile("victim.txt", "precious");
  fs::permissions(m_.run.root() / "victim.txt", fs::perms(0444));
  struct Case {
    const char* name;
    fs::path linkTarget;
  };
  const Case cases[] = {{"a link to a read-only file", m_.run.root() / "victim.txt"},
                        {"a dangling link", m_.run.root() / "nowhere.txt"}};
  for (const Case& c : cases) {
    fs::create_symlink(c.linkTarget, swap);
    // Starts true, so the check also fails if the child never ran.
    bool linkDuringChild = true;
    m_.duringChild = [&] { linkDuringChild = fs::is_symlink(swap); };
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 0) << c.name;
    EXPECT_FALSE(linkDuringChild) << c.name;
    // symlink_status looks at the link itself. A plain exists() follows it and would report a
    // dangling link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(swap))) << c.name;
    EXPECT_TRUE(m_.Image() == image_) << c.name;
  }
  EXPECT_EQ(m_.run.ReadFile("victim.txt"), "precious");
  EXPECT_EQ(fs::status(m_.run.root() / "victim.txt").permissions(), fs::perms(0444));
  EXPECT_FALSE(fs::exists(m_.run.root() / "nowhere.txt"));
}

TEST_F(SwapFile, ADirectoryOrAPipeUnderTheNameGivesNoSwapSpace) {
  const fs::path swap = m_.SwapPath();
  fs::create_directory(swap);
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
  fs::remove(swap);
  // An ordinary open of a pipe for writing waits until a reader appears, so the run has to answer
  // -5 here instead of hanging. The pipe must still be there afterwards.
  ASSERT_EQ(mkfifo(swap.c_str(), 0600), 0);
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), -5);
  EXPECT_EQ(fs::status(swap).type(), fs::file_type::fifo);
  EXPECT_TRUE(m_.children.empty());
}

TEST_F(SwapFile, OnlyTheUserMayReadTheFileWhateverTheUmask) {
  // A umask of 0777 strips every bit from a newly created file, and 0 strips none. Getting 0600
  // under all three means the mode cannot depend on the umask.
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0777}}) {
    mode_t saved = umask(mask);
    fs::perms mode = fs::perms::unknown;
    m_.duringChild = [&] { mode = fs::status(m_.SwapPath()).permissions(); };
    EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 0) << std::oct << mask;
    // The umask belongs to the whole process, so it is put back before the checks.
    umask(saved);
    EXPECT_EQ(mode, fs::perms(0600)) << std::oct << mask;
    EXPECT_TRUE(m_.Image() == image_);
  }
}

// A terminal for the program of a death test: a pseudo-terminal whose far
// end this process holds, so that the terminal guard arms its handlers.
int OpenTerminal() {
  // The far end can be opened only after grantpt and unlockpt. O_NOCTTY keeps either end from
  // becoming the controlling terminal. Any failure before that open answers -1.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  return open(ptsname(master), O_RDWR | O_NOCTTY);
}

TEST_F(SwapFile, ASignalThatEndsTheProgramTakesTheSwapFileWithIt) {
  const fs::path swap = m_.SwapPath();
  for (int signal : {SIGTERM, SIGHUP}) {
    // The block runs in a child process, and each exit code marks how far it got: 2 without a
    // terminal, 3 without a swap file, 4 if the signal did not end it. KilledBySignal accepts none
    // of these; the process must die of the signal itself.
    EXPECT_EXIT(
        {
          int terminal = OpenTerminal();
          if (terminal < 0 || !platform::terminal_guard::Enter(terminal, terminal)) _exit(2);
          if (!AcquireSwapSpace(kSwapFile) || !fs::exists(swap)) _exit(3);
          raise(signal);
          _exit(4);
        },
        ::testing::KilledBySignal(signal), "")
        << strsignal(signal);
    // The parent looks on the disk both processes share. _exit runs no destructors, so no ordinary
    // clean-up in the child could have removed the file.
    EXPECT_FALSE(fs::exists(fs::symlink_status(swap))) << strsignal(signal);
  }
}

TEST_F(SwapFile, WithoutTheHiddenOptionTheFileHasNoAttributes) {
  Options().hiddenSwapFile = false;
  // Starts with all bits set, so the check fails if the attributes were never read.
  uint8_t attr = 0xFF;
  m_.duringChild = [&] { platform::GetFileAttr(m_.SwapDosPath(), attr); };
  EXPECT_EQ(RunSwapped("echo hi", kSwapFile), 0);
  EXPECT_EQ(attr & (platform::dosattr::kHidden | platform::dosattr::kSystem), 0);
}

// Lower-case letters are accepted, and both an unmapped letter and a character that is no letter
// are invalid. An invalid drive does not count as a floppy.
TEST(DriveClassification, MappedDrivesAreFixedDisksAndOtherLettersInvalid) {
  zent::testing::RunOptions options;
  options.extraDrives = {'D'};
  zent::testing::ScriptedRun run(options);
  EXPECT_EQ(ClassifyDrive('C').kind, DriveKind::kFixedDisk);
  EXPECT_EQ(ClassifyDrive('d').kind, DriveKind::kFixedDisk);
  EXPECT_EQ(ClassifyDrive('E').kind, DriveKind::kInvalid);
  EXPECT_EQ(ClassifyDrive('1').kind, DriveKind::kInvalid);
  EXPECT_FALSE(IsFloppyDrive('C'));
  EXPECT_FALSE(IsFloppyDrive('E'));
}

}  // namespace
}  // namespace zent::runner
