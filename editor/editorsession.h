#pragma once
// One editing session: everything the user has made and chosen, and the rules that turn it into
// a preview, a grid and code. The window is a view of it and the command line drives it the same
// way, so every rule lives here once. Sizes are in dots.
#include "codegen/codeformat.h"
#include "codegen/tableread.h"
#include "core/cellgrid.h"
#include "core/edithistory.h"
#include "core/editorstate.h"
#include "core/progress.h"
#include "editor/firmwaredata.h"
#include "editor/previewcontent.h"
#include "files/patternformat.h"
#include "render/labelcache.h"
#include "render/picturemode.h"
#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

namespace led {

// The placement buttons under the preview that move and scale the content.
enum class Placement { Up, Down, Left, Right, Larger, Smaller };

class EditorSession : public QObject {
    Q_OBJECT
  public:
    // The font-size slider's range.
    static constexpr int kMinPoints = 6, kMaxPoints = 51;

    // The start-up state: preset 16x64, the default segment texts with segment 1 shown in the
    // default font at 12 pt, red, the box sized to the content, an empty grid.
    explicit EditorSession(QObject* parent = nullptr);

    const EditorState& state() const { return m_state; }
    const PreviewContent& preview() const;
    // The font chosen for the text, without drawing anything.
    const QString& fontFamily() const { return m_preview.family; }
    int pointSize() const { return m_preview.pointSize; }
    // The preview box, composed: one pixel a dot, exactly what a layout samples.
    const QImage& previewImage() const;
    // The area height in bytes of 8 dots (1 to 8), as its slider shows it.
    int areaHeight() const;
    const CellGrid& grid() const { return m_grid; }
    const QString& codeHex() const { return m_codeHex; }
    const QString& codeText() const { return m_codeText; }
    bool codeIsC51() const { return m_codeIsC51; }
    const CodeFormat& codeFormat() const { return m_codeFormat; }
    const PictureMode& pictureMode() const { return m_pictureMode; }
    bool hasPicture() const { return !m_openedPicture.isNull(); }
    const EditHistory& history() const { return m_history; }
    // The pen of a press on an unlit cell: the colour switches' colour.
    int penColour() const;

    // Grid size and layout.
    void choosePreset(int preset);
    // Samples the content into a layout button's layout and shows it in the grid; false
    // when there was no memory to compose the preview, and nothing changed.
    bool chooseLayout(LayoutButton button, const ProgressFn& progress = {});
    void invert();
    // Toggles between the box sized to the content and the box sized to the grid.
    void toggleGridSizeView();

    // Segments and text. Texts may break lines with CR LF, LF or CR.
    void chooseSegment(int segment);
    // A new text for the shown segment, as one change of its text box.
    void setSegmentText(const QString& text);
    // The text typed as a user types it: all selected and deleted, then one character at a
    // time; the box's height depends on what came before.
    void typeSegmentText(const QString& text);
    void setFontFamily(const QString& family);
    void setPointSize(int points);
    void setColourSwitch(int which, int on);
    void cycleColourMode();
    // The area-height slider moved by the user.
    void setAreaHeight(int bytes);
    void place(Placement step);

    // Pictures. openPicture takes a decoded picture; closePicture goes back to the text.
    void openPicture(const QImage& picture);
    // Shows the picture held before (a cancelled open still switches to the picture).
    void showPicture();
    void closePicture();
    void setPictureMode(const PictureMode& mode);
    // "适应点阵": scales the picture once, keeping its aspect, to the grid's height.
    void fitPictureToGrid();

    // Painting.
    void pressCell(int i);
    // The second press of a double-click; on another cell than the first it is a press there.
    void doubleClickCell(int i);
    void moveOverCell(int i);

    // Code text.
    void setCodeFormat(const CodeFormat& format);
    // The code box shows the grid's code as assembly again, or as a C51 table.
    void showAssembly();
    void showC51();
    // Reads a db text or C51 table, written under the code format, into the grid: the only
    // table of the text, or the one array names (readTable, codegen/tableread.h). Changes
    // nothing when the text is malformed or holds several tables and none is named.
    TableRead readTable(const QString& text, const QString& array = QString());
    // Dots read from elsewhere (a table of another layout) into a fresh grid of preset, its
    // cells numbered by orientation. More dots than cells all stay in the code, as after a
    // sampling.
    void takeDots(const QString& bits, int preset, ByteOrientation orientation);

