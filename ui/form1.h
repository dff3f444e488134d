#pragma once
// The main window: owns every control and binds it to the editing session, whose changes it shows.
#include "core/firmwarekind.h"
#include "core/progressthrottle.h"
#include "editor/editorsession.h"
#include "ui/colourswitch.h"
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QPushButton;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QListWidget;
class QSlider;
class QComboBox;
class QCheckBox;
class QFrame;
class QTimer;
class QToolButton;
class QMenu;
class QAction;
class QScrollArea;

namespace led {

struct Reading;

class Platform;
class GridWidget;
class ClickLabel;
class LineBox;
class CodeBox;
class PreviewWidget;
class SimulatorWindow;

class Form1 : public QWidget {
    Q_OBJECT
  public:
    // The window does not own the platform; it must outlive the window.
    explicit Form1(Platform& platform, QWidget* parent = nullptr);
    ~Form1() override;

    // The session the window shows, and what it holds, for the tests.
    EditorSession& session() { return m_session; }
    const EditorState& state() const { return m_session.state(); }
    const CellGrid& grid() const { return m_session.grid(); }
    QString codeHex() const { return m_session.codeHex(); }
    QString codeText() const { return m_session.codeText(); }
    QString lastDialogPath() const { return m_lastDialogPath; }
    // The preview box's content, one pixel per dot, as the layouts sample it.
    QImage previewImage() const { return m_session.previewImage(); }
    const PreviewContent& preview() const { return m_session.preview(); }
    // One tick of the status ticker, and the ticks counted.
    void tick();
    int ticks() const { return m_ticks; }
    // Caption and fill of the progress box; repaints it at once.
    void progress(const QString& text, double fraction);
    // Runs work with the progress box shown when show is true (a long content), as the
    // layout buttons do; the box is hidden again afterwards unless it was already shown.
    void withProgressBox(bool show, const std::function<void()>& work);

    // How opened pictures become dots; kept while the program runs. A change re-applies the
    // choice to the picture already opened.
    PictureMode pictureMode() const { return m_session.pictureMode(); }
    void setPictureMode(const PictureMode& mode);
    // Export options of the code text; a change rewrites the code box from the hex string.
    const CodeFormat& codeFormat() const { return m_session.codeFormat(); }
    void setCodeFormat(const CodeFormat& format);
    // Fills the grid from a db text or C51 table (read under the export options): its only
    // table, or the one array names. On a malformed text shows a message naming the line,
    // changes nothing and returns false.
    bool readTable(const QString& text, const QString& array = QString());
    // Undo and redo of grid edits (Ctrl+Z, Ctrl+Y).
    bool undo();
    bool redo();
    const EditHistory& history() const { return m_session.history(); }

    static constexpr int kTwipsPerPx = 15;
    // From this many characters (UTF-16) a text can take longer to render than a click should
    // take without showing that it is working: a tenth of a second at the largest size.
    static constexpr qsizetype kLongText = 500;
    // The firmware panel's title label of kind k: Label11(4) to (7) for the four fixed
    // rows, Label11(8) for the receiving strip.
    static constexpr int firmwareTitleIndex(int kind) { return kind < 4 ? 4 + kind : 8; }

