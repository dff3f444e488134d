#pragma once
// The simulator window: the current display data as a chosen kind of
// display shows it, animated in real time. It is fed the code hex string and
// the layout, never the preview, so a wrong layout shows as on the board.
#include "core/codelayouts.h"
#include "sim/ledpainter.h"
#include "sim/simulation.h"

#include <QElapsedTimer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

namespace led {

// Shows the LEDs of the running simulation, as large as fits.
class SimView : public QWidget {
    Q_OBJECT
  public:
    explicit SimView(QWidget* parent = nullptr);
    void setSimulation(const sim::Simulation* simulation);
    // Moves to seconds; repaints only what changed.
    void showAt(double seconds);
    // The picture last painted (LEDs and arms), for tests.
    const QImage& picture() const { return m_picture; }
    // The names of the picture's fixed parts (the magnet, the viewer) and where they are
    // written in the view.
    struct ShownName {
        QString text;
        QRect box;
    };
    QList<ShownName> shownNames() const;

    // Room for the whole picture at a pitch that shows each LED clearly; at least the
    // smallest pitch.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void fitPitch();
    QSize pictureSizeAt(int pitch) const;
    QPoint pictureOrigin() const;
    QFont nameFont() const;
    const sim::Simulation* m_sim = nullptr;
    std::unique_ptr<sim::LedPainter> m_painter;
    sim::Scene m_scene, m_shown;
    QImage m_leds, m_picture;
    QList<sim::Scene::PartName> m_names;
    double m_seconds = 0;
    bool m_ledsValid = false;
};

class SimulatorWindow : public QWidget {
    Q_OBJECT
  public:
    explicit SimulatorWindow(QWidget* parent = nullptr);
    ~SimulatorWindow() override;

    // The data a send would use: the code hex string, the layout button
    // (0..3) it was made with, and the grid's rows and columns.
    void setData(const QString& codeHex, LayoutButton layoutButton, int rows, int columns);
    // The segment (0..7) a send would write: the receiving strip stores the data there.
    void setSegment(int segment);
    // Chooses the kind whose firmware takes data of this layout button.
    void chooseKindFor(LayoutButton layoutButton);

    bool playing() const { return m_playing; }
    double seconds() const { return m_seconds; }
    const sim::Simulation* simulation() const { return m_sim.get(); }
    SimView* view() const { return m_view; }

    QComboBox* kindBox = nullptr;
    QPushButton* playButton = nullptr;
    QPushButton* stepButton = nullptr;
    QComboBox* slowBox = nullptr;
    QComboBox* widthBox = nullptr;
    QComboBox* speedBox = nullptr;
    QSpinBox* sweepBox = nullptr;
    QSpinBox* stickBox = nullptr;
    QSpinBox* turnBox = nullptr;
    QLabel* summaryLabel = nullptr;
    QLabel* noteLabel = nullptr;

  public slots:
    void setPlaying(bool on);
    void step();

  protected:
    void hideEvent(QHideEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    void rebuild();
    // Sizes the window, within the screen, for the view to have the room it asks for: the
    // kinds' pictures differ in shape, from a strip to a disc.
    void fitToView();
    void onTick();
    void updateControls();
    sim::SimSettings settingsFromControls() const;

    QString m_codeHex;
    LayoutButton m_layoutButton = LayoutButton::Strip;
    int m_rows = 16, m_columns = 64;
    int m_segment = 0;
    std::unique_ptr<sim::Simulation> m_sim;
    SimView* m_view = nullptr;
    QTimer* m_timer = nullptr;
    QElapsedTimer m_clock;
    bool m_playing = true;
    double m_seconds = 0;
};

} // namespace led
