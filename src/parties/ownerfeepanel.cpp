#include "parties/ownerfeepanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "parties/choices.h"
#include "reference/hierarchytree.h"

namespace {

// The panel tells its checks in plain boxes: no icon, no title of its own.
void feeNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

} // namespace


using namespace owners;
namespace FC = owners::feegrid;

OwnerFeePanel::OwnerFeePanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture7"), QStringLiteral("收费标准设置"))
{
    QVBoxLayout* body = bodyLayout();
    standards = new Grid(this);
    standards->setObjectName(QStringLiteral("MSFlexGrid3"));
    standards->setCols(FC::Count);
    standards->setRows(1);
    standards->setFixedRows(1);
    standards->setSelectionBehavior(QAbstractItemView::SelectRows);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("收费项目"),
                               QStringLiteral("收费标准"),
                               QStringLiteral("按面积"),
                               QStringLiteral("精度"),
                               QStringLiteral("取舍"),
                               QStringLiteral("收费部门"),
                               QStringLiteral("开始日期"),
                               QStringLiteral("停止日期"),
                               QStringLiteral("说明"),
                               QString(),
                               QString(),
                               QString()};
    const int widths[] = {500, 1800, 1100, 800, 600, 1100, 1800, 1300, 1300, 2000, 0, 0, 0};
    for (int c = 0; c < FC::Count; ++c) {
        standards->setTextMatrix(0, c, heads[c]);
        standards->setFixedAlignment(c, c == FC::Rate ? Grid::AlignRight : Grid::AlignCenter);
        standards->setColWidth(c, widths[c]);
    }
    standards->setColAlignment(FC::Rate, Grid::AlignRight);
    standards->setColAlignment(FC::ByArea, Grid::AlignCenter);
    standards->setMinimumHeight(150);
    body->addWidget(standards, 1);

    auto* g = new QGridLayout;
    itemChoice = new CodedCombo(this, QStringLiteral("Combo3"));
    rateBox = namedLineEdit(this, QStringLiteral("Text3"));
    rateBox->setAlignment(Qt::AlignRight);
    rateBox->setText(QStringLiteral("0"));
    byAreaCheck = new QCheckBox(QStringLiteral("按面积"), this);
    roundingChoice = new QComboBox(this);
    roundingChoice->addItems({QStringLiteral("四舍五入"), QStringLiteral("余数进位"), QStringLiteral("余数舍去")});
    roundingChoice->setCurrentIndex(-1);
    departmentBox = namedLineEdit(this, QStringLiteral("Text4"));
    startBox = new DateBox(this, QStringLiteral("Text5"), QStringLiteral("Command14"));
    endBox = new DateBox(this, QStringLiteral("Text6"), QStringLiteral("Command15"));
    startText = startBox->edit();
    endText = endBox->edit();
    startButton = startBox->button();
    endButton = endBox->button();
    noteBox = namedLineEdit(this, QStringLiteral("Text7"));
    departmentButton = namedButton(this, QStringLiteral("…"), QStringLiteral("Command13"));
    departmentButton->setFixedWidth(26);
    auto withButton = [this](QLineEdit* e, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(e, 1);
        h->addWidget(b);
        Q_UNUSED(this);
        return h;
    };
    g->addWidget(new QLabel(QStringLiteral("收费项目"), this), 0, 0);
    g->addWidget(itemChoice, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("收费标准"), this), 0, 2);
    g->addWidget(rateBox, 0, 3);
    g->addWidget(byAreaCheck, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("精度："), this), 1, 0);
    auto* prec = new QHBoxLayout;
    const char* precisions[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) {
        precisionOptions[i] = new QRadioButton(QString::fromUtf8(precisions[i]), this);
        prec->addWidget(precisionOptions[i]);
    }
    precisionOptions[0]->setChecked(true);
    g->addLayout(prec, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("取舍方式"), this), 1, 2);
    g->addWidget(roundingChoice, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("收费部门"), this), 2, 0);
    g->addLayout(withButton(departmentBox, departmentButton), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("开始日期"), this), 2, 2);
    g->addWidget(startBox, 2, 3);
    m_endCaption = new QLabel(QStringLiteral("停止日期"), this);
    m_endCaption->setObjectName(QStringLiteral("endCaption"));
    g->addWidget(m_endCaption, 3, 2);
    g->addWidget(endBox, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("说明"), this), 3, 0);
    g->addWidget(noteBox, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command16"));
    saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command17"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command18"));
    leaveButton = namedButton(this, QStringLiteral("取消/返回"), QStringLiteral("Command19"));
    for (QPushButton* x : {addButton, saveButton, deleteButton, leaveButton}) b->addWidget(x);
    body->addLayout(b);
    departmentTree = new QTreeWidget(this);
    departmentTree->setHeaderHidden(true);
    departmentTree->resize(260, 240);
    departmentTree->hide();
    this->resize(900, 460);
    enableEnd(false);

    onClose = [this] { leave(); };
    connect(standards, &Grid::cellClickedAt, this, [this](int, int) { lineClicked(); });
    connect(addButton, &QPushButton::clicked, this, [this] { toggleAdd(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(departmentButton, &QPushButton::clicked, this, [this] {
        if (departmentTree->isVisible()) {
            departmentTree->hide();
            return;
        }
        const QPoint p = departmentBox->mapTo(this, QPoint(0, departmentBox->height()));
        departmentTree->move(p.x(), qMin(p.y(), this->height() - departmentTree->height()));
        departmentTree->show();
        departmentTree->raise();
    });
    connect(departmentTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) {
        departmentBox->setText(n->text(0));
        m_department = n->data(0, Qt::UserRole).toString().mid(1); // the node's key is "$" + code
        departmentTree->hide();
    });
    // A department typed by hand is its code, the entry's first word.
    connect(departmentBox, &QLineEdit::textEdited, this, [this](const QString& typed) { m_department = parties::codeOf(typed); });
}

void OwnerFeePanel::loadChoices()
{
    for (const FeeItem& f : AppContext::current().FeeItems)
        if (!f.DH.trimmed().isEmpty()) itemChoice->addCoded(f.DH.trimmed(), f.XM.trimmed());
    fillHierarchyTree(departmentTree, buildHierarchy(departments::load(Db::shared(), departments::Order::ByDisplayPosition)));
    departmentTree->expandAll();
}

void OwnerFeePanel::setAdding(bool on)
{
    m_adding = on;
    addButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void OwnerFeePanel::enableEnd(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(endText), static_cast<QWidget*>(endButton), static_cast<QWidget*>(m_endCaption)}) w->setEnabled(on);
}

