#include "core/linebreaks.h"

namespace led {

QString toWidgetText(const QString& programText) {
    // One pass: the code text of a long content has hundreds of thousands of line breaks.
    if (!programText.contains(QLatin1Char('\r')))
        return programText;
    QString s(programText.size(), Qt::Uninitialized);
    const char16_t* in = reinterpret_cast<const char16_t*>(programText.constData());
    const char16_t* const end = in + programText.size();
    char16_t* out = reinterpret_cast<char16_t*>(s.data());
    char16_t* const begin = out;
    while (in < end) {
        const char16_t c = *in++;
        if (c == u'\r') {
            *out++ = u'\n';
            if (in < end && *in == u'\n')
                ++in;
        } else {
            *out++ = c;
        }
    }
    s.truncate(out - begin);
    return s;
}

QString fromWidgetText(const QString& widgetText) {
    QString s = widgetText;
    s.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return s;
}

} // namespace led
