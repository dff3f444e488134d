#include "render/picture.h"
#include "render/contentlimit.h"
#include "render/decodercomplaints.h"
#include "render/picturecheck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace led {

namespace {

PictureLoad fail(const QString& path, PictureError error, qint64 fileBytes = -1, QSize size = {}) {
    PictureLoad r;
    r.error = error;
    r.path = path;
    r.fileBytes = fileBytes;
    r.size = size;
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
        return fail(path, PictureError::Missing);
    if (info.size() > kMaxPictureFileBytes)
        return fail(path, PictureError::TooLarge, info.size());

    QFile file(path);
    const auto unreadable = [&] {
        PictureLoad r = fail(path, PictureError::Missing);
        r.systemSays = file.errorString();
        return r;
    };
    if (!file.open(QIODevice::ReadOnly))
        return unreadable();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return unreadable();
    return decodePicture(bytes, path);
}

PictureLoad decodePicture(const QByteArray& bytes, const QString& path) {
    // The picture libraries give their reasons as warnings while the header and the data are
    // read: heard here, they go with the refusal.
    DecoderComplaints complaints;
    const auto failed = [&](PictureError error, QSize size = {}) {
        PictureLoad r = fail(path, error, bytes.size(), size);
        r.decoderSays = complaints.firstComplaint();
        return r;
    };
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // The "所有文件" filter lets any name through, so go by the content, not the suffix.
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    if (!supportedFormat(format))
        return failed(PictureError::NotPicture);
    const QSize readerSize = reader.size();
    if (!readerSize.isValid() || readerSize.isEmpty())
        return failed(PictureError::Damaged);
    const auto tooLarge = [&](QSize size) {
        return fail(path, PictureError::TooLarge, bytes.size(), size);
    };
    const QSize size = decodedSize(bytes, format, readerSize);
    if (!withinContentLimits(size))
        return tooLarge(size);
    if (!pictureIsWhole(bytes, format))
        return failed(PictureError::Damaged, size);
    if (qint64(size.width()) * size.height() > qint64(bytes.size()) * kMaxPixelsPerFileByte)
        return fail(path, PictureError::Implausible, bytes.size(), size);

    // The size is already checked; room for the decoded picture and its conversion.
    QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 64);
    QImage image = reader.read();
    // The JPEG decoder makes up the blocks after data that stops short, and only warns.
    if (image.isNull() || complaints.dataEndedEarly())
        return failed(PictureError::Damaged, size);
    // Should a decoder make more than its header said, the limits still hold.
    if (!withinContentLimits(image.size()))
        return tooLarge(image.size());
    PictureLoad r;
    r.path = path;
    r.fileBytes = bytes.size();
    r.size = size;
    r.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return r;
}

QImage loadPicture(const QString& path) {
    return openPicture(path).image;
}

} // namespace led