const ListedFee* OwnerFeePanel::lineAt(int row) const
{
    return row >= 1 && row <= m_fees.size() ? &m_fees[row - 1] : nullptr;
}

QString OwnerFeePanel::itemEntryOf(const QString& code) const
{
    const int i = itemChoice->indexOfCode(code);
    if (i >= 0) return itemChoice->itemText(i);
    return QString();
}

QString OwnerFeePanel::departmentEntryOf(const QString& number) const
{
    if (number.isEmpty()) return QString();
    const QString key = QStringLiteral("$") + number;
    for (QTreeWidgetItemIterator it(departmentTree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    return QString();
}

void OwnerFeePanel::showLine(int row, const ownerfees::Standard& s, const QString& itemEntry, const QString& deptEntry)
{
    Grid* g = standards;
    const QStringList cells = {QString::number(row),
                               itemEntry,
                               s.rate.toPlainString(),
                               s.byArea ? QStringLiteral("是") : QString(),
                               s.precision,
                               s.rounding,
                               deptEntry,
                               userDateText(s.start),
                               userDateText(s.end),
                               s.note};
    for (int c = 0; c < cells.size(); ++c) g->setTextMatrix(row, c, cells[c]);
    g->setTextMatrix(row, FC::Id, QString::number(s.id));
    g->setRowData(row, s.id);
    const ListedFee line{s, itemEntry, deptEntry};
    if (row - 1 < m_fees.size())
        m_fees[row - 1] = line;
    else
        m_fees.append(line);
}

bool OwnerFeePanel::open(qint64 accountId)
{
    m_account = accountId;
    Grid* g = standards;
    g->clearBody();
    m_fees.clear();
    if (!runGuarded([&] {
            const QList<ownerfees::Standard> list = ownerfees::list(Db::shared(), m_account);
            g->setRows(1 + int(list.size()));
            int r = 0;
            for (const ownerfees::Standard& s : list) {
                ++r;
                showLine(r, s, itemEntryOf(s.item), departmentEntryOf(s.department));
                g->setRow(r);
            }
            if (list.isEmpty()) {
                setAdding(false);
                toggleAdd();
            } else {
                setAdding(false);
                saveButton->setEnabled(false);
                deleteButton->setEnabled(false);
            }
        }))
        return false;
    return true;
}

void OwnerFeePanel::lineClicked()
{
    Grid* g = standards;
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    const ListedFee* line = lineAt(row);
    if (!line) return;
    const ownerfees::Standard& s = line->standard;
    if (!line->itemEntry.isEmpty()) itemChoice->setCurrentIndex(itemChoice->findText(line->itemEntry));
    rateBox->setText(s.rate.toPlainString());
    byAreaCheck->setChecked(s.byArea);
    for (QRadioButton* o : precisionOptions)
        if (o->text() == s.precision) o->setChecked(true);
    if (!s.rounding.isEmpty()) roundingChoice->setCurrentIndex(roundingChoice->findText(s.rounding));
    departmentBox->setText(line->departmentEntry);
    m_department = s.department;
    startText->setText(userDateText(s.start));
    endText->setText(userDateText(s.end));
    noteBox->setText(s.note);
    setAdding(false);
    saveButton->setEnabled(true);
    deleteButton->setEnabled(true);
    enableEnd(true);
    g->selectRow(row);
}

void OwnerFeePanel::toggleAdd()
{
    if (!m_adding) {
        setAdding(true);
        itemChoice->setCurrentIndex(-1);
        roundingChoice->setCurrentIndex(-1);
        rateBox->clear();
        endText->clear();
        noteBox->clear();
        saveButton->setEnabled(true);
        deleteButton->setEnabled(false);
        enableEnd(false);
    } else if (standards->Rows() > 1) {
        lineClicked();
    }
}

void OwnerFeePanel::save()
{
    if (itemChoice->currentIndex() < 0) return feeNote(QStringLiteral("请选择收费项目"));
    const QDate start = parseUserDate(startText->text());
    if (!start.isValid()) return feeNote(QStringLiteral("起始日期非法"));
    const QDate end = parseUserDate(endText->text());
    if (!endText->text().isEmpty() && !end.isValid()) return feeNote(QStringLiteral("终止日期非法"));
    const std::optional<Decimal> rate = Decimal::parse(rateBox->text());
    if (!rate) return feeNote(QStringLiteral("收费标准必须是数字，请重新输入！"));
    if (const QString why = ownerfees::rateRefusal(*rate); !why.isEmpty()) return feeNote(why);
    if (end.isValid() && end < start) return feeNote(QStringLiteral("停止日期不能早于开始日期！"));
    const QString itemEntry = itemChoice->currentText();
    if (end.isValid() && !Messages::askYesNo(QStringLiteral("确认从") + endText->text() + QStringLiteral("起停止收取") + itemEntry +
                                             QStringLiteral("费用？")))
        return;
    ownerfees::Standard s;
    s.accountId = m_account;
    s.item = itemChoice->code();
    s.rate = *rate;
    s.byArea = byAreaCheck->isChecked();
    for (QRadioButton* o : precisionOptions)
        if (o->isChecked()) s.precision = o->text();
    s.rounding = roundingChoice->currentIndex() < 0 ? QString() : roundingChoice->currentText();
    s.department = m_department;
    s.start = start;
    s.end = end;
    s.note = noteBox->text();
    const bool adding = m_adding;
    Grid* g = standards;
    int row = g->Row();
    if (!runGuarded([&] {
            ownerfees::Check result;
            if (adding) {
                result = ownerfees::insert(Db::shared(), s);
            } else {
                const ListedFee* line = lineAt(row);
                if (row < 1) return false;
                s.id = line ? line->standard.id : 0;
                result = ownerfees::update(Db::shared(), s);
            }
            if (result == ownerfees::Check::Overlaps) {
                feeNote(QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
                return false;
            }
            if (result == ownerfees::Check::EndBeforeStart) {
                feeNote(QStringLiteral("停止日期不能早于开始日期！"));
                return false;
            }
            if (adding) {
                row = g->Rows();
                g->setRows(row + 1);
            } else {
                // Keep what an empty choice left stored.
                for (const ownerfees::Standard& stored : ownerfees::list(Db::shared(), m_account))
                    if (stored.id == s.id) s = stored;
            }
            showLine(row, s, itemEntry, departmentEntryOf(s.department).isEmpty() ? departmentBox->text() : departmentEntryOf(s.department));
            if (!adding && s.end.isValid())
                for (int c = 1; c < FC::Id; ++c) g->setCellBackColor(row, c, QColor(235, 253, 149));
            g->setRow(row);
            return true;
        }))
        return;
    setAdding(false);
    deleteButton->setEnabled(true);
    enableEnd(true);
}

void OwnerFeePanel::remove()
{
    Grid* g = standards;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    const ListedFee* line = lineAt(row);
    if (!line) return;
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + line->itemEntry + QStringLiteral("收费项目？"))) return;
    const QString item = line->standard.item;
    // The fee item goes with every standard of it on this account, ended ones included.
    if (!runGuarded([&] { ownerfees::removeItem(Db::shared(), m_account, item); })) return;
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (r > m_fees.size() || m_fees.at(r - 1).standard.item != item) continue;
        m_fees.removeAt(r - 1);
        if (g->Rows() == 2)
            g->clearBody();
        else
            g->RemoveItem(r);
    }
    for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, FC::No, QString::number(r));
    saveButton->setEnabled(false);
    deleteButton->setEnabled(false);
}

void OwnerFeePanel::leave()
{
    hide();
    departmentTree->hide();
    if (onLeave) onLeave();
}
