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
    m_feeCellEditor = feePanel->cellEditor;
    m_feeItems = feePanel->itemList;
    m_receiptTypes = feePanel->typeList;
    m_books = feePanel->bookList;
    m_sheets = feePanel->sheetList;
    m_feeItemArrow = feePanel->itemArrow;
    m_feeRowMarker = feePanel->rowMarker;

    buildPanels();

    // Opening: offices, building range, receipt types, fee items, dates.
    const Session& s = Session::current();
    Db& db = Db::shared();
    QList<fitout::ReceiptType> types;
    QList<fitout::FeeItem> items;
    runGuarded(
        [&] {
            for (const reference::OfficeChoice& o : reference::userOffices(db, s))
                m_office->addCoded(o.code, o.name);
            m_office->setCurrentIndex(-1);
            m_buildings = buildingrange::buildingIds(db, s.CurrentUserNo);
            types = fitout::receiptTypes(db);
            items = fitout::feeItems(db);
        },
        reportFitOutFailure);
    m_partyPanel->setSource(m_buildings, [this] { return officeCode(); });
    feePanel->setChoices(items, types);
    const QDate today = QDate::currentDate();
    m_fields[9]->setText(userDateText(today));
    m_fields[8]->setText(userDateText(today.addMonths(-1)));
    for (QPushButton* b : {m_register, m_endFitout, m_violations, m_deleteFeeRow, m_printSaveFees, m_refundFee, m_newRegistration, m_addDocument, m_removeDocument}) b->setEnabled(false);
    feePanel->startEmpty(false);

    connect(m_office, &QComboBox::activated, this, [this] { officeChosen(); });
    connect(m_registrations, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { registrationClicked(n); });
    connect(m_newRegistration, &QPushButton::clicked, this, [this] { newRegistrationClicked(); });
    connect(m_register, &QPushButton::clicked, this, [this] { registerClicked(); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_endFitout, &QPushButton::clicked, this, [this] { endFitoutClicked(); });
    connect(m_violations, &QPushButton::clicked, this, [this] { violationsClicked(); });
    connect(m_addDocument, &QPushButton::clicked, this, [this] { addDocumentClicked(); });
    connect(m_removeDocument, &QPushButton::clicked, this, [this] { removeDocumentClicked(); });
    // Documents of an ended registration stay as they are: a click offers deleting only while the works go on.
    connect(m_documents, &QListWidget::itemClicked, this, [this] { m_removeDocument->setEnabled(m_loaded != 0 && m_loadedRunning); });
    connect(m_documents, &QListWidget::itemDoubleClicked, this, [this] { documentDoubleClicked(); });
}

// Left: office, tree, range of ended fit-outs, the documents.
void frm装修登记::buildLeftSide(QHBoxLayout* main)
{
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeRow->addWidget(namedLabel(this, S("区域")));
    m_office = new CodedCombo(this, S("Combo1"));
    officeRow->addWidget(m_office, 1);
    left->addLayout(officeRow);
    m_registrations = new QTreeWidget(this);
    m_registrations->setObjectName(S("TreeView1"));
    m_registrations->setHeaderHidden(true);
    m_registrations->setMinimumWidth(240);
    // A long address scrolls sideways instead of ending in "…".
    m_registrations->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_registrations->header()->setStretchLastSection(false);
    left->addWidget(m_registrations, 1);
    // The range's caption over its two boxes keeps this side narrow, so that every
    // fee column fits beside it in a 1024x768 window.
    auto* frame = new QGroupBox(S("装修结束户显示设置"), this);
    frame->setObjectName(S("Frame1"));
    auto* rangeRows = new QVBoxLayout(frame);
    rangeRows->addWidget(namedLabel(frame, S("完工日期范围：")));
    auto* range = new QHBoxLayout;
    rangeRows->addLayout(range);
    for (int i : {8, 9}) {
        m_fields[i] = namedLineEdit(frame, S("Text1_%1").arg(i));
        m_fields[i]->setMaximumWidth(100);
        range->addWidget(m_fields[i]);
        if (i == 8) range->addWidget(namedLabel(frame, S("~")));
    }
    left->addWidget(frame);
    // The registration's documents.
    auto* docs = new QGroupBox(S("装修资料"), this);
    docs->setObjectName(S("Frame2"));
    auto* docRows = new QVBoxLayout(docs);
    m_documents = new QListWidget(docs);
    m_documents->setObjectName(S("ListView1"));
    m_documents->setMaximumHeight(96);
    docRows->addWidget(m_documents);
    auto* docButtons = new QHBoxLayout;
    m_addDocument = namedButton(docs, S("添加资料"), S("Command4"));
    m_removeDocument = namedButton(docs, S("删除资料"), S("Command5"));
    docButtons->addWidget(m_addDocument);
    docButtons->addWidget(m_removeDocument);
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
        m_fields[i] = namedLineEdit(this, S("Text1_%1").arg(i));
        if (i == 0) continue;
        const int r = i <= 2 ? i - 1 : 2 + (i - 3) / 2;
        const int c = i <= 2 ? 0 : ((i - 3) % 2) * 2;
        form->addWidget(namedLabel(this, S(labels[i])), r, c);
        form->addWidget(m_fields[i], r, c + 1, 1, i <= 2 ? 3 : 1);
    }
    for (int i : {0, 1, 2}) m_fields[i]->setReadOnly(true);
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
    m_feeGrid = feePanel->feeGrid;
    m_addFeeRow = feePanel->addRow;
    m_deleteFeeRow = feePanel->deleteRow;
    m_printSaveFees = feePanel->printSave;
    m_refundFee = feePanel->refund;
    right->addWidget(feePanel, 1);
    main->addLayout(right, 1);
}

