#include "receipts/frm自定义票据格式设置.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receipts/layoutpage.h"

namespace {

QString S(const char* s)
{
    return QString::fromUtf8(s);
}

// A number typed into a cell or box: one leading minus, digits, one decimal point.
const QRegularExpression& decimalPattern()
{
    static const QRegularExpression re(QStringLiteral("^-?\\d*\\.?\\d*$"));
    return re;
}
const QRegularExpression& wholePattern()
{
    static const QRegularExpression re(QStringLiteral("^\\d*$"));
    return re;
}

// Cell editors of the number columns take only what a number can hold.
class NumberCellDelegate : public QStyledItemDelegate {
public:
    NumberCellDelegate(QList<int> decimalCols, QList<int> wholeCols, QObject* parent)
        : QStyledItemDelegate(parent), m_dec(std::move(decimalCols)), m_whole(std::move(wholeCols))
    {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (m_dec.contains(i.column())) e->setValidator(new QRegularExpressionValidator(decimalPattern(), e));
            if (m_whole.contains(i.column())) e->setValidator(new QRegularExpressionValidator(wholePattern(), e));
        }
        return w;
    }

private:
    QList<int> m_dec, m_whole;
};

QString num(double v)
{
    return QString::number(v, 'g', 7);
}

// The number a cell holds, or nullopt for an empty cell, a lone "-" or ".".
std::optional<double> cellNumber(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// The leading number of a box's text, 0 when there is none.
double boxNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*-?\\d*\\.?\\d+|^\\s*-?\\d+"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0;
}

