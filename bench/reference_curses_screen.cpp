// The reference for the terminal session benchmark: a plain ncurses program
// with a screen like zent's main screen (title row with a clock of seconds,
// menu bar, shaded background, help line). 'q' opens a framed question with
// a shadow and three buttons, 'n' closes it, Ctrl-L redraws the whole
// screen, Esc ends. It waits in getch() until the clock's next second, as
// such programs do.
#include <curses.h>

#include <sys/time.h>
#include <clocale>
#include <ctime>

namespace {

constexpr short kTitle = 1, kBar = 2, kShade = 3, kFrame = 4, kText = 5, kButton = 6, kSelected = 7, kShadow = 8;

void DrawClock() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[16];
  strftime(text, sizeof text, "%I:%M:%S %p", &local);
  attron(COLOR_PAIR(kTitle));
  mvaddstr(0, 67, text);
  attroff(COLOR_PAIR(kTitle));
}

void DrawScreen() {
  attron(COLOR_PAIR(kTitle));
  mvhline(0, 0, ' ', 80);
  mvaddstr(0, 1, "REFERENCE 1.0     | Mask: *.*          | Tagged: 0        |");
  attroff(COLOR_PAIR(kTitle));
  attron(COLOR_PAIR(kBar));
  mvhline(1, 0, ' ', 80);
  mvaddstr(1, 1, "Set Mask   Output File    Select Files    Tools    Options    Print   Quit");
  attroff(COLOR_PAIR(kBar));
  cchar_t shade;
  wchar_t glyph[] = {L'\u2592', L'\0'};
  setcchar(&shade, glyph, A_NORMAL, kShade, nullptr);
  for (int row = 2; row < 23; ++row) mvhline_set(row, 0, &shade, 80);
  attron(COLOR_PAIR(kBar));
  mvhline(23, 0, ' ', 80);
  mvaddstr(23, 1, "Set MASK *.*/*.TXT/A???.* etc. to be displayed in lists.  Default: *.*.");
  attroff(COLOR_PAIR(kBar));
  mvaddstr(24, 14, "- REFERENCE 1.0 - a plain ncurses screen for comparison -");
  DrawClock();
}

WINDOW* OpenQuestion() {
  WINDOW* box = newwin(6, 34, 7, 23);
  wbkgd(box, COLOR_PAIR(kText));
  wattron(box, COLOR_PAIR(kFrame));
  wborder_set(box, WACS_D_VLINE, WACS_D_VLINE, WACS_HLINE, WACS_HLINE, WACS_ULCORNER, WACS_URCORNER, WACS_LLCORNER,
              WACS_LRCORNER);
  mvwaddstr(box, 0, 7, " Quit Confirmation ");
  wattroff(box, COLOR_PAIR(kFrame));
  mvwaddstr(box, 1, 2, "Are you sure you want to Quit?");
  wattron(box, COLOR_PAIR(kSelected));
  mvwaddstr(box, 3, 3, " No.. ");
  wattron(box, COLOR_PAIR(kButton));
  mvwaddstr(box, 3, 11, " Yes! ");
  mvwaddstr(box, 3, 19, " Maybe.. ");
  wattroff(box, COLOR_PAIR(kButton));
  // The shadow: two columns right of the box and the row below it.
  for (int row = 8; row <= 13; ++row) mvchgat(row, 57, 2, A_NORMAL, kShadow, nullptr);
  mvchgat(13, 25, 34, A_NORMAL, kShadow, nullptr);
  wnoutrefresh(stdscr);
  wnoutrefresh(box);
  doupdate();
  return box;
}

int MsToNextSecond() {
  timeval now{};
  gettimeofday(&now, nullptr);
  return static_cast<int>(1000 - now.tv_usec / 1000);
}

}  // namespace

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  keypad(stdscr, TRUE);
  curs_set(0);
  start_color();
  init_pair(kTitle, COLOR_YELLOW, COLOR_BLUE);
  init_pair(kBar, COLOR_BLACK, COLOR_WHITE);
  init_pair(kShade, COLOR_WHITE, COLOR_BLACK);
  init_pair(kFrame, COLOR_CYAN, COLOR_BLUE);
  init_pair(kText, COLOR_WHITE, COLOR_BLUE);
  init_pair(kButton, COLOR_BLACK, COLOR_CYAN);
  init_pair(kSelected, COLOR_WHITE, COLOR_RED);
  init_pair(kShadow, COLOR_BLACK, COLOR_BLACK);
  DrawScreen();
  refresh();
  WINDOW* question = nullptr;
  while (true) {
    timeout(MsToNextSecond());
    int key = getch();
    if (key == 27) break;
    if (key == 'q' && question == nullptr) {
      question = OpenQuestion();
    } else if (key == 'n' && question != nullptr) {
      delwin(question);
      question = nullptr;
      DrawScreen();
      refresh();
    } else if (key == 12) {  // Ctrl-L
      clearok(curscr, TRUE);
      if (question != nullptr) touchwin(question);
      wnoutrefresh(stdscr);
      if (question != nullptr) wnoutrefresh(question);
      doupdate();
    } else if (key == ERR) {
      DrawClock();
      wnoutrefresh(stdscr);
      if (question != nullptr) wnoutrefresh(question);
      doupdate();
    }
  }
  endwin();
  return 0;
}