// Bottom row: the registration date, the buttons and the status bar.
void frm装修登记::buildBottomRow(QVBoxLayout* outer)
{
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(namedLabel(this, S("登记日期")));
    m_fields[0]->setMaximumWidth(110);
    bottom->addWidget(m_fields[0]);
    bottom->addStretch(1);
    m_newRegistration = namedButton(this, S("新登记"), S("Command17"));
    m_register = namedButton(this, S("登记确定"), S("Command1"));
    m_violations = namedButton(this, S("违章处理"), S("Command16"));
    m_endFitout = namedButton(this, S("装修结束处理"), S("Command3"));
    m_closeButton = namedButton(this, S("关闭"), S("Command2"));
    for (QPushButton* b : {m_newRegistration, m_register, m_violations, m_endFitout, m_closeButton}) bottom->addWidget(b);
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
    m_partyPanel = new FitoutPartyPanel(this);
    m_partyPanel->onChosen = [this](const QString& address, const QString& name) {
        m_fields[1]->setText(address);
        m_fields[2]->setText(name);
    };
    m_partyPanel->onCancelled = [this] {
        setRegistering(false);
        m_register->setEnabled(false);
    };
    m_ownersBox = m_partyPanel->ownersBox;
    m_partyGrid = m_partyPanel->partyGrid;
    m_partyUnitGrid = m_partyPanel->unitGrid;
    m_partyChosen = m_partyPanel->chosenBoxes;

    m_endPanel = new FitoutEndPanel(this);
    m_endPanel->setRegistration([this] { return m_loaded; });
    m_endPanel->onEnded = [this] { registrationEnded(); };
    m_endUnitGrid = m_endPanel->unitGrid;
    m_endTickAll = m_endPanel->tickAllBox;

    m_refundPanel = new FitoutRefundPanel(this);
    m_refundPanel->listsFee = [this](qint64 fee) { return feePanel->listsFee(fee); };
    m_refundPanel->onRefunded = [this](qint64 fee) { feePanel->markRefunded(fee); };
    feePanel->context = [this] {
        return FitoutFeePanel::Context{
            m_loaded, m_loadedRunning, m_office->code(), m_office->name(), m_fields[5]->text(), m_fields[2]->text(), parseUserDate(m_fields[0]->text()),
            user()};
    };
    feePanel->onRefund = [this](const fitout::FeeRow& fee, const QString& accountName, const QPoint& at) {
        m_refundPanel->openFor(fee, m_fields[2]->text(), accountName, at);
    };
    m_refundVoucher = m_refundPanel->voucherLabel;
    m_refundLines = m_refundPanel->lineBoxes;
    m_saveRefund = m_refundPanel->saveButton;
    m_printRefund = m_refundPanel->printButton;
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
    return m_office->code();
}

