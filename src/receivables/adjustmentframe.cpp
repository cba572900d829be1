/*
 * Runs the adjustment screen for contract or parking payers, with isContract() choosing between
 * the two layouts and sets of rules. Choosing an office fills the tree, clicking a contract or
 * registration loads its rows for the chosen fee item, and clicking a row fills the edit area.
 * m_loaded keeps the listed rows and m_ticked the ticked ones, both by the id that the grid row
 * carries as its data, so grid, kept rows and ticks have to change together. Save and delete work
 * on the grid's current row, the batch commands on the ticked rows. Database work goes through
 * guarded(), refusals go to refused(), and after a success the list is brought up to date.
 */
#include "receivables/adjustmentframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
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
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "receivables/adjustmentbatchpanel.h"
#include "receivables/adjustmenteditarea.h"
#include "receivables/monthclosing.h"
#include "reference/reference_data.h"

using namespace receivables;

namespace {

// What a tree item keeps for later clicks: its node key, the payer's key, the tag, the node kind
// as an int, and the payer's title. showOfficePayers writes them; payerClicked and chooseNode read
// them.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kPayerRole = Qt::UserRole + 1;
constexpr int kTagRole = Qt::UserRole + 2;
constexpr int kKindRole = Qt::UserRole + 3;
constexpr int kTitleRole = Qt::UserRole + 4;
const QColor kTicked(255, 128, 128);
const QString kTick = QStringLiteral("√");

// A failure of the tree click or the save, told as the screens' trapped error: the
// plain sentence of a known kind, then the error number, one blank and the handler's
// name, under the program's title. A refusal stands as it is.
FailureReport toldByHandler(const QString& handler)
{
    // The name is captured by value, because the report is called after this function has
    // returned.
    return [handler](const DbError& e) {
        Messages::show(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + handler, Messages::appTitle(),
                       MsgIcon::None, MsgButtons::Ok);
    };
}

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

// Builds the widgets first, then the batch panel, then the connections, and loads the lists last,
// so that every widget that a handler or a loader touches already exists.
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
        m_showCancelled = new QCheckBox(QStringLiteral("显示时包含已注销车主"), this);
        m_showCancelled->setObjectName(QStringLiteral("Check1"));
        officeLayout->addWidget(m_showCancelled);
    }
    m_payers = new QTreeWidget(this);
    m_payers->setObjectName(QStringLiteral("TreeView1"));
    m_payers->setHeaderHidden(true);
    officeLayout->addWidget(m_payers, 1);
    auto* itemFrame = new QGroupBox(QStringLiteral("选择收费项目"), this);
    itemFrame->setObjectName(QStringLiteral("Frame3"));
    m_feeItem = new CodedCombo(itemFrame, QStringLiteral("Combo3"));
    (new QVBoxLayout(itemFrame))->addWidget(m_feeItem);
    auto* left = new QVBoxLayout;
    left->addWidget(officeFrame, 1);
    left->addWidget(itemFrame);
    auto* leftWidget = new QWidget(this);
    leftWidget->setLayout(left);
    leftWidget->setFixedWidth(290);
    left->setContentsMargins(0, 0, 0, 0);

    // Right: header line and batch button, the list, the edit area, the buttons.
    m_contractLine = new QLabel(this);
    m_contractLine->setObjectName(QStringLiteral("Label8"));
    m_batch =
        namedButton(this, contract ? QStringLiteral("批量修改") : QStringLiteral("批量修改收款日期"), QStringLiteral("SSCommand7"));
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(m_contractLine, 1);
    headerRow->addWidget(m_batch);

    QList<GridColumn> columns = {{QStringLiteral("序")},
                                 {QStringLiteral("选择"), -1, contract ? Grid::AlignCenter : Grid::AlignGeneral},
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
    // The last column has width 0 and holds data that is not shown: the fee period on the contract
    // screen, the nature code on the parking screen. That makes 17 + 4 = 21 columns for contracts
    // and 17 + 2 = 19 for parking. Loops that stop at m_cols - 1 leave this column out, so it has
    // to stay last.
    if (contract)
        columns << GridColumn{QStringLiteral("表具编号    ")} << GridColumn{QStringLiteral("表具种类")}
                << GridColumn{QStringLiteral("备注       ")} << GridColumn{QStringLiteral("收费时段ID"), 0};
    else
        columns << GridColumn{QStringLiteral("备注       ")} << GridColumn{QString(), 0};
    m_cols = int(columns.size());
    m_rows = makeGrid(QStringLiteral("MSFlexGrid1"), columns);
    m_rows->setFixedCols(1);

    m_edit = new AdjustmentEditArea(contract, this);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture2"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addStretch(1);
    m_add = namedButton(bar, QStringLiteral("新增"), QStringLiteral("SSCommand3"));
    m_save = namedButton(bar, QStringLiteral("确定"), QStringLiteral("SSCommand4"));
    m_delete = namedButton(bar, QStringLiteral("删除"), QStringLiteral("SSCommand5"));
    m_close = namedButton(bar, QStringLiteral("退出"), QStringLiteral("Command3"));
    for (QPushButton* b : {m_add, m_save, m_delete, m_close}) {
        b->setMinimumWidth(85);
        barLayout->addWidget(b);
    }

    auto* right = new QVBoxLayout;
    right->addLayout(headerRow);
    right->addWidget(m_rows, 1);
    right->addWidget(m_edit);
    right->addWidget(bar);

    auto* body = new QHBoxLayout;
    body->addWidget(leftWidget);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 0);
    outer->addLayout(body, 1);
    // The contract screen: "部门", the department, "岗位", the post and the user, each
    // name after a blank; the parking screen: the user, the department and the post
    // after their captions, without the blank.
    QStatusBar* status = newStatusBar(this);
    const Session& user = Session::current();
    if (contract) {
        addStatusPanels(status,
                        {QStringLiteral("部门"), QLatin1Char(' ') + user.CurrentDeptName, QStringLiteral("岗位"),
                         QLatin1Char(' ') + user.CurrentPostName + QLatin1Char(' ') + user.CurrentUserName},
                        3);
    } else {
        status->setObjectName(QStringLiteral("StatusBar2"));
        addStatusPanels(status, operatorPanelTexts(user), 5);
    }
    outer->addWidget(status);

    // Comes after the grid, the tree, the fee item and the buttons, whose pointers the panel is
    // given to lock, and before the connections to the panel's signals.
    buildPanel();

    connect(this, &ListScreen::officeChosen, this, [this] { showOfficePayers(); });
    if (m_showCancelled) connect(m_showCancelled, &QCheckBox::toggled, this, [this] { showOfficePayers(); });
    connect(m_payers, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { payerClicked(item); });
    connect(m_rows, &Grid::cellClickedAt, this, [this](int row, int col) { rowClicked(row, col); });
    // The add button doubles as cancel while a new row is being entered. Its caption follows the
    // mode here, so code that changes the mode need not touch the button.
    connect(this, &ListScreen::modeChanged, this,
            [this](Mode m) { m_add->setText(m == Mode::Adding ? QStringLiteral("取消") : QStringLiteral("新增")); });
    connect(m_add, &QPushButton::clicked, this, [this] { addClicked(); });
    connect(m_save, &QPushButton::clicked, this, [this] { saveClicked(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteClicked(); });
    connect(m_batch, &QPushButton::clicked, this, [this] { batchClicked(); });
    connect(m_batchPanel, &AdjustmentBatchPanel::changeDatesRequested, this, [this] { changeDatesClicked(); });
    connect(m_batchPanel, &AdjustmentBatchPanel::copyOrCancelRequested, this, [this] { copyOrCancelClicked(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeScreen(this); });

    setMode(Mode::Editing);
    loadLists();
    if (contract)
        maximiseOnActivation(this);
    else
        centreWhenFirstShown(this);
    resize(1000, 640);
}

void AdjustmentFrame::buildPanel()
{
    m_batchPanel = new AdjustmentBatchPanel(isContract(), this);
    // Locked as every list screen's panel locks: the office choice and the list, then the
    // tree, the fee item and the row commands.
    m_batchPanel->setLocked({officeChoice(), m_rows, m_payers, m_feeItem, m_add, m_save, m_delete});
}

// Everything is read in one guarded step, so a read that fails also keeps the lists after it from
// being filled. The building range is kept for contracts, whose tree is read with it.
void AdjustmentFrame::loadLists()
{
    guarded([this] {
        Db& db = Db::shared();
        const Session& user = Session::current();
        QList<QPair<QString, QString>> offices;
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) offices.append({o.code, o.name});
        setOffices(offices);
        if (isContract()) m_range = buildingRange(db, user.CurrentUserNo);
        m_edit->loadNaturesAndMethods(db);
        for (const auto& [code, name] : adjustmentFeeItems(db, m_payer)) m_feeItem->addCoded(code, name);
        // Starts with no fee item chosen, so payerClicked asks for one before it loads any rows.
        m_feeItem->setCurrentIndex(-1);
        m_edit->loadMeterKinds(db);
    });
}

