#include "platform/host/terminal/terminal_host.h"

#include <linux/kd.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <string>

#include "platform/host/terminal/key_decoder.h"
#include "platform/host/terminal/terminal_capabilities.h"
#include "platform/host/terminal/terminal_guard.h"
#include "platform/host/terminal/terminal_renderer.h"

namespace zent::platform {
namespace {

constexpr int kInFd = STDIN_FILENO;
constexpr int kOutFd = STDOUT_FILENO;
constexpr int kProgramRows = 25;
constexpr int kMinColumns = 80;
constexpr int kMinRows = 25;
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// Tones closer together than this are one sequence (one bell where there is no speaker).
constexpr int64_t kToneSequenceGapMs = 200;
constexpr unsigned kPitClock = 1193180;
// A check for input without waiting looks at the terminal again only after
// this long: the loops that wait call several checks around each sleep, and
// one look serves them all.
constexpr int64_t kRecheckUs = 1000;

void WriteAll(const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = write(kOutFd, p, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += written;
    left -= static_cast<size_t>(written);
  }
}

// The suspend key still suspends while the too-small notice shows; it never reaches the program.
bool PassesTooSmallNotice(const HostInput& in) { return in.kind == HostInput::Kind::kKey && KeyChar(in.key) == 26; }

int64_t LocalMsSinceMidnight() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  return (static_cast<int64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000;
}

class TerminalHost final : public Host {
 public:
  TerminalHost()
      : caps_(ReadTerminalCapabilities(kOutFd)),
        renderer_(caps_.profile),
        decoder_(caps_.keySequences, caps_.escDelayMs, caps_.profile.charset),
        lastFrame_(kProgramRows),
        startOfDayMs_(LocalMsSinceMidnight()),
        start_(std::chrono::steady_clock::now()) {
    if (!caps_.usable) throw TerminalUnusable(UnusableMessage());
    if (!terminal_guard::Enter(kInFd, kOutFd)) throw std::runtime_error("standard input is not a terminal");
    terminal_guard::SetConsoleSpeaker(caps_.linuxConsole);
    EnterFullScreen();
  }

  ~TerminalHost() override {
    if (!shutDown_) Shutdown(lastFrame_);
  }

  void Present(const VideoMemory& video) override {
    lastFrame_ = video;
    if (!active_) return;
    terminal_guard::SetLeaveBytes(LeaveBytes(video));
    if (tooSmall_) return;
    std::string out;
    renderer_.Render(video, out);
    WriteAll(out);
  }

  bool TakeInput(HostInput& input) override {
    if (inputs_.empty()) {
      if (MonotonicUs() - lastPollUs_ >= kRecheckUs) Poll(0);
      else if (!pending_.empty()) Decode();
    }
    if (inputs_.empty()) return false;
    input = inputs_.front();
    inputs_.pop_front();
    return true;
  }

  bool DeliversTypeAhead() const override { return true; }

  void Wait(int64_t ms, bool /*forInput*/) override {
    if (!inputs_.empty()) return;
    int64_t timeout = std::max<int64_t>(ms, 0);
    if (!pending_.empty()) timeout = std::min(timeout, std::max<int64_t>(0, decoder_.EscDelayMs() - SinceLastByte()));
    Poll(static_cast<int>(timeout));
  }

  int64_t NowMs() override { return startOfDayMs_ + MonotonicMs(); }

  void Sound(unsigned hz) override {
    if (caps_.linuxConsole && hz > 0 && ioctl(kOutFd, KIOCSOUND, kPitClock / hz) == 0) {
      toneOn_ = true;
      return;
    }
    if (!toneOn_ && NowMs() - lastToneEndMs_ > kToneSequenceGapMs) Bell();
    toneOn_ = true;
  }

  void NoSound() override {
    if (caps_.linuxConsole) ioctl(kOutFd, KIOCSOUND, 0);
    if (toneOn_) lastToneEndMs_ = NowMs();
    toneOn_ = false;
  }

  void Bell() override { WriteAll("\a"); }

  bool MousePresent() const override { return caps_.mouse; }
  bool ColorDisplay() const override { return caps_.color; }
  int Rows() const override { return kProgramRows; }

  void SuspendForChild(const VideoMemory& video) override {
    if (!active_) return;
    Present(video);
    NoSound();
    LeaveFullScreen(video);
  }

  void ResumeAfterChild() override {
    if (active_ || shutDown_) return;
    if (!terminal_guard::Enter(kInFd, kOutFd)) return;
    terminal_guard::TakeContinued();  // a stop while the child ran: drawn afresh below
    pending_.clear();
    EnterFullScreen();
  }

  void Suspend() override {
    if (!active_) return;
    NoSound();
    terminal_guard::Suspend();
    TakeSignals();
  }

  void Shutdown(const VideoMemory& video) override {
    if (shutDown_) return;
    if (active_) {
      Present(video);
      NoSound();
      LeaveFullScreen(video);
    }
    shutDown_ = true;
  }

 private:
  int64_t MonotonicMs() const { return MonotonicUs() / 1000; }
  int64_t MonotonicUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  int64_t SinceLastByte() const { return MonotonicMs() - lastByteMs_; }

  static std::string UnusableMessage() {
    const char* term = std::getenv("TERM");
    if (term == nullptr || term[0] == '\0') return "TERM is not set: the terminal type is needed to draw the screen";
    return std::string("TERM=") + term + ": this terminal type cannot position the cursor or clear the screen";
  }

