#pragma once
// The "字库" dialog: a font table of chosen characters in a board's scan order, with a live
// preview of the first glyphs and "保存" for each output.
#include "fonttable/fonttable.h"
#include "fonttable/tableoutput.h"
#include <QDialog>
#include <array>

class QComboBox;
class QSpinBox;
class QCheckBox;
class QRadioButton;
class QPlainTextEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace led {

class Platform;

class FontTableDialog : public QDialog {
    Q_OBJECT
  public:
    // family: the face chosen first, as the window's font list names it; text: the characters
    // first offered, the current segment's text.
    FontTableDialog(Platform& platform, const QString& family, const QString& text,
                    QWidget* parent = nullptr);

    // The characters and settings as the controls hold them.
    QList<char32_t> characters() const;
    FontTableSpec spec() const;
    // Builds the table and writes it in format to a file the user picks; false when cancelled
    // or refused (the reason shown in a message).
    bool save(FontTableFormat format);

    QComboBox* source = nullptr; // 0 the text, 1 ASCII, 2 GB2312 level 1, 3 all of GB2312
    QPlainTextEdit* text = nullptr;
    QPushButton* readFile = nullptr;
    QComboBox* face = nullptr;
    QSpinBox* size = nullptr;
    QCheckBox* proportional = nullptr;
    QSpinBox* cellWidth = nullptr;
    QSpinBox* cellHeight = nullptr;
    std::array<QRadioButton*, 4> scanOrders{}; // in ScanOrder's order
    QRadioButton* msbFirst = nullptr;
    QRadioButton* lsbFirst = nullptr;
    QRadioButton* positive = nullptr;   // 阴码
    QRadioButton* negative = nullptr;   // 阳码
    QLineEdit* arrayName = nullptr;     // empty keeps "tab"
    QLabel* arrayNameProblem = nullptr; // why the name is refused; empty when it is not
    QComboBox* keyword = nullptr;
    QLabel* preview = nullptr;                 // the first glyphs, bytes framed in the scan order
    QPlainTextEdit* firstBytes = nullptr;      // the first glyph's bytes
    QLabel* summary = nullptr;                 // count and size, or why the table cannot be made
    std::array<QPushButton*, 5> saveButtons{}; // in FontTableFormat's order

  private:
    void updatePreview();
    void onReadFile();

    Platform& m_platform;
};

// A small picture of how a scan order walks a 16 × 16 glyph: the bytes' frames and the path
// from the first byte to the last.
QImage scanOrderPicture(ScanOrder order);
// Glyphs side by side, each dot zoom × zoom, with a frame around each byte of the first.
QImage glyphPreview(const QList<DotImage>& glyphs, ScanOrder order, int zoom);

} // namespace led