QTableWidget* newGrid(QWidget* parent, const QString& name, const QStringList& headers)
{
    auto* g = new QTableWidget(0, headers.size(), parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->setDefaultSectionSize(22);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->horizontalHeader()->setDefaultSectionSize(46);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

QLineEdit* numberBox(QWidget* parent, const QString& name, const QRegularExpression& re)
{
    QLineEdit* e = namedLineEdit(parent, name);
    e->setValidator(new QRegularExpressionValidator(re, e));
    return e;
}

} // namespace

frm自定义票据格式设置::frm自定义票据格式设置(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm自定义票据格式设置"));
    setWindowTitle(S("自定义票据格式设置"));
    resize(1000, 700);
    centreWhenFirstShown(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(4, 4, 4, 4);
    buildTools();
    middle->addWidget(m_tools);
    m_view = new QScrollArea(this);
    m_view->setObjectName(S("Picture3"));
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundRole(QPalette::Dark);
    m_page = new LayoutPage;
    m_page->setLayoutModel(&m_layout);
    m_view->setWidget(m_page);
    middle->addWidget(m_view, 1);
    outer->addLayout(middle, 1);
    buildTop();
    outer->addWidget(makeOperatorStatusBar(this));

    m_page->moved = [this](LayoutPage::Kind k, int i) { onPageMoved(k, i); };
    m_page->selected = [this](LayoutPage::Kind k, int i) { onPageSelected(k, i); };

    loadList(0);
    if (m_list->count() > 0) {
        m_list->setCurrentIndex(0);
        showLayout(false);
    } else {
        新增格式();
    }
}

void frm自定义票据格式设置::buildTop()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(S("Picture2"));
    auto* row = new QHBoxLayout(bar);
    row->addWidget(new QLabel(S("自定义格式名称"), bar));
    m_list = namedComboBox(bar, S("Combo2"));
    m_list->setEditable(true);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMinimumWidth(220);
    row->addWidget(m_list);
    m_newButton = namedButton(bar, S("新增格式"), S("Command9"));
    m_deleteLayout = namedButton(bar, S("删除格式"), S("Command11"));
    m_deleteLayout->setEnabled(false); // layouts are kept for the receipts printed on them
    m_refresh = namedButton(bar, S("刷新"), S("Command12"));
    m_save = namedButton(bar, S("保存格式"), S("Command13"));
    m_exit = namedButton(bar, S("退出"), S("Command14"));
    row->addStretch(1);
    for (QPushButton* b : {m_newButton, m_deleteLayout, m_refresh, m_save, m_exit}) row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addWidget(bar);

    connect(m_list, &QComboBox::activated, this, [this] { showLayout(false); });
    connect(m_newButton, &QPushButton::clicked, this, [this] { m_new ? 刷新() : 新增格式(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { 刷新(); });
    connect(m_save, &QPushButton::clicked, this, [this] { 保存格式(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void frm自定义票据格式设置::buildTools()
{
    m_tools = new QWidget(this);
    m_tools->setObjectName(S("Picture1"));
    m_tools->setFixedWidth(400);
    auto* v = new QVBoxLayout(m_tools);
    v->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(m_tools);
    m_tabs->setObjectName(S("TabStrip1"));
    v->addWidget(m_tabs);

    auto frame = [this](const char* name, const char* tab) {
        auto* f = new QWidget;
        f->setObjectName(S(name));
        m_tabs->addTab(f, S(tab));
        return f;
    };
    auto buttons = [](QWidget* f, QList<QPushButton*> bs) {
        auto* row = new QHBoxLayout;
        for (QPushButton* b : bs) row->addWidget(b);
        row->addStretch(1);
        static_cast<QVBoxLayout*>(f->layout())->addLayout(row);
    };

    // Lines.
    QWidget* f1 = frame("Frame1", "画线");
    new QVBoxLayout(f1);
    m_lines = newGrid(f1, S("MSFlexGrid1"), {S("X1"), S("Y1"), S("X2"), S("Y2"), S("线宽")});
    m_lines->setItemDelegate(new NumberCellDelegate({0, 1, 2, 3}, {4}, m_lines));
    f1->layout()->addWidget(m_lines);
    QPushButton* addLine = namedButton(f1, S("画线"), S("Command1"));
    m_deleteLine = namedButton(f1, S("删除线"), S("Command2"));
    buttons(f1, {addLine, m_deleteLine});

    // Fixed texts.
    QWidget* f2 = frame("Frame2", "文字");
    new QVBoxLayout(f2);
    m_texts = newGrid(f2, S("MSFlexGrid2"), {S("内容"), S("L"), S("T"), S("字体"), S("字号"), S("粗体")});
    m_texts->setItemDelegate(new NumberCellDelegate({1, 2, 4}, {}, m_texts));
    m_texts->setColumnWidth(0, 110);
    f2->layout()->addWidget(m_texts);
    QPushButton* addText = namedButton(f2, S("添加"), S("Command3"));
    m_deleteText = namedButton(f2, S("删除"), S("Command4"));
    QPushButton* textFont = namedButton(f2, S("字体…"), S("Command15"));
    buttons(f2, {addText, m_deleteText, textFont});

    // Data fields.
    QWidget* f3 = frame("Frame3", "票据内容");
    new QVBoxLayout(f3);
    m_fields = newGrid(f3, S("MSFlexGrid3"), {S("内容"), S("L"), S("T"), S("W"), S("行"), S("字体"), S("字号"), S("粗体")});
    m_fields->setItemDelegate(new NumberCellDelegate({1, 2, 3, 6}, {4}, m_fields));
    m_fields->setColumnWidth(0, 72);
    m_fields->setColumnWidth(4, 30);
    f3->layout()->addWidget(m_fields);
    QPushButton* addField = namedButton(f3, S("添加"), S("Command5"));
    m_deleteField = namedButton(f3, S("删除"), S("Command6"));
    QPushButton* fieldFont = namedButton(f3, S("字体…"), S("Command16"));
    buttons(f3, {addField, m_deleteField, fieldFont});
    m_names = new QListWidget(f3);
    m_names->setObjectName(S("List1"));
    m_names->addItems(receipt::fieldNames());
    m_names->setFlow(QListView::LeftToRight);
    m_names->setWrapping(true);
    m_names->setMaximumHeight(110);
    m_names->setToolTip(S("选择当前行的票据内容"));
    f3->layout()->addWidget(new QLabel(S("票据内容（点选填入当前行）："), f3));
    f3->layout()->addWidget(m_names);

    // Pictures: layouts hold none.
    QWidget* f4 = frame("Frame4", "插入图片");
    new QVBoxLayout(f4);
    f4->layout()->addWidget(newGrid(f4, S("MSFlexGrid4"), {S("图片"), S("L"), S("T"), S("W"), S("H")}));
    f4->setEnabled(false);

    // Page settings.
    QWidget* f5 = frame("Frame5", "页面设置");
    auto* v5 = new QVBoxLayout(f5);
    auto* paper = new QGroupBox(S("页面大小"), f5);
    auto* form = new QFormLayout(paper);
    m_height = numberBox(paper, S("Text3"), decimalPattern());
    m_width = numberBox(paper, S("Text4"), decimalPattern());
    m_code = namedLineEdit(paper, S("Text9"));
    m_confirm = namedButton(paper, S("确定"), S("Command10"));
    form->addRow(S("高"), m_height);
    form->addRow(S("宽"), m_width);
    form->addRow(S("票据类别编号"), m_code);
    form->addRow(QString(), m_confirm);
    m_showGrid = new QCheckBox(S("显示网格"), paper);
    m_showGrid->setObjectName(S("Check1"));
    m_showGrid->setChecked(true);
    form->addRow(m_showGrid);
    m_gridRow = numberBox(paper, S("Text6"), decimalPattern());
    m_gridCol = numberBox(paper, S("Text5"), decimalPattern());
    m_gridRow->setText(S("5"));
    m_gridCol->setText(S("10"));
    form->addRow(S("网格高"), m_gridRow);
    form->addRow(S("网格宽"), m_gridCol);
    m_managed = new QCheckBox(S("需使用票据管理"), paper);
    m_managed->setObjectName(S("Check2"));
    form->addRow(m_managed);
    m_copies = numberBox(paper, S("Text10"), wholePattern());
    m_copies->setText(S("100"));
    form->addRow(S("票据份数"), m_copies);
    form->addRow(new QLabel(S("所有尺寸单位：MM"), paper));
    v5->addWidget(paper);
    v5->addStretch(1);

    connect(addLine, &QPushButton::clicked, this, [this] { 画线(); });
    connect(addText, &QPushButton::clicked, this, [this] { 添加文字(); });
    connect(addField, &QPushButton::clicked, this, [this] { 添加内容(); });
    for (QPushButton* d : {m_deleteLine, m_deleteText, m_deleteField}) connect(d, &QPushButton::clicked, this, [this] { 删除选中(); });
    connect(textFont, &QPushButton::clicked, this, [this] { chooseFont(m_texts); });
    connect(fieldFont, &QPushButton::clicked, this, [this] { chooseFont(m_fields); });
    connect(m_confirm, &QPushButton::clicked, this, [this] { 确定(); });
    connect(m_showGrid, &QCheckBox::toggled, this, [this] { applyPage(); });
    for (QLineEdit* e : {m_gridRow, m_gridCol}) connect(e, &QLineEdit::editingFinished, this, [this] { applyPage(); });
    connect(m_names, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        const int r = m_fields->currentRow();
        if (r < 0 || r >= m_layout.fields.size()) return;
        m_layout.fields[r].name = it->text();
        modelToRow(m_fields, r);
        m_page->update();
    });
    for (QTableWidget* g : {m_lines, m_texts, m_fields}) {
        connect(g, &QTableWidget::cellChanged, this, [this, g](int r, int) {
            if (!m_filling) rowToModel(g, r);
        });
        connect(g, &QTableWidget::currentCellChanged, this, [this, g](int r) {
            if (m_filling) return;
            const LayoutPage::Kind k = g == m_lines ? LayoutPage::Line : g == m_texts ? LayoutPage::Text : LayoutPage::Field;
            m_page->select(r >= 0 ? k : LayoutPage::None, r);
            m_deleteLine->setEnabled(g == m_lines && r >= 0);
            m_deleteText->setEnabled(g == m_texts && r >= 0);
            m_deleteField->setEnabled(g == m_fields && r >= 0);
        });
    }
    m_deleteLine->setEnabled(false);
    m_deleteText->setEnabled(false);
    m_deleteField->setEnabled(false);
}

void frm自定义票据格式设置::loadList(qint64 selectId)
{
    m_list->clear();
    try {
        for (const receipt::LayoutEntry& e : receipt::layoutsOf(Db::shared(), Session::current().CurrentDeptNo)) {
            m_list->addItem(e.name, e.id);
            if (e.id == selectId) m_list->setCurrentIndex(m_list->count() - 1);
        }
    } catch (const DbError& e) {
        Messages::info(e.text());
    }
    if (!selectId) m_list->setCurrentIndex(-1);
}

void frm自定义票据格式设置::showLayout(bool shown)
{
    m_tools->setEnabled(shown);
    m_view->setVisible(shown);
}

void frm自定义票据格式设置::新增格式()
{
    m_new = true;
    m_newButton->setText(S("取消新增"));
    m_confirm->setEnabled(false);
    // A new layout starts empty: nothing of the layout shown before goes with it.
    m_layout = ReceiptLayout();
    m_layout.dept = Session::current().CurrentDeptNo;
    m_layout.height = 290;
    m_layout.width = 210;
    m_list->setCurrentIndex(-1);
    m_list->setEditText(QString());
    m_managed->setChecked(false);
    m_copies->setText(S("100"));
    fillPageBoxes();
    fillGrids();
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_tabs->setCurrentIndex(4);
    showLayout(true);
}

void frm自定义票据格式设置::刷新()
{
    m_new = false;
    m_newButton->setText(S("新增格式"));
    const int i = m_list->currentIndex();
    if (i < 0 || m_list->currentText() != m_list->itemText(i)) {
        showLayout(false);
        return;
    }
    std::optional<ReceiptLayout> l;
    try {
        l = receipt::loadLayout(Db::shared(), m_list->itemData(i).toLongLong());
    } catch (const DbError& e) {
        Messages::info(e.text());
        return;
    }
    if (!l) {
        Messages::info(S("该票据格式已不存在"));
        return;
    }
    m_layout = *l;
    m_managed->setChecked(m_layout.managed);
    m_copies->setText(QString::number(m_layout.copies));
    fillPageBoxes();
    fillGrids();
    m_page->setLayoutModel(&m_layout);
    applyPage();
    m_confirm->setEnabled(true);
    m_tabs->setCurrentIndex(0);
    showLayout(true);
}

void frm自定义票据格式设置::fillPageBoxes()
{
    m_height->setText(num(m_layout.height));
    m_width->setText(num(m_layout.width));
    m_code->setText(m_layout.code);
}

void frm自定义票据格式设置::readPageBoxes()
{
    m_layout.height = boxNumber(m_height->text());
    m_layout.width = boxNumber(m_width->text());
    m_layout.code = m_code->text().trimmed();
    m_layout.managed = m_managed->isChecked();
    m_layout.copies = int(qBound(-1.0, boxNumber(m_copies->text()), 1e6));
}

void frm自定义票据格式设置::applyPage()
{
    const double h = boxNumber(m_height->text()), w = boxNumber(m_width->text());
    if (h > 0 && h <= 10000) m_layout.height = h;
    if (w > 0 && w <= 10000) m_layout.width = w;
    m_page->setGrid(m_showGrid->isChecked(), boxNumber(m_gridRow->text()), boxNumber(m_gridCol->text()));
    m_page->fitToPaper();
}

void frm自定义票据格式设置::确定()
{
    if (m_new || m_layout.id == 0) return;
    readPageBoxes();
    if (!(m_layout.height > 0) || !(m_layout.width > 0)) {
        Messages::info(S("纸张的高和宽必须是大于0的毫米数"));
        return;
    }
    try {
        receipt::savePaper(Db::shared(), m_layout);
    } catch (const DbError& e) {
        Messages::info(e.text());
        return;
    }
    applyPage();
}

bool frm自定义票据格式设置::保存格式()
{
    readPageBoxes();
    if (m_new) m_layout.name = m_list->currentText();
    if (m_layout.dept.isEmpty()) m_layout.dept = Session::current().CurrentDeptNo;
    const QString refusal = receipt::layoutRefusal(m_layout);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return false;
    }
    if (m_layout.fields.isEmpty())
        Messages::info(S("提醒：\n您还没有设置任何票据内容"));
    else if (!receipt::hasPayerField(m_layout))
        Messages::info(S("您没有设置付款人的字段，完整的票据应该有付款人的字段"));
    try {
        receipt::saveLayout(Db::shared(), m_layout);
    } catch (const DbError& e) {
        Messages::info(e.isRefusal() ? e.text() : S("保存票据格式失败：") + e.text());
        return false;
    }
    loadList(m_layout.id);
    刷新();
    return true;
}

void frm自定义票据格式设置::fillGrids()
{
    m_filling = true;
    m_lines->setRowCount(int(m_layout.lines.size()));
    for (int r = 0; r < m_layout.lines.size(); ++r) modelToRow(m_lines, r);
    m_texts->setRowCount(int(m_layout.texts.size()));
    for (int r = 0; r < m_layout.texts.size(); ++r) modelToRow(m_texts, r);
    m_fields->setRowCount(int(m_layout.fields.size()));
    for (int r = 0; r < m_layout.fields.size(); ++r) modelToRow(m_fields, r);
    m_filling = false;
    m_deleteLine->setEnabled(false);
    m_deleteText->setEnabled(false);
    m_deleteField->setEnabled(false);
}

void frm自定义票据格式设置::modelToRow(QTableWidget* g, int r)
{
    const bool was = m_filling;
    m_filling = true;
    QStringList cells;
    if (g == m_lines) {
        const LayoutLine& e = m_layout.lines[r];
        cells = {num(e.x1), num(e.y1), num(e.x2), num(e.y2), QString::number(e.w)};
    } else if (g == m_texts) {
        const LayoutText& e = m_layout.texts[r];
        cells = {e.text, num(e.l), num(e.t), e.font, num(e.size), e.bold ? S("是") : S("否")};
    } else {
        const LayoutField& e = m_layout.fields[r];
        cells = {e.name, num(e.l), num(e.t), num(e.w), QString::number(e.row), e.font, num(e.size), e.bold ? S("是") : S("否")};
    }
    for (int c = 0; c < cells.size(); ++c) {
        QTableWidgetItem* it = g->item(r, c);
        if (!it) g->setItem(r, c, it = new QTableWidgetItem);
        it->setText(cells[c]);
    }
    m_filling = was;
}

void frm自定义票据格式设置::rowToModel(QTableWidget* g, int r)
{
    auto cell = [g, r](int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
    auto number = [&](int c, double& into, const char* what) {
        const auto v = cellNumber(cell(c));
        if (!v) {
            Messages::info(S(what) + S("必须是数字"));
            return false;
        }
        into = *v;
        return true;
    };
    auto whole = [&](int c, int& into, const char* what) {
        bool ok = false;
        const int v = cell(c).trimmed().toInt(&ok);
        if (!ok || v < 1 || v > 99) {
            Messages::info(S(what) + S("必须是1到99的整数"));
            return false;
        }
        into = v;
        return true;
    };
    bool ok = true;
    if (g == m_lines && r < m_layout.lines.size()) {
        LayoutLine e = m_layout.lines[r];
        ok = number(0, e.x1, "X1") && number(1, e.y1, "Y1") && number(2, e.x2, "X2") && number(3, e.y2, "Y2") && whole(4, e.w, "线宽");
        if (ok) m_layout.lines[r] = e;
    } else if (g == m_texts && r < m_layout.texts.size()) {
        LayoutText e = m_layout.texts[r];
        e.text = cell(0);
        e.font = cell(3);
        e.bold = cell(5) == S("是");
        ok = number(1, e.l, "L") && number(2, e.t, "T") && number(4, e.size, "字号");
        if (ok) m_layout.texts[r] = e;
    } else if (g == m_fields && r < m_layout.fields.size()) {
        LayoutField e = m_layout.fields[r];
        e.name = cell(0);
        e.font = cell(5);
        e.bold = cell(7) == S("是");
        ok = number(1, e.l, "L") && number(2, e.t, "T") && number(3, e.w, "W") && whole(4, e.row, "行") && number(6, e.size, "字号");
        if (ok) m_layout.fields[r] = e;
    }
    // A refused value goes back to what the element holds.
    if (!ok) modelToRow(g, r);
    m_page->update();
}

void frm自定义票据格式设置::画线()
{
    m_layout.lines << LayoutLine{0, 10.58333, 5.820833, 65.0875, 5.820833, 1};
    fillGrids();
    m_tabs->setCurrentIndex(0);
    m_lines->setCurrentCell(int(m_layout.lines.size()) - 1, 0);
}

void frm自定义票据格式设置::添加文字()
{
    m_layout.texts << LayoutText{0, S("请输入文本"), 5.820833, 4.233333, S("宋体"), 9, false};
    fillGrids();
    m_tabs->setCurrentIndex(1);
    m_texts->setCurrentCell(int(m_layout.texts.size()) - 1, 0);
}

void frm自定义票据格式设置::添加内容()
{
    m_layout.fields << LayoutField{0, S("请选择票据内容"), 5.820833, 4.233333, 30, 1, S("宋体"), 9, false};
    fillGrids();
    m_tabs->setCurrentIndex(2);
    m_fields->setCurrentCell(int(m_layout.fields.size()) - 1, 0);
}

QTableWidget* frm自定义票据格式设置::currentGrid() const
{
    switch (m_tabs->currentIndex()) {
    case 0: return m_lines;
    case 1: return m_texts;
    case 2: return m_fields;
    default: return nullptr;
    }
}

void frm自定义票据格式设置::删除选中()
{
    QTableWidget* g = currentGrid();
    if (!g) return;
    const int r = g->currentRow();
    if (r < 0) return;
    // Removed from the layout on the page; the stored row goes when the layout is saved.
    if (g == m_lines) {
        if (r >= m_layout.lines.size() || !Messages::askYesNo(S("确认要删除第%1条线段？").arg(r + 1))) return;
        m_layout.lines.removeAt(r);
    } else if (g == m_texts) {
        if (r >= m_layout.texts.size() || !Messages::askYesNo(S("确认要删除[") + m_layout.texts[r].text + S("]这段文字？"))) return;
        m_layout.texts.removeAt(r);
    } else {
        if (r >= m_layout.fields.size() || !Messages::askYesNo(S("确认要删除[") + m_layout.fields[r].name + S("]这个票据内容？"))) return;
        m_layout.fields.removeAt(r);
    }
    fillGrids();
    m_page->select(LayoutPage::None, -1);
}

void frm自定义票据格式设置::chooseFont(QTableWidget* g)
{
    const int r = g->currentRow();
    if (r < 0) return;
    const bool text = g == m_texts;
    if (text ? r >= m_layout.texts.size() : r >= m_layout.fields.size()) return;
    QFont f(text ? m_layout.texts[r].font : m_layout.fields[r].font);
    f.setPointSizeF(text ? m_layout.texts[r].size : m_layout.fields[r].size);
    f.setBold(text ? m_layout.texts[r].bold : m_layout.fields[r].bold);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, this, S("字体"));
    if (!ok) return;
    if (text) {
        m_layout.texts[r].font = chosen.family();
        m_layout.texts[r].size = chosen.pointSizeF();
        m_layout.texts[r].bold = chosen.bold();
    } else {
        m_layout.fields[r].font = chosen.family();
        m_layout.fields[r].size = chosen.pointSizeF();
        m_layout.fields[r].bold = chosen.bold();
    }
    modelToRow(g, r);
    m_page->update();
}

void frm自定义票据格式设置::onPageMoved(int kind, int index)
{
    if (kind == LayoutPage::Line) modelToRow(m_lines, index);
    if (kind == LayoutPage::Text) modelToRow(m_texts, index);
    if (kind == LayoutPage::Field) modelToRow(m_fields, index);
}

void frm自定义票据格式设置::onPageSelected(int kind, int index)
{
    m_filling = true;
    if (kind == LayoutPage::Text) {
        m_tabs->setCurrentIndex(1);
        m_texts->setCurrentCell(index, 0);
    } else if (kind == LayoutPage::Field) {
        m_tabs->setCurrentIndex(2);
        m_fields->setCurrentCell(index, 0);
    } else if (kind == LayoutPage::None) {
        for (QTableWidget* g : {m_lines, m_texts, m_fields}) g->clearSelection();
    }
    m_filling = false;
    m_deleteLine->setEnabled(kind == LayoutPage::Line);
    m_deleteText->setEnabled(kind == LayoutPage::Text);
    m_deleteField->setEnabled(kind == LayoutPage::Field);
}