  std::string LeaveBytes(const VideoMemory& video) const {
    std::string bytes = renderer_.LeaveSequence(video, terminalRows_);
    if (caps_.mouse) bytes += kMouseOff;
    bytes += caps_.keypadOff;
    return bytes;
  }

  void EnterFullScreen() {
    active_ = true;
    std::string on = caps_.keypadOn;
    if (caps_.mouse) on += kMouseOn;
    WriteAll(on);
    terminal_guard::SetLeaveBytes(LeaveBytes(lastFrame_));
    terminal_guard::TakeResize();
    Resized();
  }

  // Writes the last frame and leaves the terminal in its normal state, the
  // cursor where the program had it.
  void LeaveFullScreen(const VideoMemory& video) {
    terminal_guard::Leave(LeaveBytes(video));
    active_ = false;
    renderer_.Invalidate();
  }

  // Reads the terminal's size and redraws everything (or the notice when it is too small).
  void Resized() {
    winsize size{};
    bool known = ioctl(kOutFd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0;
    tooSmall_ = known && (size.ws_col < kMinColumns || size.ws_row < kMinRows);
    terminalRows_ = known ? size.ws_row : 0;
    renderer_.SetTerminalSize(known ? size.ws_col : 0, terminalRows_);
    terminal_guard::SetLeaveBytes(LeaveBytes(lastFrame_));
    renderer_.Invalidate();
    if (tooSmall_) {
      const TerminalSequences& seq = caps_.profile.sequences;
      std::string notice = seq.sgr0;
      if (caps_.profile.charset.UsesLineDrawing()) notice += seq.rmacs;  // the text in the normal set
      WriteAll(notice.append(seq.clear).append(seq.civis).append("Terminal too small: 80 x 25 needed, now ") +
               std::to_string(size.ws_col) + " x " + std::to_string(size.ws_row) + ".");
      return;
    }
    std::string out;
    renderer_.Render(lastFrame_, out);
    WriteAll(out);
  }

  // Sleeps until the terminal sends something, a signal arrives or
  // `timeoutMs` pass; takes what the terminal sent.
  void Poll(int timeoutMs) {
    int wakeFd = terminal_guard::WakeFd();
    pollfd fds[2] = {{kInFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
    int ready = poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
    lastPollUs_ = MonotonicUs();
    if (ready < 0 || wakeFd < 0 || (fds[1].revents & POLLIN)) TakeSignals();
    if (ready > 0 && (fds[0].revents & POLLNVAL)) terminal_guard::EndAsHangUp();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadBytes();
    if (!pending_.empty()) Decode();
  }

  // What the signal handlers left: a size change, or a continue after a stop
  // (the terminal is taken again and everything drawn).
  void TakeSignals() {
    bool resized = terminal_guard::TakeResize();
    if (terminal_guard::TakeContinued() && active_ && terminal_guard::Enter(kInFd, kOutFd)) {
      pending_.clear();
      EnterFullScreen();
      return;
    }
    if (resized && active_) Resized();
  }

  void ReadBytes() {
    char buffer[4096];
    ssize_t got = read(kInFd, buffer, sizeof buffer);
    if (got > 0) {
      pending_.append(buffer, static_cast<size_t>(got));
      lastByteMs_ = MonotonicMs();
    } else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
      // The terminal is gone (closed, or an I/O error): end as a hang-up does.
      terminal_guard::EndAsHangUp();
    }
  }

  void Decode() {
    DecodeResult result = decoder_.Decode(pending_, SinceLastByte());
    pending_.erase(0, result.consumed);
    bool refused = false;
    for (HostInput& in : result.inputs) {
      if (tooSmall_ && !PassesTooSmallNotice(in)) {
        // Nothing acts on a screen the user cannot see: keys and clicks are
        // refused with a bell (one for what came at once, a paste too); the
        // pointer's moves and releases go silently.
        refused = refused || in.kind == HostInput::Kind::kKey || in.mouse.action == MouseAction::kPress;
        continue;
      }
      if (in.kind == HostInput::Kind::kMouse) {
        in.mouse.column = std::clamp(in.mouse.column, 1, kScreenColumns);
        in.mouse.row = std::clamp(in.mouse.row, 1, lastFrame_.Rows());
      }
      inputs_.push_back(in);
    }
    if (refused) Bell();
  }

  TerminalCapabilities caps_;
  TerminalRenderer renderer_;
  KeyDecoder decoder_;
  VideoMemory lastFrame_;
  bool active_ = false;
  bool shutDown_ = false;
  bool tooSmall_ = false;
  int terminalRows_ = 0;
  int64_t lastPollUs_ = -kRecheckUs;
  std::string pending_;
  int64_t lastByteMs_ = 0;
  std::deque<HostInput> inputs_;
  int64_t startOfDayMs_;
  std::chrono::steady_clock::time_point start_;
  bool toneOn_ = false;
  int64_t lastToneEndMs_ = -1000000;
};

}  // namespace

bool StdioIsTerminal() { return isatty(kInFd) == 1 && isatty(kOutFd) == 1; }

std::unique_ptr<Host> MakeTerminalHost() {
  // The locale first, so that terminfo and the terminal's UTF-8 agree.
  std::setlocale(LC_ALL, "");
  return std::make_unique<TerminalHost>();
}

}  // namespace zent::platform