QTreeWidgetItem* frm装修登记::nodeOf(const QString& key) const
{
    for (int t = 0; t < m_registrations->topLevelItemCount(); ++t) {
        QTreeWidgetItem* top = m_registrations->topLevelItem(t);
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
    for (int i = 0; i <= 7; ++i) m_fields[i]->clear();
    for (QPushButton* b : {m_register, m_endFitout, m_violations, m_deleteFeeRow, m_printSaveFees, m_refundFee, m_addFeeRow, m_addDocument, m_removeDocument}) b->setEnabled(false);
    m_documents->clear();
    m_loaded = 0;
    m_refundPanel->close();
    m_partyPanel->close();
    m_endPanel->close();
    if (!keepCaption) setRegistering(false);
}

void frm装修登记::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    resetRegistration(false);
    rebuildTree();
    m_newRegistration->setEnabled(true);
}

void frm装修登记::rebuildTree()
{
    m_registrations->clear();
    auto* running = new QTreeWidgetItem(m_registrations, {S("装修中")});
    running->setData(0, Qt::UserRole, S("装修中"));
    auto* ended = new QTreeWidgetItem(m_registrations, {S("装修结束")});
    ended->setData(0, Qt::UserRole, S("装修结束"));
    const QDate from = parseUserDate(m_fields[8]->text()), to = parseUserDate(m_fields[9]->text());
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

void frm装修登记::registrationClicked(QTreeWidgetItem* node)
{
    resetRegistration(false);
    if (!node) return;
    const QString key = node->data(0, Qt::UserRole).toString();
    const qint64 id = fitout::keyId(key);
    if (id == 0) return;
    std::optional<fitout::Registration> r;
    if (!runGuarded([&] { r = fitout::registration(Db::shared(), id); }, reportFitOutFailure)) return;
    if (r) {
        m_fields[1]->setText(r->address);
        m_fields[2]->setText(r->name);
        m_fields[3]->setText(r->phone);
        m_fields[4]->setText(userDateText(r->start));
        m_fields[5]->setText(r->contractor);
        m_fields[6]->setText(r->manager);
        m_fields[7]->setText(r->managerPhone);
        m_formChecks[0]->setChecked(r->design);
        m_formChecks[1]->setChecked(r->rules);
        m_formChecks[2]->setChecked(r->approved);
        m_fields[0]->setText(userDateText(r->registered));
        m_loaded = id;
        const bool running = !r->finished.isValid();
        m_loadedRunning = running;
        m_statusPanels.value(4)->setText(running ? QString() : S("在") + userDateText(r->finished) + S("装修结束"));
        for (QPushButton* b : {m_endFitout, m_violations, m_refundFee}) b->setEnabled(true);
        // Documents are added and deleted, and fees printed, only while the works go on.
        for (QPushButton* b : {m_addDocument, m_removeDocument, m_printSaveFees}) b->setEnabled(running);
        m_feeGrid->setEnabled(true);
        feePanel->loadFees(id, running);
        // Column 0 current; a registration in progress has its new row marked.
        feePanel->showLoaded(running);
        loadDocuments(id);
    }
    m_endPanel->showUnits(id);
}

void frm装修登记::loadDocuments(qint64 id)
{
    m_documents->clear();
    QList<fitout::StoredFile> files;
    runGuarded([&] { files = fitout::registrationFiles(Db::shared(), id); }, reportFitOutFailure);
    for (const fitout::StoredFile& f : files) {
        auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), f.name, m_documents);
        item->setData(Qt::UserRole, f.id);
    }
}

void frm装修登记::addDocumentClicked()
{
    if (m_loaded == 0) return;
    const QString path = chooseDocument()(this);
    if (path.isEmpty()) return;
    QStringList listed;
    for (int i = 0; i < m_documents->count(); ++i) listed << m_documents->item(i)->text();
    const QString refusal = fitout::duplicateRefusal(listed, path);
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    std::optional<fitout::StoredFile> stored;
    BoxPrompter boxes;
    if (!runGuarded([&] { stored = fitout::addRegistrationFile(Db::shared(), m_loaded, path, boxes); }, reportFitOutFailure) || !stored)
        return;
    auto* item = new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), stored->name, m_documents);
    item->setData(Qt::UserRole, stored->id);
}

