#include "ui/picturewords.h"

#include <QDir>

namespace led {

namespace {

QString reason(const PictureLoad& r) {
    switch (r.error) {
    case PictureError::None:
        break;
    case PictureError::Missing:
        if (!r.systemSays.isEmpty())
            return r.systemSays;
        return QStringLiteral("文件不存在或无法读取。");
    case PictureError::NotPicture:
        return QStringLiteral("不是可以识别的BMP、JPG、GIF或PNG图片。");
    case PictureError::Damaged:
        return QStringLiteral("图片文件不完整或者已经损坏。");
    case PictureError::TooLarge:
        if (!r.size.isValid())
            return QStringLiteral("文件有 %1 字节，超过图片文件 %2 字节的上限。")
                .arg(r.fileBytes)
                .arg(kMaxPictureFileBytes);
        return QStringLiteral("图片有 %1 × %2 像素，超过上限：宽和高各不超过 %3 像素，"
                              "总共不超过 %4 像素。")
            .arg(r.size.width())
            .arg(r.size.height())
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    case PictureError::Implausible:
        return QStringLiteral("图片声称有 %1 × %2 像素，但文件只有 %3 字节，装不下这么大的"
                              "图片。")
            .arg(r.size.width())
            .arg(r.size.height())
            .arg(r.fileBytes);
    }
    return QString();
}

} // namespace

QString pictureRefusalText(const PictureLoad& loaded) {
    if (loaded.error == PictureError::None)
        return QString();
    return QStringLiteral("无法打开图片文件“%1”：%2")
        .arg(QDir::toNativeSeparators(loaded.path), reason(loaded));
}

} // namespace led
