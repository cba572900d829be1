/*
 * Edits a contract's rent tiers inside a grid, with the typed text held in m_tiers beside the
 * cells. open() loads the list; a cell click lays the line editor or the calendar button over the
 * cell. cellCommitted() and calendarDateClicked() then write through setTypedText() into both the
 * tier and the grid. saveClicked() hands the list and the current index to saveTier(), and a
 * success reloads from the database. Grid row 0 is the heading, so the grid and m_tiers must gain
 * and lose rows together.
 */
#include "contracts/baserentpanel.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

#include "common/controls.h"
#include "common/dateparse.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/session.h"
#include "contracts/contractdata.h"
#include "contracts/frm合同信息_columns.h"
#include "contracts/satellites.h"
#include "contracts/screenkit.h"

namespace contracts {

namespace {

// The list column a refused tier field opens; -1 for none.
int tierColumnOf(TierField field)
{
    switch (field) {
    case TierField::Start: return kTierStart;
    case TierField::End: return kTierEnd;
    case TierField::Monthly: return kTierMonthly;
    case TierField::Daily: return kTierDaily;
    case TierField::None: break;
    }
    return -1;
}

// The typed text of a tier that a list column edits; nullptr for the others.
QString* tierText(TierRow& t, int col)
{
    // The pointer aims into the caller's row, so it holds only as long as that row lives and its
    // list is not changed.
    switch (col) {
    case kTierStart: return &t.start;
    case kTierEnd: return &t.end;
    case kTierMonthly: return &t.monthly;
    case kTierDaily: return &t.daily;
    case kTierRemark: return &t.remark;
    default: return nullptr;
    }
}

// The tier list's cell editor: Enter or leaving the box writes the cell.
class TierCellEditor : public QLineEdit {
public:
    explicit TierCellEditor(QWidget* parent) : QLineEdit(parent) {}
    std::function<void(bool)> commit;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        // Enter is used up here and not passed to QLineEdit while a commit is set; the true tells
        // cellCommitted() to check the number.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && commit) {
            commit(true);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        // A focus loss that arrives after the box was hidden writes nothing, so hiding the editor
        // does not count as leaving it.
        if (isVisible() && commit) commit(false);
    }
};

} // namespace

