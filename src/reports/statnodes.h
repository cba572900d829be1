#pragma once
// The chosen node of a statistics window's run: the node list (an empty entry, then
// each day), the stepping buttons with their repeat while held, the node's number and
// value, and the cursor line on the chart, dragged to a node and snapped to it.
#include <QDate>
#include <QList>
#include <QObject>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRect;
class QTimer;
class QToolButton;
class QWidget;
class StatChartView;

class StatNodeBrowser : public QObject {
    Q_OBJECT
public:
    // Makes the stepping buttons, the node number, the node list and the value box with
    // its caption on the window's surface; the cursor line is drawn on `chartView`, and
    // the mouse's place over it is written in `mouseReadout`.
    StatNodeBrowser(QWidget* surface, StatChartView* chartView, QLabel* mouseReadout, const QString& valueCaption);

    // The value of a node as the readout shows it ("#0.00%" or "#0.0000").
    std::function<QString(float value)> formatValue;

    // A run's nodes: one a day from `first` over `days` days, node i's value at index i - 1.
    void listNodes(const QDate& first, int days, const QList<float>& values);
    // Hides the cursor line and the node number (a new attempt).
    void clearChoice();
    // Empties the node's value (Text2).
    void clearNodeValue();
    // The node's value and its caption placed at their rectangles (pixels).
    void placeNodeValue(const QRect& caption, const QRect& value);
    // The node choice: 0 the empty entry, i node i.
    void chooseNode(int i);
    // Node `pos` chosen in the list and shown.
    void showNode(int pos);
    // Stepping button 0..3 (a click).
    void stepClicked(int button);
    // A press and release on a stepping button, with the repeat in between.
    void stepPressed(int button);
    void stepReleased(int button);
    // Ticks of the repeat timer as if `ms` passed (a test clock); returns the steps made.
    int advanceRepeat(int ms);
    // The cursor line: mouse press, move and release at x twips on the chart.
    void chartPress(double x);
    void chartMove(double x);
    void chartRelease(double x);
    double cursorX() const;
    bool cursorShown() const;
    bool cursorGrabbed() const;

protected:
    // Return or Enter in the node list shows the node chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Stepping through the nodes (Command3(i)): 0 first "第一个", 1 previous "上一个",
    // 2 next "下一个", 3 last "最后一个"; held down, they repeat
    QToolButton* m_stepButtons[4] = {}; // Command3
    QLabel* m_nodeNumber = nullptr;     // Label2: the node's number, empty when none is chosen
    QComboBox* m_nodeChoice = nullptr;  // Combo2: node: an empty entry, then each day of the run's period
    QLabel* m_valueCaption = nullptr;   // Label1(2), caption of Text2: "出租率" or "平均租金" by window
    QLineEdit* m_nodeValue = nullptr;   // Text2: the node's value, read-only

    StatChartView* m_chartView;
    QLabel* m_mouseReadout;
    QList<float> m_values; // node values, node i at index i - 1
    float m_spacing = 0;
    QTimer* m_repeat = nullptr;
    int m_repeatButton = -1;
    int m_repeatRemainder = 0;
};
