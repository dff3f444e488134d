#pragma once
// Holds what libraries write straight to the process's standard error while a piece of work
// runs: libpng prints its errors there itself ("libpng error: IHDR: CRC error"), past any Qt
// message handler. The text is kept to be given as the reason in the tool's own message.
#include <QString>

namespace led::cli {

class StderrCapture {
  public:
    StderrCapture();
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Ends the capture (standard error is the process's again) and returns what was written.
    QString finish();

  private:
    int saved_ = -1; // the process's standard error while captured
    int file_ = -1;  // an unnamed file that takes the writes
};

// The first library complaint of a captured text, without the library's name: "IHDR: CRC
// error" from "libpng error: IHDR: CRC error"; empty when there is none.
QString firstComplaint(const QString& captured);

} // namespace led::cli
