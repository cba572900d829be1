/*
 * Keeps the node list, the number and value boxes and the cursor line on the chart showing the
 * same node. The stepping buttons, a choice or Return in the list, and a drag released on a node
 * lead to chooseNode, which writes the number, the value and the line together. listNodes comes
 * before any of that, as it supplies the values and the spacing that turn a node into an x and
 * back. The line's place and its shown and dragging flags live in the chart view, so this class
 * and the view work on one state.
 */
#include "reports/statnodes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

#include "reports/statchart.h"
#include "reports/statchartview.h"

namespace chart = reports::chart;

namespace {

QString plainTwips(double v)
{
    // Four decimals at most, then trailing zeros and a bare point are cut: 5970.25 goes from
    // "5970.2500" to "5970.25", and 5970 from "5970.0000" to "5970". The loop stops once the point
    // is gone, so the last zero of 5970 stays.
    QString t = QString::number(v, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}

} // namespace

StatNodeBrowser::StatNodeBrowser(QWidget* surface, StatChartView* chartView, QLabel* mouseReadout, const QString& valueCaption)
    : QObject(surface), m_chartView(chartView), m_mouseReadout(mouseReadout)
{
    setObjectName(QStringLiteral("nodeBrowser"));
    const auto place = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    // The buttons stand in two pairs around the node number: the second ends at 9750 + 225 = 9975,
    // the number fills 9990 to 10425, and the third starts at 10440.
    const int stepX[] = {9540, 9750, 10440, 10650};
    const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    const QString tips[] = {QStringLiteral("第一个"), QStringLiteral("上一个"), QStringLiteral("下一个"), QStringLiteral("最后一个")};
    for (int i = 0; i < 4; ++i) {
        m_stepButtons[i] = new QToolButton(surface);
        place(m_stepButtons[i], QStringLiteral("Command3(%1)").arg(i), statTwipsRect(stepX[i], 4710, 225, 255));
        m_stepButtons[i]->setArrowType(arrows[i]);
        m_stepButtons[i]->setToolTip(tips[i]);
        if (i == 0 || i == 3) m_stepButtons[i]->setText(QStringLiteral("|"));
        m_stepButtons[i]->setToolButtonStyle(i == 0 || i == 3 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    m_nodeNumber = new QLabel(surface);
    m_nodeNumber->setAlignment(Qt::AlignCenter);
    place(m_nodeNumber, QStringLiteral("Label2"), statTwipsRect(9990, 4710, 435, 255));
    m_nodeChoice = new QComboBox(surface);
    place(m_nodeChoice, QStringLiteral("Combo2"), statTwipsRect(9540, 5040, 1335, 375));
    m_valueCaption = new QLabel(valueCaption, surface);
    place(m_valueCaption, QStringLiteral("Label1(2)"), statTwipsRect(9540, 5505, 900, 255));
    m_nodeValue = new QLineEdit(surface);
    m_nodeValue->setReadOnly(true);
    place(m_nodeValue, QStringLiteral("Text2"), statTwipsRect(9495, 5760, 1335, 375));

    m_repeat = new QTimer(this);
    m_repeat->setInterval(chart::kRepeatMs);

    // activated answers the user's choice and not setCurrentIndex, so changes made in code do not
    // come through here.
    connect(m_nodeChoice, &QComboBox::activated, this, [this](int i) { chooseNode(i); });
    m_nodeChoice->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        // Qt emits released and then clicked when the mouse lets go over the button, so a held
        // button makes one more step after its repeats.
        connect(m_stepButtons[i], &QToolButton::clicked, this, [this, i] { stepClicked(i); });
        connect(m_stepButtons[i], &QToolButton::pressed, this, [this, i] { stepPressed(i); });
        connect(m_stepButtons[i], &QToolButton::released, this, [this, i] { stepReleased(i); });
    }
    connect(m_repeat, &QTimer::timeout, this, [this] {
        if (m_repeatButton >= 0) stepClicked(m_repeatButton);
    });
    // The view holds one function for each mouse event, so assigning another later would cut the
    // browser off.
    m_chartView->pressed = [this](double x) { chartPress(x); };
    m_chartView->mouseMoved = [this](double x) { chartMove(x); };
    m_chartView->released = [this](double x) { chartRelease(x); };
}

void StatNodeBrowser::listNodes(const QDate& first, int days, const QList<float>& values)
{
    m_values = values;
    m_spacing = chart::nodeSpacing(days);
    m_nodeChoice->clear();
    // The empty entry at index 0 makes a list index equal to its node number, and count() - 1 the
    // last node.
    m_nodeChoice->addItem(QString());
    QDate d = first;
    for (int i = 0; i < values.size(); ++i, d = d.addDays(1)) m_nodeChoice->addItem(d.toString(QStringLiteral("yyyy-MM-dd")));
}

void StatNodeBrowser::clearChoice()
{
    m_chartView->lineShown = false;
    m_chartView->update();
    m_nodeNumber->clear();
}

void StatNodeBrowser::chooseNode(int i)
{
    // Index 0 and anything past the values fall to the other branch, which hides the line and
    // number but leaves the value box as it was. Node 1 reads m_values.at(0). formatValue has to
    // be set by now, because calling an empty std::function throws.
    if (i > 0 && i <= m_values.size()) {
        m_nodeValue->setText(formatValue(m_values.at(i - 1)));
        m_chartView->lineX = chart::nodeX(i, m_spacing);
        m_chartView->lineShown = true;
        m_nodeNumber->setText(QString::number(i));
    } else {
        m_chartView->lineShown = false;
        m_nodeNumber->clear();
    }
    m_chartView->update();
}

void StatNodeBrowser::showNode(int pos)
{
    if (m_nodeChoice->currentIndex() == pos) {
        chooseNode(pos);
    } else {
        m_nodeChoice->setCurrentIndex(pos);
        // Setting the index in code does not emit activated, so the node has to be shown
        // explicitly.
        chooseNode(pos);
    }
}

void StatNodeBrowser::stepClicked(int button)
{
    if (m_nodeChoice->count() == 0) return; // no run yet: nothing to step to
    const int pos = chart::step(button, m_nodeChoice->currentIndex(), m_nodeChoice->count() - 1);
    // Previous and next do nothing when the position stays the same. First and last show their
    // node again even then, which brings back a line that clearChoice hid while the list kept its
    // index.
    if (pos != m_nodeChoice->currentIndex() || button == 0 || button == 3) showNode(pos);
}

void StatNodeBrowser::stepPressed(int button)
{
    if (!chart::repeats(button)) return;
    m_repeatButton = button;
    // Starts the count for advanceRepeat afresh, so time left from an earlier press does not
    // shorten the first interval of this one.
    m_repeatRemainder = 0;
    m_repeat->start();
}

void StatNodeBrowser::stepReleased(int)
{
    m_repeat->stop();
    m_repeatButton = -1;
}

int StatNodeBrowser::advanceRepeat(int ms)
{
    if (m_repeatButton < 0) return 0;
    m_repeatRemainder += ms;
    int steps = 0;
    // Time short of a whole interval is carried to the next call: two and a half intervals make
    // two steps and leave half an interval.
    while (m_repeatRemainder >= chart::kRepeatMs) {
        m_repeatRemainder -= chart::kRepeatMs;
        stepClicked(m_repeatButton);
        ++steps;
    }
    return steps;
}

void StatNodeBrowser::chartPress(double x)
{
    if (!chart::grabs(m_chartView->lineX, x)) return;
    m_chartView->dragging = true;
    m_chartView->update();
}

void StatNodeBrowser::chartMove(double x)
{
    // Written before the drag below moves the line, so during a drag X1 is the line's place before
    // this move.
    m_mouseReadout->setText(QStringLiteral("X1=%1 X=%2").arg(plainTwips(m_chartView->lineX), plainTwips(x)));
    if (m_chartView->dragging) {
        m_chartView->lineX = chart::dragX(x);
        m_chartView->update();
        return;
    }
    m_chartView->setCursor(chart::grabs(m_chartView->lineX, x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void StatNodeBrowser::chartRelease(double)
{
    if (!m_chartView->dragging) return;
    m_chartView->dragging = false;
    // The line is dropped at any x and then moved to a node by showNode. With k at 0 or below no
    // node is chosen, and the line stays where it was let go.
    const int k = chart::snapNode(m_chartView->lineX, m_spacing, m_nodeChoice->count() - 1);
    if (k > 0) showNode(k);
    m_chartView->update();
}

double StatNodeBrowser::cursorX() const
{
    return m_chartView->lineX;
}

bool StatNodeBrowser::cursorShown() const
{
    return m_chartView->lineShown;
}

bool StatNodeBrowser::cursorGrabbed() const
{
    return m_chartView->dragging;
}

bool StatNodeBrowser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nodeChoice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) chooseNode(m_nodeChoice->currentIndex());
    }
    // The base version returns false, so the key is not consumed and the combo box still handles
    // it.
    return QObject::eventFilter(watched, event);
}

void StatNodeBrowser::clearNodeValue()
{
    m_nodeValue->clear();
}

void StatNodeBrowser::placeNodeValue(const QRect& caption, const QRect& value)
{
    m_valueCaption->setGeometry(caption);
    m_nodeValue->setGeometry(value);
}