    // Controls, named as everywhere else in the program.
    GridWidget* gridView = nullptr;
    QGroupBox* optionsFrame = nullptr;
    std::array<QPushButton*, 12> presetButtons{};
    QPushButton* invertButton = nullptr;
    std::array<QPushButton*, 4> layoutButtons{};
    QPushButton *openButton = nullptr, *saveButton = nullptr, *saveAsButton = nullptr;
    QPushButton *assemblyButton = nullptr, *c51Button = nullptr, *firmwarePanelButton = nullptr;
    QPushButton* downloadPanelButton = nullptr;
    std::array<ClickLabel*, 9> noteLabels{}; // [8]: the receiving strip's title
    CodeBox* codeBox = nullptr;              // the code box
    QScrollArea* previewArea = nullptr;      // the preview's own scrolling area on screen
    PreviewWidget* previewView = nullptr;
    QGroupBox* contentFrame = nullptr;
    std::array<QPushButton*, 7> placementButtons{};
    QPushButton* sizeViewButton = nullptr;
    LineBox* segmentTextBox = nullptr;
    QListWidget* fontList = nullptr;
    std::array<ColourSwitch*, 3> colourSwitches{}; // red, green, blue
    QSlider* fontSizeSlider = nullptr;
    QSlider* areaHeightSlider = nullptr; // in bytes of 8 dots
    ClickLabel *colourModeLabel = nullptr, *colourSwatch = nullptr;
    std::array<ClickLabel*, 8> segmentTabs{};
    QLabel* areaHeightLabel = nullptr;
    ClickLabel *fontSizeLabel = nullptr, *textContentLabel = nullptr, *sizeLineLabel = nullptr;
    QGroupBox* editPanel = nullptr;
    QCheckBox* singleLineCheck = nullptr;
    QPlainTextEdit* editTextBox = nullptr;
    QLabel *editNoteLabel = nullptr, *editCountLabel = nullptr;
    QPushButton* editOkButton = nullptr;
    QFrame* firmwarePanel = nullptr;
    std::array<QPushButton*, 5> firmwareKindButtons{};
    QPushButton* firmwareCloseButton = nullptr;
    // What the last kind's button wrote, and the layout it switched the code box to.
    QLabel* firmwareResultLabel = nullptr;
    QFrame* downloadPanel = nullptr;
    std::array<QPushButton*, 5> downloadButtons{};
    QComboBox *portBox = nullptr, *baudBox = nullptr;
    QLabel* baudLabel = nullptr; // "选择波特率：" before the baud box
    std::array<QLabel*, 5> downloadLabels{};
    QLabel* portDeviceLabel = nullptr; // which device the selected port number stands for
    QFrame* progressBox = nullptr;
    QFrame* progressFrame = nullptr;
    std::array<QLabel*, 3> progressLabels{};
    QWidget* renderSurface = nullptr;
    // Stands where the hidden hex text box stood; the hex string itself is codeHex().
    QWidget* hexString = nullptr;
    QTimer* tickerTimer = nullptr;
    // Options next to the picture button and the code box.
    QToolButton* pictureModeButton = nullptr;
    QToolButton* fitPictureButton = nullptr; // "适应点阵", while a picture is shown
    QToolButton* codeOptionsButton = nullptr;
    QAction* codeFormatAction = nullptr;
    QAction* pasteTableAction = nullptr;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    // Opens the display simulator (also F5); placed in optionsFrame's title row so
    // that no other control moves.
    QPushButton* simulateButton = nullptr;
    // Opens the "字库" dialog; in optionsFrame's title row as well.
    QPushButton* fontTableButton = nullptr;
    // "识别取模方式…" in the code options menu: reads the clipboard's table in every layout.
    QAction* identifyAction = nullptr;
    void openFontTableDialog();
    // Offers the readings of a table of unknown layout and puts the one picked into the grid;
    // false when the user cancelled or no layout fits.
    bool identifyTable(const QByteArray& table);

    // The display simulator window, made on first use (nullptr before).
    SimulatorWindow* simulator() const { return m_simulator; }
    void openSimulator();

    // Exact captions (with their CR characters) of labels that show them on two lines.
    QString caption(const QLabel* label) const;

  protected:
    // Asks whether to save a pattern or segment texts changed since the last open or save.
    void closeEvent(QCloseEvent* event) override;

  private:
    void createControls();
    void createGridAndOptions();
    void createContentPanel();
    void createEditPanel();
    void createFirmwarePanel();
    void createDownloadPanel();
    void createProgressBox();
    void createOptionButtons();
    void connectControls();
    void createShortcuts();
    void orderTabs();
    void closeTopPanel();
    void startUp();
    void centrePanel(QWidget* panel, int upTwips);
    void setCaption(QLabel* label, const QString& text);

