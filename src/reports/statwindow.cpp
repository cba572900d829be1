#include "reports/statwindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/dateparse.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/reportframe.h"
#include "common/windowhost.h"
#include "reference/reference_data.h"

namespace chart = reports::chart;

namespace {

constexpr int kStatTw = Grid::kTwipsPerPixel;

QRect statTwips(int left, int top, int width, int height)
{
    return QRect(left / kStatTw, top / kStatTw, width / kStatTw, height / kStatTw);
}

QString plainTwips(double v)
{
    QString t = QString::number(v, 'f', 4);
    while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.')))) t.chop(1);
    return t;
}

const int kStatCodeRole = Qt::UserRole;
const int kStatIdRole = Qt::UserRole + 1;

} // namespace

// ---- the chart surface ---------------------------------------------------------

StatChartView::StatChartView(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

double StatChartView::toTwips(int px)
{
    return double(px) * kStatTw;
}

int StatChartView::toPixels(double twips)
{
    return int(std::lround(twips / kStatTw));
}

void StatChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), chart::background());
    p.drawImage(0, 0, chart::chartImage(chart));
    if (lineShown) {
        p.setPen(QPen(dragging ? QColor(255, 0, 0) : QColor(192, 192, 255), 1));
        const int x = toPixels(lineX);
        p.drawLine(x, toPixels(-45), x, toPixels(6195));
    }
}

void StatChartView::mousePressEvent(QMouseEvent* e)
{
    if (pressed) pressed(toTwips(int(e->position().x())));
}

void StatChartView::mouseMoveEvent(QMouseEvent* e)
{
    if (mouseMoved) mouseMoved(toTwips(int(e->position().x())));
}

void StatChartView::mouseReleaseEvent(QMouseEvent* e)
{
    if (released) released(toTwips(int(e->position().x())));
}

// ---- the window ------------------------------------------------------------------

