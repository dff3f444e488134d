#pragma once
// The text label of the preview: a transparent image that sizes itself to its text.
// All sizes are in dots (screen pixels); the window converts to twips at 15 twips a dot.
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace led {

struct TextLabel {
    QSize size;         // the label's size; width 0 for an empty text
    QImage image;       // Format_Mono: colour 0 transparent, 1 the opaque text colour; null
                        // when the width is 0 or memory ran out
    int lineHeight = 0; // dots from one line to the next
    int baseline = 0;   // baseline of the first line, from the label's top
};

// "\r\n", "\r" and "\n" all break lines; an empty text is one empty line.
QStringList labelLines(const QString& text);

// Renders text in family at points (96 DPI) in colour. Every pixel of the result is either
// the opaque text colour or fully transparent. Lines are placed by their rendered ink, so a
// font whose glyphs rise above its reported ascent is never cut.
TextLabel renderLabel(const QString& text, const QString& family, int points, const QColor& colour);

// The size renderLabel gives the same text, without drawing it.
QSize labelSize(const QString& text, const QString& family, int points);

// The size line under the preview: "宽:W;高:H;字体大小:S".
QString sizeCaption(QSize labelSize, int points);

} // namespace led