    // Shows what the session announces.
    void connectSession();
    void showPreview();
    void showContentStyle();
    void showSegment(int segment);
    void showCode();
    void showColourSwitches();

    // Grid, painting and code text.
    void onCellPressed(int i);
    void onCellDoubleClicked(int i);
    void updatePaintCursor();
    void onPreset(int k);
    void onSizeView();
    void onC51();
    void onCodeBoxClicked();
    void onCodeFormatDialog();
    void onPasteTable();
    void onPictureModeDialog();
    void fitPictureToGrid();
    void updateFitPictureButton();
    void updatePictureModeButton();
    void updateHistoryActions();

    // Segments and content.
    void onSegmentTextClicked();
    void onEditTextChanged();
    void onEditOk();
    void closeEditPanel();
    void onFontChosen();
    void onPlacement(int i);
    // Asks for a picture and shows it; false when the chosen file was refused.
    bool openPicture();
    // Samples the content for layout button k, with the progress box shown.
    void onLayout(LayoutButton button);

    // Pattern files.
    void onOpen();
    bool onSave();
    void onSaveAs();
    // Asks question (保存 / 不保存 / 取消) when the work changed since the last open or save;
    // true when the caller may go on.
    bool askToKeepWork(const QString& question);
    // A save dialog may name what is saved (title) and start elsewhere than beside the file
    // chosen last (startPath).
    QString chooseFile(bool save, const QString& filter, int filterIndex, bool confirmOverwrite,
                       const QString& title = QString(), const QString& startPath = QString());
    bool writePattern(const QString& path);
    bool refuseUnstorable();

    // Serial download.
    bool erase();
    void download();
    // Asks whether to send data that the receiving strip cannot show as it is; true to send.
    bool receivingFitConfirmed();
    void onDownloadPanel(int i);
    void updatePortDevice();
    bool sendFrame(const QString& frameText, const QString& caption);

    // Firmware.
    // Asks where to write the kind's file and writes it; the path written, or empty.
    QString writeFirmwareFile(FirmwareKind kind);
    void onFirmwareButton(FirmwareKind kind);
    // Puts in place the data a firmware button burns, as the session suggests: after asking,
    // when the grid holds more than a sampling and it differs from the content, either those
    // dots in the layout of layoutButton or the content sampled again as that button does.
    // false when the user cancelled.
    bool takeFirmwareData(LayoutButton button);
    // Where the save dialog of a kind's file starts.
    QString suggestedHexPath(FirmwareKind kind) const;
    // Shows the firmware panel again with the outcome of its button.
    void showFirmwareResult(const QString& text);

    void openLink(const QUrl& url);

    // Font tables and tables of unknown layout.
    void createFontTableControls();
    void onIdentifyTable();
    // Which table of text to read, as readTable names it: "" for the only one, or the number
    // of the one the user picks from the list of several. nullopt: the user cancelled.
    std::optional<QString> pickTable(const QString& text);
    // A pasted table that does not fit the grid: asks whether to identify its layout. True
    // when that took the place of reading it into the grid as it is.
    bool offerLayoutFinder(const QString& text, const QString& array);
    void takeReading(const QByteArray& table, const Reading& r);

    // Display simulator.
    void createSimulatorButton();
    void feedSimulator();

    Platform& m_platform;
    EditorSession m_session;
    QString m_lastDialogPath;
    std::array<QString, kFirmwareKinds> m_hexPaths; // the file each kind was last written to
    QStringList m_portDevices;
    ProgressThrottle m_progressThrottle;
    SimulatorWindow* m_simulator = nullptr;
    // Ticks of the status ticker, half a second each. Past kUpdateNoticeTick it shows the
    // update notice; the 全部 download sets it to kDownloadTick after the erase, so that the
    // data goes out past kDownloadDueTick, when the display has cleared its memory.
    static constexpr int kUpdateNoticeTick = 2000;
    static constexpr int kDownloadTick = 2003;
    static constexpr int kDownloadDueTick = 2008;
    int m_ticks = 0;
};

} // namespace led
