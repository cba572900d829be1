#include "reference/frm收费项目设置.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/inputfilters.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "reference/feeitemaccountpicker.h"
#include "reference/feeitemeditor.h"

namespace feeitems = reference::feeitems;

namespace {

constexpr int kCols = 10;
enum Col { ColNo, ColCode, ColName, ColDisplay, ColCategory, ColAccount, ColReceipt, ColRate, ColTax, ColRemarks };

} // namespace

frm收费项目设置::frm收费项目设置(QWidget* parent) : ListScreen(QStringLiteral("frm收费项目设置"), QStringLiteral("收费项目设置"), parent)
{
    // Headings centred; widths fitted to the headings, then widened to the texts as rows come.
    m_itemsGrid = makeGrid(QStringLiteral("Grid1"), {{QStringLiteral("序"), 40 * Grid::kTwipsPerPixel},
                                               {QStringLiteral("项目代号")},
                                               {QStringLiteral("项目名称")},
                                               {QStringLiteral("显示名称")},
                                               {QStringLiteral("收费项目类别")},
                                               {QStringLiteral("对应科目")},
                                               {QStringLiteral("票据类型")},
                                               {QStringLiteral("税率"), -1, Grid::AlignRight},
                                               {QStringLiteral("税额对应科目"), -1, Grid::AlignGeneral},
                                               {QStringLiteral("备注")}});
    m_itemsGrid->setRows(2);
    m_itemsGrid->setFixedCols(1);
    m_itemsGrid->setMinimumHeight(220);

    auto* sortFrame = new QGroupBox(QStringLiteral("排序查询"), this);
    auto* sortLay = new QHBoxLayout(sortFrame);
    const QStringList sortCaptions{QStringLiteral("项目代号"), QStringLiteral("项目名称"), QStringLiteral("对应科目"),
                                   QStringLiteral("项目类别"), QStringLiteral("票据类型")};
    for (int i = 0; i < sortCaptions.size(); ++i) {
        auto* o = new QRadioButton(sortCaptions.at(i), sortFrame);
        o->setObjectName(QStringLiteral("Option3_%1").arg(i));
        sortLay->addWidget(o);
        m_orders << o;
        connect(o, &QRadioButton::clicked, this, [this, i] { orderChosen(i); });
    }
    m_orders.first()->setChecked(true);

    m_editor = new FeeItemEditor(this);
    connect(m_editor, &FeeItemEditor::accountPickRequested, this, [this](bool forTaxAccount) { toggleAccountTree(forTaxAccount); });

    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command1"));
    m_delete = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command2"));
    closeButton = namedButton(this, QStringLiteral("关闭"), QStringLiteral("Command3"));
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    statusBar = newStatusBar(this);
    m_panels = addStatusPanels(statusBar,
                               {QStringLiteral("操作员"), QString(), QStringLiteral("部门"), QString(), QStringLiteral("岗位"), QString(),
                                QString(), QString(), QString()},
                               3);
    for (int i = 0; i < m_panels.size(); ++i) m_panels[i]->setObjectName(QStringLiteral("StatusBar1_%1").arg(i + 1));

    m_accountPicker = new FeeItemAccountPicker(this);
    m_accountPicker->doubleClicked = [this] { accountTreeDoubleClicked(); };

    auto* middle = new QHBoxLayout;
    middle->addWidget(sortFrame, 3);
    auto* editor = new QHBoxLayout;
    m_editor->placeIn(middle, editor);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_itemsGrid, 1);
    lay->addLayout(middle);
    lay->addLayout(editor);
    lay->addLayout(buttons);
    lay->addWidget(statusBar);
    resize(900, 600);

    m_editor->watchKeys(this);

    connect(m_itemsGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (row >= m_itemsGrid->FixedRows()) selectCurrentRow();
    });
    connect(m_itemsGrid, &Grid::cellEntered, this, [this](int row, int) {
        // Arrow keys move the current row as a click does.
        if (m_itemsGrid->hasFocus() && row >= m_itemsGrid->FixedRows()) selectCurrentRow();
    });

    Form_Load();
    centreWhenFirstShown(this);
    // Each activation of the window reloads the fields from the current row.
    whenActivated(this, [this] { selectCurrentRow(); });
}

