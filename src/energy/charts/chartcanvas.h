#pragma once
// The picture a chart is drawn on: the drawing is recorded in twips at the canvas's
// size and painted from the recording, so the same recording gives the screen, the
// printed picture and the exported image.
#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class PrintSurface;
class RecordingSurface;

class ChartCanvas : public QWidget {
public:
    explicit ChartCanvas(const QString& name, const QColor& background, QWidget* parent = nullptr);
    ~ChartCanvas() override;

    // Clears the canvas and records what `draw` draws on a surface of the canvas's
    // size in twips (font "微软雅黑" 9 pt); width and height are passed in twips.
    void draw(const std::function<void(PrintSurface&, double width, double height)>& draw);
    void clear();
    // The recording of the last drawing (null when cleared).
    const RecordingSurface* recording() const { return m_recording.get(); }
    // The drawing as a picture at the screen's 15 twips to the pixel, times `scale`.
    QImage image(double scale = 1) const;
    double widthTwips() const;
    double heightTwips() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor m_background;
    std::unique_ptr<RecordingSurface> m_recording;
};
