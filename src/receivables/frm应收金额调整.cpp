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
    splitGrid = new Grid(this);
    splitGrid->setObjectName(QStringLiteral("MSFlexGrid1"));
    declareColumns(splitGrid, {{QStringLiteral("序"), 500, Grid::AlignCenter},
                                 {QStringLiteral("项目"), 2000},
                                 {QStringLiteral("收费年月"), 1200},
                                 {QStringLiteral("金额"), 1500, Grid::AlignRight},
                                 {QStringLiteral("科目"), 1400}});
    splitGrid->setFixedCols(1);
    Text2 = namedLineEdit(splitGrid->viewport(), QStringLiteral("Text2"));
    Text2->setAlignment(Qt::AlignRight);
    Text2->hide();
    auto total = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(this, name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0.00"));
        return e;
    };
    Text1 = total(QStringLiteral("Text1"));
    Text3 = total(QStringLiteral("Text3"));
    Text4 = total(QStringLiteral("Text4"));
    auto* totals = new QGridLayout;
    const char* captions[] = {"拆分金额", "拆分合计", "拆分余额"};
    QLineEdit* boxes[] = {Text1, Text3, Text4};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), this);
        label->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        totals->addWidget(label, 0, i * 2);
        totals->addWidget(boxes[i], 0, i * 2 + 1);
    }
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command2"));
    Command3 = namedButton(this, QStringLiteral("保存"), QStringLiteral("Command3"));
    closeButton = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command4"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {addButton, deleteButton, Command3, closeButton}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitGrid, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    connect(splitGrid, &Grid::cellClickedAt, this, [this](int row, int) { MSFlexGrid1_Click(row); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { Text2_Change(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] {
        Text2_Change();
        Text2->hide();
    });
    connect(addButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 340);
}

void frm应收金额调整::setSource(const SplitSource& source)
{
    m_source = source;
    m_amount = Decimal::fromText(source.amountText);
    m_parts = {source.amountText};
    splitGrid->clearBody();
    appendGridRow(splitGrid, source.id, {QStringLiteral("1"), source.itemText, source.month, source.amountText, source.account});
    Text1->setText(source.amountText);
    recompute();
}

bool frm应收金额调整::splitRow(const SplitSource& source, QWidget* parent)
{
    frm应收金额调整 dialog(parent);
    dialog.setSource(source);
    fitAndCentreWindow(&dialog);
    dialog.exec();
    return dialog.saved();
}

void frm应收金额调整::MSFlexGrid1_Click(int row)
{
    if (row < 1 || row >= splitGrid->Rows()) return;
    splitGrid->setRow(row);
    splitGrid->setCol(Amount);
    const QRect cell = splitGrid->visualRect(splitGrid->model()->index(row, Amount));
    Text2->setGeometry(cell);
    Text2->setText(m_parts.value(row - 1));
    Text2->show();
    Text2->raise();
    Text2->setFocus();
    Text2->selectAll();
}

void frm应收金额调整::Text2_Change()
{
    const int row = splitGrid->Row();
    if (row >= 1 && row < splitGrid->Rows() && row <= m_parts.size()) {
        m_parts[row - 1] = Text2->text();
        splitGrid->setTextMatrix(row, Amount, m_parts[row - 1]);
    }
    recompute();
}

void frm应收金额调整::typeAmount(int row, const QString& text)
{
    MSFlexGrid1_Click(row);
    Text2->setText(text);
    Text2_Change();
}

void frm应收金额调整::recompute()
{
    Decimal sum;
    for (const QString& part : m_parts) sum += receivables::splitPartAmount(part).value_or(Decimal());
    Text3->setText(sum.toString(2));
    Text4->setText((m_amount - sum).toString(2));
}

void frm应收金额调整::Command1_Click()
{
    // A part is of the same fee item, month and account as the receivable split.
    const int row = appendGridRow(splitGrid, QVariant(), {QString(), m_source.itemText, m_source.month, QString(), m_source.account});
    m_parts << QString();
    MSFlexGrid1_Click(row);
}

void frm应收金额调整::Command2_Click()
{
    const int row = splitGrid->Row();
    // The receivable being split stays; only added parts go.
    if (row > 1 && row < splitGrid->Rows() && !splitGrid->RowData(row).isValid()) {
        splitGrid->RemoveItem(row);
        m_parts.removeAt(row - 1);
    }
    Text2->hide();
    recompute();
}

void frm应收金额调整::Command3_Click()
{
    if (m_saved) return;
    if (!Messages::askYesNo(QStringLiteral("确认要保存修改数据？"), Messages::appTitle(), MsgIcon::Warning)) return;
    const QStringList parts = m_parts;
    receivables::AdjustmentOutcome o;
    const Session& user = Session::current();
    if (!runGuarded(
            [&] { o = receivables::splitReceivable(Db::shared(), m_source.id, m_amount, parts, user.CurrentDeptNo, user.CurrentUserNo); }))
        return;
    if (!o.ok) {
        Messages::info(o.message, o.title.isEmpty() ? Messages::appTitle() : o.title, MsgIcon::None);
        return;
    }
    m_saved = true;
    m_newIds = o.newIds;
    Command3->setEnabled(false);
    accept();
}
