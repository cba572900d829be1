#include "fitout/frm装修登记.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "collection/claimprint.h"
#include "collection/deskchoices.h"
#include "collection/frm票据打印.h"
#include "collection/invoicewindows.h"
#include "common/blob.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/reportframe.h"
#include "common/module.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "fitout/feecolumns.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/frm装修违章处理.h"


using namespace fitoutscreen;

frm装修登记::frm装修登记(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm装修登记"));
    setWindowTitle(S("装修登记"));
    maximiseOnActivation(this);
    auto* outer = new QVBoxLayout(this);
    auto* main = new QHBoxLayout;
    outer->addLayout(main, 1);

    buildLeftSide(main);
    buildRightSide(main);
    buildBottomRow(outer);
    buildFeeGridEditors();

    buildPanels();

    // Opening: offices, building range, receipt types, fee items, dates.
    const Session& s = Session::current();
    Db& db = Db::shared();
    runGuarded(
        [&] {
            for (const reference::OfficeChoice& o : reference::userOffices(db, s))
                Combo1->addCoded(o.code, o.name);
            Combo1->setCurrentIndex(-1);
            m_buildings = buildingrange::buildingIds(db, s.CurrentUserNo);
            m_types = fitout::receiptTypes(db);
            m_items = fitout::feeItems(db);
        },
        reportFitOutFailure);
    Picture4->setSource(m_buildings, [this] { return officeCode(); });
    for (const fitout::FeeItem& i : m_items) List1->addItem(i.name);
    for (const fitout::ReceiptType& t : m_types) List2->addItem(t.text());
    const QDate today = QDate::currentDate();
    Text1[9]->setText(userDateText(today));
    Text1[8]->setText(userDateText(today.addMonths(-1)));
    for (QPushButton* b : {Command1, Command3, Command16, Command8, Command9, Command10, Command17, Command4, Command5}) b->setEnabled(false);
    MSFlexGrid1->setRows(2);
    m_rows = {fitout::FeeRow()};
    showFeeRow(0);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
    connect(Command20, &QPushButton::clicked, this, [this] { Command20_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int r = MSFlexGrid1->Row(), c = MSFlexGrid1->Col();
        if (r < 1 || r > m_rows.size()) return;
        fitout::FeeRow& f = m_rows[r - 1];
        QString* field = c == kItem ? &f.item : c == kQty ? &f.quantity : c == kPrice ? &f.unitPrice : c == kAmount ? &f.amount : nullptr;
        if (!field) return;
        *field = t;
        MSFlexGrid1->setTextMatrix(r, c, t);
    });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { Text2_Enter(); });
    connect(Command7, &QPushButton::clicked, this, [this] { showListUnder(List1, MSFlexGrid1->Row(), MSFlexGrid1->Col()); });
    connect(m_typeArrow, &QPushButton::clicked, this, [this] { showListUnder(List2, MSFlexGrid1->Row(), MSFlexGrid1->Col()); });
    connect(m_bookArrow, &QPushButton::clicked, this, [this] { showListUnder(List3, MSFlexGrid1->Row(), MSFlexGrid1->Col()); });
    connect(m_sheetArrow, &QPushButton::clicked, this, [this] { showListUnder(List4, MSFlexGrid1->Row(), MSFlexGrid1->Col()); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { List1_Click(List1->row(i)); });
    connect(List2, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { List2_Click(List2->row(i)); });
    connect(List3, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { List3_Click(List3->row(i)); });
    connect(List4, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { List4_Click(List4->row(i)); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideCellEditors(); });
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { hideCellEditors(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    // Documents of an ended registration stay as they are: a click offers deleting only while the works go on.
    connect(ListView1, &QListWidget::itemClicked, this, [this] { Command5->setEnabled(m_loaded != 0 && m_loadedRunning); });
    connect(ListView1, &QListWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
}

// Left: office, tree, range of ended fit-outs, the documents.
void frm装修登记::buildLeftSide(QHBoxLayout* main)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(namedLabel(this, S("区域")));
    Combo1 = new CodedCombo(this, S("Combo1"));
    officeRow->addWidget(Combo1, 1);
    left->addLayout(officeRow);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(S("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(240);
    // A long address scrolls sideways instead of ending in "…".
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);
    left->addWidget(TreeView1, 1);
    // The range's caption over its two boxes keeps this side narrow, so that every
    // fee column fits beside it in a 1024x768 window.
    auto* frame = new QGroupBox(S("装修结束户显示设置"), this);
    frame->setObjectName(S("Frame1"));
    auto* rangeRows = new QVBoxLayout(frame);
    rangeRows->addWidget(namedLabel(frame, S("完工日期范围：")));
    auto* range = new QHBoxLayout;
    rangeRows->addLayout(range);
    for (int i : {8, 9}) {
        Text1[i] = namedLineEdit(frame, S("Text1_%1").arg(i));
        Text1[i]->setMaximumWidth(100);
        range->addWidget(Text1[i]);
        if (i == 8) range->addWidget(namedLabel(frame, S("~")));
    }
    left->addWidget(frame);
    // The registration's documents.
    auto* docs = new QGroupBox(S("装修资料"), this);
    docs->setObjectName(S("Frame2"));
    auto* docRows = new QVBoxLayout(docs);
    ListView1 = new QListWidget(docs);
    ListView1->setObjectName(S("ListView1"));
    ListView1->setMaximumHeight(96);
    docRows->addWidget(ListView1);
    auto* docButtons = new QHBoxLayout;
    Command4 = namedButton(docs, S("添加资料"), S("Command4"));
    Command5 = namedButton(docs, S("删除资料"), S("Command5"));
    docButtons->addWidget(Command4);
    docButtons->addWidget(Command5);
    docRows->addLayout(docButtons);
    left->addWidget(docs);
    main->addLayout(left, 0);
}

// Right: the registration's fields, the fees.
void frm装修登记::buildRightSide(QHBoxLayout* main)
{
    auto* right = new QVBoxLayout;
    auto* form = new QGridLayout;
    const char* labels[] = {"", "装修地址", "装修户名称", "联系电话", "开工日期", "装修单位", "装修负责人", "联系电话"};
    for (int i = 0; i <= 7; ++i) {
        Text1[i] = namedLineEdit(this, S("Text1_%1").arg(i));
        if (i == 0) continue;
        const int r = i <= 2 ? i - 1 : 2 + (i - 3) / 2;
        const int c = i <= 2 ? 0 : ((i - 3) % 2) * 2;
        form->addWidget(namedLabel(this, S(labels[i])), r, c);
        form->addWidget(Text1[i], r, c + 1, 1, i <= 2 ? 3 : 1);
    }
    for (int i : {0, 1, 2}) Text1[i]->setReadOnly(true);
    const char* checks[] = {"有设计方案(图)", "领取(告知)装修须知", "设计方案认可"};
    auto* checkRow = new QHBoxLayout;
    for (int i : {0, 2, 1}) {
        m_formChecks[i] = new QCheckBox(S(checks[i]), this);
        m_formChecks[i]->setObjectName(S("Check1_%1").arg(i));
        checkRow->addWidget(m_formChecks[i]);
    }
    checkRow->addStretch(1);
    form->addLayout(checkRow, 5, 0, 1, 4);
    right->addLayout(form);
    right->addWidget(namedLabel(this, S("相关收费清单")));
    MSFlexGrid1 = namedGrid(this, "MSFlexGrid1",
                            {S("序"), S("收费项目"), S("科目编号"), S("数量"), S("单价"), S("金额"), S("票据类型"), S("打印"),
                             S("票据簿编号"), S("票据编号"), QString(), QString()});
    MSFlexGrid1->setColWidth(kNo, 400);
    MSFlexGrid1->setColWidth(kItem, 1600);
    MSFlexGrid1->setColWidth(kAccount, 1000);
    MSFlexGrid1->setColWidth(kType, 1700);
    MSFlexGrid1->setColWidth(kPrint, 500);
    MSFlexGrid1->setColWidth(kBook, 1200);
    MSFlexGrid1->setColWidth(kSheet, 1250); // a whole sheet number beside its arrow
    for (int c : {kQty, kPrice}) MSFlexGrid1->setColWidth(c, 900);
    MSFlexGrid1->setColWidth(kAmount, 1000);
    MSFlexGrid1->setColWidth(kEnded, 0);
    MSFlexGrid1->setColWidth(kId, 0);
    right->addWidget(MSFlexGrid1, 1);
    auto* feeButtons = new QHBoxLayout;
    Command20 = namedButton(this, S("新增一行"), S("Command20"));
    Command8 = namedButton(this, S("删除一行"), S("Command8"));
    Command9 = namedButton(this, S("票据打印/保存相关收费数据"), S("Command9"));
    Command10 = namedButton(this, S("退款处理"), S("Command10"));
    for (QPushButton* b : {Command20, Command8, Command9, Command10}) feeButtons->addWidget(b);
    feeButtons->addStretch(1);
    right->addLayout(feeButtons);
    main->addLayout(right, 1);
}

// Bottom row: the registration date, the buttons and the status bar.
void frm装修登记::buildBottomRow(QVBoxLayout* outer)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, S("登记日期")));
    Text1[0]->setMaximumWidth(110);
    bottom->addWidget(Text1[0]);
    bottom->addStretch(1);
    Command17 = namedButton(this, S("新登记"), S("Command17"));
    Command1 = namedButton(this, S("登记确定"), S("Command1"));
    Command16 = namedButton(this, S("违章处理"), S("Command16"));
    Command3 = namedButton(this, S("装修结束处理"), S("Command3"));
    m_closeButton = namedButton(this, S("关闭"), S("Command2"));
    for (QPushButton* b : {Command17, Command1, Command16, Command3, m_closeButton}) bottom->addWidget(b);
    outer->addLayout(bottom);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    outer->addWidget(m_statusBar);
    const Session& s = Session::current();
    m_statusPanels = addStatusPanels(m_statusBar, {S("部门"), s.CurrentDeptName, S("岗位"), s.CurrentPostName, QString()}, 4);
}

