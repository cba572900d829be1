#include "reports/statwindow.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/windowhost.h"
#include "reports/statoffices.h"
#include "reports/statperiod.h"

namespace chart = reports::chart;

namespace {

QString plainTwips(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}

} // namespace

// ---- the window ------------------------------------------------------------------

StatisticsWindow::StatisticsWindow(const QString& formName, const QString& caption, chart::Texts texts, QWidget* parent)
    : ListScreen(formName, caption, parent)
{
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* inner = new QWidget(this);
    inner->setFixedSize(10980 / Grid::kTwipsPerPixel, 7305 / Grid::kTwipsPerPixel);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(inner);
    m_operatorStatus = makeStatusBar();
    m_operatorStatus->setObjectName(QStringLiteral("StatusBar1"));
    mouseReadout = new QLabel(m_operatorStatus);
    m_operatorStatus->addWidget(mouseReadout, 1);
    root->addWidget(m_operatorStatus);

    const auto place = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    offices = new StatOfficePicker(inner);

    m_chartView = new StatChartView(inner);
    place(m_chartView, QStringLiteral("Picture1"), statTwipsRect(30, 420, int(chart::kWidth), int(chart::kHeight)));
    m_chartView->chart.texts = texts;
    runStrip = new StatRunStrip(inner, this);

    period = new StatPeriodPanel(inner);
    m_runButton = new QPushButton(QStringLiteral("统计"), inner);
    place(m_runButton, QStringLiteral("Command1"), statTwipsRect(9540, 3900, 1335, 345));
    m_printButton = new QPushButton(QStringLiteral("打印"), inner);
    place(m_printButton, QStringLiteral("Command2"), statTwipsRect(9540, 4290, 1335, 345));
    const int stepX[] = {9540, 9750, 10440, 10650};
    const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    const QString tips[] = {QStringLiteral("第一个"), QStringLiteral("上一个"), QStringLiteral("下一个"), QStringLiteral("最后一个")};
    for (int i = 0; i < 4; ++i) {
        m_stepButtons[i] = new QToolButton(inner);
        place(m_stepButtons[i], QStringLiteral("Command3(%1)").arg(i), statTwipsRect(stepX[i], 4710, 225, 255));
        m_stepButtons[i]->setArrowType(arrows[i]);
        m_stepButtons[i]->setToolTip(tips[i]);
        if (i == 0 || i == 3) m_stepButtons[i]->setText(QStringLiteral("|"));
        m_stepButtons[i]->setToolButtonStyle(i == 0 || i == 3 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    m_nodeNumber = new QLabel(inner);
    m_nodeNumber->setAlignment(Qt::AlignCenter);
    place(m_nodeNumber, QStringLiteral("Label2"), statTwipsRect(9990, 4710, 435, 255));
    m_nodeChoice = new QComboBox(inner);
    place(m_nodeChoice, QStringLiteral("Combo2"), statTwipsRect(9540, 5040, 1335, 375));
    m_valueCaption =
        new QLabel(texts.figurePattern.endsWith(QLatin1Char('%')) ? QStringLiteral("出租率") : QStringLiteral("平均租金"), inner);
    place(m_valueCaption, QStringLiteral("Label1(2)"), statTwipsRect(9540, 5505, 900, 255));
    m_nodeValue = new QLineEdit(inner);
    m_nodeValue->setReadOnly(true);
    place(m_nodeValue, QStringLiteral("Text2"), statTwipsRect(9495, 5760, 1335, 375));

    offices->makeList();

    m_repeat = new QTimer(this);
    m_repeat->setInterval(chart::kRepeatMs);

    connect(m_runButton, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_nodeChoice, &QComboBox::activated, this, [this](int i) { chooseNode(i); });
    m_nodeChoice->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        connect(m_stepButtons[i], &QToolButton::clicked, this, [this, i] { stepClicked(i); });
        connect(m_stepButtons[i], &QToolButton::pressed, this, [this, i] { stepPressed(i); });
        connect(m_stepButtons[i], &QToolButton::released, this, [this, i] { stepReleased(i); });
    }
    connect(m_repeat, &QTimer::timeout, this, [this] {
        if (m_repeatButton >= 0) stepClicked(m_repeatButton);
    });
    runStrip->progressed = [this](const QString& text) { mouseReadout->setText(text); };
    runStrip->completed = [this](const Result& r) { finishRun(r); };
    runStrip->stopped = [this] {
        m_runButton->setEnabled(true);
        mouseReadout->clear();
    };

    m_chartView->pressed = [this](double x) { chartPress(x); };
    m_chartView->mouseMoved = [this](double x) { chartMove(x); };
    m_chartView->released = [this](double x) { chartRelease(x); };
    centreWhenFirstShown(this);
}

StatisticsWindow::~StatisticsWindow() = default;

bool StatisticsWindow::runClicked()
{
    offices->m_offices->hide();
    m_chartView->lineShown = false;
    m_chartView->update();
    m_nodeNumber->clear();
    attemptStarted();
    const auto refusal = reports::statisticsRefusal(period->m_fromDay->text(), period->m_toDay->text(), offices->tickedCodes());
    if (!refusal.message.isEmpty()) {
        Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        period->focusDay(refusal.focusDate);
        if (refusal.openOffices) offices->openList();
        return false;
    }
    if (!extraChecks()) return false;
    m_from = period->firstDay();
    m_to = period->lastDay();
    const int n = int(m_from.daysTo(m_to)) + 1;
    Compute work = compute(m_from, m_to, period->byArea());
    runStrip->showProgress(n + 1);
    m_runButton->setEnabled(false);
    if (!runStrip->start(work)) {
        m_runButton->setEnabled(true);
        return false;
    }
    return true;
}

void StatisticsWindow::finishRun(const Result& r)
{
    m_runButton->setEnabled(true);
    mouseReadout->clear();
    chart::Chart& c = m_chartView->chart;
    c.scale = scale();
    c.offices = offices->m_officeNames->text();
    c.from = m_from;
    c.to = m_to;
    c.theoretical = r.theoretical;
    c.actual = r.actual;
    c.complete = true;
    m_values = r.actual;
    m_spacing = chart::nodeSpacing(int(m_from.daysTo(m_to)) + 1);
    m_nodeChoice->clear();
    m_nodeChoice->addItem(QString());
    QDate d = m_from;
    for (int i = 0; i < r.actual.size(); ++i, d = d.addDays(1)) m_nodeChoice->addItem(d.toString(QStringLiteral("yyyy-MM-dd")));
    runEnded(r);
    m_chartView->update();
    setPosition(0);
}

void StatisticsWindow::chooseNode(int i)
{
    if (i > 0 && i <= m_values.size()) {
        m_nodeValue->setText(readout(m_values.at(i - 1)));
        m_chartView->lineX = chart::nodeX(i, m_spacing);
        m_chartView->lineShown = true;
        m_nodeNumber->setText(QString::number(i));
    } else {
        m_chartView->lineShown = false;
        m_nodeNumber->clear();
    }
    m_chartView->update();
}

void StatisticsWindow::setPosition(int pos)
{
    if (m_nodeChoice->currentIndex() == pos) {
        chooseNode(pos);
    } else {
        m_nodeChoice->setCurrentIndex(pos);
        chooseNode(pos);
    }
}

void StatisticsWindow::stepClicked(int button)
{
    if (m_nodeChoice->count() == 0) return; // no run yet: nothing to step to
    const int pos = chart::step(button, m_nodeChoice->currentIndex(), m_nodeChoice->count() - 1);
    if (pos != m_nodeChoice->currentIndex() || button == 0 || button == 3) setPosition(pos);
}

void StatisticsWindow::stepPressed(int button)
{
    if (!chart::repeats(button)) return;
    m_repeatButton = button;
    m_repeatRemainder = 0;
    m_repeat->start();
}

void StatisticsWindow::stepReleased(int)
{
    m_repeat->stop();
    m_repeatButton = -1;
}

int StatisticsWindow::advanceRepeat(int ms)
{
    if (m_repeatButton < 0) return 0;
    m_repeatRemainder += ms;
    int steps = 0;
    while (m_repeatRemainder >= chart::kRepeatMs) {
        m_repeatRemainder -= chart::kRepeatMs;
        stepClicked(m_repeatButton);
        ++steps;
    }
    return steps;
}

void StatisticsWindow::chartPress(double x)
{
    if (!chart::grabs(m_chartView->lineX, x)) return;
    m_chartView->dragging = true;
    m_chartView->update();
}

void StatisticsWindow::chartMove(double x)
{
    mouseReadout->setText(QStringLiteral("X1=%1 X=%2").arg(plainTwips(m_chartView->lineX), plainTwips(x)));
    if (m_chartView->dragging) {
        m_chartView->lineX = chart::dragX(x);
        m_chartView->update();
        return;
    }
    m_chartView->setCursor(chart::grabs(m_chartView->lineX, x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void StatisticsWindow::chartRelease(double)
{
    if (!m_chartView->dragging) return;
    m_chartView->dragging = false;
    const int k = chart::snapNode(m_chartView->lineX, m_spacing, m_nodeChoice->count() - 1);
    if (k > 0) setPosition(k);
    m_chartView->update();
}

bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_nodeChoice && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) chooseNode(m_nodeChoice->currentIndex());
    }
    return ListScreen::eventFilter(watched, event);
}

bool StatisticsWindow::printOn(PrintSurface& s)
{
    return runGuardedPrint(
        s,
        [&] {
            s.setScaleMode(UnitTwips);
            s.setDrawWidth(1);
            s.Box(0, 0, chart::kWidth, chart::kHeight, chart::background(), true);
            chart::drawChart(s, m_chartView->chart);
            s.EndDoc();
        },
        {}, printFailureNote(MsgIcon::Warning, QStringLiteral("打印失败：")));
}

bool StatisticsWindow::printClicked()
{
    return printOn(PrintSurface::shared());
}

const chart::Chart& StatisticsWindow::chart() const
{
    return m_chartView->chart;
}

double StatisticsWindow::cursorX() const
{
    return m_chartView->lineX;
}

bool StatisticsWindow::cursorShown() const
{
    return m_chartView->lineShown;
}

bool StatisticsWindow::cursorGrabbed() const
{
    return m_chartView->dragging;
}
