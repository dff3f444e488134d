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

// Raster formats that Qt reads with its own code or with Debian's image plugins, besides the
// four that have a filter of their own. Only those the installed plugins read are offered.
constexpr const char* kOtherFormats[] = {"ico", "cur",  "pbm",  "pgm", "ppm",  "xbm", "xpm",
                                         "tif", "tiff", "webp", "tga", "wbmp", "icns"};

bool supportedFormat(const QByteArray& format) {
    if (format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif" ||
        format == "png")
        return true;
    return otherPictureFormats().contains(QString::fromLatin1(format));
}

} // namespace

QStringList otherPictureFormats() {
    static const QStringList formats = [] {
        const QList<QByteArray> readable = QImageReader::supportedImageFormats();
        QStringList out;
        for (const char* f : kOtherFormats)
            if (readable.contains(QByteArray(f)))
                out << QString::fromLatin1(f);
        return out;
    }();
    return formats;
}

QString otherPicturesFilter() {
    QStringList patterns;
    for (const QString& f : otherPictureFormats())
        patterns << QStringLiteral("*.") + f;
    if (patterns.isEmpty())
        return {};
    return QStringLiteral("|其他图片(%1)|%2")
        .arg(patterns.join(QLatin1Char(' ')), patterns.join(QLatin1Char(';')));
}

QImage loadPicture(const QString& path, QString* error) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail(error, path, QStringLiteral("文件不存在或无法读取。"));

    const QString notPicture = QStringLiteral("不是可以识别的BMP、JPG、GIF或PNG图片。");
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