// The fee grid's cell editor, lists and arrows, and the row marker.
void frm装修登记::buildFeeGridEditors()
{
    Text2 = namedLineEdit(MSFlexGrid1->viewport(), S("Text2"));
    QListWidget** lists[] = {&List1, &List2, &List3, &List4};
    for (int i = 0; i < 4; ++i) {
        *lists[i] = new QListWidget(this);
        (*lists[i])->setObjectName(S("List%1").arg(i + 1));
        (*lists[i])->hide();
    }
    QPushButton** arrows[] = {&Command7, &m_typeArrow, &m_bookArrow, &m_sheetArrow};
    const char* arrowNames[] = {"Command7", "Command11", "Command12", "Command13"};
    for (int i = 0; i < 4; ++i) {
        *arrows[i] = namedButton(MSFlexGrid1->viewport(), S("▼"), S(arrowNames[i]));
        (*arrows[i])->setFixedWidth(18);
        (*arrows[i])->hide();
    }
    Picture1 = new QLabel(S("▶"), MSFlexGrid1->viewport());
    Picture1->setObjectName(S("Picture1"));
    Picture1->hide();
    Text2->hide();
}

// The three panels over the screen, each with its own rows; what they change on the screen comes back through their callbacks.
void frm装修登记::buildPanels()
{
    Picture4 = new FitoutPartyPanel(this);
    Picture4->onChosen = [this](const QString& address, const QString& name) {
        Text1[1]->setText(address);
        Text1[2]->setText(name);
    };
    Picture4->onCancelled = [this] {
        setRegistering(false);
        Command1->setEnabled(false);
    };
    Check2 = Picture4->ownersBox;
    MSFlexGrid2 = Picture4->partyGrid;
    MSFlexGrid3 = Picture4->unitGrid;
    Text7 = Picture4->chosenBoxes;

    Picture5 = new FitoutEndPanel(this);
    Picture5->setRegistration([this] { return m_loaded; });
    Picture5->onEnded = [this] { registrationEnded(); };
    MSFlexGrid4 = Picture5->unitGrid;
    Check3 = Picture5->tickAllBox;

    Picture2 = new FitoutRefundPanel(this);
    Picture2->listsFee = [this](qint64 fee) {
        for (const fitout::FeeRow& f : m_rows)
            if (f.id == fee) return true;
        return false;
    };
    Picture2->onRefunded = [this](qint64 fee) {
        for (int i = 0; i < m_rows.size(); ++i)
            if (m_rows[i].id == fee) {
                m_rows[i].ended = true;
                showFeeRow(i);
            }
    };
    Label1_19 = Picture2->voucherLabel;
    Text3 = Picture2->lineBoxes;
    Command6 = Picture2->saveButton;
    Command15 = Picture2->printButton;
}

