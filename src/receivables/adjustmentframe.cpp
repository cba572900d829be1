#include "receivables/adjustmentframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>
#include <QVBoxLayout>

#include "common/amountwords.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/windowhost.h"
#include "receivables/monthclosing.h"
#include "reference/reference_data.h"

using namespace receivables;

namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kPayerRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kKindRole = Qt::UserRole + 3;
constexpr int kTitleRole = Qt::UserRole + 4;
const QColor kTicked(255, 128, 128);
const QString kTick = QStringLiteral("√");

// Grid columns both screens share (0 … 16); the contract list goes on with the meter,
// the remark and the fee period, the parking list with the space and the nature code.
enum Col {
    Seq,
    Tick,
    Month,
    Number,
    Amount,
    Collected,
    Capitals,
    Method,
    Nature,
    Flag,
    Settled,
    Adjusted,
    Refunded,
    AddedLater,
    Issued,
    Book,
    ReceiptNo
};

QString dateText(const QDate& d)
{
    return userDateText(d);
}

} // namespace

AdjustmentFrame::AdjustmentFrame(AdjustPayer payer, const QString& formName, const QString& caption, QWidget* parent)
    : ListScreen(formName, caption, parent), m_payer(payer)
{
    const bool contract = isContract();

    // Left: office, tree, fee item.
    auto* officeFrame = new QGroupBox(contract ? QStringLiteral("管理项目") : QString(), this);
    officeFrame->setObjectName(QStringLiteral("Frame2"));
    auto* officeLayout = new QVBoxLayout(officeFrame);
    CodedCombo* offices = makeOfficeChoice(QStringLiteral("Combo6"));
    if (contract) {
        officeLayout->addWidget(offices);
    } else {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(QStringLiteral("区域"), this);
        label->setObjectName(QStringLiteral("Label2(0)"));
        row->addWidget(label);
        row->addWidget(offices, 1);
        officeLayout->addLayout(row);
        Check1 = new QCheckBox(QStringLiteral("显示时包含已注销车主"), this);
        Check1->setObjectName(QStringLiteral("Check1"));
        officeLayout->addWidget(Check1);
    }
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    officeLayout->addWidget(TreeView1, 1);
    auto* itemFrame = new QGroupBox(QStringLiteral("选择收费项目"), this);
    itemFrame->setObjectName(QStringLiteral("Frame3"));
    Combo3 = new CodedCombo(itemFrame, QStringLiteral("Combo3"));
    (new QVBoxLayout(itemFrame))->addWidget(Combo3);
    auto* left = new QVBoxLayout;
    left->addWidget(officeFrame, 1);
    left->addWidget(itemFrame);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    leftWidget->setFixedWidth(290);
    left->setContentsMargins(0, 0, 0, 0);

    // Right: header line and batch button, the list, the edit area, the buttons.
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    batchButton =
        namedButton(this, contract ? QStringLiteral("批量修改") : QStringLiteral("批量修改收款日期"), QStringLiteral("SSCommand7"));
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(Label8, 1);
    headerRow->addWidget(batchButton);

    QList<GridColumn> columns = {{QStringLiteral("序")},
                                 {QStringLiteral("选择"), -1, Grid::AlignCenter},
                                 {QStringLiteral("年月")},
                                 {QStringLiteral("应收帐编号")},
                                 {QStringLiteral("应收金额"), -1, Grid::AlignRight},
                                 {QStringLiteral("收款日期")},
                                 {QStringLiteral("大写     ")},
                                 {QStringLiteral("收款方式")},
                                 {QStringLiteral("房屋性质")},
                                 {QStringLiteral("说明   ")},
                                 {QStringLiteral("结帐日期")},
                                 {QStringLiteral("调整日期")},
                                 {QStringLiteral("退款日期")},
                                 {QStringLiteral("补打日期")},
                                 {QStringLiteral("开票日期")},
                                 {contract ? QStringLiteral("票据簿编号") : QStringLiteral("凭证编号")},
                                 {QStringLiteral("发票号码")}};
    columns[0].align = Grid::AlignGeneral;
    if (contract)
        columns << GridColumn{QStringLiteral("表具编号    ")} << GridColumn{QStringLiteral("表具种类")}
                << GridColumn{QStringLiteral("备注       ")} << GridColumn{QStringLiteral("收费时段ID"), 0};
    else
        columns << GridColumn{QStringLiteral("备注       ")} << GridColumn{QString(), 0};
    m_cols = int(columns.size());
    MSFlexGrid1 = makeGrid(QStringLiteral("MSFlexGrid1"), columns);
    MSFlexGrid1->setFixedCols(1);

    auto* editFrame = new QGroupBox(this);
    editFrame->setObjectName(QStringLiteral("Frame1"));
    buildEditArea(editFrame);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture2"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addStretch(1);
    SSCommand3 = namedButton(bar, QStringLiteral("新增"), QStringLiteral("SSCommand3"));
    SSCommand4 = namedButton(bar, QStringLiteral("确定"), QStringLiteral("SSCommand4"));
    SSCommand5 = namedButton(bar, QStringLiteral("删除"), QStringLiteral("SSCommand5"));
    closeButton = namedButton(bar, QStringLiteral("退出"), QStringLiteral("Command3"));
    for (QPushButton* b : {SSCommand3, SSCommand4, SSCommand5, closeButton}) {
        b->setMinimumWidth(85);
        barLayout->addWidget(b);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(headerRow);
    right->addWidget(MSFlexGrid1, 1);
    right->addWidget(editFrame);
    right->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->addWidget(leftWidget);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(body, 1);
    outer->addWidget(makeStatusBar());

    buildPanel();

    connect(this, &ListScreen::officeChosen, this, [this] { Combo6_Click(); });
    if (Check1) connect(Check1, &QCheckBox::toggled, this, [this] { Combo6_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1_NodeClick(item); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { MSFlexGrid1_Click(row, col); });
    connect(this, &ListScreen::modeChanged, this,
            [this](Mode m) { SSCommand3->setText(m == Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增")); });
    connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
    connect(SSCommand4, &QPushButton::clicked, this, [this] { SSCommand4_Click(); });
    connect(SSCommand5, &QPushButton::clicked, this, [this] { SSCommand5_Click(); });
    connect(batchButton, &QPushButton::clicked, this, [this] { SSCommand7_Click(); });
    connect(changeDatesButton, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(copyOrCancelButton, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });

    setMode(Mode::Editing);
    loadLists();
    if (contract)
        maximiseOnActivation(this);
    else
        centreWhenFirstShown(this);
    resize(1000, 640);
}

void AdjustmentFrame::buildEditArea(QWidget* frame)
{
    const bool contract = isContract();
    auto line = [&](int index) {
        QLineEdit* e = namedLineEdit(frame, QStringLiteral("Text1(%1)").arg(index));
        Text1[index] = e;
        return static_cast<QWidget*>(e);
    };
    auto date = [&](int index) {
        auto* d = new DateBox(frame, QStringLiteral("Text1(%1)").arg(index), QStringLiteral("Text1(%1)_calendar").arg(index));
        m_dates[index] = d;
        Text1[index] = d->edit();
        return static_cast<QWidget*>(d);
    };
    for (int i = 0; i < 13; ++i) Text1 << nullptr;
    QWidget* month = line(0);
    QWidget* number = line(1);
    Text1[1]->setReadOnly(true);
    m_amount = new NumberBox(NumberKeyFilter::Decimal, frame, QStringLiteral("Text1(2)"));
    m_amount->setAlignment(Qt::AlignRight);
    Text1[2] = m_amount;
    QWidget* capitals = line(4);
    Text1[4]->setReadOnly(true);
    Combo1 = namedComboBox(frame, QStringLiteral("Combo1"));
    Combo2 = new CodedCombo(frame, QStringLiteral("Combo2"));
    Combo5 = namedComboBox(frame, QStringLiteral("Combo5"));
    Combo5->setEditable(true);
    Combo5->addItem(QStringLiteral("差额"));
    Combo5->setCurrentIndex(-1);
    TxtPZ = namedLineEdit(frame, QStringLiteral("TxtPZ"));
    TxtPZ->setReadOnly(true);
    QWidget* receiptNo = line(10);
    Text1[10]->setReadOnly(true);
    QWidget* remark = line(11);

    auto* form = new QGridLayout(frame);
    form->setContentsMargins(6, 4, 6, 4);
    form->setVerticalSpacing(3);
    for (int c = 1; c < 8; c += 2) form->setColumnStretch(c, 1);
    auto place = [&](const QString& caption, QWidget* w, int row, int col, int span = 1) {
        auto* label = new QLabel(caption, frame);
        label->setObjectName(QStringLiteral("Label2"));
        form->addWidget(label, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        form->addWidget(w, row, col * 2 + 1, 1, span * 2 - 1);
    };
    place(QStringLiteral("应收年月"), month, 0, 0);
    place(QStringLiteral("编    号"), number, 0, 1);
    place(QStringLiteral("应    收"), m_amount, 0, 2);
    place(QStringLiteral("大    写"), capitals, 0, 3);
    place(QStringLiteral("收款日期"), date(3), 1, 0);
    place(QStringLiteral("收款方式"), Combo1, 1, 1);
    place(QStringLiteral("开票日期"), date(9), 1, 2);
    place(QStringLiteral("房屋性质"), Combo2, 1, 3);
    place(QStringLiteral("结帐日期"), date(5), 2, 0);
    place(QStringLiteral("调整日期"), date(6), 2, 1);
    place(QStringLiteral("补打日期"), date(8), 2, 2);
    place(QStringLiteral("退款日期"), date(7), 2, 3);
    place(contract ? QStringLiteral("票据簿编号") : QStringLiteral("票据入库单编号"), TxtPZ, 3, 0, 2);
    place(contract ? QStringLiteral("票据号码") : QStringLiteral("发票号码"), receiptNo, 3, 2);
    place(QStringLiteral("说    明"), Combo5, 3, 3);
    if (contract) {
        place(QStringLiteral("表具编号"), line(12), 4, 0);
        Combo4 = namedComboBox(frame, QStringLiteral("Combo4"));
        Combo4->setEditable(true);
        place(QStringLiteral("表具种类"), Combo4, 4, 1);
        place(QStringLiteral("备    注"), remark, 4, 2, 2);
    } else {
        Text1.removeLast();
        place(QStringLiteral("备    注"), remark, 4, 0, 4);
    }
    QList<QWidget*> boxes;
    for (QLineEdit* e : Text1) boxes << e;
    enterMovesFocus(boxes);
    selectAllOnFocus(boxes);
}

void AdjustmentFrame::buildPanel()
{
    const bool contract = isContract();
    Picture1 = makePanel(QStringLiteral("Picture1"), contract ? QStringLiteral("批量修改") : QStringLiteral("批量修改收款日期"),
                         contract ? QStringLiteral("Command4") : QString(), {TreeView1, Combo3, SSCommand3, SSCommand4, SSCommand5});
    auto readOnly = [&](const QString& name) {
        QLineEdit* e = namedLineEdit(Picture1->body(), name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    Text3 = new DateBox(Picture1->body(), QStringLiteral("Text3"), QStringLiteral("Text3_calendar"));
    Text3->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    Text4 = readOnly(QStringLiteral("Text4"));
    Text5 = readOnly(QStringLiteral("Text5"));
    auto* dateFrame = new QGroupBox(QStringLiteral("修改收款日期"), Picture1->body());
    dateFrame->setObjectName(QStringLiteral("Frame4"));
    auto* df = new QGridLayout(dateFrame);
    df->addWidget(new QLabel(QStringLiteral("收款日期")), 0, 0);
    df->addWidget(Text3, 0, 1);
    df->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
    df->addWidget(Text4, 1, 1);
    df->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
    df->addWidget(Text5, 2, 1);
    changeDatesButton = namedButton(dateFrame, contract ? QStringLiteral("修改确定") : QStringLiteral("确认"), QStringLiteral("Command1"));
    auto* row = new QHBoxLayout;
    Picture1->bodyLayout()->addLayout(row);
    row->addWidget(dateFrame);
    if (contract) {
        df->addWidget(changeDatesButton, 3, 1);
        auto* copyFrame = new QGroupBox(QStringLiteral("复制应收帐款"), Picture1->body());
        copyFrame->setObjectName(QStringLiteral("Frame5"));
        Text7 = new NumberBox(NumberKeyFilter::Decimal, copyFrame, QStringLiteral("Text7"));
        Text2 = readOnly(QStringLiteral("Text2"));
        Text6 = readOnly(QStringLiteral("Text6"));
        auto* cf = new QGridLayout(copyFrame);
        cf->addWidget(new QLabel(QStringLiteral("应收金额")), 0, 0);
        cf->addWidget(Text7, 0, 1);
        cf->addWidget(new QLabel(QStringLiteral("选择记录")), 1, 0);
        cf->addWidget(Text2, 1, 1);
        cf->addWidget(new QLabel(QStringLiteral("合计金额")), 2, 0);
        cf->addWidget(Text6, 2, 1);
        copyOrCancelButton = namedButton(copyFrame, QStringLiteral("复制确定"), QStringLiteral("Command2"));
        cf->addWidget(copyOrCancelButton, 3, 1);
        row->addWidget(copyFrame);
    } else {
        copyOrCancelButton = namedButton(dateFrame, QStringLiteral("取消"), QStringLiteral("Command2"));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(changeDatesButton);
        buttons->addWidget(copyOrCancelButton);
        df->addLayout(buttons, 3, 0, 1, 2);
    }
}

void AdjustmentFrame::loadLists()
{
    guarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        QList<QPair<QString, QString>> offices;
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) offices.append({o.code, o.name});
        setOffices(offices);
        if (isContract()) m_range = buildingRange(db, user.CurrentUserNo);
        for (const auto& [code, name] : propertyNatures(db)) Combo2->addCoded(code, name);
        Combo2->setCurrentIndex(-1);
        Combo1->addItems(paymentMethodNames(db));
        Combo1->setCurrentIndex(-1);
        for (const auto& [code, name] : adjustmentFeeItems(db, m_payer)) Combo3->addCoded(code, name);
        Combo3->setCurrentIndex(-1);
        if (Combo4) {
            Combo4->addItems(meterKinds(db));
            Combo4->setCurrentIndex(-1);
        }
    });
}

QString AdjustmentFrame::statusText() const
{
    return Label8->text();
}

void AdjustmentFrame::Combo6_Click()
{
    const QString office = officeCode();
    if (office.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<PayerNode> nodes;
    const bool ok = guarded([&] {
        nodes = isContract() ? contractTree(Db::shared(), office, m_range, QDate::currentDate())
                             : parkingTree(Db::shared(), office, Check1 && Check1->isChecked());
    });
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    TreeView1->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    QStyle* style = QApplication::style();
    for (const PayerNode& n : nodes) {
        QTreeWidgetItem* parentItem = byKey.value(n.parentKey);
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(TreeView1);
        item->setText(0, n.text);
        item->setData(0, kKeyRole, n.key);
        item->setData(0, kPayerRole, n.payerKey);
        item->setData(0, kTagRole, n.tag);
        item->setData(0, kKindRole, int(n.kind));
        item->setData(0, kTitleRole, n.payerTitle);
        switch (n.kind) {
        case NodeKind::Building:
        case NodeKind::Garage: item->setIcon(0, style->standardIcon(QStyle::SP_DirHomeIcon)); break;
        case NodeKind::Folder:
        case NodeKind::Space: item->setIcon(0, style->standardIcon(QStyle::SP_DirIcon)); break;
        case NodeKind::Contract:
        case NodeKind::Registration: item->setIcon(0, style->standardIcon(QStyle::SP_FileIcon)); break;
        }
        byKey.insert(n.key, item);
    }
    if (TreeView1->topLevelItemCount() > 0) TreeView1->topLevelItem(0)->setExpanded(true);
}

bool AdjustmentFrame::chooseNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) {
            TreeView1->setCurrentItem(*it);
            TreeView1_NodeClick(*it);
            return true;
        }
    return false;
}

void AdjustmentFrame::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    MSFlexGrid1->clearBody();
    m_loaded.clear();
    m_ticked.clear();
    m_payerKey.clear();
    clearBoxes();
    Label8->clear();
    if (!node) return;
    const auto kind = NodeKind(node->data(0, kKindRole).toInt());
    if (kind == NodeKind::Contract || kind == NodeKind::Registration) {
        m_payerKey = node->data(0, kPayerRole).toString();
        if (kind == NodeKind::Contract)
            Label8->setText(QStringLiteral("合同编号：") + m_payerKey + QStringLiteral("  客户名称：") +
                            node->data(0, kTitleRole).toString() + QStringLiteral(" 座落：") + node->data(0, kTagRole).toString());
        if (Combo3->code().isEmpty()) {
            Messages::info(QStringLiteral("请选择收费项目!"), windowTitle(), MsgIcon::None);
            return;
        }
        显示单据();
    }
    setMode(Mode::Editing);
}

void AdjustmentFrame::显示单据()
{
    MSFlexGrid1->clearBody();
    m_loaded.clear();
    m_ticked.clear();
    QList<AdjustmentRow> rows;
    if (!guarded([&] { rows = listAdjustmentRows(Db::shared(), m_payer, m_payerKey, Combo3->code()); })) return;
    MSFlexGrid1->setRedraw(false);
    for (const AdjustmentRow& r : rows) {
        const int row = appendGridRow(MSFlexGrid1, r.id, {});
        writeRow(row, r);
    }
    MSFlexGrid1->setRedraw(true);
    clearBoxes();
    SSCommand3->setEnabled(true);
    SSCommand4->setEnabled(true);
    SSCommand5->setEnabled(true);
}

void AdjustmentFrame::writeRow(int row, const AdjustmentRow& r, RemarkColumn remark)
{
    m_loaded.insert(r.id, r);
    QStringList cells{QString::number(row), isTicked(row) ? kTick : QString(),
                      r.chargeMonth,        r.number,
                      r.amountText(),       dateText(r.collected),
                      r.capitals,           r.method,
                      r.natureName,         r.flag,
                      dateText(r.settled),  dateText(r.adjusted),
                      dateText(r.refunded), dateText(r.addedLater),
                      dateText(r.issued),   r.receiptBook,
                      r.receiptNo};
    if (isContract())
        cells << r.meterNo << r.meterKind << r.remark << (r.periodId.isNull() ? QString() : r.periodId.toString());
    else
        cells << (remark == RemarkColumn::Stored ? r.remark : r.parkingText) << r.natureCode;
    setGridRow(MSFlexGrid1, row, r.id, cells);
    widenColumns(row);
}

void AdjustmentFrame::widenColumns(int row)
{
    const QFontMetrics fm(MSFlexGrid1->font());
    for (int c = 0; c < m_cols - 1; ++c) {
        const int want = (fm.horizontalAdvance(MSFlexGrid1->TextMatrix(row, c)) + 6) * Grid::kTwipsPerPixel + 90;
        if (want > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, want);
    }
}

bool AdjustmentFrame::isTicked(int row) const
{
    return row >= 1 && row < MSFlexGrid1->Rows() && m_ticked.contains(MSFlexGrid1->RowData(row).toLongLong());
}

QList<int> AdjustmentFrame::tickedRows() const
{
    QList<int> out;
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
        if (isTicked(r)) out << r;
    return out;
}

void AdjustmentFrame::setTick(int row, bool on)
{
    const qint64 id = MSFlexGrid1->RowData(row).toLongLong();
    if (on)
        m_ticked.insert(id);
    else
        m_ticked.remove(id);
    MSFlexGrid1->setTextMatrix(row, Tick, on ? kTick : QString());
    for (int c = Tick; c < m_cols - 1; ++c) MSFlexGrid1->setCellBackColor(row, c, on ? kTicked : QColor());
}

void AdjustmentFrame::MSFlexGrid1_Click(int row, int col)
{
    if (row < 1 || row >= MSFlexGrid1->Rows()) return;
    MSFlexGrid1->setRow(row);
    // A row with a receipt number is never ticked: the batch commands leave it alone.
    const bool onReceipt = !m_loaded.value(MSFlexGrid1->RowData(row).toLongLong()).receiptNo.isEmpty();
    if (col == Tick && !onReceipt) setTick(row, !isTicked(row));
    showRow(row);
}

void AdjustmentFrame::showRow(int row)
{
    setMode(Mode::Editing);
    const AdjustmentRow r = m_loaded.value(MSFlexGrid1->RowData(row).toLongLong());
    const bool onReceipt = !r.receiptNo.isEmpty() || !r.receiptBook.isEmpty();
    SSCommand4->setEnabled(!onReceipt);
    SSCommand5->setEnabled(!onReceipt);
    batchButton->setEnabled(true);
    Text1[0]->setText(r.chargeMonth);
    Text1[1]->setText(r.number);
    m_amount->setText(r.amountText());
    m_dates[3]->setDate(r.collected);
    Text1[4]->setText(r.capitals);
    m_dates[5]->setDate(r.settled);
    m_dates[6]->setDate(r.adjusted);
    m_dates[7]->setDate(r.refunded);
    m_dates[8]->setDate(r.addedLater);
    m_dates[9]->setDate(r.issuedStored);
    TxtPZ->setText(r.receiptBook);
    Text1[10]->setText(r.receiptNo);
    // The stored remark; the parking list shows the space in its remark column.
    Text1[11]->setText(r.remark);
    Combo1->setCurrentIndex(Combo1->findText(r.method));
    Combo2->setCode(r.natureCode);
    Combo5->setCurrentText(r.flag);
    if (isContract()) {
        Text1[12]->setText(r.meterNo);
        Combo4->setCurrentIndex(Combo4->findText(r.meterKind));
        if (Combo4->currentIndex() < 0) Combo4->setCurrentText(QString());
    }
}

void AdjustmentFrame::clearBoxes()
{
    for (QLineEdit* e : Text1) e->clear();
    Combo2->setCurrentIndex(-1);
    Combo5->setCurrentText(QString());
}

void AdjustmentFrame::SSCommand3_Click()
{
    if (mode() != Mode::Adding) {
        setMode(Mode::Adding);
        SSCommand4->setEnabled(true);
        for (QLineEdit* e : Text1) e->clear();
        TxtPZ->clear();
        Combo1->setCurrentIndex(-1);
        Combo2->setCurrentIndex(-1);
        Text1[0]->setFocus();
        return;
    }
    const int row = MSFlexGrid1->Row();
    if (row >= 1 && row < MSFlexGrid1->Rows())
        showRow(row);
    else
        clearBoxes();
    setMode(Mode::Editing);
}

AdjustmentInput AdjustmentFrame::input() const
{
    AdjustmentInput in;
    in.payer = m_payer;
    in.id = mode() == Mode::Adding ? 0 : MSFlexGrid1->RowData(MSFlexGrid1->Row()).toLongLong();
    in.payerKey = m_payerKey;
    in.itemCode = Combo3->code();
    in.chargeMonth = Text1[0]->text();
    in.amount = m_amount->text();
    in.collected = Text1[3]->text();
    in.settled = Text1[5]->text();
    in.adjusted = Text1[6]->text();
    in.refunded = Text1[7]->text();
    in.addedLater = Text1[8]->text();
    in.issued = Text1[9]->text();
    in.receiptBook = TxtPZ->text();
    in.receiptNo = Text1[10]->text();
    in.remark = Text1[11]->text();
    in.method = Combo1->currentIndex() >= 0 ? Combo1->currentText() : QString();
    in.flag = Combo5->currentText();
    if (isContract()) {
        in.meterNo = Text1[12]->text();
        in.meterKind = Combo4->currentIndex() >= 0 ? Combo4->currentText() : QString();
    }
    return in;
}

QLineEdit* AdjustmentFrame::boxOf(AdjustField f) const
{
    switch (f) {
    case AdjustField::ChargeMonth: return Text1[0];
    case AdjustField::Amount: return Text1[2];
    case AdjustField::Collected: return Text1[3];
    case AdjustField::Settled: return Text1[5];
    case AdjustField::Adjusted: return Text1[6];
    case AdjustField::Refunded: return Text1[7];
    case AdjustField::AddedLater: return Text1[8];
    case AdjustField::Issued: return Text1[9];
    case AdjustField::ReceiptBook: return TxtPZ;
    default: return nullptr;
    }
}

void AdjustmentFrame::refused(const AdjustmentOutcome& o)
{
    if (o.closing) {
        setMode(Mode::Editing);
        if (o.message == MonthClosing::saveRefused()) SSCommand5->setEnabled(false);
    }
    const MsgIcon icon = o.tone == AdjustmentOutcome::Tone::Stop          ? MsgIcon::Critical
                         : o.tone == AdjustmentOutcome::Tone::Information ? MsgIcon::Information
                                                                          : MsgIcon::None;
    Messages::info(o.message, o.title.isEmpty() ? Messages::programName() : o.title, icon);
    if (QLineEdit* box = boxOf(o.field)) box->setFocus();
}

void AdjustmentFrame::SSCommand4_Click()
{
    const bool adding = mode() == Mode::Adding;
    if (!adding && (MSFlexGrid1->Row() < 1 || MSFlexGrid1->Row() >= MSFlexGrid1->Rows())) return;
    const AdjustmentInput in = input();
    // The capitals of a checked amount stay in their box even when the closing refuses.
    if (checkAdjustment(in).ok)
        if (const std::optional<Decimal> amount = Decimal::parse(in.amount.trimmed())) Text1[4]->setText(AmountInCapitals(*amount));
    const Session& user = Session::current();
    AdjustmentOutcome o;
    if (!guarded([&] { o = saveAdjustment(Db::shared(), in, user.CurrentDeptNo, user.CurrentUserNo, user.CurrentUserName); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    std::optional<AdjustmentRow> stored;
    guarded([&] { stored = readAdjustmentRow(Db::shared(), o.id); });
    if (stored) {
        const int row = o.inserted ? appendGridRow(MSFlexGrid1, o.id, {}) : MSFlexGrid1->Row();
        setTick(row, false);
        writeRow(row, *stored, RemarkColumn::Stored);
        MSFlexGrid1->setRow(row);
        Text1[1]->setText(stored->number);
        Text1[4]->setText(stored->capitals);
    }
    Messages::info(o.inserted ? QStringLiteral("新增成功，请核对新增的数据！") : QStringLiteral("修改成功，请核对修改的数据！"));
    setMode(Mode::Editing);
}

void AdjustmentFrame::SSCommand5_Click()
{
    const int row = MSFlexGrid1->Row();
    if (row < 1 || row >= MSFlexGrid1->Rows()) return;
    AdjustmentOutcome o;
    const qint64 id = MSFlexGrid1->RowData(row).toLongLong();
    // The month closing refuses before the question is put.
    if (!guarded([&] { o = deleteRefusedBeforeAsking(Db::shared(), m_payer, id, Session::current().CurrentDeptNo); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    const QString question = isContract() ? QStringLiteral("确定要删除[%1]的应收帐款吗？") : QStringLiteral("确定要删除[%1]单据");
    if (!Messages::askYesNo(question.arg(row), Messages::programName(), MsgIcon::None)) return;
    if (!guarded([&] { o = deleteAdjustment(Db::shared(), m_payer, id, Session::current().CurrentDeptNo); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    m_loaded.remove(id);
    m_ticked.remove(id);
    MSFlexGrid1->RemoveItem(row);
    renumber();
}

void AdjustmentFrame::renumber()
{
    for (int r = 1; r < MSFlexGrid1->Rows(); ++r) MSFlexGrid1->setTextMatrix(r, Seq, QString::number(r));
}

void AdjustmentFrame::SSCommand7_Click()
{
    const QList<int> ticked = tickedRows();
    Decimal total;
    for (int r : ticked) {
        const QVariant amount = m_loaded.value(MSFlexGrid1->RowData(r).toLongLong()).amount; // the kept row's amount
        if (!amount.isNull()) total += amount.value<Decimal>();
    }
    if (ticked.isEmpty()) {
        Messages::info(QStringLiteral("请选择需要批量修改收款日期的记录"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    Text3->setDate(QDate::currentDate());
    Text4->setText(QString::number(ticked.size()));
    Text5->setText(total.toString(2));
    if (Text2) Text2->setText(QString::number(ticked.size()));
    if (Text6) Text6->setText(total.toString(2));
    Picture1->adjustSize();
    const QPoint under = batchButton->mapTo(this, QPoint(batchButton->width() - Picture1->width(), batchButton->height()));
    Picture1->openAt(under);
    Text3->edit()->selectAll();
    Text3->edit()->setFocus();
}

void AdjustmentFrame::Command1_Click()
{
    if (!Text3->isAcceptable()) {
        Messages::info(QStringLiteral("请输入正确的收款日期"), Messages::appTitle(), MsgIcon::None);
        Text3->edit()->selectAll();
        Text3->edit()->setFocus();
        return;
    }
    // The contract screen asks first; the parking screen changes the dates at once.
    if (isContract() && !Messages::askYesNo(QStringLiteral("确定要进行收款日期的修改吗？"), QStringLiteral("修改提醒"), MsgIcon::Information))
        return;
    QList<qint64> ids;
    const QList<int> ticked = tickedRows();
    for (int r : ticked) ids << MSFlexGrid1->RowData(r).toLongLong();
    AdjustmentOutcome o;
    if (!guarded([&] { o = setCollectionDates(Db::shared(), ids, Text3->date(), Session::current().CurrentDeptNo); }))
        return;
    if (!o.ok) {
        refused(o);
        return;
    }
    for (int r : ticked) {
        const qint64 id = MSFlexGrid1->RowData(r).toLongLong();
        if (!o.newIds.contains(id)) continue;
        std::optional<AdjustmentRow> stored;
        guarded([&] { stored = readAdjustmentRow(Db::shared(), id); });
        if (stored) writeRow(r, *stored);
    }
    Picture1->close();
}

void AdjustmentFrame::Command2_Click()
{
    if (!isContract()) {
        Picture1->close();
        return;
    }
    const std::optional<Decimal> amount = Text7->decimal();
    if (!amount || amount->isZero()) {
        Messages::info(QStringLiteral("请输入应收金额！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要复制应收帐款吗？"), QStringLiteral("新增应收款提醒"), MsgIcon::Information)) return;
    QList<qint64> ids;
    for (int r : tickedRows()) ids << MSFlexGrid1->RowData(r).toLongLong();
    const Session& user = Session::current();
    AdjustmentOutcome o;
    if (!guarded(
            [&] { o = copyReceivables(Db::shared(), ids, Text7->text(), user.CurrentDeptNo, user.CurrentUserNo, QDate::currentDate()); }))
        return;
    if (!o.ok) {
        refused(o);
        return;
    }
    显示单据();
    Picture1->close();
}
