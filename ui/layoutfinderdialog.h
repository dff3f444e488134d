#pragma once
// "识别取模方式…": the best readings of a table side by side as pictures; the user picks one.
#include "fonttable/layoutfinder.h"
#include <QDialog>

class QListWidget;
class QLabel;

namespace led {

class LayoutFinderDialog : public QDialog {
    Q_OBJECT
  public:
    LayoutFinderDialog(const QByteArray& table, const QList<Reading>& readings,
                       QWidget* parent = nullptr);
    // The reading picked (the best one until the user picks another).
    Reading chosen() const;

    QListWidget* readingsList = nullptr;
    QLabel* options = nullptr; // the command line options of the reading picked

  private:
    QList<Reading> m_readings;
};

// The reading's first dots as a picture: at most maxWidth dots of its strip, zoomed.
QImage readingPicture(const QByteArray& table, const Reading& r, int maxWidth, int zoom);

} // namespace led