std::function<QString(QWidget*)>& frm装修登记::chooseDocument()
{
    static std::function<QString(QWidget*)> f = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, S("添加资料"), QString(), S("所有文件 (*)"));
    };
    return f;
}

fitout::Operator frm装修登记::user() const
{
    const Session& s = Session::current();
    return {s.CurrentUserNo, s.CurrentUserName, s.CurrentDeptNo, s.CurrentPostClassNo};
}

QString frm装修登记::officeCode() const
{
    return Combo1->code();
}

QTreeWidgetItem* frm装修登记::nodeOf(const QString& key) const
{
    for (int t = 0; t < TreeView1->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = TreeView1->topLevelItem(t);
        if (top->data(0, Qt::UserRole).toString() == key) return top;
        for (int c = 0; c < top->childCount(); ++c)
            if (top->child(c)->data(0, Qt::UserRole).toString() == key) return top->child(c);
    }
    return nullptr;
}

// --- office, tree, loading ------------------------------------------------------------

void frm装修登记::resetRegistration(bool keepCaption)
{
    hideCellEditors();
    Picture1->hide();
    MSFlexGrid1->setEnabled(false);
    MSFlexGrid1->setRows(1);
    m_rows.clear();
    for (int i = 0; i <= 7; ++i) Text1[i]->clear();
    for (QPushButton* b : {Command1, Command3, Command16, Command8, Command9, Command10, Command20, Command4, Command5}) b->setEnabled(false);
    ListView1->clear();
    m_loaded = 0;
    Picture2->close();
    Picture4->close();
    Picture5->close();
    if (!keepCaption) setRegistering(false);
}

