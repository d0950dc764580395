// The sources of the prepared pictures, one picture_*.cpp file each: the
// data only. pictures.cpp builds each picture from its source on first use.
#pragma once
#include "ui/picture.h"

namespace zent::ui {

extern const PictureSource kCfgMainSource;
extern const PictureSource kCoprNoteSource;
extern const PictureSource kExpDataSource;
extern const PictureSource kFileManagerScreenSource;
extern const PictureSource kFileManagerHelpSource;
extern const PictureSource kOptBoxSource;
extern const PictureSource kVueWinSource;
extern const PictureSource kZnExHlpSource;
extern const PictureSource kZnMainSource;

}  // namespace zent::ui