bool frm收费项目设置::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (m_editor->isCode(watched) && k->key() == Qt::Key_Control) {
            m_editor->lockCode(false); // lets the code of a selected item be typed over
            return false;
        }
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ShiftModifier)) {
            focusNextChild();
            return true;
        }
    } else if (e->type() == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(watched); le && !m_editor->isAccount(watched))
            QTimer::singleShot(0, le, &QLineEdit::selectAll);
        else if (auto* remarks = qobject_cast<QPlainTextEdit*>(watched); remarks && m_editor->isRemarks(watched))
            QTimer::singleShot(0, remarks, &QPlainTextEdit::selectAll);
    }
    return QWidget::eventFilter(watched, e);
}

void frm收费项目设置::reportSaveError(const DbError& e)
{
    Messages::tell(e.plainLead() + QStringLiteral("保存出错！\n\n错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.description()));
}

void frm收费项目设置::Form_Load()
{
    const Session& s = Session::current();
    m_panels[1]->setText(s.CurrentUserName);
    m_panels[3]->setText(s.CurrentDeptName);
    m_panels[5]->setText(s.CurrentPostName);
    m_panels[7]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    runStatusClock(m_panels[8], QStringLiteral("HH:mm:ss"));

    guarded(
        [this] {
            fillGrid(reference::feeitems::list(Db::shared(), reference::feeitems::Order::Code));
            widenColumns(1, m_blankRow - 1, false);
            makeBlankRowCurrent();
            selectCurrentRow();
            m_accountPicker->load();
        },
        [this](const DbError& e) { ShowErrorNumber(e, QStringLiteral("Form_Load"), windowTitle()); });
}

void frm收费项目设置::setRowCells(int row, const reference::feeitems::Record& r)
{
    m_itemsGrid->setTextMatrix(row, ColCode, r.code);
    m_itemsGrid->setTextMatrix(row, ColName, r.name);
    m_itemsGrid->setTextMatrix(row, ColDisplay, r.displayName);
    m_itemsGrid->setTextMatrix(row, ColCategory, r.category);
    m_itemsGrid->setTextMatrix(row, ColAccount, r.account);
    m_itemsGrid->setTextMatrix(row, ColReceipt, r.receiptType);
    m_itemsGrid->setTextMatrix(row, ColRate, reference::feeitems::rateText(r.rate));
    m_itemsGrid->setTextMatrix(row, ColTax, r.taxAccount);
    QString remarks = r.remarks;
    remarks.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m_itemsGrid->setTextMatrix(row, ColRemarks, remarks);
    m_itemsGrid->setRowData(row, r.id);
    m_records.insert(r.id, r);
}

reference::feeitems::Record frm收费项目设置::recordAt(int row) const
{
    const QVariant id = rowId(row);
    return id.isValid() ? m_records.value(id.toLongLong()) : reference::feeitems::Record();
}

// The editor takes the rate as its cell shows it, or the stored rate where the
// two-decimal cell would round it.
QString frm收费项目设置::rateBoxText(const reference::feeitems::Record& r) const
{
    if (r.id == 0 || m_rateLeftBlank.contains(r.id)) return QString();
    const QString shown = reference::feeitems::rateText(r.rate);
    if (!r.rate || Decimal::parse(shown) == *r.rate) return shown;
    QString exact = r.rate->toString(4);
    while (exact.endsWith(QLatin1Char('0'))) exact.chop(1);
    if (exact.endsWith(QLatin1Char('.'))) exact.chop(1);
    return exact;
}

void frm收费项目设置::fillGrid(const QList<reference::feeitems::Record>& rows)
{
    m_itemsGrid->setRedraw(false);
    m_records.clear();
    m_rateLeftBlank.clear();
    m_itemsGrid->setRows(1 + int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        m_itemsGrid->setTextMatrix(1 + i, ColNo, QString::number(1 + i));
        setRowCells(1 + i, rows.at(i));
    }
    m_blankRow = 1 + int(rows.size());
    for (int c = 0; c < kCols; ++c) m_itemsGrid->setTextMatrix(m_blankRow, c, QString());
    m_itemsGrid->setRowData(m_blankRow, QVariant());
    m_itemsGrid->setTextMatrix(m_blankRow, ColNo, QString::number(m_blankRow));
    m_itemsGrid->setRedraw(true);
}

void frm收费项目设置::widenColumns(int fromRow, int toRow, bool includeLast)
{
    const QFontMetrics fm(m_itemsGrid->font());
    const int last = includeLast ? kCols : kCols - 1;
    for (int c = 0; c < last; ++c) {
        int width = m_itemsGrid->ColWidth(c);
        for (int r = fromRow; r <= toRow; ++r) {
            const int text = fm.horizontalAdvance(m_itemsGrid->TextMatrix(r, c)) * Grid::kTwipsPerPixel;
            if (text >= width) width = text + 100;
        }
        if (width != m_itemsGrid->ColWidth(c)) m_itemsGrid->setColWidth(c, width);
    }
}

void frm收费项目设置::makeBlankRowCurrent()
{
    m_itemsGrid->setRow(m_blankRow);
    if (!m_itemsGrid->RowIsVisible(m_blankRow)) m_itemsGrid->setTopRow(m_blankRow);
}

void frm收费项目设置::selectCurrentRow()
{
    int row = m_itemsGrid->Row();
    if (row < 1 || row > m_blankRow) {
        row = m_blankRow;
        m_itemsGrid->setRow(row);
    }
    for (int r = 1; r <= m_blankRow; ++r) m_itemsGrid->setTextMatrix(r, ColNo, QString::number(r));
    m_itemsGrid->setTextMatrix(row, ColNo, QStringLiteral("→"));

    setMode(row == m_blankRow ? Mode::Adding : Mode::Editing);
    m_panels[6]->setText(isNewMode() ? QStringLiteral("新增") : QStringLiteral("修正"));
    m_delete->setEnabled(!isNewMode() && !m_accountPicker->isShown());
    m_editor->lockCode(!isNewMode());

    const reference::feeitems::Record r = recordAt(row);
    m_editor->show(r, rateBoxText(r), m_accountPicker->显示科目(r.account), m_accountPicker->显示科目(r.taxAccount));

    m_itemsGrid->setColSel(kCols - 1);
    m_editor->focusFirst(isNewMode());
}

void frm收费项目设置::saveClicked()
{
    const reference::feeitems::Input in = m_editor->input();
    const int row = m_itemsGrid->Row();
    const reference::feeitems::Record before = recordAt(row);
    reference::feeitems::Outcome o;
    if (!guarded(
            [&] {
                o = isNewMode() ? reference::feeitems::insert(Db::shared(), in)
                                : reference::feeitems::update(Db::shared(), rowId(row).toLongLong(), in);
            },
            reportSaveError))
        return;
    if (!o.ok) {
        Messages::tell(o.message);
        return;
    }

    reference::feeitems::Record r;
    r.id = o.id;
    r.code = in.code.trimmed();
    r.name = in.name;
    r.displayName = in.displayName.trimmed();
    r.category = in.category.isEmpty() ? before.category : in.category;
    r.account = in.account;
    r.receiptType = in.receiptType.isEmpty() ? before.receiptType : in.receiptType;
    r.rate = in.rate.trimmed().isEmpty() ? Decimal(0) : Decimal::parse(in.rate.trimmed()).value_or(Decimal(0));
    r.taxAccount = in.taxAccount;
    r.remarks = in.remarks;
    setRowCells(row, r);
    // The saved row shows the remarks with their line breaks taken out.
    m_itemsGrid->setTextMatrix(row, ColRemarks, QString(in.remarks).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')));
    // Saved with no rate, the cell shows none; "0.00" once the list is read again.
    if (in.rate.trimmed().isEmpty()) {
        m_itemsGrid->setTextMatrix(row, ColRate, QString());
        m_rateLeftBlank.insert(r.id);
    } else {
        m_rateLeftBlank.remove(r.id);
    }
    widenColumns(1, m_blankRow, true);

    if (row == m_blankRow) {
        ++m_blankRow;
        m_itemsGrid->AddItem({QString::number(m_blankRow)});
    }
    makeBlankRowCurrent();
    Messages::tell(QStringLiteral("保存成功！"));
    selectCurrentRow();
}

void frm收费项目设置::deleteClicked()
{
    const int row = m_itemsGrid->Row();
    if (isNewMode() || row < 1 || row >= m_blankRow) return;
    const reference::feeitems::Record listed = recordAt(row);
    const QString code = listed.code;
    const QString name = listed.name;
    if (!Messages::ask(QStringLiteral("您确定要删除【%1 %2】收费项目吗？").arg(code, name))) return;
    m_delete->setEnabled(false);
    reference::feeitems::Outcome o;
    if (!guarded([&] { o = reference::feeitems::remove(Db::shared(), rowId(row).toLongLong()); }, reportSaveError) || !o.ok) {
        if (!o.message.isEmpty()) Messages::tell(o.message);
        m_delete->setEnabled(true);
        return;
    }
    m_itemsGrid->RemoveItem(row);
    --m_blankRow;
    m_itemsGrid->setRow(m_blankRow);
    if (m_itemsGrid->TopRow() < m_blankRow - 7) m_itemsGrid->setTopRow(m_blankRow - 7);
    Messages::tell(QStringLiteral("删除成功！"));
    selectCurrentRow();
}

void frm收费项目设置::orderChosen(int index)
{
    static const reference::feeitems::Order orders[] = {reference::feeitems::Order::Code, reference::feeitems::Order::Name,
                                                        reference::feeitems::Order::Account, reference::feeitems::Order::Category,
                                                        reference::feeitems::Order::ReceiptType};
    if (index < 0 || index >= int(std::size(orders))) return;
    if (!m_orders.at(index)->isChecked()) m_orders.at(index)->setChecked(true);
    if (!guarded([&] { fillGrid(reference::feeitems::list(Db::shared(), orders[index])); },
                 [](const DbError& e) {
                     Messages::tell(e.plainLead() + QStringLiteral("错误号：%1\n错误描述：%2").arg(e.nativeCode(), e.description()));
                 }))
        return;
    m_itemsGrid->setRow(m_blankRow);
    for (int c = 0; c < kCols; ++c) m_itemsGrid->setColAlignment(c, Grid::AlignLeft);
    widenColumns(1, m_blankRow, true);
    selectCurrentRow();
}

void frm收费项目设置::toggleAccountTree(bool forTaxAccount)
{
    if (m_accountPicker->toggle(m_editor->accountBoxRect(forTaxAccount), m_editor->accountBoxText(forTaxAccount), forTaxAccount)) {
        m_save->setEnabled(false);
        m_delete->setEnabled(false);
        m_itemsGrid->setEnabled(false);
    } else {
        hideTree();
    }
}

void frm收费项目设置::hideTree()
{
    m_accountPicker->hide();
    m_save->setEnabled(true);
    m_itemsGrid->setEnabled(true);
    m_delete->setEnabled(!isNewMode());
}

void frm收费项目设置::accountTreeDoubleClicked()
{
    const std::optional<QString> entry = m_accountPicker->currentEntry();
    if (!entry) return;
    m_editor->takeAccount(*entry, m_accountPicker->forTaxAccount());
    hideTree();
}
