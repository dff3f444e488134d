#pragma once
// Listens, while a picture is decoded on this thread, for the decoder's own word that coded
// data ran out early. The JPEG decoder then fills the missing blocks itself and still returns
// a picture, saying so only in a warning.
#include <QString>
#include <QtGlobal>

namespace led {

class DecoderComplaints {
  public:
    DecoderComplaints();
    ~DecoderComplaints();
    DecoderComplaints(const DecoderComplaints&) = delete;
    DecoderComplaints& operator=(const DecoderComplaints&) = delete;

    // Whether the decoder said its data ended before the picture did.
    bool dataEndedEarly() const { return endedEarly_; }
    // The first thing the decoders said, without the library's name ("IHDR: CRC error",
    // "Corrupt JPEG data: ..."); empty when they said nothing.
    QString firstComplaint() const { return first_; }

  private:
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text);

    bool endedEarly_ = false;
    QString first_;
    DecoderComplaints* outer_ = nullptr; // a listener already there on this thread
    QtMessageHandler previous_ = nullptr;
};

} // namespace led
