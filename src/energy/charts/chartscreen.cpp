#include "energy/charts/chartscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QScopeGuard>

#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/spreadsheet.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "energy/meterkinds.h"
#include "energy/charts/chartcanvas.h"
#include "energy/charts/chartdata.h"
#include "energy/charts/chartpreview.h"
#include "energy/charts/chartresults.h"
#include "energy/screenkit.h"
#include "reference/reference_data.h"

using namespace energycharts;

namespace {

constexpr int kTw = Grid::kTwipsPerPixel;
// Item data beside the shown texts: an office's name next to its code (Combo2), an
// attribute's code next to its household flag (List1).
constexpr int kOfficeNameRole = Qt::UserRole + 1;
constexpr int kAttributeCodeRole = Qt::UserRole + 1;
int px(int twips)
{
    return twips / kTw;
}

std::function<QString(QWidget*, const QString&)>& savePathChooser()
{
    static std::function<QString(QWidget*, const QString&)> chooser = [](QWidget* parent, const QString& proposed) {
        return QFileDialog::getSaveFileName(parent, S("导出Excel"), proposed, S("电子表(*.xls);;电子表(*.xlsx)"));
    };
    return chooser;
}

void chartInfo(const QString& text)
{
    Messages::tell(text);
}

// A list that cannot be read: the database's error number and description.
void listFailure(const DbError& e)
{
    Messages::tell(e.plainLead() + S("错误号: ") + e.nativeCode() + S(" 错误描述: ") + e.description(), MsgIcon::Information);
}

// The busy label and the wait cursor for the length of a piece of work.
class BusyScope {
public:
    explicit BusyScope(QLabel* label, const QString& text) : m_label(label), m_text(label->text())
    {
        label->setText(text);
        label->show();
        label->raise();
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyScope()
    {
        QApplication::restoreOverrideCursor();
        m_label->hide();
        m_label->setText(m_text);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    QLabel* m_label;
    QString m_text;
};

QString formName(ChartKind k)
{
    switch (k) {
    case ChartKind::Pie: return S("frm能耗分析统计图表");
    case ChartKind::Trend: return S("frm能耗环比分析图表");
    case ChartKind::Year: return S("frm能耗同比分析图表");
    }
    return {};
}

QLabel* panelLabel(QWidget* parent, const QString& text, int x, int y, int w = 70)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(S("color: rgb(0,0,192); background: transparent;"));
    l->setGeometry(x, y, w, 24);
    return l;
}

QList<QListWidgetItem*> tickedItems(QListWidget* list)
{
    QList<QListWidgetItem*> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i);
    return out;
}

void tickAll(QListWidget* list, QCheckBox* box)
{
    if (list->count() == 0) {
        QSignalBlocker block(box);
        box->setChecked(false);
        return;
    }
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(box->isChecked() ? Qt::Checked : Qt::Unchecked);
}

} // namespace

void EnergyChartScreen::setSavePathChooser(std::function<QString(QWidget*, const QString&)> chooser)
{
    savePathChooser() = std::move(chooser);
}

