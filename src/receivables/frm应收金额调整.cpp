/*
 * Runs a modal split of one receivable: setSource puts it in row 1, the user adds parts and types
 * amounts, and saveClicked hands the list to splitReceivable, whose outcome decides whether the
 * dialog closes. m_parts runs parallel to the grid, grid row r being m_parts[r - 1], so a row and
 * its entry must be added and removed together. A single line edit is laid over the amount cell
 * being edited, and recompute refreshes the sum and the balance after a change.
 */
#include "receivables/frm应收金额调整.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "receivables/adjustments.h"

namespace {
enum Col { Seq, Item, Month, Amount, Account };
}

frm应收金额调整::frm应收金额调整(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm应收金额调整"));
    setWindowTitle(QStringLiteral("应收金额调整"));
    m_split = new Grid(this);
    m_split->setObjectName(QStringLiteral("MSFlexGrid1"));
    declareColumns(m_split, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("项目"), 2000},
                                 {QStringLiteral("收费年月"), 1200},
                                 {QStringLiteral("金额"), 1500, Grid::AlignRight},
                                 {QStringLiteral("科目"), 1400}});
    m_split->setFixedCols(1);
    // A child of the viewport, so that the rectangle visualRect returns can be used as its
    // geometry unchanged.
    m_amountEditor = namedLineEdit(m_split->viewport(), QStringLiteral("Text2"));
    m_amountEditor->setAlignment(Qt::AlignRight);
    m_amountEditor->hide();
    auto total = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(this, name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0.00"));
        return e;
    };
    m_splitAmount = total(QStringLiteral("Text1"));
    m_splitTotal = total(QStringLiteral("Text3"));
    m_splitBalance = total(QStringLiteral("Text4"));
    auto* totals = new QGridLayout;
    const char* captions[] = {"拆分金额", "拆分合计", "拆分余额"};
    QLineEdit* boxes[] = {m_splitAmount, m_splitTotal, m_splitBalance};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        totals->addWidget(label, 0, i * 2);
        totals->addWidget(boxes[i], 0, i * 2 + 1);
    }
    m_add = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    m_delete = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command2"));
    m_save = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command3"));
    m_close = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command4"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {m_add, m_delete, m_save, m_close}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_split, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    // The column is ignored: a click anywhere in a row opens that row's amount.
    connect(m_split, &Grid::cellClickedAt, this, [this](int row, int) { editAmountClicked(row); });
    // textEdited is not emitted for setText, so filling the editor does not write back to the row;
    // typeAmount therefore calls amountTyped itself.
    connect(m_amountEditor, &QLineEdit::textEdited, this, [this] { amountTyped(); });
    connect(m_amountEditor, &QLineEdit::returnPressed, this, [this] {
        amountTyped();
        m_amountEditor->hide();
    });
    connect(m_add, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 340);
}

void frm应收金额调整::setSource(const SplitSource& source)
{
    m_source = source;
    m_amount = Decimal::fromText(source.amountText);
    m_parts = {source.amountText};
    m_split->clearBody();
    appendGridRow(m_split, source.id, {QStringLiteral("1"), source.itemText, source.month, source.amountText, source.account});
    m_splitAmount->setText(source.amountText);
    recompute();
}

// Blocks until the dialog is closed. The answer comes from the saved flag, which is set after a
// successful store.
bool frm应收金额调整::splitRow(const SplitSource& source, QWidget* parent)
{
    frm应收金额调整 dialog(parent);
    dialog.setSource(source);
    fitAndCentreWindow(&dialog);
    dialog.exec();
    return dialog.saved();
}

void frm应收金额调整::editAmountClicked(int row)
{
    // Row 0 is the heading, so the amounts start at row 1.
    if (row < 1 || row >= m_split->Rows()) return;
    m_split->setRow(row);
    m_split->setCol(Amount);
    const QRect cell = m_split->visualRect(m_split->model()->index(row, Amount));
    m_amountEditor->setGeometry(cell);
    m_amountEditor->setText(m_parts.value(row - 1));
    m_amountEditor->show();
    m_amountEditor->raise();
    m_amountEditor->setFocus();
    m_amountEditor->selectAll();
}

// Writes the editor's text to the current row, which editAmountClicked has set, keeping the list
// and the cell equal.
void frm应收金额调整::amountTyped()
{
    const int row = m_split->Row();
    if (row >= 1 && row < m_split->Rows() && row <= m_parts.size()) {
        m_parts[row - 1] = m_amountEditor->text();
        m_split->setTextMatrix(row, Amount, m_parts[row - 1]);
    }
    recompute();
}

void frm应收金额调整::typeAmount(int row, const QString& text)
{
    editAmountClicked(row);
    m_amountEditor->setText(text);
    amountTyped();
}

// A part that splitPartAmount cannot read counts as zero, so the totals keep up while an amount is
// half typed. With 100.00 to split and parts of 60 and 30, the sum is 90.00 and the balance 10.00.
void frm应收金额调整::recompute()
{
    Decimal sum;
    for (const QString& part : m_parts) sum += receivables::splitPartAmount(part).value_or(Decimal());
    m_splitTotal->setText(sum.toString(2));
    m_splitBalance->setText((m_amount - sum).toString(2));
}

// The new row carries an invalid QVariant instead of an id; deleteClicked recognises an added part
// by that.
void frm应收金额调整::addClicked()
{
    // A part is of the same fee item, month and account as the receivable split.
    const int row = appendGridRow(m_split, QVariant(), {QString(), m_source.itemText, m_source.month, QString(), m_source.account});
    m_parts << QString();
    editAmountClicked(row);
}

void frm应收金额调整::deleteClicked()
{
    const int row = m_split->Row();
    // The receivable being split stays; only added parts go.
    if (row > 1 && row < m_split->Rows() && !m_split->RowData(row).isValid()) {
        // Both removals use the same row: grid row 3 goes together with m_parts[2]. Removing just
        // one would shift the later amounts to the wrong rows.
        m_split->RemoveItem(row);
        m_parts.removeAt(row - 1);
    }
    // The editor may still lie over the row just removed.
    m_amountEditor->hide();
    recompute();
}

void frm应收金额调整::saveClicked()
{
    if (m_saved) return;
    if (!Messages::askYesNo(QStringLiteral("确认要保存修改数据？"), Messages::appTitle(), MsgIcon::Warning)) return;
    const QStringList parts = m_parts;
    receivables::AdjustmentOutcome o;
    const Session& user = Session::current();
    if (!runGuarded(
            [&] { o = receivables::splitReceivable(Db::shared(), m_source.id, m_amount, parts, user.CurrentDeptNo, user.CurrentUserNo); }))
        return;
    // A refusal leaves the dialog open with the typed parts, so they can be corrected and saved
    // again.
    if (!o.ok) {
        Messages::info(o.message, o.title.isEmpty() ? Messages::appTitle() : o.title, MsgIcon::None);
        return;
    }
    m_saved = true;
    m_newIds = o.newIds;
    m_save->setEnabled(false);
    accept();
}
