#include "filelist/list_session.h"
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
  // The highlight travels visibly down; a waiting key stops it where it is.
  do {
    view.DownOne();
    matched = Matches(view, view.Current(), code);
    keyWaiting = toolkit::KeyPressed();
  } while (view.Current() != view.Last() && !matched && !keyWaiting);
  if (keyWaiting) {
    toolkit::FlushKeyboard();
    return;
  }
  if (matched) return;
  // Wrap: from the top down to the start, which is where a fruitless search ends.
  view.Home();
  while (view.Current() != start && !Matches(view, view.Current(), code)) view.DownOne();
}

}  // namespace zent::filelist