EnergyChartScreen::EnergyChartScreen(ChartKind kind, RandomSource random, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_random(std::move(random))
{
    setObjectName(formName(kind));
    setWindowTitle(kind == ChartKind::Pie ? S("能耗分析统计图表") : kind == ChartKind::Trend ? S("能耗环比分析图表") : S("能耗同比分析图表"));
    QFont f(S("微软雅黑"));
    f.setPointSize(9);
    setFont(f);
    resize(px(kind == ChartKind::Pie ? 18735 : kind == ChartKind::Trend ? 18255 : 18645),
           px(kind == ChartKind::Pie ? 10725 : kind == ChartKind::Trend ? 9975 : 10815));
    buildConditionPanel();
    buildChartArea();
    preview = new ChartPreviewPanel(m_kind, chartArea->title, this);
    connect(preview->exportButton, &QPushButton::clicked, this, [this] { exportWorkbook(); });

    m_operatorStatus = newStatusBar(this);
    const Session& s = Session::current();
    QStringList texts{S("操作员"), s.CurrentUserName, S("部门"), s.CurrentDeptName};
    if (kind == ChartKind::Pie) texts << S("岗位") << s.CurrentPostName;
    texts << QString() << QString() << QString();
    const QList<QLabel*> panels = addStatusPanels(m_operatorStatus, texts, int(texts.size()) - 3);
    runStatusClock(panels[panels.size() - 2], S("yyyy-MM-dd"), 60000);
    runStatusClock(panels.last(), S("HH:mm:ss"));

    m_palette = fillPalette(m_random);
    fillPeriodLists();
    fillKinds();
    fillOffices();
    // The screens take the main window: their designed size is wider than a small screen.
    maximiseOnActivation(this);
    layoutScreen();
}

EnergyChartScreen::~EnergyChartScreen() = default;

void EnergyChartScreen::buildConditionPanel()
{
    const QString colour = S("background-color: rgb(%1,%2,%3);").arg(screenColour(m_kind).red()).arg(screenColour(m_kind).green()).arg(screenColour(m_kind).blue());
    m_conditionPanel = new QFrame(this);
    m_conditionPanel->setObjectName(S("Picture1"));
    m_conditionPanel->setAutoFillBackground(true);
    m_conditionPanel->setStyleSheet(S("QFrame#Picture1 {") + colour + S("}"));
    m_panelTitle = new QLabel(m_kind == ChartKind::Pie     ? S("能耗分析统计条件设置")
                          : m_kind == ChartKind::Trend ? S("能耗环比分析条件设置")
                                                       : S("能耗同比分析条件设置"),
                          m_conditionPanel);
    m_panelTitle->setObjectName(S("Label1_0"));
    QFont tf = font();
    tf.setPointSize(12);
    tf.setBold(true);
    m_panelTitle->setFont(tf);
    m_panelTitle->setStyleSheet(S("color: rgb(128,0,0); background: transparent;"));
    m_panelTitle->setGeometry(px(195), px(150), px(3600), 24);

    panelLabel(m_conditionPanel, S("表具类型"), 12, px(675))->setObjectName(S("Label1_2"));
    m_kindBox = new QComboBox(m_conditionPanel);
    m_kindBox->setObjectName(S("Combo1"));
    m_kindBox->setGeometry(px(1140), px(675), px(2640), 25);
    panelLabel(m_conditionPanel, S("管理处"), 12, m_kind == ChartKind::Year ? px(1110) : px(1170))->setObjectName(S("Label1_3"));
    m_officeBox = new QComboBox(m_conditionPanel);
    m_officeBox->setObjectName(S("Combo2"));
    m_officeBox->setGeometry(px(1125), m_kind == ChartKind::Year ? px(1110) : px(1170), px(2640), 25);

    m_yearBox = new QComboBox;
    m_yearBox->setObjectName(S("Combo3"));
    m_firstMonthBox = new QComboBox;
    m_firstMonthBox->setObjectName(S("Combo4"));
    m_lastMonthBox = new QComboBox;
    m_lastMonthBox->setObjectName(S("Combo5"));
    m_startButton = new QPushButton(m_kind == ChartKind::Pie ? S("开始统计") : S("开始分析"));
    m_startButton->setObjectName(S("Command3"));
    for (QComboBox* c : {m_yearBox, m_firstMonthBox, m_lastMonthBox}) c->setEditable(m_kind != ChartKind::Pie);

    if (m_kind == ChartKind::Pie) {
        m_meterOrAttributeFrame = new QGroupBox(S("请勾选表具"), m_conditionPanel);
        m_meterOrAttributeFrame->setObjectName(S("Frame1"));
        m_meterOrAttributeFrame->setGeometry(px(45), px(1635), px(3870), px(4935));
        m_meterTree = new QTreeWidget(m_meterOrAttributeFrame);
        m_meterTree->setObjectName(S("TreeView1"));
        m_meterTree->setHeaderHidden(true);
        m_meterTree->setGeometry(8, 22, m_meterOrAttributeFrame->width() - 16, m_meterOrAttributeFrame->height() - 56);
        m_lossOrAllAttributes = new QCheckBox(S("含负载损耗"), m_meterOrAttributeFrame);
        m_lossOrAllAttributes->setObjectName(S("Check1"));
        m_dateStrip = new QWidget(m_conditionPanel);
        m_dateStrip->setObjectName(S("Picture10"));
        m_dateStrip->setGeometry(px(90), px(9060), px(3825), px(1020));
        panelLabel(m_dateStrip, S("统计月份"), 0, px(45), 55);
        for (QWidget* w : {static_cast<QWidget*>(m_yearBox), static_cast<QWidget*>(m_firstMonthBox), static_cast<QWidget*>(m_lastMonthBox),
                           static_cast<QWidget*>(m_startButton)})
            w->setParent(m_dateStrip);
        m_firstMonthBox->setGeometry(px(825), px(45), px(690), 25);
        panelLabel(m_dateStrip, S("至"), px(1560), px(45), 20)->setObjectName(S("Label1_5"));
        m_lastMonthBox->setGeometry(px(1800), px(45), px(690), 25);
        panelLabel(m_dateStrip, S("统计年度"), 0, px(525), 55);
        m_yearBox->setGeometry(px(825), px(525), px(945), 25);
        m_startButton->setGeometry(px(2580), px(525), px(1110), 25);
        connect(m_meterTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
            if (m_updatingTree || item != rootItem() || item->checkState(0) == Qt::Unchecked) return;
            m_updatingTree = true;
            item->setCheckState(0, Qt::Unchecked);
            m_updatingTree = false;
        });
    } else {
        const bool year = m_kind == ChartKind::Year;
        m_meterOrAttributeFrame = new QGroupBox(S("表具属性选择"), m_conditionPanel);
        m_meterOrAttributeFrame->setObjectName(S("Frame1"));
        m_meterOrAttributeFrame->setGeometry(px(165), year ? px(1575) : px(1635), px(3660), year ? px(2385) : px(3255));
        m_lossOrAllAttributes = new QCheckBox(S("全选"), m_meterOrAttributeFrame);
        m_lossOrAllAttributes->setObjectName(S("Check1"));
        m_lossOrAllAttributes->setGeometry(8, 18, 80, 22);
        m_attributeList = new QListWidget(m_meterOrAttributeFrame);
        m_attributeList->setObjectName(S("List1"));
        m_attributeList->setGeometry(8, 42, m_meterOrAttributeFrame->width() - 16, m_meterOrAttributeFrame->height() - 50);
        QGroupBox* levels = new QGroupBox(S("表具层级选择"), m_conditionPanel);
        levels->setObjectName(year ? S("Frame3") : S("Frame2"));
        levels->setGeometry(px(165), year ? px(4095) : px(4965), px(3660), year ? px(1440) : px(1725));
        (year ? m_yearLevelFrame : m_levelOrYearFrame) = levels;
        levelList = new QListWidget(levels);
        levelList->setObjectName(year ? S("List3") : S("List2"));
        levelList->setGeometry(8, 20, levels->width() - 16, levels->height() - 28);
        connect(m_lossOrAllAttributes, &QCheckBox::clicked, this, [this] { tickAll(m_attributeList, m_lossOrAllAttributes); });
        if (year) {
            m_levelOrYearFrame = new QGroupBox(S("同比年度"), m_conditionPanel);
            m_levelOrYearFrame->setObjectName(S("Frame2"));
            m_levelOrYearFrame->setGeometry(px(165), px(5655), px(3660), px(2070));
            panelLabel(m_levelOrYearFrame, S("当年年度"), 8, px(225))->setObjectName(S("Label1_6"));
            m_yearBox->setParent(m_levelOrYearFrame);
            m_yearBox->setGeometry(px(1095), px(225), px(2310), 25);
            m_allYears = new QCheckBox(S("全选"), m_levelOrYearFrame);
            m_allYears->setObjectName(S("Check2"));
            m_allYears->setGeometry(8, 40, 80, 20);
            yearList = new QListWidget(m_levelOrYearFrame);
            yearList->setObjectName(S("List2"));
            yearList->setGeometry(8, 60, m_levelOrYearFrame->width() - 16, m_levelOrYearFrame->height() - 63);
            connect(m_allYears, &QCheckBox::clicked, this, [this] { tickAll(yearList, m_allYears); });
            connect(m_yearBox, &QComboBox::currentTextChanged, this, [this] { rebuildEarlierYears(); });
        } else {
            panelLabel(m_conditionPanel, S("环比年度"), 12, px(7080));
            m_yearBox->setParent(m_conditionPanel);
            m_yearBox->setGeometry(px(1335), px(7080), px(1830), 25);
        }
        const int monthTop = year ? px(7980) : px(7605);
        panelLabel(m_conditionPanel, year ? S("同比月份") : S("环比月份"), 12, monthTop);
        for (QWidget* w : {static_cast<QWidget*>(m_firstMonthBox), static_cast<QWidget*>(m_lastMonthBox), static_cast<QWidget*>(m_startButton)}) w->setParent(m_conditionPanel);
        m_firstMonthBox->setGeometry(px(1335), monthTop, px(750), 25);
        panelLabel(m_conditionPanel, S("至"), px(2130), monthTop, 20)->setObjectName(S("Label1_5"));
        m_lastMonthBox->setGeometry(px(2385), monthTop, px(750), 25);
        m_startButton->setGeometry(year ? px(1095) : px(1185), px(8595), px(1620), 25);
    }
    connect(m_kindBox, &QComboBox::activated, this, [this] { kindChosen(); });
    connect(m_officeBox, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_startButton, &QPushButton::clicked, this, [this] { startAnalysis(); });
}