void frm装修登记::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    resetRegistration(false);
    rebuildTree();
    Command17->setEnabled(true);
}

void frm装修登记::rebuildTree()
{
    TreeView1->clear();
    auto* running = new QTreeWidgetItem(TreeView1, {S("装修中")});
    running->setData(0, Qt::UserRole, S("装修中"));
    auto* ended = new QTreeWidgetItem(TreeView1, {S("装修结束")});
    ended->setData(0, Qt::UserRole, S("装修结束"));
    const QDate from = parseUserDate(Text1[8]->text()), to = parseUserDate(Text1[9]->text());
    QList<fitout::TreeEntry> entries;
    if (!runGuarded([&] { entries = fitout::registrationTree(Db::shared(), officeCode(), m_buildings, from, to); }, reportFitOutFailure))
        return;
    running->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    ended->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    for (const fitout::TreeEntry& e : entries) addTreeNode(e.finished ? ended : running, e);
}

QTreeWidgetItem* frm装修登记::addTreeNode(QTreeWidgetItem* branch, const fitout::TreeEntry& e)
{
    auto* n = new QTreeWidgetItem(branch, {e.text});
    n->setData(0, Qt::UserRole, e.key());
    n->setIcon(0, style()->standardIcon(e.finished ? QStyle::SP_DialogApplyButton : QStyle::SP_FileIcon));
    if (e.owner) n->setBackground(0, QColor(255, 224, 192));
    return n;
}

void frm装修登记::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    resetRegistration(false);
    if (!node) return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const qint64 id = fitout::keyId(key);
    if (id == 0) return;
    std::optional<fitout::Registration> r;
    if (!runGuarded([&] { r = fitout::registration(Db::shared(), id); }, reportFitOutFailure)) return;
    if (r) {
        Text1[1]->setText(r->address);
        Text1[2]->setText(r->name);
        Text1[3]->setText(r->phone);
        Text1[4]->setText(userDateText(r->start));
        Text1[5]->setText(r->contractor);
        Text1[6]->setText(r->manager);
        Text1[7]->setText(r->managerPhone);
        m_formChecks[0]->setChecked(r->design);
        m_formChecks[1]->setChecked(r->rules);
        m_formChecks[2]->setChecked(r->approved);
        Text1[0]->setText(userDateText(r->registered));
        m_loaded = id;
        const bool running = !r->finished.isValid();
        m_loadedRunning = running;
        m_statusPanels.value(4)->setText(running ? QString() : S("在") + userDateText(r->finished) + S("装修结束"));
        for (QPushButton* b : {Command3, Command16, Command10}) b->setEnabled(true);
        // Documents are added and deleted, and fees printed, only while the works go on.
        for (QPushButton* b : {Command4, Command5, Command9}) b->setEnabled(running);
        MSFlexGrid1->setEnabled(true);
        loadFees(id, running);
        // Column 0 current; a registration in progress has its new row marked.
        MSFlexGrid1->setCol(0);
        if (running) markFeeRow(MSFlexGrid1->Rows() - 1);
        loadDocuments(id);
    }
    Picture5->showUnits(id);
}

void frm装修登记::loadDocuments(qint64 id)
{
    ListView1->clear();
    QList<fitout::StoredFile> files;
    runGuarded([&] { files = fitout::registrationFiles(Db::shared(), id); }, reportFitOutFailure);
    for (const fitout::StoredFile& f : files) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), f.name, ListView1);
        item->setData(Qt::UserRole, f.id);
    }
}

void frm装修登记::Command4_Click()
{
    if (m_loaded == 0) return;
    const QString path = chooseDocument()(this);
    if (path.isEmpty()) return;
    QStringList listed;
    for (int i = 0; i < ListView1->count(); ++i) listed << ListView1->item(i)->text();
    const QString refusal = fitout::duplicateRefusal(listed, path);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    std::optional<fitout::StoredFile> stored;
    BoxPrompter boxes;
    if (!runGuarded([&] { stored = fitout::addRegistrationFile(Db::shared(), m_loaded, path, boxes); }, reportFitOutFailure) || !stored)
        return;
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), stored->name, ListView1);
    item->setData(Qt::UserRole, stored->id);
}

void frm装修登记::Command5_Click()
{
    QListWidgetItem* item = ListView1->currentItem();
    if (!item || m_loaded == 0) return;
    if (!Messages::askYesNo(S("确认要删除 ") + item->text() + S(" 附件?"))) return;
    if (!runGuarded([&] { fitout::deleteRegistrationFile(Db::shared(), m_loaded, item->data(Qt::UserRole).toLongLong()); },
                    reportFitOutFailure))
        return;
    delete item;
    ListView1->setCurrentItem(nullptr);
    Command5->setEnabled(false);
}