    // Pattern files.
    void openPattern(const PatternRecord& record, const QString& path);
    // What a save keeps: the display's own bytes as a db text.
    PatternRecord patternRecord() const;
    // The user's work, to see whether it changed since the last open or save.
    PatternRecord work() const;
    void markSaved();
    bool workChangedSinceSave() const;
    void setFilename(const QString& path);
    // The code text the window shows for a file that could not be read.
    void showUnreadText(const QString& text);

    // Where the grid's dots came from, and whether they were drawn on since (an inversion
    // counts; renumbering them for a firmware kind does not).
    GridOrigin gridOrigin() const { return m_gridSource.origin; }
    bool gridDrawnOn() const;
    // Which data a firmware button whose kind takes the layout button's layout burns. Samples
    // the content to compare, reporting through progress, only when the grid is more than a
    // sampling.
    FirmwareDataChoice firmwareDataChoice(LayoutButton button,
                                          const ProgressFn& progress = {}) const;
    // Puts that data in place: the content sampled as the layout button does, or the grid's
    // dots renumbered for it. false when there was no memory to sample.
    bool takeFirmwareData(LayoutButton button, FirmwareData data, const ProgressFn& progress = {});
    // The grid's own dots, renumbered for the button's byte orientation.
    void takeGridData(LayoutButton button);

    bool undo();
    bool redo();

  signals:
    void previewChanged();
    void areaHeightChanged(int bytes);
    // The label was rendered again: its size caption and the colour switches may differ.
    void contentStyleChanged();
    void segmentChanged(int segment);
    void pictureShownChanged(bool shown);
    void gridChanged();
    void codeChanged();
    void historyChanged();

  private:
    // Renders the shown text in the chosen font, size and colour and fits the box to it.
    void renderText();
    // Draws the start-up label if nothing has drawn a label yet.
    void drawPutOffLabel() const;
    // Sizes the box to the content (or the grid) and applies the area-height rule.
    void fitBox();
    // Makes the area height bytes; a real change makes the box that many bytes high.
    void moveAreaHeight(int bytes);
    // Notes a new scene for the box; an unchanged one is not composed again.
    void updatePreview();
    // The grid laid out anew for the preset, and the box fitted again.
    void buildGrid();
    // The content sampled in the layout button's layout, without changing anything; nullopt
    // when there was no memory to compose the preview.
    std::optional<QString> sampleContent(LayoutButton button, const ProgressFn& progress) const;
    // The grid's dots now are where they came from.
    void setGridSource(GridOrigin origin);
    void setCode(const QString& bits);
    void refreshCodeText();
    GridSnapshot snapshot() const;
    void restore(const GridSnapshot& s);
    void recordEdit();
    QImage pictureAsPlaced() const;

    EditorState m_state;
    PreviewContent m_preview;
    QString m_shownText; // the text box's text, LF breaks
    // Typing a long text resolves the area height it leaves only when something needs it.
    static constexpr int kStartAreaHeight = 2; // the slider's value at start-up
    mutable int m_areaHeight = kStartAreaHeight;
    bool m_labelPutOff = false; // segment 1's start-up label is not drawn yet
    mutable std::function<int()> m_pendingAreaHeight;
    // Composed when first asked for: the command line samples only the rows it needs.
    mutable QImage m_previewImage;
    mutable bool m_previewDirty = true;
    std::optional<PreviewScene> m_composedScene;
    LabelCache m_labels;
    CellGrid m_grid;
    QString m_codeHex, m_codeText;
    bool m_codeIsC51 = false;
    CodeFormat m_codeFormat;
    PictureMode m_pictureMode;
    QImage m_openedPicture; // as decoded, before the picture mode
    QSize m_fittedSize;     // set by "适应点阵"; empty: the picture at its own size
    EditHistory m_history;
    int m_pressedCell = -1; // the cell of the press that a double-click continues
    GridSource m_gridSource;
    std::optional<PatternRecord> m_savedWork;
};

} // namespace led
