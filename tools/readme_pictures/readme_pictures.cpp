// readme_pictures: draws the README's pictures with the real program on the
// scripted machine. Each picture is one run of zent in a directory of sample
// files, driven by keys up to the screen it shows; the screen the program
// then waits on is written as SVG. Usage: readme_pictures <folder>.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/scripted/scripted_host.h"
#include "platform/machine/key_codes.h"
#include "platform/machine/machine.h"
#include "tools/readme_pictures/screen_svg.h"
#include "zent/startup.h"

namespace fs = std::filesystem;
using namespace zent;

namespace {

// The scripted back end that keeps the screen the program waits on once the
// script has run out; the run then ends as a script's does.
class PictureHost : public platform::ScriptedHost {
 public:
  using ScriptedHost::Wait;
  void Present(const platform::VideoMemory& video) override {
    ScriptedHost::Present(video);
    shown_ = video;
  }
  void Wait(int64_t ms, bool forInput) override {
    if (forInput && ScriptEmpty() && !taken_) {
      taken_ = true;
      picture_ = shown_;
    }
    ScriptedHost::Wait(ms, forInput);
  }
  const platform::VideoMemory& Picture() const { return picture_; }
  bool Taken() const { return taken_; }

 private:
  platform::VideoMemory shown_, picture_;
  bool taken_ = false;
};

struct SampleFile {
  const char* name;
  std::string text;
};

// A directory as a user keeps it: long and spaced names need aliases.
const std::vector<SampleFile> kSamples = {
    {"meeting notes.txt", "Agenda\nBudget\nNext steps\n"},
    {"Chapter 1.txt", std::string(2300, 'a')},
    {"Chapter 2.txt", std::string(4100, 'b')},
    {"Chapter 3.txt", std::string(3650, 'c')},
    {"todo.txt", "Print the chapters\n"},
    {"README", "About this folder\n"},
    {"letter-to-anna.txt", "Dear Anna,\n"},
    {"budget 2026.csv", "rent;1200\n"},
    {"NOTES.BAK", "old notes\n"},
    // The Tools menu's programs, none set up yet; present so that zent does
    // not create it with today's date.
    {"ZENT.CFG", std::string(374, '\0')},
};

// Notes named by their dates, whose aliases all look alike: the picture of
// the real-names view.
const std::vector<SampleFile> kDatedNotes = {
    {"2024-01-03 standup.md", "Standup, 3 January\n"},
    {"2024-01-10 standup.md", "Standup, 10 January\n"},
    {"2024-01-17 standup.md", "Standup, 17 January\n"},
    {"2024-01-24 standup.md", "Standup, 24 January\n"},
    {"2024-01-31 standup.md", "Standup, 31 January\n"},
    {"2024-02-07 standup.md", "Standup, 7 February\n"},
    {"2024-02-14 standup.md", "Standup, 14 February\n"},
    {"2024-02-28 standup.md", "Standup, 28 February\n"},
    {"team.txt", "Anna, Ben, Chris\n"},
    {"ZENT.CFG", std::string(374, '\0')},
};

void WriteSamples(const fs::path& dir, const std::vector<SampleFile>& samples) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 2;
  when.tm_mday = 14;
  when.tm_hour = 9;
  when.tm_min = 30;
  when.tm_isdst = -1;
  const std::time_t stamp = std::mktime(&when);
  fs::create_directories(dir / "letters");
  int minute = 0;
  for (const SampleFile& sample : samples) {
    fs::path path = dir / sample.name;
    std::ofstream(path, std::ios::binary) << sample.text;
    // Fixed times, so that the pictures come out the same on every run.
    struct timespec times[2] = {{stamp + 60 * minute, 0}, {stamp + 60 * minute, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
    ++minute;
  }
}

// One run of zent in a fresh sample directory; the keys lead to the picture.
bool Draw(const fs::path& out, const std::string& title, const std::function<void(PictureHost&)>& keys,
          const std::vector<SampleFile>& samples = kSamples) {
  std::string pattern = (fs::temp_directory_path() / "zent pictures XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  const fs::path root = pattern;
  WriteSamples(root, samples);
  fs::current_path(root);
  platform::MachineConfig config;
  config.drives['C'] = root.string();
  config.printerPath = "/dev/null";
  config.environment = {"PATH=", "COMSPEC=/bin/sh"};
  config.useProcessEnvironment = false;
  auto host = std::make_unique<PictureHost>();
  // The machine owns the host: it is read only while the machine lives.
  PictureHost& script = *host;
  keys(script);
  bool taken = false;
  {
    platform::Machine machine(std::move(host), config);
    platform::MachineScope scope(machine);
    try {
      app::RunZent({});
    } catch (const platform::ScriptExhausted&) {
      // The end of the keys: the picture is taken.
    }
    taken = script.Taken();
    if (taken) std::ofstream(out, std::ios::binary) << pictures::ScreenToSvg(script.Picture(), title);
  }
  fs::current_path("/");
  fs::remove_all(root);
  if (!taken) std::fprintf(stderr, "readme_pictures: %s: the run ended before its picture\n", title.c_str());
  return taken;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: readme_pictures <folder>\n");
    return 2;
  }
  const fs::path folder = fs::absolute(argv[1]);
  fs::create_directories(folder);
  using namespace platform::keys;
  // Each script ends with a rest, so that the clock is shown (the rest at the
  // head of a script passes first in zent's one-second pause while it reads
  // ZENT.CFG).
  bool ok = Draw(folder / "main_screen.svg", "zent: the main screen", [](PictureHost& s) { s.Wait(2500); });
  ok = Draw(folder / "tag_list.svg", "zent: tagging files to join",
            [](PictureHost& s) {
              s.Type("o").Type("BOOK.TXT").Key(kEnter);
              s.Type("s").Key(kDown).Type(" ").Type(" ").Type(" ").Key(kUp).Key(kUp).Wait(1000);
            }) &&
       ok;
  ok = Draw(folder / "file_manager.svg", "zent: the file manager",
            [](PictureHost& s) { s.Type("t").Type("f").Type("l").Key(kDown).Wait(1000); }) &&
       ok;
  // F2 in the tag list: the real names, three notes tagged out of date order.
  ok = Draw(
           folder / "real_names.svg", "zent: tagging by the real names",
           [](PictureHost& s) {
             s.Type("o").Type("MONTH.TXT").Key(kEnter);
             s.Type("s").Key(F(2)).Key(kDown).Key(kDown).Key(kDown).Key(kDown).Type(" ");
             for (int i = 0; i < 5; ++i) s.Key(kUp);
             s.Type(" ");
             for (int i = 0; i < 6; ++i) s.Key(kDown);
             s.Type(" ").Key(kUp).Key(kUp).Key(kUp).Wait(1000);
           },
           kDatedNotes) &&
       ok;
  return ok ? 0 : 1;
}
