/*
 * Draws a small box for an empty list and polls mouse and keyboard until one of them dismisses it.
 * The screen area is saved first, then the mouse state and a zone level are set up, and these are
 * undone in reverse order after the loop.
 */
#include "filelist/no_files_box.h"

#include "platform/machine/machine.h"
#include "toolkit/frames.h"
#include "toolkit/keyboard.h"
#include "toolkit/mouse_zones.h"
#include "toolkit/scoped_state.h"

namespace zent::filelist {

namespace {
constexpr int kBoxZone = 1;
constexpr int kEscCode = 27;
}  // namespace

void ShowNoFilesBox(const ListWindow& window, int width, uint8_t attr) {
  int left = window.left, top = window.top;
  // The width counts both borders: left 11 and width 14 give right 24.
  int right = std::min(left + width - 1, platform::kScreenColumns), bottom = top + 2;
  bool shadow = (window.style & toolkit::framestyle::kShadow) != 0;
  toolkit::TriedWindow under(left, top, right + (shadow ? 3 : 0), bottom + (shadow ? 1 : 0));
  // Leaving here, before any mouse setup, means there is nothing to undo.
  if (!under.Saved()) return;
  toolkit::SaveMouseState();
  toolkit::OpenZoneLevel();
  toolkit::AddZone(kBoxZone, left, top, right, bottom, toolkit::mouseev::kRightRelease);
  toolkit::SetMouseEvents(true);
  toolkit::DrawBox(left, top, right, bottom, window.style, "Press <Esc>", attr, attr);
  platform::CurrentMachine().Video().PutText(top + 1, left + 1, "No Files", attr);
  platform::Machine& machine = platform::CurrentMachine();
  while (true) {
    toolkit::ZoneEvent event;
    if (toolkit::PollZoneEvent(event) && event.zone == kBoxZone) break;
    // Any other key is read and dropped.
    if (toolkit::KeyPressed() && toolkit::ReadKeyCode() == kEscCode) break;
    machine.Idle();
  }
  toolkit::SetMouseEvents(false);
  toolkit::CloseZoneLevel();
  toolkit::RestoreMouseState();
}

}  // namespace zent::filelist
