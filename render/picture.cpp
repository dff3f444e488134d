#include "render/picture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace led {

namespace {

QImage fail(QString* error, const QString& path, const QString& reason) {
    if (error)
        *error =
            QStringLiteral("无法打开图片文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
    return {};
}

bool supportedFormat(const QByteArray& format) {
    return format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif";
}

} // namespace

QImage loadPicture(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail(error, path, QStringLiteral("文件不存在或无法读取。"));

    const QString notPicture = QStringLiteral("不是可以识别的BMP、JPG或GIF图片。");
    // The "All Files" filter lets any name through, so go by the content, not the suffix.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!supportedFormat(reader.format().toLower()))
        return fail(error, path, notPicture);
    QImage image = reader.read();
    if (image.isNull())
        return fail(error, path, notPicture);
    if (error)
        error->clear();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace led
