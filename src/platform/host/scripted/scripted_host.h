// The scripted back end: input queued by a test, a virtual clock that moves
// only while the program waits, and everything the program sent recorded.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/machine/host.h"

namespace zent::platform {

struct ScriptOptions {
  int rows = 25;
  bool color = true;
  bool mouse = true;
  // Local time of day at which the virtual clock starts, in milliseconds.
  int64_t startMs = 10 * 3600 * 1000;
};

struct RecordedTone {
  unsigned hz;
  int64_t startMs;
  int64_t endMs;  // -1 while sounding
};

class ScriptedHost : public Host {
 public:
  explicit ScriptedHost(ScriptOptions options = {});

  // --- Script ---
  ScriptedHost& Key(KeyWord key);
  // A key the user has already typed when the script reaches it: the program
  // may take it at any poll, also during a pause or a long piece of work,
  // without waiting for input first.
  ScriptedHost& KeyTypedAhead(KeyWord key);
  // Each character of UTF-8 text typed as its CP437 key.
  ScriptedHost& Type(const std::string& utf8);
  ScriptedHost& Mouse(MouseEvent event);
  ScriptedHost& Press(int column, int row, MouseButton button = MouseButton::kLeft);
  ScriptedHost& Release(int column, int row, MouseButton button = MouseButton::kLeft);
  ScriptedHost& Drag(int column, int row, MouseButton button = MouseButton::kLeft);
  // Press and release on one cell.
  ScriptedHost& Click(int column, int row, MouseButton button = MouseButton::kLeft);
  // The user does nothing for `ms` milliseconds (the clock runs while the program waits).
  ScriptedHost& Wait(int64_t ms);
  bool ScriptEmpty() const { return script_.empty(); }

  // --- Records ---
  const std::vector<RecordedTone>& Tones() const { return tones_; }
  int Bells() const { return bells_; }
  // How many times the machine presented the screen.
  int Presents() const { return presents_; }
  // How many of those showed the text cursor.
  int PresentsWithCursor() const { return presentsWithCursor_; }
  // Every frame shown (one text row per line), kept when recording is on.
  void RecordFrames(bool on) { recordFrames_ = on; }
  const std::vector<std::string>& Frames() const { return frames_; }
  // True when some frame shown so far contained the text.
  bool Showed(const std::string& utf8) const;
  int ChildRuns() const { return childRuns_; }
  // How often the program was suspended (the suspend key), and the screen
  // drawn whole after each continue, one text row per line.
  int Suspensions() const { return static_cast<int>(repaints_.size()); }
  const std::vector<std::string>& Repaints() const { return repaints_; }
  // How often the program waited (each wait is one wake-up on a terminal).
  int Waits() const { return waits_; }
  int64_t ElapsedMs() const { return nowMs_ - options_.startMs; }

  // --- Host ---
  void Present(const VideoMemory& video) override;
  bool TakeInput(HostInput& input) override;
  // Input is handed over one item at a time, and only while the program waits
  // for it (Idle, ReadKey), after the screen it waits on has been shown.
  bool DeliversTypeAhead() const override { return false; }
  void Wait(int64_t ms, bool forInput) override;
  // Fails the run (ScriptExhausted) when the program reads the clock on and
  // on without ever waiting: a busy loop that would hang the test.
  int64_t NowMs() override;
  void Sound(unsigned hz) override;
  void NoSound() override;
  void Bell() override { ++bells_; }
  bool MousePresent() const override { return options_.mouse; }
  bool ColorDisplay() const override { return options_.color; }
  int Rows() const override { return options_.rows; }
  void SuspendForChild(const VideoMemory&) override { ++childRuns_; }
  void ResumeAfterChild() override {}
  // Stopped and continued at once: the screen as last shown is drawn again.
  void Suspend() override;
  void Shutdown(const VideoMemory&) override {}

 private:
  struct Item {
    enum class Kind { kInput, kWait } kind;
    HostInput input;
    int64_t waitMs = 0;
    bool typedAhead = false;  // an input taken whenever the program polls
  };
  ScriptOptions options_;
  std::deque<Item> script_;
  int64_t nowMs_;
  std::vector<RecordedTone> tones_;
  int bells_ = 0;
  int presents_ = 0;
  int presentsWithCursor_ = 0;
  bool recordFrames_ = true;
  bool armed_ = false;  // the program waits for input: the next item may be taken
  std::vector<std::string> frames_;
  std::string shown_;  // the last frame shown
  std::vector<std::string> repaints_;
  int waits_ = 0;
  int64_t clockReadsSinceWait_ = 0;
  int childRuns_ = 0;
};

}  // namespace zent::platform
