#pragma once
// Why a picture was refused, in the window's words.
#include "render/picture.h"
#include <QString>

namespace led {

// "无法打开图片文件“<path>”：<reason>", or empty when the picture was read.
QString pictureRefusalText(const PictureLoad& loaded);

} // namespace led