void frm装修登记::ListView1_DblClick()
{
    QListWidgetItem* item = ListView1->currentItem();
    if (!item) return;
    const fitout::StoredFile file{item->data(Qt::UserRole).toLongLong(), item->text(), QString()};
    // Only a document or a picture is handed to the desktop, judged by the copy it opens.
    if (!isOpenableAttachment(fitout::registrationCopyPath(file))) {
        Messages::info(S("该资料不是文档或图片文件，为安全起见不能直接打开！"));
        return;
    }
    QString path;
    if (!runGuarded([&] { path = fitout::registrationFileCopy(Db::shared(), file.id); }, reportFitOutFailure)) return;
    attachmentOpener()(path);
}

void frm装修登记::loadFees(qint64 id, bool running)
{
    runGuarded([&] { m_rows = fitout::feeRows(Db::shared(), id); }, reportFitOutFailure);
    if (running) m_rows << fitout::FeeRow();
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setRows(int(m_rows.size()) + 1);
    for (int i = 0; i < m_rows.size(); ++i) showFeeRow(i);
    if (running) {
        MSFlexGrid1->setRow(int(m_rows.size()));
        MSFlexGrid1->setCol(kItem);
    }
}

void frm装修登记::showFeeRow(int i)
{
    const fitout::FeeRow& f = m_rows[i];
    const int r = i + 1;
    // A saved row shows its number; a new row's number cell is left as it stands (a
    // deletion numbers the rows below it).
    if (!f.isNew()) MSFlexGrid1->setTextMatrix(r, kNo, QString::number(r));
    MSFlexGrid1->setTextMatrix(r, kItem, f.item);
    MSFlexGrid1->setTextMatrix(r, kAccount, f.account);
    MSFlexGrid1->setTextMatrix(r, kQty, f.quantity);
    MSFlexGrid1->setTextMatrix(r, kPrice, f.unitPrice);
    MSFlexGrid1->setTextMatrix(r, kAmount, f.amount);
    MSFlexGrid1->setTextMatrix(r, kType, f.typeText);
    MSFlexGrid1->setTextMatrix(r, kBook, f.book);
    MSFlexGrid1->setTextMatrix(r, kSheet, f.number);
    MSFlexGrid1->setTextMatrix(r, kEnded, f.ended ? S("OK") : QString());
    MSFlexGrid1->setTextMatrix(r, kId, f.isNew() ? QString() : QString::number(f.id));
    MSFlexGrid1->setCellPicture(r, kPrint, f.isNew() ? tickBox(true, f.ticked) : tickBox(false, f.printed));
}

// --- new registration ----------------------------------------------------------------

void frm装修登记::setRegistering(bool on)
{
    m_registering = on;
    Command17->setText(on ? S("取消登记") : S("新登记"));
}

void frm装修登记::Command17_Click()
{
    if (m_registering) {
        resetRegistration(false);
        return;
    }
    resetRegistration(true);
    Command1->setEnabled(true);
    setRegistering(true);
    Text1[4]->setText(userDateText(QDate::currentDate()));
    Text1[0]->setText(userDateText(QDate::currentDate()));
    Picture4->start();
}

void frm装修登记::Command1_Click()
{
    // The party and units come from the panel: refused while it is open.
    if (Picture4->isVisible() || Text1[1]->text().isEmpty()) {
        Messages::info(fitout::partyRefusal(Picture4->ownerSide()), Messages::appTitle(), MsgIcon::None);
        return;
    }
    fitout::NewRegistration r;
    Picture4->fillParty(r);
    r.office = officeCode();
    r.address = Text1[1]->text();
    r.name = Text1[2]->text();
    r.form = {Text1[3]->text(), Text1[4]->text(), Text1[5]->text(), Text1[6]->text(), Text1[7]->text()};
    r.design = m_formChecks[0]->isChecked();
    r.rules = m_formChecks[1]->isChecked();
    r.approved = m_formChecks[2]->isChecked();
    r.userName = Session::current().CurrentUserName;
    const QDate today = QDate::currentDate();
    qint64 id = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool saved = runGuarded([&] { id = fitout::saveRegistration(Db::shared(), r, today); }, [](const DbError& e) {
        QApplication::restoreOverrideCursor();
        // A missing field is told in a plain box.
        if (e.isRefusal())
            Messages::info(e.text(), Messages::appTitle(), MsgIcon::None);
        else
            reportFitOutFailure(e);
    });
    if (!saved) return;
    m_loaded = id;
    m_loadedRunning = true;
    Text1[0]->setText(userDateText(today));
    if (QTreeWidgetItem* running = nodeOf(S("装修中"))) {
        QTreeWidgetItem* n = addTreeNode(running, {id, r.owner, false, fitout::nodeText(r.address, r.name)});
        running->setExpanded(true);
        TreeView1->setCurrentItem(n);
    }
    Picture5->showUnits(id);
    for (QPushButton* b : {Command16, Command3, Command9}) b->setEnabled(true);
    ListView1->clear();
    Command1->setEnabled(false);
    MSFlexGrid1->setEnabled(true);
    m_rows = {fitout::FeeRow()};
    MSFlexGrid1->setRows(2);
    showFeeRow(0);
    // The empty fee row is made current and marked; its cells open when clicked.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(0);
    markFeeRow(1);
    QApplication::restoreOverrideCursor();
}