StatisticsWindow::StatisticsWindow(const QString& formName, const QString& caption, chart::Texts texts, QWidget* parent)
    : ListScreen(formName, caption, parent)
{
    setFont(QFont(QStringLiteral("微软雅黑"), 9));
    auto* inner = new QWidget(this);
    inner->setFixedSize(10980 / kStatTw, 7305 / kStatTw);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(inner);
    StatusBar1 = makeStatusBar();
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    mouseReadout = new QLabel(StatusBar1);
    StatusBar1->addWidget(mouseReadout, 1);
    root->addWidget(StatusBar1);

    const auto place = [](QWidget* w, const QString& name, const QRect& r) {
        w->setObjectName(name);
        w->setGeometry(r);
    };
    Label1_18 = new QLabel(QStringLiteral("区域选择"), inner);
    place(Label1_18, QStringLiteral("Label1(18)"), statTwips(60, 120, 720, 255));
    Text3 = new QLineEdit(inner);
    Text3->setReadOnly(true);
    place(Text3, QStringLiteral("Text3"), statTwips(840, 30, 3975, 375));
    Command4 = new QPushButton(QStringLiteral("▼"), inner);
    place(Command4, QStringLiteral("Command4"), statTwips(4530, 45, 255, 345));

    Picture1 = new StatChartView(inner);
    place(Picture1, QStringLiteral("Picture1"), statTwips(30, 420, int(chart::kWidth), int(chart::kHeight)));
    Picture1->chart.texts = texts;
    ProgressBar1 = new QProgressBar(inner);
    place(ProgressBar1, QStringLiteral("ProgressBar1"), statTwips(30, 6690, 8400, 225));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    CancelRun = new QPushButton(QStringLiteral("取消"), inner);
    place(CancelRun, QStringLiteral("CancelRun"), statTwips(8490, 6645, 945, 315));
    CancelRun->hide();

    Label1_0 = new QLabel(QStringLiteral("起始日期"), inner);
    place(Label1_0, QStringLiteral("Label1(0)"), statTwips(9570, 315, 1200, 255));
    Text1_0 = new QLineEdit(QStringLiteral("%1-01-01").arg(QDate::currentDate().year()), inner);
    place(Text1_0, QStringLiteral("Text1(0)"), statTwips(9540, 600, 1335, 375));
    Label1_1 = new QLabel(QStringLiteral("截止日期"), inner);
    place(Label1_1, QStringLiteral("Label1(1)"), statTwips(9570, 1035, 1200, 255));
    Text1_1 = new QLineEdit(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), inner);
    place(Text1_1, QStringLiteral("Text1(1)"), statTwips(9540, 1290, 1335, 375));
    Frame1_0 = new QGroupBox(inner);
    place(Frame1_0, QStringLiteral("Frame1(0)"), statTwips(9555, 1665, 1335, 975));
    Option1_0 = new QRadioButton(QStringLiteral("按面积"), Frame1_0);
    place(Option1_0, QStringLiteral("Option1(0)"), statTwips(120, 270, 1100, 285));
    Option1_0->setChecked(true);
    Option1_1 = new QRadioButton(QStringLiteral("按套数"), Frame1_0);
    place(Option1_1, QStringLiteral("Option1(1)"), statTwips(120, 630, 1100, 285));
    Command1 = new QPushButton(QStringLiteral("统计"), inner);
    place(Command1, QStringLiteral("Command1"), statTwips(9540, 3900, 1335, 345));
    Command2 = new QPushButton(QStringLiteral("打印"), inner);
    place(Command2, QStringLiteral("Command2"), statTwips(9540, 4290, 1335, 345));
    const int stepX[] = {9540, 9750, 10440, 10650};
    const Qt::ArrowType arrows[] = {Qt::LeftArrow, Qt::LeftArrow, Qt::RightArrow, Qt::RightArrow};
    const QString tips[] = {QStringLiteral("第一个"), QStringLiteral("上一个"), QStringLiteral("下一个"), QStringLiteral("最后一个")};
    for (int i = 0; i < 4; ++i) {
        Command3[i] = new QToolButton(inner);
        place(Command3[i], QStringLiteral("Command3(%1)").arg(i), statTwips(stepX[i], 4710, 225, 255));
        Command3[i]->setArrowType(arrows[i]);
        Command3[i]->setToolTip(tips[i]);
        if (i == 0 || i == 3) Command3[i]->setText(QStringLiteral("|"));
        Command3[i]->setToolButtonStyle(i == 0 || i == 3 ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    Label2 = new QLabel(inner);
    Label2->setAlignment(Qt::AlignCenter);
    place(Label2, QStringLiteral("Label2"), statTwips(9990, 4710, 435, 255));
    Combo2 = new QComboBox(inner);
    place(Combo2, QStringLiteral("Combo2"), statTwips(9540, 5040, 1335, 375));
    Label1_2 = new QLabel(texts.figurePattern.endsWith(QLatin1Char('%')) ? QStringLiteral("出租率") : QStringLiteral("平均租金"), inner);
    place(Label1_2, QStringLiteral("Label1(2)"), statTwips(9540, 5505, 900, 255));
    Text2 = new QLineEdit(inner);
    Text2->setReadOnly(true);
    place(Text2, QStringLiteral("Text2"), statTwips(9495, 5760, 1335, 375));

    // The office list opens over the chart, below the office text.
    Combo1 = new QListWidget(inner);
    place(Combo1, QStringLiteral("Combo1"), statTwips(840, 405, 3975, 3450));
    Combo1->hide();
    Combo1->raise();

    m_runner = new ReportRunner(this);
    m_repeat = new QTimer(this);
    m_repeat->setInterval(chart::kRepeatMs);

    connect(Command4, &QPushButton::clicked, this, [this] {
        Combo1->setVisible(!Combo1->isVisible());
        if (Combo1->isVisible()) Combo1->raise();
    });
    connect(Combo1, &QListWidget::itemChanged, this, [this] { onTicksChanged(); });
    connect(Command1, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(CancelRun, &QPushButton::clicked, m_runner, &ReportRunner::cancel);
    connect(Combo2, &QComboBox::activated, this, [this](int i) { chooseNode(i); });
    Combo2->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        connect(Command3[i], &QToolButton::clicked, this, [this, i] { stepClicked(i); });
        connect(Command3[i], &QToolButton::pressed, this, [this, i] { stepPressed(i); });
        connect(Command3[i], &QToolButton::released, this, [this, i] { stepReleased(i); });
    }
    connect(m_repeat, &QTimer::timeout, this, [this] {
        if (m_repeatButton >= 0) stepClicked(m_repeatButton);
    });
    connect(m_runner, &ReportRunner::progress, this, [this](const QString& text) {
        ProgressBar1->setValue(std::min(ProgressBar1->maximum(), ProgressBar1->value() + 1));
        mouseReadout->setText(text);
    });
    connect(m_runner, &ReportRunner::finished, this, [this](const report::Rows&, qint64) {
        if (m_pending) finishRun(*m_pending);
    });
    const auto restore = [this] {
        ProgressBar1->hide();
        CancelRun->hide();
        Command1->setEnabled(true);
        mouseReadout->clear();
    };
    connect(m_runner, &ReportRunner::failed, this, [restore](const QString& message) {
        restore();
        Messages::error(message);
    });
    connect(m_runner, &ReportRunner::cancelled, this, restore);

    Picture1->pressed = [this](double x) { chartPress(x); };
    Picture1->mouseMoved = [this](double x) { chartMove(x); };
    Picture1->released = [this](double x) { chartRelease(x); };
    centreWhenFirstShown(this);
}

StatisticsWindow::~StatisticsWindow() = default;

void StatisticsWindow::loadOffices(const QList<reference::OfficeChoice>& offices)
{
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    for (const auto& o : offices) {
        auto* item = new QListWidgetItem(o.text(), Combo1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(kStatCodeRole, o.code);
        item->setData(kStatIdRole, o.id);
    }
    onTicksChanged();
}

void StatisticsWindow::onTicksChanged()
{
    QStringList shown;
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked) shown << Combo1->item(i)->text();
    Text3->setText(shown.join(QStringLiteral(", ")));
}

void StatisticsWindow::tickOffice(const QString& code, bool on)
{
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->data(kStatCodeRole).toString() == code) Combo1->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList StatisticsWindow::tickedCodes() const
{
    QStringList codes;
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked) codes << Combo1->item(i)->data(kStatCodeRole).toString();
    return codes;
}

