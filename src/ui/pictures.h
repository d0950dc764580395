// The prepared pictures of both programs, built once from the data in the
// picture_*.cpp files.
#pragma once
#include "ui/picture.h"

namespace zent::ui {

// zent's linked screens.
const Picture& ZnMainPicture();    // main screen with its menu bar on row 2
const Picture& OptBoxPicture();    // combine format options box
const Picture& VueWinPicture();    // quick-view window
const Picture& CoprNotePicture();  // closing note

// zentcfg's linked screens.
const Picture& CfgMainPicture();  // main screen; its menu (row 2, columns 2-30) runs as it is painted
const Picture& ExpDataPicture();  // external-programs form
const Picture& ZnExHlpPicture();  // help page of the external-programs form

// The file manager's own pictures (not in a library; painted with ShowPicture).
const Picture& FileManagerScreenPicture();
const Picture& FileManagerHelpPicture();

}  // namespace zent::ui
