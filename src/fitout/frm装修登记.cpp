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
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/blob.h"
#include "common/controls.h"
#include "common/dateparse.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/prompter.h"
#include "common/module.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"
#include "fitout/fitoutscreenparts.h"
#include "fitout/frm装修违章处理.h"
#include "fitout/violationrules.h"
#include "fitout/violations.h"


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
    // The fee grid's cell editor, lists and arrows, and the row marker.
    feePanel->buildEditors();
    Text2 = feePanel->cellEditor;
    List1 = feePanel->itemList;
    List2 = feePanel->typeList;
    List3 = feePanel->bookList;
    List4 = feePanel->sheetList;
    Command7 = feePanel->itemArrow;
    Picture1 = feePanel->rowMarker;

    buildPanels();

    // Opening: offices, building range, receipt types, fee items, dates.
    const Session& s = Session::current();
    Db& db = Db::shared();
    QList<fitout::ReceiptType> types;
    QList<fitout::FeeItem> items;
    runGuarded(
        [&] {
            for (const reference::OfficeChoice& o : reference::userOffices(db, s))
                Combo1->addCoded(o.code, o.name);
            Combo1->setCurrentIndex(-1);
            m_buildings = buildingrange::buildingIds(db, s.CurrentUserNo);
            types = fitout::receiptTypes(db);
            items = fitout::feeItems(db);
        },
        reportFitOutFailure);
    Picture4->setSource(m_buildings, [this] { return officeCode(); });
    feePanel->setChoices(items, types);
    const QDate today = QDate::currentDate();
    Text1[9]->setText(userDateText(today));
    Text1[8]->setText(userDateText(today.addMonths(-1)));
    for (QPushButton* b : {Command1, Command3, Command16, Command8, Command9, Command10, Command17, Command4, Command5}) b->setEnabled(false);
    feePanel->startEmpty(false);

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { TreeView1_NodeClick(n); });
    connect(Command17, &QPushButton::clicked, this, [this] { Command17_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command16, &QPushButton::clicked, this, [this] { Command16_Click(); });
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
    feePanel = new FitoutFeePanel(this);
    MSFlexGrid1 = feePanel->feeGrid;
    Command20 = feePanel->addRow;
    Command8 = feePanel->deleteRow;
    Command9 = feePanel->printSave;
    Command10 = feePanel->refund;
    right->addWidget(feePanel, 1);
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

// The three panels over the screen, each with its own rows (the fee panel is made with the right side); what they change on the screen comes back through their callbacks.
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
    Picture2->listsFee = [this](qint64 fee) { return feePanel->listsFee(fee); };
    Picture2->onRefunded = [this](qint64 fee) { feePanel->markRefunded(fee); };
    feePanel->context = [this] {
        return FitoutFeePanel::Context{
            m_loaded, m_loadedRunning, Combo1->code(), Combo1->name(), Text1[5]->text(), Text1[2]->text(), parseUserDate(Text1[0]->text()),
            user()};
    };
    feePanel->onRefund = [this](const fitout::FeeRow& fee, const QString& accountName, const QPoint& at) {
        Picture2->openFor(fee, Text1[2]->text(), accountName, at);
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
    feePanel->clear();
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
        feePanel->loadFees(id, running);
        // Column 0 current; a registration in progress has its new row marked.
        feePanel->showLoaded(running);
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
    feePanel->startEmpty(true);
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
    feePanel->hideCellEditors();
    feePanel->loadFees(m_loaded, false);
    for (QPushButton* b : {Command9, Command4, Command5}) b->setEnabled(false);
}

void frm装修登记::Command16_Click()
{
    frm装修违章处理 d(this);
    d.setRegistrationId(m_loaded);
    d.exec();
}
