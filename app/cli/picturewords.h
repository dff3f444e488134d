#pragma once
// Why a picture was refused, in the command line's words.
#include "render/picture.h"
#include <QString>

namespace led::cli {

// "cannot open picture <name>: <reason>", the file named as inputName() names it; empty when
// the picture was read.
QString pictureRefusalText(const PictureLoad& loaded);

} // namespace led::cli
