#include <algorithm>

#include "filelist/list_session.h"
#include "filelist/waiting_key.h"
#include "runtime/cp437_case.h"
#include "toolkit/keyboard.h"

namespace zent::filelist {

namespace {
bool Matches(const ListView& view, int position, int code) {
  std::string text = view.DrawnText(position);
  size_t at = text.find_first_not_of(' ');
  return at != std::string::npos && runtime::UpCase(static_cast<uint8_t>(text[at])) == code;
}
}  // namespace

bool StartsSearch(int code) { return (code >= 33 && code <= 96) || (code >= 123 && code <= 126); }

void FirstLetterSearch(ListView& view, int code) {
  if (view.Current() == view.Last()) view.Home();
  int start = view.Current();
  bool matched = false, keyWaiting = false;
  // The highlight goes down one line at a time; a waiting key stops it where
  // it is. The walk moves a position and the window is drawn where it stops.
  WaitingKeyWatch watch;
  int position = start;
  do {
    position = std::min(position + 1, view.Last());
    matched = Matches(view, position, code);
    keyWaiting = watch.KeyWaiting();
  } while (position != view.Last() && !matched && !keyWaiting);
  if (keyWaiting || matched) {
    view.DownTo(position);
    if (keyWaiting) toolkit::FlushKeyboard();
    return;
  }
  // Wrap: from the top down to the start, which is where a fruitless search
  // ends (Home draws the first page afresh, whatever the walk passed).
  view.Home();
  position = view.Current();
  while (position != start && !Matches(view, position, code)) ++position;
  view.DownTo(position);
}

}  // namespace zent::filelist
