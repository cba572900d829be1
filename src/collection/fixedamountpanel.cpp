#include "collection/fixedamountpanel.h"

#include "collection/frontdesknodes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "common/controls.h"
#include "common/db.h"
#include "common/inputfilters.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"

namespace collection {

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;

// A refusal is shown as it stands, any other failure as the system's error.
void reportFailure(const DbError& e)
{
    if (e.isRefusal())
        Messages::tell(e.text());
    else
        Messages::error(e.text());
}

} // namespace

FixedAmountPanel::FixedAmountPanel(QWidget* screen)
    : OverlayPanel(screen, QStringLiteral("Picture2"), QStringLiteral("定额票据销账处理"), QStringLiteral("Image3"))
{
    auto* grid = new QGridLayout;
    bodyLayout()->addLayout(grid);

    grid->addWidget(new QLabel(QStringLiteral("票据簿"), body()), 0, 0);
    Combo4 = namedComboBox(body(), QStringLiteral("Combo4"));
    Combo4->setMinimumWidth(220);
    grid->addWidget(Combo4, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("票据号"), body()), 1, 0, Qt::AlignTop);
    List3 = new QListWidget(body());
    List3->setObjectName(QStringLiteral("List3"));
    List3->setMinimumSize(150, 220);
    grid->addWidget(List3, 1, 1);
    Check5 = new QCheckBox(QStringLiteral("全部"), body());
    Check5->setObjectName(QStringLiteral("Check5"));
    grid->addWidget(Check5, 2, 1);

    grid->addWidget(new QLabel(QStringLiteral("收费项目"), body()), 1, 2, Qt::AlignTop | Qt::AlignLeft);
    TreeView5 = new QTreeWidget(body());
    TreeView5->setObjectName(QStringLiteral("TreeView5"));
    TreeView5->setHeaderHidden(true);
    TreeView5->setMinimumSize(200, 200);
    grid->addWidget(TreeView5, 1, 3, 2, 1);

    writeOffFrame = new QGroupBox(QStringLiteral("定额票据开票"), body());
    writeOffFrame->setObjectName(QStringLiteral("Frame6"));
    m_frameForm = new QFormLayout(writeOffFrame);
    Text6 = namedLineEdit(writeOffFrame, QStringLiteral("Text6"));
    Text6->setReadOnly(true);
    Text7 = namedLineEdit(writeOffFrame, QStringLiteral("Text7"));
    NumberKeyFilter::install(Text7, NumberKeyFilter::Integer);
    Text9 = namedLineEdit(writeOffFrame, QStringLiteral("Text9"));
    Text9->setReadOnly(true);
    summaryBox = namedLineEdit(writeOffFrame, QStringLiteral("Text8"));
    m_frameForm->addRow(QStringLiteral("起始编号"), Text6);
    m_frameForm->addRow(QStringLiteral("张数"), Text7);
    m_frameForm->addRow(QStringLiteral("金额"), Text9);
    m_frameForm->addRow(QStringLiteral("摘要"), summaryBox);
    Command9 = namedButton(writeOffFrame, QStringLiteral("定额发票销账"), QStringLiteral("Command9"));
    Command9->setEnabled(false);
    grid->addWidget(writeOffFrame, 0, 4, 3, 1);

    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });
    connect(Check5, &QCheckBox::clicked, this, [this] { Check5_Click(); });
    connect(List3, &QListWidget::itemChanged, this, [this] {
        if (!m_filling) List3_ItemCheck();
    });
    connect(Text7, &QLineEdit::textChanged, this, [this] { Text7_Change(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
}

void FixedAmountPanel::adoptMethodList(QComboBox* combo10)
{
    methodList = combo10;
    combo10->setParent(writeOffFrame);
    combo10->show();
    m_frameForm->addRow(QStringLiteral("请选择收款方式"), combo10);
    auto* note = new QLabel(QStringLiteral("定额发票的收款方式系统自动设定为“现金”方式"), writeOffFrame);
    note->setWordWrap(true);
    m_frameForm->addRow(note);
    m_frameForm->addRow(Command9);
}

void FixedAmountPanel::listBooks(Db& db, const QString& department)
{
    m_books = fixedAmountBooks(db, department);
    Combo4->clear();
    for (const FixedAmountBook& b : m_books) Combo4->addItem(b.entryText(), QVariant::fromValue(b.face));
}

QStringList FixedAmountPanel::bookEntries() const
{
    QStringList out;
    for (const FixedAmountBook& b : m_books) out << b.entryText();
    return out;
}

void FixedAmountPanel::setItems(const QList<FixedAmountItem>& items)
{
    m_items = items;
    QList<collection::desknodes::FeeItemNode> nodes;
    nodes.reserve(items.size());
    for (const FixedAmountItem& it : items) nodes.append({it.category, it.code, it.name});
    collection::desknodes::fillFeeItemTree(TreeView5, nodes);
}

const FixedAmountBook* FixedAmountPanel::currentBook() const
{
    const int i = Combo4->currentIndex();
    return i >= 0 && i < m_books.size() ? &m_books.at(i) : nullptr;
}

QList<int> FixedAmountPanel::tickedRows() const
{
    QList<int> rows;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->item(i)->checkState() == Qt::Checked) rows << i;
    return rows;
}

void FixedAmountPanel::Combo4_Click()
{
    const FixedAmountBook* book = currentBook();
    m_filling = true;
    List3->clear();
    Text6->clear();
    m_sheets.clear();
    if (book) {
        const bool ok = runGuarded([&] { m_sheets = fixedAmountSheets(Db::shared(), book->book); }, reportFailure);
        if (!ok) m_sheets.clear();
    }
    for (const FixedAmountSheet& s : m_sheets) {
        auto* item = new QListWidgetItem(s.number, List3);
        item->setData(Qt::UserRole, s.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_filling = false;
    if (!m_sheets.isEmpty()) {
        List3->setCurrentRow(0);
        Text6->setText(m_sheets.first().number);
    }
    Command9->setEnabled(book != nullptr);
    Check5->setChecked(false);
    Text7->setText(QStringLiteral("0"));
    showAmounts();
}

void FixedAmountPanel::Check5_Click()
{
    if (List3->count() == 0) return;
    m_filling = true;
    for (int i = 0; i < List3->count(); ++i) List3->item(i)->setCheckState(Check5->isChecked() ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    List3_ItemCheck();
}

void FixedAmountPanel::List3_ItemCheck()
{
    const QList<int> ticked = tickedRows();
    if (ticked.size() == 1)
        Text6->setText(m_sheets.value(ticked.first()).number);
    else if (ticked.isEmpty())
        Text6->clear();
    Text7->setText(QString::number(ticked.size()));
    showAmounts();
}

void FixedAmountPanel::Text7_Change()
{
    showAmounts();
}

QList<FixedAmountSheet> FixedAmountPanel::shownSheets() const
{
    const int count = Text7->text().trimmed().toInt();
    const QList<int> ticked = tickedRows();
    if (!ticked.isEmpty()) {
        QList<FixedAmountSheet> out;
        for (int r : ticked) out << m_sheets.value(r);
        return out;
    }
    return count > 0 ? m_sheets.mid(0, count) : QList<FixedAmountSheet>();
}

void FixedAmountPanel::showAmounts()
{
    const FixedAmountBook* book = currentBook();
    const Decimal total = book ? Decimal(int(shownSheets().size())) * book->face : Decimal();
    Text9->setText(total.toString(2));
    if (showTotal) showTotal(total);
}

bool FixedAmountPanel::Command9_Click()
{
    const FixedAmountBook* book = currentBook();
    if (!book) return false;
    bool numeric = false;
    const int count = Text7->text().trimmed().toInt(&numeric);
    if (!numeric || count == 0) {
        Messages::info(QStringLiteral("请输入核销的票据数量"), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    const SheetChoice choice = chooseSheets(m_sheets, tickedRows(), count);
    if (!choice.refusal.isEmpty()) {
        Messages::info(choice.refusal, Messages::appTitle(), MsgIcon::None);
        return false;
    }
    QTreeWidgetItem* node = TreeView5->currentItem();
    if (!node || node->data(0, kKeyRole).toString().startsWith(QLatin1Char('L'))) {
        Messages::info(QStringLiteral("没有选择项目"), Messages::appTitle(), MsgIcon::None);
        return false;
    }
    const FixedAmountItem item = m_items.value(node->data(0, Qt::UserRole).toInt());
    const FixedAmountContext ctx = context ? context() : FixedAmountContext{};
    const QString payerRefusal = ctx.payer.refusal();
    if (!payerRefusal.isEmpty()) {
        Messages::info(payerRefusal, Messages::appTitle(), MsgIcon::Warning);
        return false;
    }
    const QString payerName = ctx.payerName;
    if (payerName.isEmpty() && !Messages::askYesNo(QStringLiteral("没有输入付款人，是否确认不保存付款人？"))) return false;

    FixedAmountWriteOff w;
    w.book = book->book;
    w.face = book->face;
    w.sheets = choice.sheets;
    w.item = item;
    w.summary = summaryBox->text();
    w.payerName = payerName;
    w.payer = ctx.payer.link();
    w.department = Session::current().CurrentDeptNo;
    w.office = ctx.office;
    w.issued = ctx.issued;
    w.collected = ctx.collected;
    w.issuer = ctx.issuer;
    w.payee = ctx.payee;
    w.method = methodList ? methodList->currentText() : QString();
    const QString total = writeOffTotal(w).toString(2);
    const QString confirm = QStringLiteral("请确认以下的数据：\n1) 付款人：%1\n2) 项目：%2\n3) 总张数：%3\n4) 总金额：%4\n\n是否继续？")
                                .arg(payerName, item.name, QString::number(w.sheets.size()), total);
    if (!Messages::askYesNo(confirm, Messages::appTitle(), MsgIcon::Information)) return false;
    if (!runGuarded([&] { writeOffFixedAmount(Db::shared(), w); }, reportFailure)) return false;
    Combo4_Click();
    return true;
}

} // namespace collection