BaseRentPanel::BaseRentPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture13"), QStringLiteral("商铺基本月租金设置"), QStringLiteral("Image2"))
{
    titleLabel()->setObjectName(QStringLiteral("Label7"));
    resize(12075 / Grid::kTwipsPerPixel, 330);
    closeCross = closeMark();
    onClose = [this] { closeClicked(); };
    QVBoxLayout* body = bodyLayout();
    // The order of these columns must match the kTier constants and the cell lists given to
    // AddItem. The last column has no width or caption; 基本租金列表() puts the tier's ID there.
    m_tierGrid = panelGrid(this, QStringLiteral("MSFlexGrid4"),
                            {{QStringLiteral("序"), 500, Grid::AlignGeneral},
                             {QStringLiteral("租金档位"), 1000, Grid::AlignGeneral},
                             {QStringLiteral("开始执行日期"), 1500, Grid::AlignGeneral},
                             {QStringLiteral("结束执行日期"), 1500, Grid::AlignGeneral},
                             {QStringLiteral("月租金"), 1400, Grid::AlignRight},
                             {QStringLiteral("日租金"), 1400, Grid::AlignRight},
                             {QStringLiteral("备注"), 2600, Grid::AlignGeneral},
                             {QString(), 0, Grid::AlignGeneral}});
    m_tierGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    body->addWidget(m_tierGrid, 1);
    auto* buttons = new QHBoxLayout;
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command36"));
    saveButton = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command37"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command38"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command39"));
    for (QPushButton* b : {addButton, saveButton, deleteButton}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    body->addLayout(buttons);

    // Laid over the grid where a cell is edited.
    auto* editor = new TierCellEditor(this);
    editor->setObjectName(QStringLiteral("Text7"));
    editor->commit = [this](bool enter) { cellCommitted(enter); };
    m_cellEditor = editor;
    m_cellEditor->hide();
    calendarButton = namedButton(this, QStringLiteral("▼"), QStringLiteral("Command40"));
    calendarButton->setFixedWidth(20);
    calendarButton->hide();
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("MonthView2"));
    calendar->setFixedSize(280, 190);
    calendar->hide();

    connect(closeButton, &QPushButton::clicked, this, [this] { closeClicked(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(calendarButton, &QPushButton::clicked, this, [this] { calendarClicked(); });
    connect(calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) { calendarDateClicked(d); });
    connect(m_tierGrid, &Grid::cellClickedAt, this, [this](int, int) { tierCellClicked(); });
}

void BaseRentPanel::setTypedText(int row, int col, const QString& text)
{
    // What the cell editor and the calendar write is the tier's typed text; the cell shows it.
    if (row >= 1 && row <= m_tiers.size())
        if (QString* typed = tierText(m_tiers[row - 1], col)) *typed = text;
    m_tierGrid->setTextMatrix(row, col, text);
}

QString BaseRentPanel::typedText(int row, int col) const
{
    if (row < 1 || row > m_tiers.size()) return QString();
    // A copy, because tierText() hands out a writable pointer and this method is const.
    TierRow t = m_tiers.at(row - 1);
    const QString* text = tierText(t, col);
    return text ? *text : QString();
}

void BaseRentPanel::setAdding(bool on)
{
    m_adding = on;
    addButton->setText(on ? QStringLiteral("取消新增") : QStringLiteral("新增"));
}

void BaseRentPanel::hideEditors()
{
    m_cellEditor->hide();
    calendarButton->hide();
    calendar->hide();
}

void BaseRentPanel::follow(const QRect& area)
{
    // Centres on the height but never starts above the area. With y 100 and height 500, a panel
    // 330 high lands at 100 + 85 = 185; in an area only 300 high the offset would be negative, so
    // it stays at 100.
    setGeometry(area.x(), area.y() + std::max(0, (area.height() - height()) / 2), area.width(), height());
}

void BaseRentPanel::open(qint64 contractId, const QRect& area)
{
    if (contractId == 0) return;
    m_contract = contractId;
    // A cell left open from the contract shown before must not be committed into this one, and a
    // new row begun there is no longer being added.
    hideEditors();
    setAdding(false);
    resize(area.width(), height());
    openAt(QPoint(area.x(), area.y() + std::max(0, (area.height() - height()) / 2)));
    runGuarded([this] { 基本租金列表(); });
}

void BaseRentPanel::clear()
{
    m_cellEditor->clear();
}

void BaseRentPanel::基本租金列表()
{
    // Tiers are stored under the contract's number, so the header is read first to get it from the
    // ID. When no header is found the list ends up empty and both buttons go off.
    const std::optional<ContractHeader> c = loadById(Db::shared(), m_contract);
    m_tierGrid->setRedraw(false);
    m_tierGrid->clearBody();
    m_tiers.clear();
    int n = 0;
    if (c)
        for (const TierRow& t : tierRows(tiers(Db::shared(), c->number))) {
            m_tiers << t;
            const int r =
                m_tierGrid->AddItem({QString::number(++n), t.tier, t.start, t.end, t.monthly, t.daily, t.remark, QString::number(t.id)});
            m_tierGrid->setRowData(r, t.id);
        }
    m_tierGrid->setRedraw(true);
    // The last tier becomes current, so saving without a click on the grid addresses that one.
    if (n > 0) m_tierGrid->setRow(n);
    saveButton->setEnabled(n > 0);
    deleteButton->setEnabled(n > 0);
    m_newRow = -1;
}

void BaseRentPanel::addClicked()
{
    hideEditors();
    if (!m_adding) {
        setAdding(true);
        saveButton->setEnabled(true);
        TierRow added;
        // Rows() counts the heading, so before the row is added it equals the new tier's number:
        // two tiers make Rows() 3 and the new one is the third.
        added.tier = tierNumber(m_tierGrid->Rows());
        m_tiers << added;
        const int r = m_tierGrid->AddItem({QStringLiteral(">"), added.tier, QString(), QString(), QString(), QString(), QString(), QString()});
        // Listed tiers carry their ID here; 0 marks a row that did not come from the database.
        m_tierGrid->setRowData(r, 0);
        m_tierGrid->setRow(r);
        m_newRow = r;
        return;
    }
    // From here the same button cancels. Save and delete go off first and come back only if tiers
    // remain once the new row is gone.
    setAdding(false);
    saveButton->setEnabled(false);
    deleteButton->setEnabled(false);
    if (m_tierGrid->Rows() <= 1) return;
    // Heading plus one row means the new row is the only one, so the grid body and m_tiers are
    // emptied together.
    if (m_tierGrid->Rows() == 2) {
        m_tierGrid->clearBody();
        m_tiers.clear();
        m_newRow = -1;
        return;
    }
    saveButton->setEnabled(true);
    deleteButton->setEnabled(true);
    // Without a remembered new row the last one is dropped. With three tiers and a new fourth,
    // grid row 4 goes and with it m_tiers index 3.
    const int dropped = m_newRow > 0 ? m_newRow : m_tierGrid->Rows() - 1;
    m_tierGrid->RemoveItem(dropped);
    if (dropped <= m_tiers.size()) m_tiers.removeAt(dropped - 1);
    m_newRow = -1;
}

void BaseRentPanel::saveClicked()
{
    if (m_tierGrid->Rows() <= 1) return;
    // A click on the button need not take the focus from the box, so an open cell is written now;
    // saveTier() reads m_tiers, not the editor.
    if (m_cellEditor->isVisible()) cellCommitted(false);
    // With no current row the first tier is saved; r - 1 turns the grid row into the list index.
    const int r = std::max(1, m_tierGrid->Row());
    TierSave o;
    if (!runGuarded([&] { o = saveTier(Db::shared(), m_contract, m_tiers, r - 1, Session::current(), QDateTime::currentDateTime()); }))
        return;
    if (!o.ok) {
        if (!o.message.isEmpty()) Messages::tell(o.message);
        // A refusal that names a field takes the user to its cell. Row and column must be set
        // before the call, as tierCellClicked() and calendarClicked() both work on the grid's
        // current cell.
        if (const int col = tierColumnOf(o.field); col >= 0) {
            m_tierGrid->setRow(r);
            m_tierGrid->setCol(col);
            tierCellClicked();
            if (o.opensCalendar) calendarClicked();
        }
        return;
    }
    Messages::tell(QStringLiteral("商铺基本租金保存成功！"));
    setAdding(false);
    hideEditors();
    // Reloading replaces the typed rows with the stored ones, which gives a new tier its ID in row
    // data and resets m_newRow.
    runGuarded([this] { 基本租金列表(); });
}

void BaseRentPanel::deleteClicked()
{
    // The count without the heading is also the number of the last tier, the one named in the
    // question. deleteLastTier() gets only the contract, so the row selected in the grid plays no
    // part.
    const int n = m_tierGrid->Rows() - 1;
    if (n < 1) return;
    // While adding, the last grid row is the unsaved one, and the number asked about would not be
    // that of a stored tier.
    if (m_adding) {
        Messages::tell(QStringLiteral("新增状态，不能删除数据！"));
        return;
    }
    if (!Messages::ask(QStringLiteral("您确定要删除 %1 档位的租金设置吗？").arg(tierNumber(n)))) return;
    runGuarded([&] {
        const Outcome o = deleteLastTier(Db::shared(), m_contract);
        if (!o.ok) {
            Messages::tell(o.message);
            return;
        }
        Messages::tell(QStringLiteral("第 %1档位的租金设置删除成功！").arg(tierNumber(n)));
        hideEditors();
        基本租金列表();
    });
}

void BaseRentPanel::closeClicked()
{
    close();
}

void BaseRentPanel::tierCellClicked()
{
    m_cellEditor->hide();
    calendarButton->hide();
    if (m_tierGrid->Rows() <= 1) return;
    const int row = m_tierGrid->Row(), col = m_tierGrid->Col();
    // While a row is being added only that row can be edited; the selection is put back on it.
    if (m_adding && row != m_newRow) {
        Messages::tell(QStringLiteral("新增状态，不能选择非新增行！"));
        m_tierGrid->setRow(m_newRow);
        return;
    }
    // The number, tier and ID columns lie outside this range and open no editor.
    if (row < 1 || col < kTierStart || col > kTierRemark) return;
    const QRect cell = m_tierGrid->visualRect(m_tierGrid->model()->index(row, col));
    // The cell's rectangle is in viewport coordinates, while the editor and the button are
    // children of the panel, so the corner is mapped across.
    const QPoint at = m_tierGrid->viewport()->mapTo(this, cell.topLeft());
    if (col == kTierStart || col == kTierEnd) {
        // The button sits at the cell's right end: a cell at x 200 and 100 wide puts the 20 wide
        // button at 280.
        calendarButton->setGeometry(at.x() + cell.width() - calendarButton->width(), at.y(), calendarButton->width(), cell.height());
        calendarButton->show();
        calendarButton->raise();
        return;
    }
    // The cell is remembered because the grid's current cell may already be another one when
    // leaving the box commits the text.
    m_editRow = row;
    m_editCol = col;
    m_cellEditor->setGeometry(at.x(), at.y(), cell.width(), cell.height());
    m_cellEditor->setText(col == kTierRemark ? typedText(row, col) : amountCellText(typedText(row, col)));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus();
    m_cellEditor->selectAll();
}

void BaseRentPanel::cellCommitted(bool enterPressed)
{
    // No cell is being edited, so a repeated commit does nothing.
    if (m_editCol < 0) return;
    const QString t = m_cellEditor->text();
    const bool amount = m_editCol == kTierMonthly || m_editCol == kTierDaily;
    // Enter takes an amount only when it is a number; an empty box is none.
    if (enterPressed && amount && !Decimal::parse(t)) {
        Messages::tell(QStringLiteral("请输入数字！"));
        m_cellEditor->setFocus();
        return;
    }
    const int col = m_editCol;
    // Cleared before the box is hidden, so a commit set off by the hiding returns at the top. The
    // column is kept in a local for the write below.
    m_editCol = -1;
    setTypedText(m_editRow, col, amount ? amountCellText(t) : t);
    m_cellEditor->hide();
}

void BaseRentPanel::calendarClicked()
{
    calendar->move((width() - calendar->width()) / 2, (height() - calendar->height()) / 2);
    // Opens on the date in the current cell, or on today when that text is empty or no date.
    const QDate d = parseUserDate(typedText(m_tierGrid->Row(), m_tierGrid->Col()));
    calendar->setSelectedDate(d.isValid() ? d : QDate::currentDate());
    calendar->show();
    calendar->raise();
}

void BaseRentPanel::calendarDateClicked(const QDate& d)
{
    const int row = m_tierGrid->Row(), col = m_tierGrid->Col();
    if (row < 1 || (col != kTierStart && col != kTierEnd)) return;
    // The date is written before it is checked. A date the checks below object to stays in the
    // cell while the calendar opens again.
    setTypedText(row, col, userDateText(d));
    calendar->hide();
    const QDate start = parseUserDate(typedText(row, kTierStart)), end = parseUserDate(typedText(row, kTierEnd));
    // Tested only when the end was picked, and only with both dates set. Start and end on the same
    // day pass.
    if (col == kTierEnd && start.isValid() && end.isValid() && start > end) {
        Messages::tell(QStringLiteral("结束日期不能小于开始日期，请重新设置！"));
        m_tierGrid->setCol(kTierEnd);
        calendarClicked();
    }
    // The order of the tiers is checked as well, whatever the check above said.
    if (row > 1 && start.isValid()) {
        // The tier above may end on the day this one starts, not later: an end on 10 May objects
        // to a start on 9 May but accepts 10 May.
        const QDate prevEnd = parseUserDate(typedText(row - 1, kTierEnd));
        if (prevEnd.isValid() && prevEnd > start) {
            Messages::tell(QStringLiteral("第%1档位租金开始执行日期\n不能小于\n第%2档位租金结束执行日期！\n\n请重新设置！")
                               .arg(tierNumber(row), tierNumber(row - 1)));
            // The column moves to the start date even if the end was picked, so the next date
            // chosen lands there. When both checks object, this one decides the cell.
            m_tierGrid->setCol(kTierStart);
            calendarClicked();
        }
    }
}

} // namespace contracts