void frm装修登记::removeDocumentClicked()
{
    QListWidgetItem* item = m_documents->currentItem();
    if (!item || m_loaded == 0) return;
    if (!Messages::askYesNo(S("确认要删除 ") + item->text() + S(" 附件?"))) return;
    if (!runGuarded([&] { fitout::deleteRegistrationFile(Db::shared(), m_loaded, item->data(Qt::UserRole).toLongLong()); },
                    reportFitOutFailure))
        return;
    delete item;
    m_documents->setCurrentItem(nullptr);
    m_removeDocument->setEnabled(false);
}

void frm装修登记::documentDoubleClicked()
{
    QListWidgetItem* item = m_documents->currentItem();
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
    m_newRegistration->setText(on ? S("取消登记") : S("新登记"));
}

void frm装修登记::newRegistrationClicked()
{
    if (m_registering) {
        resetRegistration(false);
        return;
    }
    resetRegistration(true);
    m_register->setEnabled(true);
    setRegistering(true);
    m_fields[4]->setText(userDateText(QDate::currentDate()));
    m_fields[0]->setText(userDateText(QDate::currentDate()));
    m_partyPanel->start();
}

void frm装修登记::registerClicked()
{
    // The party and units come from the panel: refused while it is open.
    if (m_partyPanel->isVisible() || m_fields[1]->text().isEmpty()) {
        Messages::info(fitout::partyRefusal(m_partyPanel->ownerSide()), Messages::appTitle(), MsgIcon::None);
        return;
    }
    fitout::NewRegistration r;
    m_partyPanel->fillParty(r);
    r.office = officeCode();
    r.address = m_fields[1]->text();
    r.name = m_fields[2]->text();
    r.form = {m_fields[3]->text(), m_fields[4]->text(), m_fields[5]->text(), m_fields[6]->text(), m_fields[7]->text()};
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
    m_fields[0]->setText(userDateText(today));
    if (QTreeWidgetItem* running = nodeOf(S("装修中"))) {
        QTreeWidgetItem* n = addTreeNode(running, {id, r.owner, false, fitout::nodeText(r.address, r.name)});
        running->setExpanded(true);
        m_registrations->setCurrentItem(n);
    }
    m_endPanel->showUnits(id);
    for (QPushButton* b : {m_violations, m_endFitout, m_printSaveFees}) b->setEnabled(true);
    m_documents->clear();
    m_register->setEnabled(false);
    m_feeGrid->setEnabled(true);
    feePanel->startEmpty(true);
    QApplication::restoreOverrideCursor();
}

// --- end of fit-out ----------------------------------------------------------------------

void frm装修登记::endFitoutClicked()
{
    m_endPanel->openCentred();
}

void frm装修登记::registrationEnded()
{
    // The node moves under "装修结束" with the finished key at once.
    QTreeWidgetItem* node = m_registrations->currentItem();
    if (!node || fitout::keyId(node->data(0, Qt::UserRole).toString()) != m_loaded) node = nodeOf(S("Y%1").arg(m_loaded));
    if (!node) node = nodeOf(S("K%1").arg(m_loaded));
    QTreeWidgetItem* endedBranch = nodeOf(S("装修结束"));
    if (node && endedBranch && node->parent()) {
        node->parent()->removeChild(node);
        endedBranch->addChild(node);
        node->setData(0, Qt::UserRole, S("J%1").arg(m_loaded));
        node->setIcon(0, style()->standardIcon(QStyle::SP_DialogApplyButton));
        m_registrations->setCurrentItem(node);
    }
    // The fees of an ended registration are read only: no new row, no fee save.
    m_loadedRunning = false;
    m_statusPanels.value(4)->setText(S("在") + userDateText(QDate::currentDate()) + S("装修结束"));
    feePanel->hideCellEditors();
    feePanel->loadFees(m_loaded, false);
    for (QPushButton* b : {m_printSaveFees, m_addDocument, m_removeDocument}) b->setEnabled(false);
}

void frm装修登记::violationsClicked()
{
    frm装修违章处理 d(this);
    d.setRegistrationId(m_loaded);
    d.exec();
}
