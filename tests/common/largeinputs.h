#pragma once
// Fixed large inputs: long texts, a wide picture and a pattern file with long segments, made
// the same way on every run so that their outputs can be compared against recorded hashes.
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QImage>
#include <QString>

namespace led::test {

// n characters (a surrogate pair counts as one) cycling through ideographs, Latin letters,
// digits, punctuation and one character outside the BMP; a line break every lineEvery
// characters when lineEvery > 0.
inline QString largeText(int n, int lineEvery = 0) {
    static const QString cycle =
        QStringLiteral("欢迎光临LED点阵显示屏 Hello, World! 0123456789 ¥αβ（）《》，。"
                       "gjpqy|_^~ 𠮷");
    QString text;
    int count = 0;
    for (qsizetype i = 0; count < n; ++count) {
        if (lineEvery > 0 && count > 0 && count % lineEvery == 0)
            text += QLatin1Char('\n');
        const QChar c = cycle.at(i);
        text += c;
        if (c.isHighSurrogate())
            text += cycle.at(++i);
        i = (i + 1) % cycle.size();
    }
    return text;
}

// A width x height picture of red and dark dots in a pattern that never repeats within a
// byte, with a few colour steps that sample differently.
inline QImage largePicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int v = (x * 7 + y * 13 + (x / 37) * (y + 3)) % 11;
            row[x] = v < 4 ? qRgb(255, 0, 0) : v < 6 ? qRgb(129, 200, 30) : qRgb(128, 0, 255);
        }
    }
    return image;
}

// The CJK bitmap-strike family by the name this locale's font list gives it, so that the
// recorded outputs do not depend on which font a locale falls back to.
inline QString sharpFamily() {
    for (const QString& name : QFontDatabase::families())
        if (name == u"WenQuanYi Zen Hei Sharp" || name == u"文泉驿点阵正黑")
            return name;
    return {};
}

inline QByteArray sha256Hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The pixels of an image as 32-bit RGB, row by row.
inline QByteArray imageHash(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int y = 0; y < rgb.height(); ++y)
        hash.addData(
            QByteArrayView(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 4));
    return hash.result().toHex();
}

} // namespace led::test