QList<qint64> StatisticsWindow::tickedIds() const
{
    QList<qint64> ids;
    for (int i = 0; i < Combo1->count(); ++i)
        if (Combo1->item(i)->checkState() == Qt::Checked) ids << Combo1->item(i)->data(kStatIdRole).toLongLong();
    return ids;
}

bool StatisticsWindow::isRunning() const
{
    return m_runner->isRunning();
}

bool StatisticsWindow::runClicked()
{
    Combo1->hide();
    Picture1->lineShown = false;
    Picture1->update();
    Label2->clear();
    attemptStarted();
    const auto refusal = reports::statisticsRefusal(Text1_0->text(), Text1_1->text(), tickedCodes());
    if (!refusal.message.isEmpty()) {
        Messages::info(refusal.message, Messages::appTitle(), MsgIcon::None);
        if (refusal.focusDate == 0) Text1_0->setFocus();
        if (refusal.focusDate == 1) Text1_1->setFocus();
        if (refusal.openOffices) {
            Combo1->show();
            Combo1->raise();
        }
        return false;
    }
    if (!extraChecks()) return false;
    m_from = parseUserDate(Text1_0->text());
    m_to = parseUserDate(Text1_1->text());
    const int n = int(m_from.daysTo(m_to)) + 1;
    Compute work = compute(m_from, m_to, Option1_0->isChecked());
    auto pending = std::make_shared<Result>();
    m_pending = pending;
    ProgressBar1->setRange(0, n + 1);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    CancelRun->show();
    Command1->setEnabled(false);
    const bool started = m_runner->start([work, pending](Db& db, report::RunControl& run) {
        *pending = work(db, run);
        return report::Rows{};
    });
    if (!started) {
        Command1->setEnabled(true);
        return false;
    }
    return true;
}

void StatisticsWindow::finishRun(const Result& r)
{
    ProgressBar1->hide();
    CancelRun->hide();
    Command1->setEnabled(true);
    mouseReadout->clear();
    chart::Chart& c = Picture1->chart;
    c.scale = scale();
    c.offices = Text3->text();
    c.from = m_from;
    c.to = m_to;
    c.theoretical = r.theoretical;
    c.actual = r.actual;
    c.complete = true;
    m_values = r.actual;
    m_spacing = chart::nodeSpacing(int(m_from.daysTo(m_to)) + 1);
    Combo2->clear();
    Combo2->addItem(QString());
    QDate d = m_from;
    for (int i = 0; i < r.actual.size(); ++i, d = d.addDays(1)) Combo2->addItem(d.toString(QStringLiteral("yyyy-MM-dd")));
    runEnded(r);
    Picture1->update();
    setPosition(0);
}

void StatisticsWindow::chooseNode(int i)
{
    if (i > 0 && i <= m_values.size()) {
        Text2->setText(readout(m_values.at(i - 1)));
        Picture1->lineX = chart::nodeX(i, m_spacing);
        Picture1->lineShown = true;
        Label2->setText(QString::number(i));
    } else {
        Picture1->lineShown = false;
        Label2->clear();
    }
    Picture1->update();
}

void StatisticsWindow::setPosition(int pos)
{
    if (Combo2->currentIndex() == pos) {
        chooseNode(pos);
    } else {
        Combo2->setCurrentIndex(pos);
        chooseNode(pos);
    }
}

void StatisticsWindow::stepClicked(int button)
{
    if (Combo2->count() == 0) return; // no run yet: nothing to step to
    const int pos = chart::step(button, Combo2->currentIndex(), Combo2->count() - 1);
    if (pos != Combo2->currentIndex() || button == 0 || button == 3) setPosition(pos);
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
    if (!chart::grabs(Picture1->lineX, x)) return;
    Picture1->dragging = true;
    Picture1->update();
}

void StatisticsWindow::chartMove(double x)
{
    mouseReadout->setText(QStringLiteral("X1=%1 X=%2").arg(plainTwips(Picture1->lineX), plainTwips(x)));
    if (Picture1->dragging) {
        Picture1->lineX = chart::dragX(x);
        Picture1->update();
        return;
    }
    Picture1->setCursor(chart::grabs(Picture1->lineX, x) ? Qt::SizeHorCursor : Qt::ArrowCursor);
}

void StatisticsWindow::chartRelease(double)
{
    if (!Picture1->dragging) return;
    Picture1->dragging = false;
    const int k = chart::snapNode(Picture1->lineX, m_spacing, Combo2->count() - 1);
    if (k > 0) setPosition(k);
    Picture1->update();
}

bool StatisticsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Combo2 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) chooseNode(Combo2->currentIndex());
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
            chart::drawChart(s, Picture1->chart);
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
    return Picture1->chart;
}

double StatisticsWindow::cursorX() const
{
    return Picture1->lineX;
}

bool StatisticsWindow::cursorShown() const
{
    return Picture1->lineShown;
}

bool StatisticsWindow::cursorGrabbed() const
{
    return Picture1->dragging;
}