// --- end of fit-out ----------------------------------------------------------------------

void frm装修登记::Command3_Click()
{
    Picture5->openCentred();
}

void frm装修登记::registrationEnded()
{
    // The node moves under "装修结束" with the finished key at once.
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node || fitout::keyId(node->data(0, Qt::UserRole).toString()) != m_loaded) node = nodeOf(S("Y%1").arg(m_loaded));
    if (!node) node = nodeOf(S("K%1").arg(m_loaded));
    QTreeWidgetItem* endedBranch = nodeOf(S("装修结束"));
    if (node && endedBranch && node->parent()) {
        node->parent()->removeChild(node);
        endedBranch->addChild(node);
        node->setData(0, Qt::UserRole, S("J%1").arg(m_loaded));
        node->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        TreeView1->setCurrentItem(node);
    }
    // The fees of an ended registration are read only: no new row, no fee save.
    m_loadedRunning = false;
    m_statusPanels.value(4)->setText(S("在") + userDateText(QDate::currentDate()) + S("装修结束"));
    hideCellEditors();
    loadFees(m_loaded, false);
    for (QPushButton* b : {Command9, Command4, Command5}) b->setEnabled(false);
}

void frm装修登记::Command16_Click()
{
    frm装修违章处理 d(this);
    d.setRegistrationId(m_loaded);
    d.exec();
}

// --- fee grid ---------------------------------------------------------------------------

void frm装修登记::hideCellEditors()
{
    Text2->hide();
    for (QWidget* w : {static_cast<QWidget*>(List1), static_cast<QWidget*>(List2), static_cast<QWidget*>(List3),
                       static_cast<QWidget*>(List4), static_cast<QWidget*>(Command7), static_cast<QWidget*>(m_typeArrow),
                       static_cast<QWidget*>(m_bookArrow), static_cast<QWidget*>(m_sheetArrow)})
        w->hide();
}

void frm装修登记::placeOverCell(QWidget* w, int row, int col, bool rightEdge)
{
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col));
    if (rightEdge)
        w->setGeometry(cell.right() - w->width() + 1, cell.top(), w->width(), cell.height());
    else
        w->setGeometry(cell);
    w->show();
    w->raise();
}

void frm装修登记::showListUnder(QListWidget* list, int row, int col)
{
    if (list->isVisible()) {
        list->hide();
        return;
    }
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, col));
    const QPoint below = MSFlexGrid1->viewport()->mapTo(this, cell.bottomLeft());
    const int w = std::max(cell.width(), 160);
    int x = list == List2 ? below.x() + cell.width() - w : below.x();
    // Wholly inside the screen: a list under the last column opens to its left.
    x = std::max(0, std::min(x, width() - w));
    list->setGeometry(x, below.y() + 1, w, 150);
    list->show();
    list->raise();
    list->setFocus();
}

void frm装修登记::clickFeeCell(int row, int col)
{
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(col);
    MSFlexGrid1_Click();
}

void frm装修登记::markFeeRow(int row)
{
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(row, 0));
    Picture1->setGeometry(cell.left() + (cell.width() - 14) / 2, cell.top() + (cell.height() - 14) / 2, 14, 14);
    Picture1->show();
    Picture1->raise();
}

