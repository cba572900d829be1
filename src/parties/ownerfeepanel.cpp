/*
 * Edits the fee standards of one account: open loads them into the grid, a click on a line copies
 * it into the fields, and save writes the fields back. m_fees mirrors the grid's body, with entry
 * r - 1 for row r, and showLine and remove must keep the two in step. m_adding decides whether
 * save inserts a standard or updates the current row's. m_department holds the code behind the
 * department text. loadChoices has to run before open, since the lines look up their item and
 * department names in the combo and tree it fills.
 */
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

namespace departments = reference::departments;

namespace {

// The panel tells its checks in plain boxes: no icon, no title of its own.
void feeNote(const QString& text)
{
    Messages::info(text, Messages::appTitle(), MsgIcon::None);
}

} // namespace

namespace parties {
namespace FC = owners::feegrid;
} // namespace parties

using namespace parties;
using namespace parties::owners;

OwnerFeePanel::OwnerFeePanel(QWidget* area) : OverlayPanel(area, QStringLiteral("Picture7"), QStringLiteral("收费标准设置"))
{
    QVBoxLayout* body = bodyLayout();
    m_standards = new Grid(this);
    m_standards->setObjectName(QStringLiteral("MSFlexGrid3"));
    m_standards->setCols(FC::Count);
    m_standards->setRows(1);
    m_standards->setFixedRows(1);
    m_standards->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The first ten headings must stay in the order in which showLine lists its cells, since both
    // are placed by position. The last three columns have no heading and width 0.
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
        m_standards->setTextMatrix(0, c, heads[c]);
        m_standards->setFixedAlignment(c, c == FC::Rate ? Grid::AlignRight : Grid::AlignCenter);
        m_standards->setColWidth(c, widths[c]);
    }
    m_standards->setColAlignment(FC::Rate, Grid::AlignRight);
    m_standards->setColAlignment(FC::ByArea, Grid::AlignCenter);
    m_standards->setMinimumHeight(150);
    body->addWidget(m_standards, 1);

    auto* g = new QGridLayout;
    m_itemChoice = new CodedCombo(this, QStringLiteral("Combo3"));
    m_rateBox = namedLineEdit(this, QStringLiteral("Text3"));
    m_rateBox->setAlignment(Qt::AlignRight);
    m_rateBox->setText(QStringLiteral("0"));
    m_byAreaCheck = new QCheckBox(QStringLiteral("按面积"), this);
    m_byAreaCheck->setObjectName(QStringLiteral("byArea"));
    m_roundingChoice = new QComboBox(this);
    m_roundingChoice->setObjectName(QStringLiteral("rounding"));
    // These words are data as well as labels: save stores the chosen text, and lineClicked finds
    // it again with findText. Changing a word here would stop standards already stored with it
    // from matching.
    m_roundingChoice->addItems({QStringLiteral("四舍五入"), QStringLiteral("余数进位"), QStringLiteral("余数舍去")});
    m_roundingChoice->setCurrentIndex(-1);
    m_departmentBox = namedLineEdit(this, QStringLiteral("Text4"));
    m_startBox = new DateBox(this, QStringLiteral("Text5"), QStringLiteral("Command14"));
    m_endBox = new DateBox(this, QStringLiteral("Text6"), QStringLiteral("Command15"));
    m_startText = m_startBox->edit();
    m_endText = m_endBox->edit();
    m_startButton = m_startBox->button();
    m_endButton = m_endBox->button();
    m_noteBox = namedLineEdit(this, QStringLiteral("Text7"));
    m_departmentButton = namedButton(this, QStringLiteral("…"), QStringLiteral("Command13"));
    m_departmentButton->setFixedWidth(26);
    auto withButton = [this](QLineEdit* e, QPushButton* b) {
        auto* h = new QHBoxLayout;
        h->setSpacing(2);
        h->addWidget(e, 1);
        h->addWidget(b);
        Q_UNUSED(this);
        return h;
    };
    g->addWidget(new QLabel(QStringLiteral("收费项目"), this), 0, 0);
    g->addWidget(m_itemChoice, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("收费标准"), this), 0, 2);
    g->addWidget(m_rateBox, 0, 3);
    g->addWidget(m_byAreaCheck, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("精度："), this), 1, 0);
    auto* prec = new QHBoxLayout;
    // As with the rounding, the button's text is the value that save stores and lineClicked
    // compares.
    const char* precisions[] = {"元", "角", "分"};
    for (int i = 0; i < 3; ++i) {
        m_precisionOptions[i] = new QRadioButton(QString::fromUtf8(precisions[i]), this);
        m_precisionOptions[i]->setObjectName(QStringLiteral("precision_%1").arg(i));
        prec->addWidget(m_precisionOptions[i]);
    }
    // Radio buttons under one parent exclude each other, so with one checked from the start, save
    // finds exactly one precision.
    m_precisionOptions[0]->setChecked(true);
    g->addLayout(prec, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("取舍方式"), this), 1, 2);
    g->addWidget(m_roundingChoice, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("收费部门"), this), 2, 0);
    g->addLayout(withButton(m_departmentBox, m_departmentButton), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("开始日期"), this), 2, 2);
    g->addWidget(m_startBox, 2, 3);
    m_endCaption = new QLabel(QStringLiteral("停止日期"), this);
    m_endCaption->setObjectName(QStringLiteral("endCaption"));
    g->addWidget(m_endCaption, 3, 2);
    g->addWidget(m_endBox, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("说明"), this), 3, 0);
    g->addWidget(m_noteBox, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    m_addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command16"));
    m_saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command17"));
    m_deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command18"));
    m_leaveButton = namedButton(this, QStringLiteral("取消/返回"), QStringLiteral("Command19"));
    for (QPushButton* x : {m_addButton, m_saveButton, m_deleteButton, m_leaveButton}) b->addWidget(x);
    body->addLayout(b);
    // The tree is a child of the panel but belongs to no layout, so it can float over the fields
    // where the 收费部门 button places it.
    m_departmentTree = new QTreeWidget(this);
    m_departmentTree->setObjectName(QStringLiteral("departmentTree"));
    m_departmentTree->setHeaderHidden(true);
    m_departmentTree->resize(260, 240);
    m_departmentTree->hide();
    this->resize(900, 460);
    // The stop date can be entered only for a line that is already stored; lineClicked and a
    // successful save turn it on.
    enableEnd(false);

    onClose = [this] { leave(); };
    connect(m_standards, &Grid::cellClickedAt, this, [this](int, int) { lineClicked(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { toggleAdd(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(m_leaveButton, &QPushButton::clicked, this, [this] { leave(); });
    connect(m_departmentButton, &QPushButton::clicked, this, [this] {
        if (m_departmentTree->isVisible()) {
            m_departmentTree->hide();
            return;
        }
        const QPoint p = m_departmentBox->mapTo(this, QPoint(0, m_departmentBox->height()));
        // The tree opens just below the department box but is moved up when it would pass the
        // panel's bottom edge. With the panel 460 high and the tree 240, its top is at most 220,
        // so a box ending at 380 gets the tree at 220.
        m_departmentTree->move(p.x(), qMin(p.y(), this->height() - m_departmentTree->height()));
        m_departmentTree->show();
        m_departmentTree->raise();
    });
    connect(m_departmentTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n, int) {
        // setText does not emit textEdited, so the handler for typed text does not run here and
        // the code has to be set from the node on the next line.
        m_departmentBox->setText(n->text(0));
        m_department = n->data(0, Qt::UserRole).toString().mid(1); // the node's key is "$" + code
        m_departmentTree->hide();
    });
    // A department typed by hand is its code, the entry's first word.
    connect(m_departmentBox, &QLineEdit::textEdited, this, [this](const QString& typed) { m_department = parties::codeOf(typed); });
}

void OwnerFeePanel::loadChoices()
{
    // Items with a blank code are left out, because the code is what save stores and what
    // itemEntryOf looks for.
    for (const FeeItem& f : AppContext::current().FeeItems)
        if (!f.DH.trimmed().isEmpty()) m_itemChoice->addCoded(f.DH.trimmed(), f.XM.trimmed());
    fillHierarchyTree(m_departmentTree,
                      buildHierarchy(reference::departments::load(Db::shared(), reference::departments::Order::ByDisplayPosition)));
    m_departmentTree->expandAll();
}

// Changes only the flag and the button's caption; which buttons and fields are enabled is up to
// the caller.
void OwnerFeePanel::setAdding(bool on)
{
    m_adding = on;
    m_addButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void OwnerFeePanel::enableEnd(bool on)
{
    // The casts give the three pointers one common type, which the braced list in a range-for
    // needs.
    for (QWidget* w : {static_cast<QWidget*>(m_endText), static_cast<QWidget*>(m_endButton), static_cast<QWidget*>(m_endCaption)}) w->setEnabled(on);
}

// Row 0 is the heading, so row 1 maps to m_fees[0]. With three fees, rows 1 to 3 give an entry
// while 0 and 4 give null. The pointer leads into m_fees and must not be used after the list
// changes.
const ListedFee* OwnerFeePanel::lineAt(int row) const
{
    return row >= 1 && row <= m_fees.size() ? &m_fees[row - 1] : nullptr;
}

// A code that the combo does not hold gives an empty text, and lineClicked then leaves the item
// choice alone.
QString OwnerFeePanel::itemEntryOf(const QString& code) const
{
    const int i = m_itemChoice->indexOfCode(code);
    if (i >= 0) return m_itemChoice->itemText(i);
    return QString();
}

// Node keys carry a leading "$", so number "12" is looked for as "$12". An empty or unknown number
// gives an empty text, which save takes as the sign to show the typed text instead.
QString OwnerFeePanel::departmentEntryOf(const QString& number) const
{
    if (number.isEmpty()) return QString();
    const QString key = QStringLiteral("$") + number;
    for (QTreeWidgetItemIterator it(m_departmentTree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return (*it)->text(0);
    return QString();
}

// Writes one line to both the grid and m_fees. The grid row must already exist, and a new line
// must come directly after the last one: with two fees, row 2 replaces m_fees[1] and row 3 is
// appended as m_fees[2].
void OwnerFeePanel::showLine(int row, const ownerfees::Standard& s, const QString& itemEntry, const QString& deptEntry)
{
    Grid* g = m_standards;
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

// The old lines are dropped before the load, so a failed load does not leave another account's
// standards in m_fees, and the caller learns of it by the false result.
bool OwnerFeePanel::open(qint64 accountId)
{
    m_account = accountId;
    Grid* g = m_standards;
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
                // toggleAdd switches to whichever mode is not current, so the flag is cleared
                // first. Without that, a panel left in add mode would take the cancelling branch
                // and not prepare its fields.
                setAdding(false);
                toggleAdd();
            } else {
                setAdding(false);
                // No line has been copied into the fields yet, so there is nothing to save or
                // delete until the user clicks a line or presses 新增.
                m_saveButton->setEnabled(false);
                m_deleteButton->setEnabled(false);
            }
        }))
        return false;
    return true;
}

// Fills the fields from m_fees and not from the cell texts, because the department code and the
// dates are kept there in their stored form. It also ends add mode, which is how toggleAdd
// cancels.
void OwnerFeePanel::lineClicked()
{
    Grid* g = m_standards;
    const int row = g->Row();
    if (g->Rows() <= 1 || row < 1) return;
    const ListedFee* line = lineAt(row);
    if (!line) return;
    const ownerfees::Standard& s = line->standard;
    if (!line->itemEntry.isEmpty()) m_itemChoice->setCurrentIndex(m_itemChoice->findText(line->itemEntry));
    m_rateBox->setText(s.rate.toPlainString());
    m_byAreaCheck->setChecked(s.byArea);
    // Checking the matching button unchecks the others.
    for (QRadioButton* o : m_precisionOptions)
        if (o->text() == s.precision) o->setChecked(true);
    if (!s.rounding.isEmpty()) m_roundingChoice->setCurrentIndex(m_roundingChoice->findText(s.rounding));
    m_departmentBox->setText(line->departmentEntry);
    // The code comes from the standard itself, because setText above does not run the handler that
    // derives it from typed text.
    m_department = s.department;
    m_startText->setText(userDateText(s.start));
    m_endText->setText(userDateText(s.end));
    m_noteBox->setText(s.note);
    setAdding(false);
    m_saveButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    enableEnd(true);
    g->selectRow(row);
}

// The first press clears the fields for a new standard, but the start date, the area tick, the
// precision and the department keep their values and carry over. The second press cancels by
// showing the current row again. With no lines in the grid there is nothing to return to, so the
// panel stays in add mode.
void OwnerFeePanel::toggleAdd()
{
    if (!m_adding) {
        setAdding(true);
        m_itemChoice->setCurrentIndex(-1);
        m_roundingChoice->setCurrentIndex(-1);
        m_rateBox->clear();
        m_endText->clear();
        m_noteBox->clear();
        m_saveButton->setEnabled(true);
        m_deleteButton->setEnabled(false);
        enableEnd(false);
    } else if (m_standards->Rows() > 1) {
        lineClicked();
    }
}

// The fields are checked one by one, and the first failure ends the save with a message before
// anything is written. Only then is the standard built, written to the database and shown in the
// grid.
void OwnerFeePanel::save()
{
    if (m_itemChoice->currentIndex() < 0) return feeNote(QStringLiteral("请选择收费项目"));
    const QDate start = parseUserDate(m_startText->text());
    if (!start.isValid()) return feeNote(QStringLiteral("起始日期非法"));
    const QDate end = parseUserDate(m_endText->text());
    // An empty stop date is allowed and leaves the standard open-ended; only text that is present
    // but does not parse is refused.
    if (!m_endText->text().isEmpty() && !end.isValid()) return feeNote(QStringLiteral("终止日期非法"));
    const std::optional<Decimal> rate = Decimal::parse(m_rateBox->text());
    if (!rate) return feeNote(QStringLiteral("收费标准必须是数字，请重新输入！"));
    // rateRefusal returns the reason for turning a rate down, and an empty text means the rate is
    // accepted.
    if (const QString why = ownerfees::rateRefusal(*rate); !why.isEmpty()) return feeNote(why);
    // A stop date equal to the start date passes; only an earlier one is refused.
    if (end.isValid() && end < start) return feeNote(QStringLiteral("停止日期不能早于开始日期！"));
    const QString itemEntry = m_itemChoice->currentText();
    // The question is asked only when a stop date is given, because that ends the charging of the
    // item.
    if (end.isValid() && !Messages::askYesNo(QStringLiteral("确认从") + m_endText->text() + QStringLiteral("起停止收取") + itemEntry +
                                             QStringLiteral("费用？")))
        return;
    ownerfees::Standard s;
    s.accountId = m_account;
    s.item = m_itemChoice->code();
    s.rate = *rate;
    s.byArea = m_byAreaCheck->isChecked();
    for (QRadioButton* o : m_precisionOptions)
        if (o->isChecked()) s.precision = o->text();
    // With nothing chosen the rounding is empty; after an update the stored standard is read
    // again, so the line shows what the database kept.
    s.rounding = m_roundingChoice->currentIndex() < 0 ? QString() : m_roundingChoice->currentText();
    s.department = m_department;
    s.start = start;
    s.end = end;
    s.note = m_noteBox->text();
    // The mode is taken once here, so the write and the later grid update follow the same path.
    const bool adding = m_adding;
    Grid* g = m_standards;
    int row = g->Row();
    // The lambda returns false when the standard is refused, so the method ends before the mode
    // changes and the user can correct the fields and save again.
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
            // The overlap is found by insert or update, not by the panel. The grid is touched only
            // after both results below are ruled out, so a refused standard leaves no trace in the
            // list.
            if (result == ownerfees::Check::Overlaps) {
                feeNote(QStringLiteral("该收费项目在这段时间内已有收费标准，时间不能重叠！"));
                return false;
            }
            if (result == ownerfees::Check::EndBeforeStart) {
                feeNote(QStringLiteral("停止日期不能早于开始日期！"));
                return false;
            }
            // The new row's number is the old row count: a heading and two lines make Rows() 3, so
            // the grid grows to 4 and the line goes to row 3. showLine then appends it as
            // m_fees[2], keeping rows and entries in step.
            if (adding) {
                row = g->Rows();
                g->setRows(row + 1);
            } else {
                // Keep what an empty choice left stored.
                for (const ownerfees::Standard& stored : ownerfees::list(Db::shared(), m_account))
                    if (stored.id == s.id) s = stored;
            }
            // A department code that matches no node in the tree is shown as the user typed it.
            showLine(row, s, itemEntry, departmentEntryOf(s.department).isEmpty() ? m_departmentBox->text() : departmentEntryOf(s.department));
            // A changed line with a stop date is coloured from column 1 up to the one before
            // FC::Id; the serial number column keeps its look.
            if (!adding && s.end.isValid())
                for (int c = 1; c < FC::Id; ++c) g->setCellBackColor(row, c, QColor(235, 253, 149));
            // The saved line becomes the current row, which is where the next save or delete looks
            // for its line.
            g->setRow(row);
            return true;
        }))
        return;
    // After an insert the panel goes over to editing, so pressing 保存 again takes the update path
    // and does not add the standard twice.
    setAdding(false);
    m_deleteButton->setEnabled(true);
    enableEnd(true);
}

// Deletes by fee item, not by line, so several rows may vanish at once. The database goes first;
// if that fails, the grid and m_fees stay as they were.
void OwnerFeePanel::remove()
{
    Grid* g = m_standards;
    const int row = g->Row();
    if (row < 1 || row >= g->Rows()) return;
    const ListedFee* line = lineAt(row);
    if (!line) return;
    if (!Messages::askYesNo(QStringLiteral("确认要删除") + line->itemEntry + QStringLiteral("收费项目？"))) return;
    // This has to be a copy, because line points into m_fees and the loop below removes entries
    // from it.
    const QString item = line->standard.item;
    // The fee item goes with every standard of it on this account, ended ones included.
    if (!runGuarded([&] { ownerfees::removeItem(Db::shared(), m_account, item); })) return;
    // The loop runs from the bottom up because removing a row shifts only those below it. If rows
    // 2 and 3 of four hold the item, 3 goes first and row 2 still has its number when its turn
    // comes; the old row 4 ends as row 2.
    for (int r = g->Rows() - 1; r >= 1; --r) {
        if (r > m_fees.size() || m_fees.at(r - 1).standard.item != item) continue;
        m_fees.removeAt(r - 1);
        // Two rows mean the heading and a single line; that last line goes through clearBody and
        // not through RemoveItem.
        if (g->Rows() == 2)
            g->clearBody();
        else
            g->RemoveItem(r);
    }
    for (int r = 1; r < g->Rows(); ++r) g->setTextMatrix(r, FC::No, QString::number(r));
    // The fields may still show the deleted line, so saving and deleting stay off until a line is
    // clicked or 新增 is pressed.
    m_saveButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
}

void OwnerFeePanel::leave()
{
    hide();
    // The tree is hidden on its own account, because a child left open would appear again with the
    // panel the next time it is shown.
    m_departmentTree->hide();
    if (onLeave) onLeave();
}

// With index -1, save refuses with its first message until the user picks an item.
void OwnerFeePanel::chooseNoItem()
{
    m_itemChoice->setCurrentIndex(-1);
}
