#include "render/picture.h"
#include "render/contentlimit.h"
#include "render/decodercomplaints.h"
#include "render/picturecheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace led {

namespace {

PictureLoad fail(const QString& path, PictureError error, const QString& reason, QSize size = {}) {
    PictureLoad r;
    r.error = error;
    r.size = size;
    r.message =
        QStringLiteral("无法打开图片文件“%1”：%2").arg(QDir::toNativeSeparators(path), reason);
    return r;
}

bool supportedFormat(const QByteArray& format) {
    return format == "bmp" || format == "jpeg" || format == "jpg" || format == "gif" ||
           format == "png";
}

// The size the decoder will make. A GIF's frames are drawn on its logical screen, and the
// picture takes the screen's size (from the header) whatever the size of the first frame,
// which is what the reader reports: a few bytes can claim a screen of 65535 x 65535.
QSize decodedSize(const QByteArray& bytes, const QByteArray& format, QSize readerSize) {
    if (format != "gif" || bytes.size() < 10)
        return readerSize;
    const auto le16 = [&bytes](int at) {
        return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
    };
    return readerSize.expandedTo(QSize(le16(6), le16(8)));
}

// A compressed file holds far fewer bytes than its pixels; this is only a guard against
// reading a huge file that cannot be a usable picture.

} // namespace

PictureLoad openPicture(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return fail(path, PictureError::Missing, QStringLiteral("文件不存在或无法读取。"));
    if (info.size() > kMaxPictureFileBytes)
        return fail(path, PictureError::TooLarge,
                    QStringLiteral("文件有 %1 字节，超过图片文件 %2 字节的上限。")
                        .arg(info.size())
                        .arg(kMaxPictureFileBytes));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, PictureError::Missing, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(path, PictureError::Missing, file.errorString());
    return decodePicture(bytes, path);
}

PictureLoad decodePicture(const QByteArray& bytes, const QString& path) {
    const QString notPicture = QStringLiteral("不是可以识别的BMP、JPG、GIF或PNG图片。");
    const QString damaged = QStringLiteral("图片文件不完整或者已经损坏。");
    // The picture libraries give their reasons as warnings while the header and the data are
    // read: heard here, they go with the refusal.
    DecoderComplaints complaints;
    const auto failed = [&](PictureError error, const QString& reason, QSize size = {}) {
        PictureLoad r = fail(path, error, reason, size);
        r.decoderSays = complaints.firstComplaint();
        return r;
    };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The "All Files" filter lets any name through, so go by the content, not the suffix.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (!supportedFormat(format))
        return failed(PictureError::NotPicture, notPicture);
    const QSize readerSize = reader.size();
    if (!readerSize.isValid() || readerSize.isEmpty())
        return failed(PictureError::Damaged, damaged);
    const auto tooLarge = [&path](QSize size) {
        return fail(path, PictureError::TooLarge,
                    QStringLiteral("图片有 %1 × %2 像素，超过上限：宽和高各不超过 %3 像素，"
                                   "总共不超过 %4 像素。")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(kMaxPictureSide)
                        .arg(kMaxPicturePixels),
                    size);
    };
    const QSize size = decodedSize(bytes, format, readerSize);
    if (!withinContentLimits(size))
        return tooLarge(size);
    if (!pictureIsWhole(bytes, format))
        return failed(PictureError::Damaged, damaged, size);
    if (qint64(size.width()) * size.height() > qint64(bytes.size()) * kMaxPixelsPerFileByte)
        return fail(path, PictureError::Implausible,
                    QStringLiteral("图片声称有 %1 × %2 像素，但文件只有 %3 字节，装不下这么大的"
                                   "图片。")
                        .arg(size.width())
                        .arg(size.height())
                        .arg(bytes.size()),
                    size);

    // The size is already checked; room for the decoded picture and its conversion.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 64);
    QImage image = reader.read();
    // The JPEG decoder makes up the blocks after data that stops short, and only warns.
    if (image.isNull() || complaints.dataEndedEarly())
        return failed(PictureError::Damaged, damaged, size);
    // Should a decoder make more than its header said, the limits still hold.
    if (!withinContentLimits(image.size()))
        return tooLarge(image.size());
    PictureLoad r;
    r.size = size;
    r.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return r;
}

QImage loadPicture(const QString& path, QString* error) {
    PictureLoad r = openPicture(path);
    if (error)
        *error = r.message;
    return r.image;
}

} // namespace led