void EnergyChartScreen::buildChartArea()
{
    chartArea = new ChartArea(m_kind, this);
    results = new ChartResultGrid(m_kind, this);
    buttons = new ChartButtonBar(m_kind, this);
    connect(buttons->previewButton, &QPushButton::clicked, this, [this] { openPreview(); });
    connect(buttons->exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void EnergyChartScreen::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutScreen();
}

void EnergyChartScreen::layoutScreen()
{
    if (!m_operatorStatus) return;
    const int w = width(), h = height();
    const int sb = m_operatorStatus->sizeHint().height();
    m_operatorStatus->setGeometry(0, h - sb, w, sb);
    const int panelW = px(3960);
    m_conditionPanel->setGeometry(0, 0, panelW, qMax(0, h - sb));
    const int barH = px(540);
    const int chartH = (h - barH - sb) / 3 * 2 - 1;
    if (chartH > 0 && w - panelW > 0) chartArea->setGeometry(panelW, 0, w - panelW, chartH);
    const int gridTop = chartArea->height() + 1;
    const int gridH = h - (chartArea->height() - 2) - barH - sb - 1; // the chart area's inner height
    if (gridH > 0 && w - panelW > 0) results->setGeometry(panelW, gridTop, w - panelW, gridH);
    if (w - panelW > 0) buttons->setGeometry(panelW, results->y() + results->height(), w - panelW, barH);
    chartArea->layOut();
    buttons->layOut();
    results->layOut();
    if (m_kind == ChartKind::Pie) {
        const int dateTop = h - sb - m_dateStrip->height();
        if (dateTop > 0) m_dateStrip->move(m_dateStrip->x(), dateTop);
        const int frameH = h - m_dateStrip->height() - sb - m_meterOrAttributeFrame->y() - 6;
        if (frameH > 60) {
            m_meterOrAttributeFrame->resize(m_meterOrAttributeFrame->width(), frameH);
            m_meterTree->resize(m_meterTree->width(), frameH - 56);
            m_lossOrAllAttributes->setGeometry(8, frameH - 30, 120, 22);
        }
    }
    if (preview->isVisible()) preview->keepInside();
}

void EnergyChartScreen::fillPeriodLists()
{
    for (int y = 1996; y <= 2079; ++y) m_yearBox->addItem(QString::number(y));
    for (int m = 1; m <= 12; ++m) {
        m_firstMonthBox->addItem(S("%1").arg(m, 2, 10, QLatin1Char('0')));
        m_lastMonthBox->addItem(S("%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    const QDate today = QDate::currentDate();
    const QString month = S("%1").arg(today.month(), 2, 10, QLatin1Char('0'));
    m_yearBox->setCurrentIndex(m_yearBox->findText(QString::number(today.year())));
    m_firstMonthBox->setCurrentIndex(m_firstMonthBox->findText(month));
    m_lastMonthBox->setCurrentIndex(m_lastMonthBox->findText(month));
    if (m_kind == ChartKind::Year) rebuildEarlierYears();
}

void EnergyChartScreen::fillKinds()
{
    runGuarded([&] {
        for (const energy::MeterKind& k : energy::meterKindList(Db::shared())) m_kindBox->addItem(k.name, k.id);
    }, listFailure);
    if (m_kindBox->count() > 0) {
        m_kindBox->setCurrentIndex(0);
        kindChosen();
    }
}

void EnergyChartScreen::fillOffices()
{
    m_officeBox->clear();
    runGuarded([&] {
        const Session& s = Session::current();
        for (const reference::OfficeChoice& o : chartOffices(Db::shared(), s, AppContext::current().HasSpecialReview)) {
            m_officeBox->addItem(o.text(), o.code);
            m_officeBox->setItemData(m_officeBox->count() - 1, o.name, kOfficeNameRole);
        }
    }, listFailure);
    m_officeBox->setCurrentIndex(-1);
}

QString EnergyChartScreen::officeCode() const
{
    return m_officeBox->currentData().toString();
}

QString EnergyChartScreen::officeName() const
{
    return m_officeBox->currentData(kOfficeNameRole).toString();
}

QTreeWidgetItem* EnergyChartScreen::rootItem() const
{
    return m_meterTree && m_meterTree->topLevelItemCount() > 0 ? m_meterTree->topLevelItem(0) : nullptr;
}

void EnergyChartScreen::kindChosen()
{
    if (m_kindBox->currentIndex() < 0) return;
    if (m_kind == ChartKind::Pie) {
        m_officeBox->setCurrentIndex(-1);
        m_meterTree->clear();
        return;
    }
    m_attributeList->clear();
    runGuarded([&] {
        for (const AttributeItem& a : attributeItems(Db::shared(), m_kindBox->currentText())) {
            auto* item = new QListWidgetItem(a.text, m_attributeList);
            item->setData(Qt::UserRole, a.household ? 1 : 0);
            item->setData(kAttributeCodeRole, a.code);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }, listFailure);
}

void EnergyChartScreen::officeChosen()
{
    if (m_officeBox->currentIndex() < 0) return;
    if (m_kind != ChartKind::Pie) {
        levelList->clear();
        runGuarded([&] {
            for (int level : meterLevels(Db::shared(), m_kindBox->currentText(), officeCode())) {
                auto* item = new QListWidgetItem(levelText(level), levelList);
                item->setData(Qt::UserRole, level);
            }
        }, listFailure);
        if (levelList->count() > 0) levelList->setCurrentRow(0);
        return;
    }
    if (m_kindBox->currentIndex() < 0) return;
    m_updatingTree = true;
    m_meterTree->clear();
    auto* root = new QTreeWidgetItem(m_meterTree, {m_kindBox->currentText()});
    root->setData(0, Qt::UserRole, S("Root"));
    root->setFlags(root->flags() | Qt::ItemIsUserCheckable);
    root->setCheckState(0, Qt::Unchecked);
    root->setIcon(0, energy::nodeIcon(1, true));
    QHash<QString, QTreeWidgetItem*> items{{S("Root"), root}};
    // A failing read leaves the root alone, as the tree reports nothing.
    QList<MeterNode> nodes;
    try {
        nodes = meterTree(Db::shared(), officeCode(), m_kindBox->currentText());
    } catch (const DbError&) {
        nodes.clear();
    }
    for (const MeterNode& n : nodes) {
        QTreeWidgetItem* parent = items.value(n.parentKey);
        if (!parent) continue;
        auto* item = new QTreeWidgetItem(parent, {n.text});
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, n.level);
        item->setData(0, Qt::UserRole + 2, n.meter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setIcon(0, energy::nodeIcon(n.image, n.image == 2));
        items.insert(n.key, item);
    }
    m_meterTree->expandAll();
    m_updatingTree = false;
}

void EnergyChartScreen::rebuildEarlierYears()
{
    if (!yearList) return;
    bool ok = false;
    const int year = m_yearBox->currentText().trimmed().toInt(&ok);
    if (!ok || year < 1996 || year > 2079) return;
    yearList->clear();
    const QStringList years = earlierYears(year);
    for (int i = 0; i < years.size(); ++i) {
        auto* item = new QListWidgetItem(years[i], yearList);
        item->setData(Qt::UserRole, QString::number(year - 1 - i));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i == 0 ? Qt::Checked : Qt::Unchecked);
    }
}

void EnergyChartScreen::startAnalysis()
{
    if (m_officeBox->currentIndex() < 0) return;
    preview->close();
    switch (m_kind) {
    case ChartKind::Pie: analysePie(); break;
    case ChartKind::Trend: analyseTrend(); break;
    case ChartKind::Year: analyseYear(); break;
    }
}

bool EnergyChartScreen::analysePie()
{
    QStringList ticked;
    int level = -1;
    bool mixed = false;
    QList<QTreeWidgetItem*> stack;
    if (QTreeWidgetItem* root = rootItem())
        for (int i = root->childCount() - 1; i >= 0; --i) stack << root->child(i);
    while (!stack.isEmpty()) {
        QTreeWidgetItem* item = stack.takeLast();
        if (item->checkState(0) == Qt::Checked) {
            const int l = item->data(0, Qt::UserRole + 1).toInt();
            if (level < 0) level = l;
            else if (l != level) mixed = true;
            ticked << item->data(0, Qt::UserRole + 2).toString();
        }
        for (int i = item->childCount() - 1; i >= 0; --i) stack << item->child(i);
    }
    if (mixed) {
        chartInfo(S("勾选的表具存在不同层级，请重新勾选表具，必须是同级勾选！"));
        return false;
    }
    if (ticked.isEmpty()) {
        chartInfo(S("请勾选表具，必须是同级勾选！"));
        return false;
    }
    const int first = m_firstMonthBox->currentText().toInt();
    const int last = m_lastMonthBox->currentText().toInt();
    if (first > last) {
        chartInfo(S("截至月份必须大于或等于开始月份!"));
        m_firstMonthBox->setFocus();
        return false;
    }
    BusyScope busy(chartArea->busyNote, chartArea->busyNote->text());
    const ChartPeriod period{m_yearBox->currentText(), m_firstMonthBox->currentText(), m_lastMonthBox->currentText()};
    const bool withLoss = m_lossOrAllAttributes->isChecked();
    ChartTable t;
    const bool read = runGuarded([&] {
        Db& db = Db::shared();
        const QList<PieAttribute> attributes = pieAttributes(db, officeCode(), m_kindBox->currentText(), period, ticked);
        const Decimal tickedTotal = withLoss ? tickedConsumption(db, officeCode(), m_kindBox->currentText(), period, ticked) : Decimal(0);
        Decimal subTotal;
        QList<Decimal> values;
        for (const PieAttribute& a : attributes) {
            t.rows << QStringList{QString::number(t.rows.size() + 1), a.name, a.consumption.toPlainString(), QString()};
            values << a.consumption;
            subTotal += a.consumption;
        }
        if (withLoss) {
            const Decimal loss = loadLoss(tickedTotal, subTotal);
            t.rows << QStringList{QString::number(t.rows.size() + 1), S("负载损耗"), loss.toPlainString(), QString()};
            values << loss;
        }
        const Decimal total = withLoss ? tickedTotal : subTotal;
        t.rows << QStringList{QString::number(t.rows.size() + 1), S("合计"), total.toPlainString(), S("100%")};
        const PieShares shares = pieShares(values, total);
        for (int i = 0; i < values.size(); ++i) {
            if (!shares.shares.isEmpty()) t.rows[i][3] = shares.shares[i];
            t.colourIndexes << (shares.colourIndexes.isEmpty() ? -1 : shares.colourIndexes[i]);
            t.colours << (shares.colourIndexes.isEmpty() ? QColor() : m_palette[shares.colourIndexes[i]].colour());
        }
        t.colourIndexes << -1;
        t.colours << QColor();
    });
    if (!read) return false;
    t.header = layOutChartGrid(results->grid, rangeGridFormat(ChartKind::Pie, first, last));
    showTable(t);
    rememberShown(period.year, period.first, period.last);
    drawChart(chartArea->chart, 1);
    return true;
}

// The office and period the chart on show was drawn for (its title, print and stepping read them).
void EnergyChartScreen::rememberShown(const QString& year, const QString& first, const QString& last)
{
    m_shownOffice = officeName();
    m_shownYear = year;
    m_shownFirst = first;
    m_shownLast = last;
}

bool EnergyChartScreen::analyseTrend()
{
    const QList<QListWidgetItem*> ticked = tickedItems(m_attributeList);
    if (ticked.isEmpty()) {
        chartInfo(S("请勾选表具属性!"));
        return false;
    }
    if (levelList->count() == 0) return false;
    BusyScope busy(chartArea->busyNote, chartArea->busyNote->text());
    const QString refusal = periodRefusal(m_yearBox->currentText(), m_firstMonthBox->currentText(), m_lastMonthBox->currentText());
    const int first = m_firstMonthBox->currentText().trimmed().toInt();
    const int last = m_lastMonthBox->currentText().trimmed().toInt();
    const QString message = !refusal.isEmpty() ? refusal : trendRangeRefusal(first, last);
    if (!message.isEmpty()) {
        chartInfo(message);
        m_firstMonthBox->setFocus();
        return false;
    }
    QStringList codes;
    for (QListWidgetItem* item : ticked) codes << item->data(kAttributeCodeRole).toString();
    const ChartPeriod period{m_yearBox->currentText().trimmed(), S("%1").arg(first, 2, 10, QLatin1Char('0')),
                             S("%1").arg(last, 2, 10, QLatin1Char('0'))};
    const int level = levelList->currentItem() ? levelList->currentItem()->data(Qt::UserRole).toInt() : levelList->item(0)->data(Qt::UserRole).toInt();
    MonthPivot pivot;
    if (!runGuarded([&] { pivot = monthPivot(Db::shared(), officeCode(), m_kindBox->currentText(), level, period, codes); })) return false;
    ChartTable t;
    t.header = layOutChartGrid(results->grid, rangeGridFormat(ChartKind::Trend, first, last));
    for (const PivotRow& r : pivot.rows) {
        QStringList cells{QString::number(t.rows.size() + 1), r.name};
        for (const Decimal& v : r.months) cells << v.toPlainString();
        t.rows << cells;
        t.colours << m_palette[randomEntry(m_random, 181)].colour();
    }
    m_largest = pivot.largest.toDouble();
    showTable(t);
    rememberShown(period.year, period.first, period.last);
    drawChart(chartArea->chart, 1);
    return true;
}

bool EnergyChartScreen::analyseYear()
{
    const QList<QListWidgetItem*> ticked = tickedItems(m_attributeList);
    if (ticked.isEmpty()) {
        chartInfo(S("请勾选表具属性!"));
        return false;
    }
    if (levelList->count() == 0) return false;
    const QList<QListWidgetItem*> years = tickedItems(yearList);
    if (years.isEmpty()) {
        chartInfo(S("请勾选以前年度!"));
        return false;
    }
    BusyScope busy(chartArea->busyNote, chartArea->busyNote->text());
    const QString refusal = periodRefusal(m_yearBox->currentText(), m_firstMonthBox->currentText(), m_lastMonthBox->currentText());
    const int first = m_firstMonthBox->currentText().trimmed().toInt();
    const int last = m_lastMonthBox->currentText().trimmed().toInt();
    const QString message = !refusal.isEmpty() ? refusal : yearRangeRefusal(first, last);
    if (!message.isEmpty()) {
        chartInfo(message);
        m_firstMonthBox->setFocus();
        return false;
    }
    QStringList codes;
    for (QListWidgetItem* item : ticked) codes << item->data(kAttributeCodeRole).toString();
    QStringList compared{m_yearBox->currentText().trimmed()};
    for (QListWidgetItem* item : years) compared << item->data(Qt::UserRole).toString();
    const int level = levelList->currentItem() ? levelList->currentItem()->data(Qt::UserRole).toInt() : levelList->item(0)->data(Qt::UserRole).toInt();
    const QString from = S("%1").arg(first, 2, 10, QLatin1Char('0'));
    const QString to = S("%1").arg(last, 2, 10, QLatin1Char('0'));
    QList<MonthPivot> yearPivots;
    if (!runGuarded([&] {
            for (const QString& y : compared)
                yearPivots << monthPivot(Db::shared(), officeCode(), m_kindBox->currentText(), level, ChartPeriod{y, from, to}, codes);
        }))
        return false;
    double largest = 0;
    for (const MonthPivot& p : yearPivots) largest = qMax(largest, p.largest.toDouble());
    ChartTable t;
    t.header = layOutChartGrid(results->grid, rangeGridFormat(ChartKind::Year, first, last));
    const int attributes = yearPivots.isEmpty() ? 0 : int(yearPivots.first().rows.size());
    for (int c = 0; c < attributes; ++c) {
        for (int j = 0; j < yearPivots.size(); ++j) {
            const PivotRow& r = yearPivots[j].rows.value(c);
            QStringList cells{QString::number(t.rows.size() + 1), j == 0 ? r.name : r.bareName, compared[j]};
            for (const Decimal& v : r.months) cells << v.toPlainString();
            t.rows << cells;
        }
    }
    for (int i = 0; i < t.rows.size(); ++i) t.colours << m_palette[randomEntry(m_random, 191)].colour();
    showTable(t);
    m_largest = largest;
    rememberShown(compared.first(), from, to);
    if (!(largest > 0)) {
        chartInfo(S("无画直方图统计数据!"));
        return true;
    }
    drawChart(chartArea->chart, 1);
    return true;
}

void EnergyChartScreen::showTable(const ChartTable& table)
{
    m_table = table;
    results->showTable(table);
}

void EnergyChartScreen::drawChart(ChartCanvas* canvas, int sizeMode)
{
    switch (m_kind) {
    case ChartKind::Pie:
        canvas->draw([&](PrintSurface& s, double w, double) { drawPie(s, w, m_table, m_palette, sizeMode); });
        break;
    case ChartKind::Trend:
        canvas->draw([&](PrintSurface& s, double w, double h) { drawTrend(s, w, h, m_table, m_largest); });
        break;
    case ChartKind::Year:
        canvas->draw([&](PrintSurface& s, double w, double h) { drawBars(s, w, h, m_table, m_largest); });
        break;
    }
}

void EnergyChartScreen::openPreview()
{
    if (!results->hasRows() || !preview->isHidden()) return;
    const int panelH = (height() - m_operatorStatus->height()) / 5 * 4;
    std::function<void(ChartCanvas*)> draw;
    if (m_kind == ChartKind::Pie || m_largest != 0) draw = [this](ChartCanvas* canvas) { drawChart(canvas, 2); };
    preview->open(m_table, panelH, draw);
}

void EnergyChartScreen::exportWorkbook()
{
    if (!results->hasRows()) return;
    const QList<QPushButton*> held{buttons->exportButton, m_startButton, buttons->previewButton};
    for (QPushButton* b : held) b->setEnabled(false);
    const auto release = qScopeGuard([&] {
        for (QPushButton* b : held) b->setEnabled(true);
    });
    const QString chosen = savePathChooser()(this, proposedFileName(m_kind, m_shownYear, m_shownFirst, m_shownLast));
    if (chosen.isEmpty()) {
        chartInfo(S("您取消了导出操作！"));
        return;
    }
    const QString path = workbookPath(chosen);
    QString error;
    bool written = false;
    {
        BusyScope busy(chartArea->busyNote, S("正在导出数据，请稍等......"));
        const Worksheet sheet = chartWorksheet(m_kind, m_table, m_shownOffice, m_shownYear, m_shownFirst, m_shownLast, preview->canvas->image());
        // A new workbook beside the chosen name, put in its place only when whole.
        const QString fresh = path + S(".part.xlsx");
        QFile::remove(fresh);
        written = writeWorksheet(fresh, sheet, &error);
        if (written) {
            QFile::remove(path);
            written = QFile::rename(fresh, path);
            if (!written) error = S("无法写入文件：") + path;
        }
        if (!written) QFile::remove(fresh);
    }
    if (!written) {
        chartInfo(S("错误号: 0错误描述: ") + error);
        return;
    }
    chartInfo(exportedMessage(m_kind));
}
