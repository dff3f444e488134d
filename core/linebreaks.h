#pragma once
// Line breaks: the program keeps CR LF (and CR CR in captions); text widgets hold LF.
#include <QString>

namespace led {

// CR LF, and a CR alone, become LF: the text as a text widget holds it.
QString toWidgetText(const QString& programText);

// LF becomes CR LF: a widget's text as the program keeps it.
QString fromWidgetText(const QString& widgetText);

} // namespace led