// The header line is filled for contract nodes only, so for parking payers this text is empty.
QString AdjustmentFrame::statusText() const
{
    return m_contractLine->text();
}

// Reads the nodes into a local list first and clears the tree only after the read has succeeded,
// so a failed read leaves the old tree standing.
void AdjustmentFrame::showOfficePayers()
{
    const QString office = officeCode();
    if (office.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<PayerNode> nodes;
    const bool ok = guarded([&] {
        nodes = isContract() ? contractTree(Db::shared(), office, m_range, QDate::currentDate())
                             : parkingTree(Db::shared(), office, m_showCancelled && m_showCancelled->isChecked());
    });
    // Restored before the test of ok, so the wait cursor goes away after a failure too.
    QApplication::restoreOverrideCursor();
    if (!ok) return;
    m_payers->clear();
    // Finds a node's parent among the items already made. The list therefore has to name parents
    // before their children: a node whose parent key is not yet known becomes a top-level item. If
    // a key came twice, later children would hang under the second item.
    QHash<QString, QTreeWidgetItem*> byKey;
    QStyle* style = QApplication::style();
    for (const PayerNode& n : nodes) {
        QTreeWidgetItem* parentItem = byKey.value(n.parentKey);
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(m_payers);
        item->setText(0, n.text);
        item->setData(0, kKeyRole, n.key);
        item->setData(0, kPayerRole, n.payerKey);
        item->setData(0, kTagRole, n.tag);
        // Stored as an int, which payerClicked casts back to NodeKind.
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
    if (m_payers->topLevelItemCount() > 0) m_payers->topLevelItem(0)->setExpanded(true);
}

// Searches the whole tree, collapsed branches included, and does what a mouse click would do. True
// means that the node was found, not that its rows could be loaded.
bool AdjustmentFrame::chooseNode(const QString& key)
{
    for (QTreeWidgetItemIterator it(m_payers); *it; ++it)
        if ((*it)->data(0, kKeyRole).toString() == key) {
            m_payers->setCurrentItem(*it);
            // Called directly because setCurrentItem does not emit itemClicked, so the connected
            // handler would not run.
            payerClicked(*it);
            return true;
        }
    return false;
}

// Empties the list, kept rows, ticks, payer key, boxes and header line before looking at the node,
// so nothing of the previous payer stays behind. A building or folder node stops at that empty
// state, because only contracts and registrations stand for a payer.
void AdjustmentFrame::payerClicked(QTreeWidgetItem* node)
{
    m_rows->clearBody();
    m_loaded.clear();
    m_ticked.clear();
    m_payerKey.clear();
    m_edit->clearBoxes();
    m_contractLine->clear();
    if (!node) return;
    const auto kind = NodeKind(node->data(0, kKindRole).toInt());
    if (kind == NodeKind::Contract || kind == NodeKind::Registration) {
        m_payerKey = node->data(0, kPayerRole).toString();
        if (kind == NodeKind::Contract)
            m_contractLine->setText(QStringLiteral("合同编号：") + m_payerKey + QStringLiteral("  客户名称：") +
                            node->data(0, kTitleRole).toString() + QStringLiteral(" 座落：") + node->data(0, kTagRole).toString());
        // The payer key is already set here, but no rows are loaded. The fee item is read at each
        // fill, so after choosing one the user clicks the payer again.
        if (m_feeItem->code().isEmpty()) {
            Messages::info(QStringLiteral("请选择收费项目!"), windowTitle(), MsgIcon::None);
            return;
        }
        // A failed fill ends the click: the state stays as it was.
        if (!显示单据(toldByHandler(QStringLiteral("TreeView1_NodeClick")))) return;
    }
    setMode(Mode::Editing);
}

// Loads the rows of m_payerKey for the chosen fee item. Ticks are dropped along with the old rows,
// so a reload after copying starts with none. When the read fails the list stays empty and the
// result is false, which payerClicked uses to end the click.
bool AdjustmentFrame::显示单据(const FailureReport& report)
{
    m_rows->clearBody();
    m_loaded.clear();
    m_ticked.clear();
    QList<AdjustmentRow> rows;
    if (!guarded([&] { rows = listAdjustmentRows(Db::shared(), m_payer, m_payerKey, m_feeItem->code()); }, report)) return false;
    // Redrawing is off while the rows go in, as writeRow also sets cells and column widths for
    // each one. It has to be switched on again before returning.
    m_rows->setRedraw(false);
    for (const AdjustmentRow& r : rows) {
        // The row gets its id on being appended, before writeRow asks isTicked, which looks the
        // row up by that id.
        const int row = appendGridRow(m_rows, r.id, {});
        writeRow(row, r);
    }
    m_rows->setRedraw(true);
    m_edit->clearBoxes();
    // Undoes what showRow or refused switched off for an earlier row, so a new payer starts with
    // its commands available.
    m_add->setEnabled(true);
    m_save->setEnabled(true);
    m_delete->setEnabled(true);
    return true;
}

// Renews the kept copy of the row together with its cells, so that later clicks and the batch
// total use the values on show. The tick mark is written again from m_ticked, so rewriting a
// ticked row keeps its mark; the tick's colour is set by setTick alone.
void AdjustmentFrame::writeRow(int row, const AdjustmentRow& r, RemarkColumn remark)
{
    m_loaded.insert(r.id, r);
    // The first 17 cells follow the order of Col, and each screen then adds its own to fill the
    // remaining columns.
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
    setGridRow(m_rows, row, r.id, cells);
    widenColumns(row);
}

// Widens columns to fit one row's texts and never narrows them, so each column ends up fitting the
// widest text written so far. Widths are in twips: at 15 twips to the pixel, a text 40 pixels wide
// asks for (40 + 6) * 15 + 90 = 780.
void AdjustmentFrame::widenColumns(int row)
{
    const QFontMetrics fm(m_rows->font());
    for (int c = 0; c < m_cols - 1; ++c) {
        const int want = (fm.horizontalAdvance(m_rows->TextMatrix(row, c)) + 6) * Grid::kTwipsPerPixel + 90;
        if (want > m_rows->ColWidth(c)) m_rows->setColWidth(c, want);
    }
}

// Ticks are kept by row id and not by position, so they stay with their rows when a deletion moves
// the rows below it up. The header row and positions past the end count as not ticked.
bool AdjustmentFrame::isTicked(int row) const
{
    return row >= 1 && row < m_rows->Rows() && m_ticked.contains(m_rows->RowData(row).toLongLong());
}

// Gives grid positions in list order, starting at 1 because row 0 is the header. They hold only
// until a row is added or removed.
QList<int> AdjustmentFrame::tickedRows() const
{
    QList<int> out;
    for (int r = 1; r < m_rows->Rows(); ++r)
        if (isTicked(r)) out << r;
    return out;
}

// Keeps the set, the mark and the colour in step, so ticks should be changed through here. The
// colour runs from the tick column to the last visible one; the sequence column and the hidden
// last column are left out.
void AdjustmentFrame::setTick(int row, bool on)
{
    const qint64 id = m_rows->RowData(row).toLongLong();
    if (on)
        m_ticked.insert(id);
    else
        m_ticked.remove(id);
    m_rows->setTextMatrix(row, Tick, on ? kTick : QString());
    for (int c = Tick; c < m_cols - 1; ++c) m_rows->setCellBackColor(row, c, on ? kTicked : QColor());
}

void AdjustmentFrame::rowClicked(int row, int col)
{
    if (row < 1 || row >= m_rows->Rows()) return;
    // Makes the clicked row the current one, which save, delete and the cancelling of a new row
    // later work on.
    m_rows->setRow(row);
    // A row with a receipt number is never ticked: the batch commands leave it alone.
    const bool onReceipt = !m_loaded.value(m_rows->RowData(row).toLongLong()).receiptNo.isEmpty();
    if (col == Tick && !onReceipt) setTick(row, !isTicked(row));
    showRow(row);
}

void AdjustmentFrame::showRow(int row)
{
    // An id that is not in m_loaded gives a default row, so the boxes are filled from that.
    const AdjustmentRow r = m_loaded.value(m_rows->RowData(row).toLongLong());
    // The contract screen leaves a new row for the clicked one and offers its commands
    // by the receipt; the parking screen keeps its state and commands (a click while a
    // new row is entered fills the boxes for it), and its save and delete refuse a row
    // on a receipt themselves.
    if (isContract()) {
        setMode(Mode::Editing);
        // A receipt number or a receipt book is enough to switch save and delete off for this row.
        const bool onReceipt = !r.receiptNo.isEmpty() || !r.receiptBook.isEmpty();
        m_save->setEnabled(!onReceipt);
        m_delete->setEnabled(!onReceipt);
        m_batch->setEnabled(true);
    }
    m_edit->showRow(r);
}

// Starts a new row or, when one is already being entered, gives it up and puts the current grid
// row back into the boxes.
void AdjustmentFrame::addClicked()
{
    if (mode() != Mode::Adding) {
        setMode(Mode::Adding);
        // An earlier click on a row with a receipt may have switched save off, which would block
        // saving the new row. Cancelling goes through showRow, which sets the button for the
        // current row again.
        if (isContract()) m_save->setEnabled(true);
        m_edit->clearForNew();
        return;
    }
    const int row = m_rows->Row();
    if (row >= 1 && row < m_rows->Rows())
        showRow(row);
    else
        m_edit->clearBoxes();
    setMode(Mode::Editing);
}

// Gathers what the save needs from the screen and the edit area. Id 0 stands for a new row,
// otherwise the current grid row gives the id, so in editing mode the caller first has to make
// sure that there is a current row, as saveClicked does.
AdjustmentInput AdjustmentFrame::input() const
{
    AdjustmentInput in;
    in.payer = m_payer;
    in.id = mode() == Mode::Adding ? 0 : m_rows->RowData(m_rows->Row()).toLongLong();
    in.payerKey = m_payerKey;
    in.itemCode = m_feeItem->code();
    m_edit->fillInput(in);
    return in;
}

// Shared by save, delete and both batch commands. A refusal marked as closing ends the entry of a
// new row, and with saveClosed it switches delete off as well.
void AdjustmentFrame::refused(const AdjustmentOutcome& o)
{
    if (o.closing) {
        setMode(Mode::Editing);
        if (o.saveClosed) m_delete->setEnabled(false);
    }
    const MsgIcon icon = o.tone == AdjustmentOutcome::Tone::Stop          ? MsgIcon::Critical
                         : o.tone == AdjustmentOutcome::Tone::Information ? MsgIcon::Information
                                                                          : MsgIcon::None;
    Messages::info(o.message, o.title.isEmpty() ? Messages::programName() : o.title, icon);
    // Done after the message has been shown, so the cursor ends up in the refused box. A refusal
    // that names no box leaves the focus alone.
    m_edit->focusBox(o.field);
}

// Takes the input, saves it, then reads the stored row back and shows that instead of the typed
// values, so the list holds what the database holds.
void AdjustmentFrame::saveClicked()
{
    const bool adding = mode() == Mode::Adding;
    if (!adding && (m_rows->Row() < 1 || m_rows->Row() >= m_rows->Rows())) return;
    const AdjustmentInput in = input();
    // The capitals of a checked amount stay in their box even when the closing refuses.
    if (checkAdjustment(in).ok)
        if (const std::optional<Decimal> amount = Decimal::parse(in.amount.trimmed())) m_edit->showCapitals(AmountInCapitals(*amount));
    const Session& user = Session::current();
    AdjustmentOutcome o;
    const FailureReport saveFailed = toldByHandler(QStringLiteral("SSCommand4_click"));
    if (!guarded([&] { o = saveAdjustment(Db::shared(), in, user.CurrentDeptNo, user.CurrentUserNo, user.CurrentUserName); }, saveFailed))
        return;
    if (!o.ok) {
        refused(o);
        return;
    }
    std::optional<AdjustmentRow> stored;
    // The save has succeeded by this point. If the row cannot be read back, the failure is told,
    // the list and boxes stay as they are, and the success message still follows.
    guarded([&] { stored = readAdjustmentRow(Db::shared(), o.id); }, saveFailed);
    if (stored) {
        // A new row is appended with the id the save returned; a changed one keeps its place.
        const int row = o.inserted ? appendGridRow(m_rows, o.id, {}) : m_rows->Row();
        // A saved row loses its tick. setTick comes before writeRow so that the set is already
        // right when the cells are written, and it takes the colour off as well.
        setTick(row, false);
        writeRow(row, *stored, RemarkColumn::Stored);
        // The saved row becomes the current one, so a new row can be changed or deleted at once
        // without being clicked first.
        m_rows->setRow(row);
        m_edit->showNumber(stored->number);
        m_edit->showCapitals(stored->capitals);
    }
    Messages::info(o.inserted ? QStringLiteral("新增成功，请核对新增的数据！") : QStringLiteral("修改成功，请核对修改的数据！"));
    // After an insert this leaves the adding state, so the next save changes the row instead of
    // adding another.
    setMode(Mode::Editing);
}

// Asks the database side twice: once before the question, so the user is not asked about a row
// that cannot go, and again in the delete itself, whose outcome is checked in the same way.
void AdjustmentFrame::deleteClicked()
{
    const int row = m_rows->Row();
    if (row < 1 || row >= m_rows->Rows()) return;
    AdjustmentOutcome o;
    // Read while the row is still in the grid; the kept row and the tick are removed by this id
    // below.
    const qint64 id = m_rows->RowData(row).toLongLong();
    // The parking screen tells a failed delete by the error's number and description,
    // with the stop icon, under the program's name.
    const FailureReport deleteFailed = isContract() ? FailureReport() : [](const DbError& e) {
        Messages::show(e.isRefusal() ? e.text() : e.plainLead() + e.nativeCode() + QLatin1Char(' ') + e.description(),
                       Messages::programName(), MsgIcon::Critical, MsgButtons::Ok);
    };
    // The month closing refuses before the question is put.
    if (!guarded([&] { o = deleteRefusedBeforeAsking(Db::shared(), m_payer, id, Session::current().CurrentDeptNo); }, deleteFailed)) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    const QString question = isContract() ? QStringLiteral("确定要删除[%1]的应收帐款吗？") : QStringLiteral("确定要删除[%1]单据");
    // The number in the question is the row's position in the list, not the receivable's own
    // number: for the third row it reads [3].
    if (!Messages::askYesNo(question.arg(row), Messages::programName(), MsgIcon::None)) return;
    if (!guarded([&] { o = deleteAdjustment(Db::shared(), m_payer, id, Session::current().CurrentDeptNo); }, deleteFailed)) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    m_loaded.remove(id);
    m_ticked.remove(id);
    m_rows->RemoveItem(row);
    renumber();
}

// Closes the gap in the sequence column after a deletion. Removing row 2 of 4 leaves 1, 3, 4,
// which become 1, 2, 3.
void AdjustmentFrame::renumber()
{
    for (int r = 1; r < m_rows->Rows(); ++r) m_rows->setTextMatrix(r, Seq, QString::number(r));
}

// Opens the batch panel with the count and sum of the ticked rows. A row without an amount is
// counted but adds nothing: with 100, no amount and 50 the panel shows 3 rows and 150.
void AdjustmentFrame::batchClicked()
{
    const QList<int> ticked = tickedRows();
    Decimal total;
    for (int r : ticked) {
        // Taken from the kept row as a number, so the text formatted for the grid need not be
        // parsed.
        const QVariant amount = m_loaded.value(m_rows->RowData(r).toLongLong()).amount; // the kept row's amount
        if (!amount.isNull()) total += amount.value<Decimal>();
    }
    if (ticked.isEmpty()) {
        Messages::info(QStringLiteral("请选择需要批量修改收款日期的记录"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    // The figures are set once, on opening. The list and the tree are among what the panel locks,
    // so the ticked rows should still match the figures when a command is confirmed.
    m_batchPanel->openFor(int(ticked.size()), total, m_batch);
}

// Sets one collection date on all ticked rows. An unreadable date, a "no" to the question, a
// failure or a refusal each return early and leave the panel open, so the user can correct the
// entry and try again.
void AdjustmentFrame::changeDatesClicked()
{
    if (!m_batchPanel->dateAcceptable()) {
        Messages::info(QStringLiteral("请输入正确的收款日期"), Messages::appTitle(), MsgIcon::None);
        m_batchPanel->focusDate();
        return;
    }
    // The contract screen asks first; the parking screen changes the dates at once.
    if (isContract() && !Messages::askYesNo(QStringLiteral("确定要进行收款日期的修改吗？"), QStringLiteral("修改提醒"), MsgIcon::Information))
        return;
    QList<qint64> ids;
    const QList<int> ticked = tickedRows();
    // Positions and ids are collected together. No row is added or removed before the loop below,
    // so the positions still point at the same rows there.
    for (int r : ticked) ids << m_rows->RowData(r).toLongLong();
    AdjustmentOutcome o;
    if (!guarded([&] { o = setCollectionDates(Db::shared(), ids, m_batchPanel->date(), Session::current().CurrentDeptNo); })) return;
    if (!o.ok) {
        refused(o);
        return;
    }
    for (int r : ticked) {
        const qint64 id = m_rows->RowData(r).toLongLong();
        // Only rows whose id comes back in the outcome are read again; the others keep their
        // cells.
        if (!o.newIds.contains(id)) continue;
        std::optional<AdjustmentRow> stored;
        // Each row has its own guarded read, so one that fails keeps its old cells while the loop
        // goes on to the next.
        guarded([&] { stored = readAdjustmentRow(Db::shared(), id); });
        if (stored) writeRow(r, *stored);
    }
    m_batchPanel->close();
}

// Handles the panel's second button, which cancels on the parking screen and copies the ticked
// receivables on the contract screen.
void AdjustmentFrame::copyOrCancelClicked()
{
    if (!isContract()) {
        m_batchPanel->close();
        return;
    }
    // The parsed amount serves this test only, where an unreadable entry and a zero such as 0.00
    // get the same message. The copy itself is given the text as typed.
    const std::optional<Decimal> amount = m_batchPanel->copyAmount();
    if (!amount || amount->isZero()) {
        Messages::info(QStringLiteral("请输入应收金额！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要复制应收帐款吗？"), QStringLiteral("新增应收款提醒"), MsgIcon::Information)) return;
    QList<qint64> ids;
    for (int r : tickedRows()) ids << m_rows->RowData(r).toLongLong();
    const Session& user = Session::current();
    AdjustmentOutcome o;
    if (!guarded([&] {
            o = copyReceivables(Db::shared(), ids, m_batchPanel->copyAmountText(), user.CurrentDeptNo, user.CurrentUserNo,
                                QDate::currentDate());
        }))
        return;
    if (!o.ok) {
        refused(o);
        return;
    }
    // The copies are new rows, so the whole list is read again, which also drops the ticks. The
    // result is not looked at: the copying is done, and the panel closes even if the reload fails.
    显示单据();
    m_batchPanel->close();
}
