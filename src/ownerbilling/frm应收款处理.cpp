#include "ownerbilling/frm应收款处理.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTime>
#include <QVBoxLayout>

#include "collection/deskchoices.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/text.h"
#include "common/textcodec.h"
#include "common/windowhost.h"
#include "ownerbilling/billprint.h"
#include "ownerbilling/frm业主账单打印.h"
#include "reference/reference_data.h"
#include "collection/receipttypefile.h"

namespace {

QLineEdit* natureBox(QWidget* parent, const QString& name, int width)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(width);
    return e;
}

QListWidget* tickList(QWidget* parent, const char* name)
{
    auto* l = new QListWidget(parent);
    l->setObjectName(S(name));
    return l;
}

// A tick list's entry keeps its record's number and, in the lists ticked by code, its code.
constexpr int kTickCodeRole = Qt::UserRole + 1;

void fillTickList(QListWidget* list, const QList<ownerbilling::ListEntry>& entries)
{
    list->clear();
    for (const ownerbilling::ListEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.id);
        item->setData(kTickCodeRole, e.code);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

} // namespace

frm应收款处理::frm应收款处理(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm应收款处理"));
    setWindowTitle(S("应收帐处理"));
    QFont f(S("微软雅黑"));
    f.setPointSizeF(9);
    setFont(f);
    buildUi();
    maximiseOnActivation(this);

    const Session& user = Session::current();
    m_panel[0]->setText(S("操作员"));
    m_panel[1]->setText(user.CurrentUserName);
    m_panel[2]->setText(S("部门"));
    m_panel[3]->setText(user.CurrentDeptName + u' ' + user.CurrentDeptNo);
    m_panel[4]->setText(S("岗位"));
    m_panel[5]->setText(user.CurrentPostName);
    m_panel[6]->setText(S("就绪"));
    m_panel[7]->setText(QDate::currentDate().toString(S("yyyy-MM-dd")));
    m_panel[8]->setText(QTime::currentTime().toString(S("HH:mm")));

    runGuarded([&] {
        Db& db = Db::shared();
        for (const reference::OfficeChoice& o : reference::userOffices(db, user)) {
            m_office->addCoded(o.code, o.name);
            m_deletionOffice->addCoded(o.code, o.name);
        }
        m_items = ownerbilling::dailyFeeItems(db);
        fillTickList(m_feeItems, m_items);
        fillTickList(m_natures, ownerbilling::houseNatures(db));
        m_receiptTypes = ownerbilling::billReceiptTypes(db, user.CurrentDeptNo);
    });
    m_office->setCurrentIndex(-1);
    m_deletionOffice->setCurrentIndex(-1);
    for (const ownerbilling::BillReceiptEntry& e : m_receiptTypes) m_receiptTypeBox->addItem(e.text, e.kind);
    m_receiptTypeBox->setCurrentIndex(ownerbilling::defaultBillReceiptType(m_receiptTypes, collection::defaultReceiptTypeFile().value_or(QString())));
    if (m_receiptTypeBox->currentIndex() >= 0) receiptTypeChosen();
}

