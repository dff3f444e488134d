#include "app/cli/picturewords.h"
#include "app/cli/inputfile.h"

namespace led::cli {

QString pictureRefusalText(const PictureLoad& loaded) {
    const QString path = inputName(loaded.path);
    switch (loaded.error) {
    case PictureError::Missing:
        if (!loaded.systemSays.isEmpty())
            return QStringLiteral("cannot open picture %1: %2").arg(path, loaded.systemSays);
        return QStringLiteral("cannot open picture %1: no such file, or it cannot be read")
            .arg(path);
    case PictureError::NotPicture:
        return QStringLiteral("cannot open picture %1: not a BMP, JPG, GIF or PNG picture")
            .arg(path);
    case PictureError::Damaged:
        if (!loaded.decoderSays.isEmpty())
            return QStringLiteral("cannot open picture %1: the file is damaged or cut off (%2)")
                .arg(path, loaded.decoderSays);
        return QStringLiteral("cannot open picture %1: the file is damaged or cut off").arg(path);
    case PictureError::TooLarge:
        if (!loaded.size.isValid())
            return QStringLiteral("cannot open picture %1: the file is larger than the limit of "
                                  "%2 bytes")
                .arg(path)
                .arg(kMaxPictureFileBytes);
        return QStringLiteral("cannot open picture %1: it is %2 x %3 pixels; the limit is %4 "
                              "pixels a side and %5 pixels in all")
            .arg(path)
            .arg(loaded.size.width())
            .arg(loaded.size.height())
            .arg(kMaxPictureSide)
            .arg(kMaxPicturePixels);
    case PictureError::Implausible:
        return QStringLiteral("cannot open picture %1: it claims %2 x %3 pixels, more than its %4 "
                              "bytes can hold")
            .arg(path)
            .arg(loaded.size.width())
            .arg(loaded.size.height())
            .arg(loaded.fileBytes);
    case PictureError::None:
        break;
    }
    return QString();
}

} // namespace led::cli