void frm装修登记::MSFlexGrid1_Click()
{
    hideCellEditors();
    Command8->setEnabled(false);
    Command10->setEnabled(false);
    Command9->setEnabled(m_loaded != 0 && m_loadedRunning);
    const int r = MSFlexGrid1->Row(), c = MSFlexGrid1->Col();
    if (MSFlexGrid1->Rows() <= 1 || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    markFeeRow(r);
    if (!f.isNew()) {
        Command10->setEnabled(!f.ended);
        // The whole row is selected, from its number to its hidden ID.
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setColSel(kFeeCols - 1);
        return;
    }
    if (r - 1 != lastIndex()) Command8->setEnabled(true);
    if (c == kItem || c == kQty || c == kPrice || c == kAmount) {
        Text2->setText(MSFlexGrid1->TextMatrix(r, c));
        placeOverCell(Text2, r, c, false);
        Text2->setFocus();
        Text2->selectAll();
    }
    if (c == kItem) {
        placeOverCell(Command7, r, c, true);
        Command7->setFocus();
    }
    if (c == kType) {
        placeOverCell(m_typeArrow, r, c, true);
        m_typeArrow->setFocus();
    }
    if (c == kPrint) {
        f.ticked = !f.ticked;
        f.printLocked = f.ticked;
        if (f.ticked) {
            f.book.clear();
            f.number.clear();
            f.sheetId = 0;
        }
        showFeeRow(r - 1);
    }
    if (c == kBook && !f.printLocked) {
        fillBooks(r - 1);
        placeOverCell(m_bookArrow, r, c, true);
    }
    if (c == kSheet && !f.printLocked) {
        if (f.book.isEmpty())
            Messages::info(S("请选择票据簿编号"));
        else
            placeOverCell(m_sheetArrow, r, c, true);
    }
}

void frm装修登记::Text2_Enter()
{
    const int r = MSFlexGrid1->Row(), c = MSFlexGrid1->Col();
    if (r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    if (c == kPrice) {
        // Both cells read by their leading number, as typed ("2件" is 2, an empty
        // quantity 0): a price other than 0 gives the amount.
        const Decimal price = report::shownNumber(f.unitPrice);
        if (!price.isZero()) {
            QString amount;
            if (!runGuarded([&] { amount = (price * report::shownNumber(f.quantity)).toString(2); }, reportFitOutFailure)) return;
            f.amount = amount;
            MSFlexGrid1->setTextMatrix(r, kAmount, f.amount);
        }
    }
    if (c < kType) clickFeeCell(r, c + 1);
}

void frm装修登记::List1_Click(int index)
{
    const int r = MSFlexGrid1->Row();
    if (index < 0 || index >= m_items.size() || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.item = m_items[index].name;
    f.account = m_items[index].account;
    f.itemCode = m_items[index].code;
    showFeeRow(r - 1);
    clickFeeCell(r, kQty);
}

void frm装修登记::List2_Click(int index)
{
    const int r = MSFlexGrid1->Row();
    if (index < 0 || index >= m_types.size() || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.typeText = m_types[index].text();
    f.taxControl = m_types[index].taxControl;
    showFeeRow(r - 1);
    List2->hide();
    if (r - 1 == lastIndex()) {
        if (!f.printLocked) {
            fillBooks(r - 1);
            clickFeeCell(r, kBook);
        }
    } else {
        clickFeeCell(lastIndex() + 1, MSFlexGrid1->Col());
    }
}

void frm装修登记::fillBooks(int index)
{
    List3->clear();
    QList<collection::ReceiptBook> books;
    runGuarded([&] { books = collection::receiptBooks(Db::shared(), Session::current().CurrentDeptNo, m_rows[index].typeCode()); },
               reportFitOutFailure);
    for (const collection::ReceiptBook& b : books) List3->addItem(b.book);
}

void frm装修登记::List3_Click(int index)
{
    const int r = MSFlexGrid1->Row();
    if (index < 0 || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.book = List3->item(index)->text();
    showFeeRow(r - 1);
    List3->hide();
    List4->clear();
    m_listedSheetIds.clear();
    QList<collection::BlankSheet> sheets;
    runGuarded([&] { sheets = collection::blankSheets(Db::shared(), f.book); }, reportFitOutFailure);
    // A sheet another row of this grid holds is offered too: rows on one sheet go on one receipt.
    for (const collection::BlankSheet& s : sheets) {
        List4->addItem(s.number);
        m_listedSheetIds << s.id;
    }
}

void frm装修登记::List4_Click(int index)
{
    const int r = MSFlexGrid1->Row();
    if (index < 0 || index >= m_listedSheetIds.size() || r < 1 || r > m_rows.size()) return;
    fitout::FeeRow& f = m_rows[r - 1];
    f.number = List4->item(index)->text();
    f.sheetId = m_listedSheetIds[index];
    showFeeRow(r - 1);
    List4->hide();
    if (r - 1 != lastIndex()) {
        clickFeeCell(lastIndex() + 1, kItem);
        return;
    }
    appendNewRow();
    MSFlexGrid1->setRow(r);
    MSFlexGrid1->setCol(kSheet);
    Command8->setEnabled(true);
}

void frm装修登记::appendNewRow()
{
    m_rows << fitout::FeeRow();
    MSFlexGrid1->setRows(int(m_rows.size()) + 1);
    showFeeRow(lastIndex());
}

void frm装修登记::Command20_Click()
{
    if (m_rows.isEmpty() || fitout::holdsText(m_rows.last())) appendNewRow();
    m_rows.last().printLocked = false;
    m_rows.last().ticked = false;
    showFeeRow(lastIndex());
    clickFeeCell(lastIndex() + 1, kItem);
}

void frm装修登记::Command8_Click()
{
    const int r = MSFlexGrid1->Row();
    if (r < 1 || r > m_rows.size() || !m_rows[r - 1].isNew()) return;
    if (r - 1 == lastIndex()) {
        m_rows[r - 1] = fitout::FeeRow();
        showFeeRow(r - 1);
        clickFeeCell(r, kItem);
        return;
    }
    if (!Messages::askYesNo(S("确认要删除第%1行收费数据？").arg(r))) return;
    hideCellEditors();
    m_rows.removeAt(r - 1);
    MSFlexGrid1->RemoveItem(r);
    for (int i = r - 1; i < m_rows.size(); ++i) {
        showFeeRow(i);
        MSFlexGrid1->setTextMatrix(i + 1, kNo, QString::number(i + 1));
    }
    clickFeeCell(std::min(r, int(m_rows.size())), kItem);
}

void frm装修登记::Command9_Click()
{
    if (m_loaded == 0 || m_rows.isEmpty()) return;
    hideCellEditors();
    const bool lastTakesPart = fitout::lastRowTakesPart(m_rows.last());
    QList<fitout::FeeRow> part = lastTakesPart ? m_rows : m_rows.mid(0, lastIndex());
    const fitout::FeeRefusal refusal = fitout::feeRefusal(part);
    if (!refusal.ok()) {
        Messages::info(refusal.message);
        if (refusal.message != S("请输入票据编号")) clickFeeCell(refusal.row + 1, kItem);
        return;
    }
    if (std::none_of(part.cbegin(), part.cend(), [](const fitout::FeeRow& f) { return f.isNew(); })) return;
    // Print the ticked rows sheet by sheet; a window closed without a receipt ends the save.
    for (const fitout::PrintGroup& g : fitout::printGroups(part)) {
        for (const QList<int>& sheet : g.sheets) {
            collection::InvoiceFileResult back;
            if (g.taxControl) {
                collection::InvoiceFileRequest q;
                q.source = S("装修登记");
                q.typeText = part[sheet.first()].typeText;
                q.office = Combo1->currentText();
                q.buyer = {Text1[5]->text(), QString(), QString(), QString(), QString()};
                Decimal total;
                for (int i : sheet) {
                    const fitout::FeeRow& f = part[i];
                    q.lines << collection::InvoiceFileLine{f.item,   QString(), QString(), f.quantity, f.unitPrice,
                                                           f.amount, QString(), QString(), QString()};
                    total = total + Decimal::fromText(f.amount);
                }
                q.totals = collection::invoiceTotalsText(total, Decimal());
                back = collection::makeInvoiceFileWindow()->print(q, this);
            } else {
                frm票据打印 dialog(this);
                QList<frm票据打印::Line> lines;
                for (int i : sheet)
                    lines << frm票据打印::Line{part[i].item, part[i].itemCode, fitout::formNumber(part[i].unitPrice),
                                               fitout::formNumber(part[i].quantity), fitout::formNumber(part[i].amount)};
                dialog.fill(S("装修登记"), Text1[5]->text(), lines);
                dialog.exec();
                back = collection::InvoiceFileResult::parse(dialog.handBack());
            }
            if (!back.printed()) return;
            for (int i : sheet) {
                m_rows[i].book = part[i].book = back.book;
                m_rows[i].number = part[i].number = back.number;
                m_rows[i].sheetId = part[i].sheetId = back.sheetId;
                showFeeRow(i);
            }
        }
    }
    fitout::FeeSave s{m_loaded, parseUserDate(Text1[0]->text()), Text1[2]->text(), user(), part};
    QList<qint64> ids;
    if (!runGuarded([&] { ids = fitout::saveFees(Db::shared(), s); }, reportFitOutFailure)) return;
    for (int i = 0; i < ids.size(); ++i) {
        if (ids[i] == 0) continue;
        m_rows[i].id = ids[i];
        m_rows[i].printed = m_rows[i].ticked;
        m_rows[i].printLocked = m_rows[i].ticked;
        showFeeRow(i);
    }
    // The current row may be saved now: its buttons follow.
    MSFlexGrid1_Click();
}

// --- refund -------------------------------------------------------------------------------

void frm装修登记::Command10_Click()
{
    const int r = MSFlexGrid1->Row();
    if (r < 1 || r > m_rows.size() || m_rows[r - 1].isNew()) return;
    const fitout::FeeRow& f = m_rows[r - 1];
    QString accountName;
    for (const fitout::FeeItem& i : m_items)
        if (i.account == f.account) {
            accountName = i.accountName;
            break;
        }
    Picture2->openFor(f, Text1[2]->text(), accountName, MSFlexGrid1->mapTo(this, QPoint(40, 20)));
}