void frm应收款处理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 0);
    root->setSpacing(2);

    m_officeStrip = new QWidget(this);
    m_officeStrip->setObjectName(S("Picture2"));
    auto* top = new QHBoxLayout(m_officeStrip);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(new QLabel(S("选择管理处"), m_officeStrip));
    m_office = new CodedCombo(m_officeStrip, S("cobGYD"));
    m_office->setMinimumWidth(200);
    top->addWidget(m_office);
    top->addSpacing(20);
    top->addWidget(new QLabel(S("应收账生成  年月范围设置"), m_officeStrip));
    for (int i = 0; i < 2; ++i) {
        m_months[i] = natureBox(m_officeStrip, QStringLiteral("Text5_%1").arg(i), 90);
        m_months[i]->setPlaceholderText(S("YYYYMM"));
        m_months[i]->setText(S("YYYYMM"));
        top->addWidget(m_months[i]);
        if (i == 0) top->addWidget(new QLabel(S("至"), m_officeStrip));
    }
    m_generate = namedButton(m_officeStrip, S("生成应收"), S("Command2"));
    top->addWidget(m_generate);
    top->addStretch(1);
    root->addWidget(m_officeStrip);

    auto* middle = new QHBoxLayout;
    m_leftColumn = new QWidget(this);
    m_leftColumn->setObjectName(S("Picture3"));
    m_leftColumn->setFixedWidth(260);
    auto* left = new QVBoxLayout(m_leftColumn);
    left->setContentsMargins(0, 0, 0, 0);
    auto panel = [&](QWidget*& picture, const char* name, const QString& caption, QCheckBox*& check, const char* checkName, QListWidget*& list,
                     const char* listName, bool withOptions) {
        picture = new QWidget(m_leftColumn);
        picture->setObjectName(S(name));
        auto* v = new QVBoxLayout(picture);
        v->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, picture));
        if (withOptions) {
            m_billed[0] = new QRadioButton(S("业主"), picture);
            m_billed[0]->setObjectName(S("Option1_0"));
            m_billed[0]->setChecked(true);
            m_billed[1] = new QRadioButton(S("租赁户"), picture);
            m_billed[1]->setObjectName(S("Option1_1"));
            head->addWidget(m_billed[0]);
            head->addWidget(m_billed[1]);
        }
        head->addStretch(1);
        check = new QCheckBox(S("全选"), picture);
        check->setObjectName(S(checkName));
        head->addWidget(check);
        v->addLayout(head);
        list = tickList(picture, listName);
        v->addWidget(list, 1);
        left->addWidget(picture, 1);
    };
    panel(m_doorsBox, "Picture4", S("地址(门牌)"), m_allDoors, "Check1", m_doors, "List1", true);
    panel(m_feeItemsBox, "Picture5", S("选择收费项目"), m_allFeeItems, "Check2", m_feeItems, "List2", false);
    panel(m_naturesBox, "Picture6", S("选择房屋性质"), m_allNatures, "Check3", m_natures, "List3", false);
    middle->addWidget(m_leftColumn);

    auto* right = new QVBoxLayout;
    m_roomsBox = new QWidget(this);
    m_roomsBox->setObjectName(S("Picture7"));
    auto* p7 = new QVBoxLayout(m_roomsBox);
    p7->setContentsMargins(2, 2, 2, 2);
    auto* head7 = new QHBoxLayout;
    m_roomsCaption = new QLabel(S("地址(室号)列表"), m_roomsBox);
    m_roomsCaption->setObjectName(S("Label2_4"));
    head7->addWidget(m_roomsCaption);
    head7->addStretch(1);
    m_allRooms = new QCheckBox(S("全选"), m_roomsBox);
    m_allRooms->setObjectName(S("Check4"));
    head7->addWidget(m_allRooms);
    p7->addLayout(head7);
    m_rooms = tickList(m_roomsBox, "List4");
    p7->addWidget(m_rooms, 1);
    right->addWidget(m_roomsBox, 1);

    m_printBox = new QWidget(this);
    m_printBox->setObjectName(S("Picture8"));
    auto* p8 = new QGridLayout(m_printBox);
    p8->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(S("打印通知单"), m_printBox);
    title->setStyleSheet(S("color: blue; font-weight: bold;"));
    p8->addWidget(title, 0, 0, 1, 2);
    p8->addWidget(new QLabel(S("票据类型"), m_printBox), 1, 0);
    m_receiptTypeBox = new QComboBox(m_printBox);
    m_receiptTypeBox->setObjectName(S("Combo1"));
    m_receiptTypeBox->setMinimumWidth(200);
    p8->addWidget(m_receiptTypeBox, 1, 1);
    p8->addWidget(new QLabel(S("票据簿"), m_printBox), 1, 2);
    m_receiptBook = new CodedCombo(m_printBox, S("Combo4"));
    m_receiptBook->setMinimumWidth(160);
    p8->addWidget(m_receiptBook, 1, 3);
    m_blankSheets = new QComboBox(m_printBox);
    m_blankSheets->setObjectName(S("Combo5"));
    m_blankSheets->hide(); // the sheets are kept, never shown
    m_mergeMonths = new QCheckBox(S("按月份合并打印"), m_printBox);
    m_mergeMonths->setObjectName(S("Check5"));
    p8->addWidget(m_mergeMonths, 2, 0, 1, 2);
    auto* merge = new QHBoxLayout;
    merge->addWidget(new QLabel(S("合并月份数"), m_printBox));
    m_monthsPerBill = natureBox(m_printBox, S("Text7"), 50);
    merge->addWidget(m_monthsPerBill);
    merge->addWidget(new QLabel(S("个月"), m_printBox));
    merge->addStretch(1);
    p8->addLayout(merge, 2, 2, 1, 2);
    m_differenceOnly = new QCheckBox(S("只打印差额（备注为差额的应收）"), m_printBox);
    m_differenceOnly->setObjectName(S("Check8"));
    p8->addWidget(m_differenceOnly, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    m_print = namedButton(m_printBox, S("打印通知单"), S("CmdPrint"));
    m_openReprint = namedButton(m_printBox, S("重打通知单"), S("Command6"));
    m_openDeletion = namedButton(m_printBox, S("通知单删除"), S("Command1"));
    m_exit = namedButton(m_printBox, S("退出"), S("Command5"));
    for (QPushButton* b : {m_print, m_openReprint, m_openDeletion, m_exit}) buttons->addWidget(b);
    buttons->addStretch(1);
    p8->addLayout(buttons, 4, 0, 1, 4);
    m_note = new QLabel(S("说明:生成应收账后,才能打印通知单!"), m_printBox);
    m_note->setObjectName(S("labText"));
    m_note->setStyleSheet(S("color: darkred;"));
    p8->addWidget(m_note, 5, 0, 1, 4);
    p8->setColumnStretch(4, 1);
    right->addWidget(m_printBox);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(S("StatusBar1"));
    for (int i = 0; i < 9; ++i) {
        m_panel[i] = new QLabel(m_statusBar);
        if (i == 1 || i == 3 || i == 5) m_panel[i]->setMinimumWidth(90);
        m_statusBar->addWidget(m_panel[i], i == 6 ? 1 : 0);
    }
    root->addWidget(m_statusBar);

    m_deletionPanel = static_cast<QFrame*>(buildDeletionPanel());
    m_reprintPanel = static_cast<QFrame*>(buildReprintPanel());

    connect(m_office, qOverload<int>(&QComboBox::activated), this, [this](int) { officeChosen(); });
    connect(m_doors, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { doorsClicked(); });
    for (int i = 0; i < 4; ++i) {
        QCheckBox* box = (i == 0 ? m_allDoors : i == 1 ? m_allFeeItems : i == 2 ? m_allNatures : m_allRooms);
        connect(box, &QCheckBox::clicked, this, [this, i] { allTicked(i + 1); });
    }
    connect(m_receiptTypeBox, qOverload<int>(&QComboBox::activated), this, [this](int) { receiptTypeChosen(); });
    connect(m_receiptBook, qOverload<int>(&QComboBox::activated), this, [this](int) {
        runGuarded([&] {
            m_blankSheets->clear();
            for (const collection::BlankSheet& sheet : collection::blankSheets(Db::shared(), m_receiptBook->code()))
                m_blankSheets->addItem(sheet.number, sheet.id);
            if (m_blankSheets->count()) m_blankSheets->setCurrentIndex(0);
        });
    });
    connect(m_generate, &QPushButton::clicked, this, [this] { generateClicked(); });
    connect(m_print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_openReprint, &QPushButton::clicked, this, [this] { openReprintClicked(); });
    connect(m_openDeletion, &QPushButton::clicked, this, [this] { openDeletionClicked(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(m_months[0], &QLineEdit::returnPressed, this, [this] { m_months[1]->setFocus(); });
}

QWidget* frm应收款处理::buildDeletionPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(S("Picture1"));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->setFixedSize(900, 460);
    auto* g = new QGridLayout(p);
    auto* leftCol = new QVBoxLayout;
    leftCol->addWidget(new QLabel(S("小区"), p));
    m_deletionOffice = new CodedCombo(p, S("Combo2"));
    leftCol->addWidget(m_deletionOffice);
    leftCol->addWidget(new QLabel(S("门牌"), p));
    m_deletionDoor = new QComboBox(p);
    m_deletionDoor->setObjectName(S("Combo3"));
    leftCol->addWidget(m_deletionDoor);
    leftCol->addWidget(new QLabel(S("室/住户"), p));
    m_deletionRooms = tickList(p, "List5");
    leftCol->addWidget(m_deletionRooms, 1);
    m_showLeft = new QCheckBox(S("显示已退户的业户"), p);
    m_showLeft->setObjectName(S("Check6"));
    leftCol->addWidget(m_showLeft);
    const char* captions[2] = {"业户姓名", "通知单数"};
    for (int i = 0; i < 2; ++i) {
        leftCol->addWidget(new QLabel(S(captions[i]), p));
        m_householdInfo[i] = natureBox(p, QStringLiteral("Text6_%1").arg(i), 400);
        m_householdInfo[i]->setReadOnly(true);
        m_householdInfo[i]->setStyleSheet(S("background: #e0e0e0;"));
        leftCol->addWidget(m_householdInfo[i]);
    }
    g->addLayout(leftCol, 0, 0);

    auto* mid = new QVBoxLayout;
    auto* billHead = new QHBoxLayout;
    billHead->addWidget(new QLabel(S("付款通知单列表"), p));
    billHead->addStretch(1);
    m_withReceivables = new QCheckBox(S("同时删除应收账"), p);
    m_withReceivables->setObjectName(S("Check7"));
    billHead->addWidget(m_withReceivables);
    m_deleteChosen = namedButton(p, S("删除所选通知单"), S("Command11"));
    billHead->addWidget(m_deleteChosen);
    mid->addLayout(billHead);
    m_notices = new Grid(p);
    m_notices->setObjectName(S("Grid2"));
    m_notices->setCols(5); // 序, 合并年月, 票据编号, then the bill's id and book, hidden
    m_notices->setRows(1);
    m_notices->setFixedRows(1);
    m_notices->setFixedCols(1);
    const QStringList billHeads{S("序"), S("合并年月"), S("票据编号"), QString(), QString()};
    const QList<int> billWidths{500, 1800, 1500, 0, 0};
    for (int c = 0; c < 5; ++c) {
        m_notices->setTextMatrix(0, c, billHeads[c]);
        m_notices->setColWidth(c, billWidths[c]);
        m_notices->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(m_notices, 1);
    mid->addWidget(new QLabel(S("对应通知单应收明细列表"), p));
    m_noticeLines = new Grid(p);
    m_noticeLines->setObjectName(S("Grid3"));
    m_noticeLines->setCols(4);
    m_noticeLines->setRows(1);
    m_noticeLines->setFixedRows(1);
    m_noticeLines->setFixedCols(1);
    const QStringList rowHeads{S("序"), S("年月"), S("收费项目"), S("应收金额")};
    const QList<int> rowWidths{500, 1000, 2000, 1300};
    for (int c = 0; c < 4; ++c) {
        m_noticeLines->setTextMatrix(0, c, rowHeads[c]);
        m_noticeLines->setColWidth(c, rowWidths[c]);
        m_noticeLines->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(m_noticeLines, 1);
    g->addLayout(mid, 0, 1);

    auto* frame = new QFrame(p);
    frame->setObjectName(S("Frame4"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* f4 = new QVBoxLayout(frame);
    f4->addWidget(new QLabel(S("批处理删除"), frame));
    const char* scopes[3] = {"按小区/管理处", "按所选门牌", "按所选住户"};
    for (int i = 0; i < 3; ++i) {
        m_deletionScope[i] = new QRadioButton(S(scopes[i]), frame);
        m_deletionScope[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        f4->addWidget(m_deletionScope[i]);
    }
    m_deletionScope[2]->setChecked(true);
    f4->addWidget(new QLabel(S("年月范围"), frame));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(S("从"), frame));
    m_deletionMonths[0] = natureBox(frame, S("Text8_0"), 80);
    range->addWidget(m_deletionMonths[0]);
    range->addWidget(new QLabel(S("到"), frame));
    m_deletionMonths[1] = natureBox(frame, S("Text8_1"), 80);
    range->addWidget(m_deletionMonths[1]);
    f4->addLayout(range);
    m_batchDelete = namedButton(frame, S("开始批处理删除"), S("Command4"));
    m_backToGeneration = namedButton(frame, S("返回生成界面"), S("Command3"));
    f4->addWidget(m_batchDelete);
    f4->addWidget(m_backToGeneration);
    auto* remind = new QLabel(S("【提醒】对已经销账的应收帐将不删除，您可以在应收帐调整中删除。"), frame);
    remind->setWordWrap(true);
    remind->setStyleSheet(S("color: darkred;"));
    f4->addWidget(remind);
    f4->addStretch(1);
    g->addWidget(frame, 0, 2);
    g->setColumnStretch(1, 1);
    p->hide();

    connect(m_deletionOffice, qOverload<int>(&QComboBox::activated), this, [this](int) { deletionOfficeChosen(); });
    connect(m_deletionDoor, qOverload<int>(&QComboBox::activated), this, [this](int) { deletionDoorChosen(); });
    connect(m_deletionRooms, &QListWidget::currentRowChanged, this, [this](int) { deletionRoomClicked(); });
    connect(m_notices, &Grid::cellClickedAt, this, [this](int, int) { noticeClicked(); });
    connect(m_deleteChosen, &QPushButton::clicked, this, [this] { deleteChosenClicked(); });
    connect(m_batchDelete, &QPushButton::clicked, this, [this] { batchDeleteClicked(); });
    connect(m_backToGeneration, &QPushButton::clicked, this, [this] { backToGenerationClicked(); });
    connect(m_deletionMonths[0], &QLineEdit::returnPressed, this, [this] { m_deletionMonths[1]->setFocus(); });
    return p;
}

QWidget* frm应收款处理::buildReprintPanel()
{
    auto* p = new QFrame(this);
    p->setObjectName(S("Picture9"));
    p->setFrameShape(QFrame::Box);
    p->setAutoFillBackground(true);
    p->setStyleSheet(S("QFrame#Picture9 { background: #e0ffff; }"));
    p->setFixedSize(260, 130);
    auto* g = new QGridLayout(p);
    auto* head = new QLabel(S("请输入重打票据编号"), p);
    head->setStyleSheet(S("color: darkred; font-weight: bold;"));
    g->addWidget(head, 0, 0, 1, 2);
    const char* captions[2] = {"开始票据号", "截止票据号"};
    for (int i = 0; i < 2; ++i) {
        g->addWidget(new QLabel(S(captions[i]), p), i + 1, 0);
        m_reprintSheets[i] = natureBox(p, QStringLiteral("Text1_%1").arg(i), 140);
        g->addWidget(m_reprintSheets[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    m_reprintOk = namedButton(p, S("确定"), S("Command8"));
    m_closeReprint = namedButton(p, S("关闭"), S("Command7"));
    buttons->addWidget(m_reprintOk);
    buttons->addWidget(m_closeReprint);
    g->addLayout(buttons, 3, 0, 1, 2);
    p->hide();
    connect(m_reprintOk, &QPushButton::clicked, this, [this] { reprintClicked(); });
    connect(m_closeReprint, &QPushButton::clicked, p, &QWidget::hide);
    return p;
}

void frm应收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_deletionPanel->isVisible()) placeDeletionPanel();
}

void frm应收款处理::placeDeletionPanel()
{
    m_deletionPanel->move(qMax(0, (width() - m_deletionPanel->width()) / 2), qMax(0, (height() - m_deletionPanel->height()) / 2));
}

QString frm应收款处理::officeCode(const CodedCombo* box) const
{
    return box->code();
}

const ownerbilling::HouseholdBill* frm应收款处理::billAt(int row) const
{
    return row >= 1 && row <= m_bills.size() ? &m_bills[row - 1] : nullptr;
}

QStringList frm应收款处理::tickedCodes(QListWidget* list) const
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(kTickCodeRole).toString();
    return out;
}

QList<qint64> frm应收款处理::tickedIds(QListWidget* list) const
{
    QList<qint64> out;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) out << list->item(i)->data(Qt::UserRole).toLongLong();
    return out;
}

void frm应收款处理::setBusy(bool busy)
{
    for (QPushButton* b : {m_generate, m_print, m_openReprint, m_openDeletion, m_batchDelete, m_deleteChosen, m_reprintOk}) b->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- lists ----

void frm应收款处理::officeChosen()
{
    if (m_office->currentIndex() < 0) return;
    runGuarded([&] {
        const QSignalBlocker quiet(m_doors);
        fillTickList(m_doors, ownerbilling::officeBuildings(Db::shared(), officeCode(m_office)));
    });
    m_doors->setFocus();
}

void frm应收款处理::doorsClicked()
{
    if (m_allDoors->isChecked() || m_clearingBuildings) return;
    fillRooms();
}

void frm应收款处理::fillRooms()
{
    m_rooms->clear();
    const QList<qint64> buildings = tickedIds(m_doors);
    if (buildings.isEmpty()) return;
    const bool tenants = m_billed[1]->isChecked();
    m_roomsCaption->setText(S("地址(室号)列表") + (tenants ? S(" 【租赁户】") : S(" 【业主】")));
    runGuarded([&] { fillTickList(m_rooms, ownerbilling::unitEntries(Db::shared(), buildings, tenants)); });
}

void frm应收款处理::allTicked(int which)
{
    QCheckBox* box = which == 1 ? m_allDoors : which == 2 ? m_allFeeItems : which == 3 ? m_allNatures : m_allRooms;
    QListWidget* list = which == 1 ? m_doors : which == 2 ? m_feeItems : which == 3 ? m_natures : m_rooms;
    const bool on = box->isChecked();
    box->setText(on ? S("取消") : S("全选"));
    if (which == 1 && !on) m_clearingBuildings = true;
    {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (which == 1) {
        if (on)
            fillRooms();
        else
            m_rooms->clear();
        m_clearingBuildings = false;
    }
}

void frm应收款处理::receiptTypeChosen()
{
    const int i = m_receiptTypeBox->currentIndex();
    if (i < 0 || i >= m_receiptTypes.size()) return;
    const ownerbilling::BillReceiptEntry& e = m_receiptTypes.at(i);
    m_note->setText(ownerbilling::receiptKindNote(e.kind));
    m_receiptBook->clear();
    m_blankSheets->clear();
    if (e.needsBook())
        runGuarded([&] {
            for (const ownerbilling::BillBook& b : ownerbilling::billReceiptBooks(Db::shared(), Session::current().CurrentDeptNo, e))
                m_receiptBook->addCoded(b.book, b.typeName);
            m_receiptBook->setCurrentIndex(-1);
        });
}

void frm应收款处理::deletionOfficeChosen()
{
    if (m_deletionOffice->currentIndex() < 0) return;
    runGuarded([&] {
        m_deletionDoor->clear();
        for (const ownerbilling::ListEntry& b : ownerbilling::officeBuildings(Db::shared(), officeCode(m_deletionOffice))) m_deletionDoor->addItem(b.text, b.id);
        m_deletionDoor->setCurrentIndex(-1);
    });
}

void frm应收款处理::deletionDoorChosen()
{
    if (m_deletionDoor->currentIndex() < 0) return;
    runGuarded([&] {
        const QSignalBlocker quiet(m_deletionRooms);
        m_deletionRooms->clear();
        for (const ownerbilling::ListEntry& h :
             ownerbilling::buildingHouseholds(Db::shared(), m_deletionDoor->currentData().toLongLong(), m_showLeft->isChecked())) {
            auto* item = new QListWidgetItem(h.text, m_deletionRooms);
            item->setData(Qt::UserRole, h.id);
        }
    });
    m_householdInfo[0]->clear();
    m_householdInfo[1]->clear();
}

void frm应收款处理::deletionRoomClicked()
{
    QListWidgetItem* item = m_deletionRooms->currentItem();
    if (!item) return;
    m_notices->clearBody();
    m_noticeLines->clearBody();
    m_bills.clear();
    runGuarded([&] {
        int n = 0;
        m_bills = ownerbilling::householdBills(Db::shared(), item->data(Qt::UserRole).toLongLong());
        for (const ownerbilling::HouseholdBill& b : std::as_const(m_bills))
            appendGridRow(m_notices, b.id, {QString::number(++n), b.months, b.receiptNo, QString::number(b.id), b.book});
    });
    m_householdInfo[0]->setText(item->text().section(S("室 "), 1));
    m_householdInfo[1]->setText(QString::number(m_notices->Rows() - 1));
}

void frm应收款处理::noticeClicked()
{
    const int row = m_notices->Row();
    const ownerbilling::HouseholdBill* bill = billAt(row);
    if (m_notices->Rows() <= 1 || !bill) return;
    m_notices->setCol(0);
    m_notices->setColSel(m_notices->Cols() - 1);
    m_noticeLines->clearBody();
    runGuarded([&] {
        int n = 0;
        for (const ownerbilling::BillReceivable& r : ownerbilling::billReceivables(Db::shared(), bill->id)) {
            QString item;
            for (const ownerbilling::ListEntry& e : m_items)
                if (e.code == r.item) item = e.text;
            m_noticeLines->AddItem({QString::number(++n), r.month, item, r.amount.toString(2)});
        }
    });
}

// ---- generation ----

void frm应收款处理::generateClicked()
{
    ownerbilling::NatureSelection s;
    s.office = officeCode(m_office);
    s.first = m_months[0]->text().trimmed();
    s.last = m_months[1]->text().trimmed();
    s.items = tickedCodes(m_feeItems);
    s.natures = tickedCodes(m_natures);
    s.ids = tickedIds(m_rooms);
    s.tenants = m_billed[1]->isChecked();
    QString refusal;
    if (!runGuarded([&] { refusal = ownerbilling::generationRefusal(Db::shared(), s, QDate::currentDate()); })) return;
    if (!refusal.isEmpty()) {
        if (refusal == S("年月非法")) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            m_months[0]->setFocus();
        } else if (refusal == ownerbilling::generationClosedMessage()) {
            Messages::info(refusal);
        } else {
            Messages::tell(refusal);
        }
        return;
    }
    QElapsedTimer clock;
    clock.start();
    setBusy(true);
    m_panel[6]->setText(S(" 正在生成应收账,请稍等......"));
    int n = 0;
    const bool done = runGuarded(
        [&] {
            n = ownerbilling::generateByNature(Db::shared(), s, QDate::currentDate(), Session::current().CurrentUserNo, [this](int count) {
                m_panel[6]->setText(S(" 正在生成应收账,请稍等......记录数: ") + QString::number(count));
                m_panel[6]->repaint();
            });
        },
        [](const DbError& e) {
            if (e.isRefusal())
                Messages::info(e.text());
            else
                Messages::error(e.text());
        });
    if (!done) {
        setBusy(false);
        m_panel[6]->setText(S("就绪"));
        return;
    }
    // The count stays on the status line until the closing message is read.
    Messages::tell(S("应收账生成完毕！记录数: ") + QString::number(n) + S(" 完成!耗时") + QString::number(clock.elapsed() / 1000.0) +
                   S("秒"));
    m_printBox->setEnabled(true);
    m_panel[6]->setText(S("就绪"));
    setBusy(false);
}

// ---- printing ----

bool frm应收款处理::selectionChecks(ownerbilling::BillRequest& r, QStringList& natures)
{
    r.first = m_months[0]->text().trimmed();
    r.last = m_months[1]->text().trimmed();
    if (r.first.isEmpty() || r.last.isEmpty()) {
        Messages::tell(S("请输入应收账年月范围！"));
        m_months[0]->setFocus();
        return false;
    }
    if (!ownerbilling::monthsInOrder(r.first, r.first) || !ownerbilling::monthsInOrder(r.last, r.last)) {
        Messages::tell(S("请输入正确格式（YYYYMM)的年月值! "));
        m_months[0]->setFocus();
        return false;
    }
    r.items = tickedCodes(m_feeItems);
    if (r.items.isEmpty()) {
        Messages::tell(S("请选择收费项目!"));
        return false;
    }
    natures = tickedCodes(m_natures);
    if (natures.isEmpty()) {
        Messages::tell(S("请选择房屋性质!"));
        return false;
    }
    r.ids = tickedIds(m_rooms);
    if (r.ids.isEmpty()) {
        Messages::tell(S("请选择室信息!"));
        return false;
    }
    r.tenants = m_billed[1]->isChecked();
    r.differenceOnly = m_differenceOnly->isChecked();
    return true;
}

void frm应收款处理::printClicked()
{
    const int i = m_receiptTypeBox->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    if (m_receiptBook->count() == 0 && m_receiptTypes.at(i).needsBook()) {
        Messages::tell(S("所选票据类型无可使用的票据簿，请先作票据入库处理！"));
        return;
    }
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!selectionChecks(r, natures)) return;
    if (m_mergeMonths->isChecked()) {
        r.merge = ownerbilling::mergeCount(m_monthsPerBill->text());
        if (r.merge < 1) {
            Messages::tell(S("合并月份数必须大于等于1"));
            m_monthsPerBill->setFocus();
            return;
        }
    }
    setBusy(true);
    ownerbilling::BillPrintRequest p;
    const bool done = runGuarded([&] {
        Db& db = Db::shared();
        ownerbilling::makeBills(db, r, [this](int n) {
            m_panel[6]->setText(S(" 正在生成通知单,请稍等......记录数: ") + QString::number(n));
        });
        p.fields = ownerbilling::officePrintFields(db, officeCode(m_office), QDate::currentDate());
        p.bills = ownerbilling::billsToPrint(db, r, natures);
    });
    setBusy(false);
    m_panel[6]->setText(S("就绪"));
    if (!done) return;
    p.reprint = false;
    handOver(p);
}

void frm应收款处理::openReprintClicked()
{
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!selectionChecks(r, natures)) return;
    const int i = m_receiptTypeBox->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    if (m_receiptTypes.at(i).needsBook() && m_receiptBook->currentIndex() < 0) {
        Messages::tell(S("请选择票据簿！"));
        return;
    }
    m_reprint = r;
    m_reprintNatures = natures;
    const QPoint corner = m_openReprint->mapTo(this, QPoint(m_openReprint->width(), 0));
    m_reprintPanel->move(qMax(0, corner.x() - m_reprintPanel->width() + 1), qMax(0, corner.y() - m_reprintPanel->height() - 1));
    m_reprintPanel->setVisible(!m_reprintPanel->isVisible());
    m_reprintPanel->raise();
}

void frm应收款处理::reprintClicked()
{
    if (m_reprintSheets[0]->text().trimmed().isEmpty()) {
        Messages::tell(S("必须输入重打单据的开始编号!"));
        m_reprintSheets[0]->setFocus();
        return;
    }
    m_reprintPanel->hide();
    const int i = m_receiptTypeBox->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    ownerbilling::BillPrintRequest p;
    p.reprint = true;
    p.bookOrType = m_receiptTypes.at(i).needsBook() ? m_receiptBook->code() : m_receiptTypes.at(i).code;
    p.firstNumber = m_reprintSheets[0]->text().trimmed();
    p.lastNumber = m_reprintSheets[1]->text().trimmed().isEmpty() ? p.firstNumber : m_reprintSheets[1]->text().trimmed();
    if (!runGuarded([&] {
            Db& db = Db::shared();
            p.fields = ownerbilling::officePrintFields(db, officeCode(m_office), QDate::currentDate());
            p.bills = ownerbilling::billsToPrint(db, m_reprint, m_reprintNatures);
        }))
        return;
    handOver(p);
}

void frm应收款处理::handOver(ownerbilling::BillPrintRequest p)
{
    const int i = m_receiptTypeBox->currentIndex();
    p.receiptEntry = m_receiptTypeBox->currentText();
    p.kind = i >= 0 ? m_receiptTypes.at(i).kind : 0;
    p.receiptTypes = m_receiptTypes;
    p.office = officeCode(m_office);
    if (showBillWindow) {
        showBillWindow(p);
        return;
    }
    frm业主账单打印 window(this);
    window.setRequest(p);
    window.exec();
}

// ---- deletion ----

void frm应收款处理::openDeletionClicked()
{
    for (QWidget* w : {m_officeStrip, m_leftColumn, m_roomsBox, m_printBox}) w->setEnabled(false);
    placeDeletionPanel();
    m_deletionPanel->show();
    m_deletionPanel->raise();
}

void frm应收款处理::backToGenerationClicked()
{
    m_deletionPanel->hide();
    for (QWidget* w : {m_officeStrip, m_leftColumn, m_roomsBox, m_printBox}) w->setEnabled(true);
}

void frm应收款处理::batchDeleteClicked()
{
    ownerbilling::BatchDeletion d;
    d.office = officeCode(m_deletionOffice);
    if (d.office.isEmpty()) {
        Messages::info(S("请选择管理处(小区)"), S("警告！"), MsgIcon::Warning);
        return;
    }
    d.withReceivables = m_withReceivables->isChecked();
    if (d.withReceivables)
        Messages::show(S("提醒:对已经销账的应收帐将不删除\n您可以在应收帐调整中删除"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
    d.first = m_deletionMonths[0]->text().trimmed();
    d.last = m_deletionMonths[1]->text().trimmed();
    d.scope = m_deletionScope[0]->isChecked() ? ownerbilling::BatchScope::Office
                                      : m_deletionScope[1]->isChecked() ? ownerbilling::BatchScope::Building : ownerbilling::BatchScope::Household;
    // A closed range is told before the question.
    if (ownerbilling::monthsInOrder(d.first, d.last)) {
        bool closed = false;
        if (!runGuarded([&] { closed = ownerbilling::batchRangeClosed(Db::shared(), d.office, d.first); })) return;
        if (closed) {
            Messages::info(S("该月份范围已封帐,不能删除!"), S("警告"), MsgIcon::Warning);
            return;
        }
    }
    if (!Messages::ask(S("您确定要批处理删除通知单?"))) return;
    if (d.scope == ownerbilling::BatchScope::Building) {
        if (m_deletionDoor->currentIndex() < 0) {
            Messages::tell(S("请选择门牌号"));
            return;
        }
        d.key = m_deletionDoor->currentData().toLongLong();
    } else if (d.scope == ownerbilling::BatchScope::Household) {
        if (!m_deletionRooms->currentItem()) {
            Messages::show(S("请确定住户"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        d.key = m_deletionRooms->currentItem()->data(Qt::UserRole).toLongLong();
    }
    setBusy(true);
    const bool done = runGuarded([&] { ownerbilling::deleteBillsInRange(Db::shared(), d); },
                                 [](const DbError& e) {
                                     if (e.isRefusal())
                                         Messages::info(e.text(), S("警告"), MsgIcon::Warning);
                                     else
                                         Messages::error(e.text());
                                 });
    setBusy(false);
    if (!done) return;
    Messages::tell(S("批处理删除通知单完成！"));
    deletionOfficeChosen();
}

void frm应收款处理::deleteChosenClicked()
{
    const ownerbilling::HouseholdBill* kept = billAt(m_notices->Row());
    if (!kept) return;
    const QString months = kept->months;
    if (!Messages::ask(S("您确定要删除【") + months + S("】年月的通知单吗?"))) return;
    const bool with = m_withReceivables->isChecked();
    if (with) Messages::tell(S("提醒:已经销账的应收账将不删除"), MsgIcon::Warning);
    const qint64 bill = kept->id;
    setBusy(true);
    const bool done = runGuarded([&] { ownerbilling::deleteBill(Db::shared(), officeCode(m_deletionOffice), bill, with); },
                                 [](const DbError& e) {
                                     if (e.isRefusal())
                                         Messages::info(e.text(), S("警告!"), MsgIcon::Critical);
                                     else
                                         Messages::error(e.text());
                                 });
    setBusy(false);
    if (!done) return;
    m_noticeLines->clearBody();
    deletionRoomClicked();
}
