// Quick view: F5 in the combine's tag list shows the first five lines of the
// highlighted file over the lower part of the screen until a key is pressed,
// with the file's host name beside its DOS name where the two differ.
#pragma once

namespace zent::app {

void QuickView();

}  // namespace zent::app
