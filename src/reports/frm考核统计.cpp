#include "reports/frm考核统计.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/reportframe.h"
#include "common/windowhost.h"

namespace {

// The prepayment table: two heading rows (the group, then the months) over a column of row heads.
constexpr int kGroupRow = 0;
constexpr int kHeadRow = 1;
constexpr int kRowHeadCol = 0;

// The wait cursor while a run works, the normal one again on every way out.
class AssessmentWaitCursor {
public:
    AssessmentWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AssessmentWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    AssessmentWaitCursor(const AssessmentWaitCursor&) = delete;
    AssessmentWaitCursor& operator=(const AssessmentWaitCursor&) = delete;
};

void tellAssessment(const QString& text)
{
    Messages::info(text, Messages::programName());
}

} // namespace

frm考核统计::frm考核统计(QWidget* parent) : ListScreen(QStringLiteral("frm考核统计"), QStringLiteral("考核统计"), parent)
{
    QFont f(QStringLiteral("微软雅黑"), 9);
    setFont(f);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    auto* top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("考核统计部门"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setMinimumWidth(260);
    top->addWidget(Label1);
    top->addWidget(Combo1);
    top->addStretch(1);
    root->addLayout(top);

    auto* body = new QHBoxLayout;
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    MSFlexGrid2 = new Grid;
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid1 = new Grid;
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    SSTab1->addTab(MSFlexGrid2, QStringLiteral("预收"));
    SSTab1->addTab(MSFlexGrid1, QStringLiteral("实收"));
    body->addWidget(SSTab1, 1);

    auto* side = new QVBoxLayout;
    Frame1_1 = new QGroupBox(QStringLiteral("收费项目"), this);
    Frame1_1->setObjectName(QStringLiteral("Frame1_1"));
    auto* items = new QVBoxLayout(Frame1_1);
    Check3 = new QCheckBox(QStringLiteral("全选"), Frame1_1);
    Check3->setObjectName(QStringLiteral("Check3"));
    Combo2 = new QListWidget(Frame1_1);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setSelectionMode(QAbstractItemView::MultiSelection);
    items->addWidget(Check3);
    items->addWidget(Combo2, 1);
    Frame1_1->setFixedWidth(210);
    side->addWidget(Frame1_1, 1);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* panel = new QVBoxLayout(Picture1);
    panel->setContentsMargins(0, 0, 0, 0);
    Frame1_0 = new QGroupBox(QStringLiteral("统计年月范围"), Picture1);
    Frame1_0->setObjectName(QStringLiteral("Frame1_0"));
    auto* month = new QHBoxLayout(Frame1_0);
    Text1 = new QLineEdit(Frame1_0);
    Text1->setObjectName(QStringLiteral("Text1"));
    month->addWidget(Text1);
    panel->addWidget(Frame1_0);
    auto* buttons = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("统计"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("输出Excel"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    panel->addLayout(buttons);
    Picture1->setFixedWidth(210);
    side->addWidget(Picture1);
    body->addLayout(side);
    root->addLayout(body, 1);
    root->addWidget(makeStatusBar());

    // The collection grid: heads and one empty row.
    MSFlexGrid1->setCols(6);
    MSFlexGrid1->setFixedCols(1);
    MSFlexGrid1->setFixedRows(1);
    resetCollectionGrid(1);
    MSFlexGrid1->setColWidth(0, 1500);
    for (int c = 1; c < 6; ++c) {
        MSFlexGrid1->setColWidth(c, 1400);
        MSFlexGrid1->setColAlignment(c, Grid::AlignRight);
    }
    MSFlexGrid1->setColAlignment(0, Grid::AlignCenter);

    // The prepayment matrix: 16 x 16, two fixed rows and one fixed column, the last column hidden.
    MSFlexGrid2->setRows(16);
    MSFlexGrid2->setCols(16);
    MSFlexGrid2->setFixedRows(2);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setColWidth(0, 900);
    for (int c = 1; c < 15; ++c) {
        MSFlexGrid2->setColWidth(c, 1000);
        MSFlexGrid2->setColAlignment(c, Grid::AlignRight);
    }
    MSFlexGrid2->setColWidth(15, 0);

    Text1->setText(QDate::currentDate().toString(QStringLiteral("yyyyMM")));
    SSTab1->setCurrentIndex(0);
    guarded([this] {
        Db& db = Db::shared();
        for (const reports::AssessmentDepartment& d : reports::assessmentDepartments(db)) Combo1->addItem(d.text(), d.code);
        Combo1->setCurrentIndex(-1);
        for (const reports::AssessmentItem& i : reports::assessmentItems(db))
            report::addCodedEntry(Combo2, i.code + QLatin1Char(' ') + i.name, i.code, i.name);
    });
    writePrepaymentHeads();

    connect(Text1, &QLineEdit::editingFinished, this, [this] { writePrepaymentHeads(); });
    connect(Check3, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            Combo2->selectAll();
        else
            Combo2->clearSelection();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { runClicked(); });
    connect(Command2, &QPushButton::clicked, this, [this] { exportClicked(); });
    resize(1000, 600);
    centreWhenFirstShown(this);
}

reports::AssessmentConditions frm考核统计::conditions() const
{
    reports::AssessmentConditions c;
    // Text typed into the box, not an entry of its list, is no department.
    const int i = Combo1->currentIndex();
    if (i >= 0 && Combo1->currentText() == Combo1->itemText(i)) c.department = Combo1->itemData(i).toString();
    const QString t = Text1->text().trimmed();
    c.year = t.left(4).toInt();
    c.month = t.right(2).toInt();
    for (int r = 0; r < Combo2->count(); ++r) {
        const QListWidgetItem* item = Combo2->item(r);
        if (!item->isSelected()) continue;
        c.items << reports::AssessmentItem{item->data(Qt::UserRole).toString(), item->data(report::kEntryNameRole).toString()};
    }
    return c;
}

void frm考核统计::writePrepaymentHeads()
{
    const int year = Text1->text().trimmed().left(4).toInt();
    const QString yearText = Text1->text().trimmed().left(4);
    MSFlexGrid2->setTextMatrix(kGroupRow, kRowHeadCol, QStringLiteral("业户"));
    MSFlexGrid2->setTextMatrix(kHeadRow, kRowHeadCol, QStringLiteral("业户"));
    const QStringList columns = reports::prepaymentColumnHeads(year);
    const QStringList rows = reports::prepaymentRowHeads(year);
    for (int c = 0; c < columns.size(); ++c) {
        MSFlexGrid2->setTextMatrix(kGroupRow, c + 1, QStringLiteral("预收月份"));
        // The heads take the box's four characters as they stand, as the figures' year does.
        const QString head = c < 12 ? yearText + columns.at(c).right(2) : columns.at(c);
        MSFlexGrid2->setTextMatrix(kHeadRow, c + 1, head);
    }
    for (int r = 0; r < rows.size(); ++r)
        MSFlexGrid2->setTextMatrix(kHeadRow + 1 + r, kRowHeadCol, r >= 1 && r <= 12 ? yearText + rows.at(r).right(2) : rows.at(r));
    MSFlexGrid2->setMergeCells(true);
    MSFlexGrid2->setMergeRow(0, true);
    MSFlexGrid2->setMergeCol(0, true);
    MSFlexGrid2->setColWidth(15, 0);
}

void frm考核统计::resetCollectionGrid(int itemRows)
{
    MSFlexGrid1->setRows(1 + itemRows);
    const QStringList heads = reports::collectionHeads();
    for (int c = 0; c < heads.size(); ++c) MSFlexGrid1->setTextMatrix(0, c, heads.at(c));
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        for (int c = 0; c < MSFlexGrid1->Cols(); ++c) MSFlexGrid1->setTextMatrix(r, c, QString());
}

void frm考核统计::widenNameColumn(const QString& text)
{
    const int twips = QFontMetrics(MSFlexGrid1->font()).horizontalAdvance(text) * Grid::kTwipsPerPixel + 90;
    if (twips > MSFlexGrid1->ColWidth(0)) MSFlexGrid1->setColWidth(0, twips);
}

void frm考核统计::showCollections(const QList<QStringList>& rows)
{
    resetCollectionGrid(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) MSFlexGrid1->setTextMatrix(r + 1, c, rows.at(r).at(c));
        widenNameColumn(rows.at(r).value(0));
    }
}

void frm考核统计::showPrepayments(const QList<QStringList>& rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) MSFlexGrid2->setTextMatrix(r + 2, c + 1, rows.at(r).at(c));
}

bool frm考核统计::runClicked()
{
    AssessmentWaitCursor wait;
    const reports::AssessmentConditions c = conditions();
    const QString refusal = reports::assessmentRefusal(c.department, Text1->text());
    if (!refusal.isEmpty()) {
        tellAssessment(refusal);
        if (!c.department.isEmpty()) Text1->setFocus();
        return false;
    }
    const bool collections = SSTab1->currentIndex() == 1;
    // Each tab first clears its own grid.
    if (collections)
        resetCollectionGrid(0);
    else
        showPrepayments(QList<QStringList>(14, QStringList(15)));
    if (c.items.isEmpty()) {
        tellAssessment(QStringLiteral("请选择收费项目！"));
        return false;
    }
    return guarded([&] {
        Db& db = Db::shared();
        if (collections)
            showCollections(reports::collectionRows(c, reports::collectionsOfYear(db, c)));
        else
            showPrepayments(reports::prepaymentRows(c, reports::prepaymentsOfYear(db, c)));
    });
}

void frm考核统计::exportClicked()
{
    if (SSTab1->currentIndex() == 1)
        report::exportGrid(MSFlexGrid1, QStringLiteral("实收考核统计"), QStringLiteral("实收考核统计"), QString());
    else
        report::exportGrid(MSFlexGrid2, QStringLiteral("预收考核统计"), QStringLiteral("预收考核统计"), QString());
}
