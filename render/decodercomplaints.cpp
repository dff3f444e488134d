#include "render/decodercomplaints.h"

#include <QLatin1StringView>
#include <QString>

#include <atomic>
#include <cstring>

namespace led {

namespace {

// The listener of this thread; messages from other threads pass straight on.
thread_local DecoderComplaints* listening = nullptr;
// Where messages go on: the handler that was in place before the first listener.
std::atomic<QtMessageHandler> passOn{nullptr};

// libjpeg's warnings for coded data that stops short: "Premature end of JPEG file" and
// "Corrupt JPEG data: premature end of data segment". Other warnings (extra bytes, odd
// parameters) leave the picture whole and pass on.
bool saysDataEndedEarly(const QString& text) {
    return text.contains(QLatin1StringView("premature end"), Qt::CaseInsensitive);
}

} // namespace

DecoderComplaints::DecoderComplaints() : outer_(listening) {
    listening = this;
    if (!outer_) {
        previous_ = qInstallMessageHandler(&DecoderComplaints::handler);
        // Qt gives its default handler when none was installed, never null.
        if (previous_ != &DecoderComplaints::handler)
            passOn = previous_;
    }
}

DecoderComplaints::~DecoderComplaints() {
    if (!outer_)
        qInstallMessageHandler(previous_);
    listening = outer_;
}

void DecoderComplaints::handler(QtMsgType type, const QMessageLogContext& context,
                                const QString& text) {
    if (DecoderComplaints* self = listening;
        self && (type == QtWarningMsg || type == QtInfoMsg) && context.category &&
        QLatin1StringView(context.category).startsWith(QLatin1StringView("qt.gui.imageio"))) {
        // The caller says it in its own words, with the decoder's reason.
        if (self->first_.isEmpty()) {
            self->first_ = text.trimmed();
            for (const char* prefix : {"libpng error: ", "libpng warning: "})
                if (self->first_.startsWith(QLatin1StringView(prefix)))
                    self->first_.remove(0, qsizetype(std::strlen(prefix)));
        }
        if (type == QtWarningMsg && saysDataEndedEarly(text)) {
            self->endedEarly_ = true;
            return;
        }
    }
    if (const QtMessageHandler next = passOn.load())
        next(type, context, text);
}

} // namespace led
