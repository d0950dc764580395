#include "ui/pictures.h"

#include <map>

#include "ui/picture_sources.h"

namespace zent::ui {
namespace {

// A picture built from its source the first time it is asked for, and kept
// for the rest of the program.
const Picture& Built(const PictureSource& source) {
  static std::map<const PictureSource*, Picture> built;
  if (auto found = built.find(&source); found != built.end()) return found->second;
  return built.emplace(&source, BuildPicture(source)).first->second;
}

}  // namespace

const Picture& CfgMainPicture() { return Built(kCfgMainSource); }
const Picture& CoprNotePicture() { return Built(kCoprNoteSource); }
const Picture& ExpDataPicture() { return Built(kExpDataSource); }
const Picture& FileManagerScreenPicture() { return Built(kFileManagerScreenSource); }
const Picture& FileManagerHelpPicture() { return Built(kFileManagerHelpSource); }
const Picture& OptBoxPicture() { return Built(kOptBoxSource); }
const Picture& VueWinPicture() { return Built(kVueWinSource); }
const Picture& ZnExHlpPicture() { return Built(kZnExHlpSource); }
const Picture& ZnMainPicture() { return Built(kZnMainSource); }

}  // namespace zent::ui
