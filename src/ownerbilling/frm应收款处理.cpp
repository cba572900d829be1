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
            cobGYD->addCoded(o.code, o.name);
            Combo2->addCoded(o.code, o.name);
        }
        m_items = ownerbilling::dailyFeeItems(db);
        fillTickList(List2, m_items);
        fillTickList(List3, ownerbilling::houseNatures(db));
        m_receiptTypes = ownerbilling::billReceiptTypes(db, user.CurrentDeptNo);
    });
    cobGYD->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    for (const ownerbilling::BillReceiptEntry& e : m_receiptTypes) Combo1->addItem(e.text, e.kind);
    Combo1->setCurrentIndex(ownerbilling::defaultBillReceiptType(m_receiptTypes, collection::defaultReceiptTypeFile().value_or(QString())));
    if (Combo1->currentIndex() >= 0) Combo1_Click();
}

void frm应收款处理::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 0);
    root->setSpacing(2);

    Picture2 = new QWidget(this);
    Picture2->setObjectName(S("Picture2"));
    auto* top = new QHBoxLayout(Picture2);
    top->setContentsMargins(4, 4, 4, 4);
    top->addWidget(new QLabel(S("选择管理处"), Picture2));
    cobGYD = new CodedCombo(Picture2, S("cobGYD"));
    cobGYD->setMinimumWidth(200);
    top->addWidget(cobGYD);
    top->addSpacing(20);
    top->addWidget(new QLabel(S("应收账生成  年月范围设置"), Picture2));
    for (int i = 0; i < 2; ++i) {
        Text5[i] = natureBox(Picture2, QStringLiteral("Text5_%1").arg(i), 90);
        Text5[i]->setPlaceholderText(S("YYYYMM"));
        Text5[i]->setText(S("YYYYMM"));
        top->addWidget(Text5[i]);
        if (i == 0) top->addWidget(new QLabel(S("至"), Picture2));
    }
    Command2 = namedButton(Picture2, S("生成应收"), S("Command2"));
    top->addWidget(Command2);
    top->addStretch(1);
    root->addWidget(Picture2);

    auto* middle = new QHBoxLayout;
    Picture3 = new QWidget(this);
    Picture3->setObjectName(S("Picture3"));
    Picture3->setFixedWidth(260);
    auto* left = new QVBoxLayout(Picture3);
    left->setContentsMargins(0, 0, 0, 0);
    auto panel = [&](QWidget*& picture, const char* name, const QString& caption, QCheckBox*& check, const char* checkName, QListWidget*& list,
                     const char* listName, bool withOptions) {
        picture = new QWidget(Picture3);
        picture->setObjectName(S(name));
        auto* v = new QVBoxLayout(picture);
        v->setContentsMargins(2, 2, 2, 2);
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(caption, picture));
        if (withOptions) {
            Option1[0] = new QRadioButton(S("业主"), picture);
            Option1[0]->setObjectName(S("Option1_0"));
            Option1[0]->setChecked(true);
            Option1[1] = new QRadioButton(S("租赁户"), picture);
            Option1[1]->setObjectName(S("Option1_1"));
            head->addWidget(Option1[0]);
            head->addWidget(Option1[1]);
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
    panel(Picture4, "Picture4", S("地址(门牌)"), Check1, "Check1", List1, "List1", true);
    panel(Picture5, "Picture5", S("选择收费项目"), Check2, "Check2", List2, "List2", false);
    panel(Picture6, "Picture6", S("选择房屋性质"), Check3, "Check3", List3, "List3", false);
    middle->addWidget(Picture3);

    auto* right = new QVBoxLayout;
    Picture7 = new QWidget(this);
    Picture7->setObjectName(S("Picture7"));
    auto* p7 = new QVBoxLayout(Picture7);
    p7->setContentsMargins(2, 2, 2, 2);
    auto* head7 = new QHBoxLayout;
    Label2_4 = new QLabel(S("地址(室号)列表"), Picture7);
    Label2_4->setObjectName(S("Label2_4"));
    head7->addWidget(Label2_4);
    head7->addStretch(1);
    Check4 = new QCheckBox(S("全选"), Picture7);
    Check4->setObjectName(S("Check4"));
    head7->addWidget(Check4);
    p7->addLayout(head7);
    List4 = tickList(Picture7, "List4");
    p7->addWidget(List4, 1);
    right->addWidget(Picture7, 1);

    Picture8 = new QWidget(this);
    Picture8->setObjectName(S("Picture8"));
    auto* p8 = new QGridLayout(Picture8);
    p8->setContentsMargins(4, 4, 4, 4);
    auto* title = new QLabel(S("打印通知单"), Picture8);
    title->setStyleSheet(S("color: blue; font-weight: bold;"));
    p8->addWidget(title, 0, 0, 1, 2);
    p8->addWidget(new QLabel(S("票据类型"), Picture8), 1, 0);
    Combo1 = new QComboBox(Picture8);
    Combo1->setObjectName(S("Combo1"));
    Combo1->setMinimumWidth(200);
    p8->addWidget(Combo1, 1, 1);
    p8->addWidget(new QLabel(S("票据簿"), Picture8), 1, 2);
    Combo4 = new CodedCombo(Picture8, S("Combo4"));
    Combo4->setMinimumWidth(160);
    p8->addWidget(Combo4, 1, 3);
    Combo5 = new QComboBox(Picture8);
    Combo5->setObjectName(S("Combo5"));
    Combo5->hide(); // the sheets are kept, never shown
    Check5 = new QCheckBox(S("按月份合并打印"), Picture8);
    Check5->setObjectName(S("Check5"));
    p8->addWidget(Check5, 2, 0, 1, 2);
    auto* merge = new QHBoxLayout;
    merge->addWidget(new QLabel(S("合并月份数"), Picture8));
    Text7 = natureBox(Picture8, S("Text7"), 50);
    merge->addWidget(Text7);
    merge->addWidget(new QLabel(S("个月"), Picture8));
    merge->addStretch(1);
    p8->addLayout(merge, 2, 2, 1, 2);
    Check8 = new QCheckBox(S("只打印差额（备注为差额的应收）"), Picture8);
    Check8->setObjectName(S("Check8"));
    p8->addWidget(Check8, 3, 0, 1, 4);
    auto* buttons = new QHBoxLayout;
    CmdPrint = namedButton(Picture8, S("打印通知单"), S("CmdPrint"));
    Command6 = namedButton(Picture8, S("重打通知单"), S("Command6"));
    Command1 = namedButton(Picture8, S("通知单删除"), S("Command1"));
    Command5 = namedButton(Picture8, S("退出"), S("Command5"));
    for (QPushButton* b : {CmdPrint, Command6, Command1, Command5}) buttons->addWidget(b);
    buttons->addStretch(1);
    p8->addLayout(buttons, 4, 0, 1, 4);
    labText = new QLabel(S("说明:生成应收账后,才能打印通知单!"), Picture8);
    labText->setObjectName(S("labText"));
    labText->setStyleSheet(S("color: darkred;"));
    p8->addWidget(labText, 5, 0, 1, 4);
    p8->setColumnStretch(4, 1);
    right->addWidget(Picture8);
    middle->addLayout(right, 1);
    root->addLayout(middle, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(S("StatusBar1"));
    for (int i = 0; i < 9; ++i) {
        m_panel[i] = new QLabel(StatusBar1);
        if (i == 1 || i == 3 || i == 5) m_panel[i]->setMinimumWidth(90);
        StatusBar1->addWidget(m_panel[i], i == 6 ? 1 : 0);
    }
    root->addWidget(StatusBar1);

    Picture1 = static_cast<QFrame*>(buildDeletionPanel());
    Picture9 = static_cast<QFrame*>(buildReprintPanel());

    connect(cobGYD, qOverload<int>(&QComboBox::activated), this, [this](int) { cobGYD_Click(); });
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem*) { List1_Click(); });
    for (int i = 0; i < 4; ++i) {
        QCheckBox* box = (i == 0 ? Check1 : i == 1 ? Check2 : i == 2 ? Check3 : Check4);
        connect(box, &QCheckBox::clicked, this, [this, i] { Check_Click(i + 1); });
    }
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo1_Click(); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this](int) {
        runGuarded([&] {
            Combo5->clear();
            for (const collection::BlankSheet& sheet : collection::blankSheets(Db::shared(), Combo4->code()))
                Combo5->addItem(sheet.number, sheet.id);
            if (Combo5->count()) Combo5->setCurrentIndex(0);
        });
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(CmdPrint, &QPushButton::clicked, this, [this] { CmdPrint_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Text5[0], &QLineEdit::returnPressed, this, [this] { Text5[1]->setFocus(); });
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
    Combo2 = new CodedCombo(p, S("Combo2"));
    leftCol->addWidget(Combo2);
    leftCol->addWidget(new QLabel(S("门牌"), p));
    Combo3 = new QComboBox(p);
    Combo3->setObjectName(S("Combo3"));
    leftCol->addWidget(Combo3);
    leftCol->addWidget(new QLabel(S("室/住户"), p));
    List5 = tickList(p, "List5");
    leftCol->addWidget(List5, 1);
    Check6 = new QCheckBox(S("显示已退户的业户"), p);
    Check6->setObjectName(S("Check6"));
    leftCol->addWidget(Check6);
    const char* captions[2] = {"业户姓名", "通知单数"};
    for (int i = 0; i < 2; ++i) {
        leftCol->addWidget(new QLabel(S(captions[i]), p));
        Text6[i] = natureBox(p, QStringLiteral("Text6_%1").arg(i), 400);
        Text6[i]->setReadOnly(true);
        Text6[i]->setStyleSheet(S("background: #e0e0e0;"));
        leftCol->addWidget(Text6[i]);
    }
    g->addLayout(leftCol, 0, 0);

    auto* mid = new QVBoxLayout;
    auto* billHead = new QHBoxLayout;
    billHead->addWidget(new QLabel(S("付款通知单列表"), p));
    billHead->addStretch(1);
    Check7 = new QCheckBox(S("同时删除应收账"), p);
    Check7->setObjectName(S("Check7"));
    billHead->addWidget(Check7);
    Command11 = namedButton(p, S("删除所选通知单"), S("Command11"));
    billHead->addWidget(Command11);
    mid->addLayout(billHead);
    Grid2 = new Grid(p);
    Grid2->setObjectName(S("Grid2"));
    Grid2->setCols(5); // 序, 合并年月, 票据编号, then the bill's id and book, hidden
    Grid2->setRows(1);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    const QStringList billHeads{S("序"), S("合并年月"), S("票据编号"), QString(), QString()};
    const QList<int> billWidths{500, 1800, 1500, 0, 0};
    for (int c = 0; c < 5; ++c) {
        Grid2->setTextMatrix(0, c, billHeads[c]);
        Grid2->setColWidth(c, billWidths[c]);
        Grid2->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(Grid2, 1);
    mid->addWidget(new QLabel(S("对应通知单应收明细列表"), p));
    Grid3 = new Grid(p);
    Grid3->setObjectName(S("Grid3"));
    Grid3->setCols(4);
    Grid3->setRows(1);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    const QStringList rowHeads{S("序"), S("年月"), S("收费项目"), S("应收金额")};
    const QList<int> rowWidths{500, 1000, 2000, 1300};
    for (int c = 0; c < 4; ++c) {
        Grid3->setTextMatrix(0, c, rowHeads[c]);
        Grid3->setColWidth(c, rowWidths[c]);
        Grid3->setColAlignment(c, Grid::AlignCenter);
    }
    mid->addWidget(Grid3, 1);
    g->addLayout(mid, 0, 1);

    auto* frame = new QFrame(p);
    frame->setObjectName(S("Frame4"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* f4 = new QVBoxLayout(frame);
    f4->addWidget(new QLabel(S("批处理删除"), frame));
    const char* scopes[3] = {"按小区/管理处", "按所选门牌", "按所选住户"};
    for (int i = 0; i < 3; ++i) {
        Option2[i] = new QRadioButton(S(scopes[i]), frame);
        Option2[i]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        f4->addWidget(Option2[i]);
    }
    Option2[2]->setChecked(true);
    f4->addWidget(new QLabel(S("年月范围"), frame));
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(S("从"), frame));
    Text8[0] = natureBox(frame, S("Text8_0"), 80);
    range->addWidget(Text8[0]);
    range->addWidget(new QLabel(S("到"), frame));
    Text8[1] = natureBox(frame, S("Text8_1"), 80);
    range->addWidget(Text8[1]);
    f4->addLayout(range);
    Command4 = namedButton(frame, S("开始批处理删除"), S("Command4"));
    Command3 = namedButton(frame, S("返回生成界面"), S("Command3"));
    f4->addWidget(Command4);
    f4->addWidget(Command3);
    auto* remind = new QLabel(S("【提醒】对已经销账的应收帐将不删除，您可以在应收帐调整中删除。"), frame);
    remind->setWordWrap(true);
    remind->setStyleSheet(S("color: darkred;"));
    f4->addWidget(remind);
    f4->addStretch(1);
    g->addWidget(frame, 0, 2);
    g->setColumnStretch(1, 1);
    p->hide();

    connect(Combo2, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo2_Click(); });
    connect(Combo3, qOverload<int>(&QComboBox::activated), this, [this](int) { Combo3_Click(); });
    connect(List5, &QListWidget::currentRowChanged, this, [this](int) { List5_Click(); });
    connect(Grid2, &Grid::cellClickedAt, this, [this](int, int) { Grid2_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Text8[0], &QLineEdit::returnPressed, this, [this] { Text8[1]->setFocus(); });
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
        Text1[i] = natureBox(p, QStringLiteral("Text1_%1").arg(i), 140);
        g->addWidget(Text1[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    Command8 = namedButton(p, S("确定"), S("Command8"));
    Command7 = namedButton(p, S("关闭"), S("Command7"));
    buttons->addWidget(Command8);
    buttons->addWidget(Command7);
    g->addLayout(buttons, 3, 0, 1, 2);
    p->hide();
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command7, &QPushButton::clicked, p, &QWidget::hide);
    return p;
}

void frm应收款处理::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (Picture1->isVisible()) placeDeletionPanel();
}

void frm应收款处理::placeDeletionPanel()
{
    Picture1->move(qMax(0, (width() - Picture1->width()) / 2), qMax(0, (height() - Picture1->height()) / 2));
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
    for (QPushButton* b : {Command2, CmdPrint, Command6, Command1, Command4, Command11, Command8}) b->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// ---- lists ----

void frm应收款处理::cobGYD_Click()
{
    if (cobGYD->currentIndex() < 0) return;
    runGuarded([&] {
        const QSignalBlocker quiet(List1);
        fillTickList(List1, ownerbilling::officeBuildings(Db::shared(), officeCode(cobGYD)));
    });
    List1->setFocus();
}

void frm应收款处理::List1_Click()
{
    if (Check1->isChecked() || m_clearingBuildings) return;
    ShouDatatoList4();
}

void frm应收款处理::ShouDatatoList4()
{
    List4->clear();
    const QList<qint64> buildings = tickedIds(List1);
    if (buildings.isEmpty()) return;
    const bool tenants = Option1[1]->isChecked();
    Label2_4->setText(S("地址(室号)列表") + (tenants ? S(" 【租赁户】") : S(" 【业主】")));
    runGuarded([&] { fillTickList(List4, ownerbilling::unitEntries(Db::shared(), buildings, tenants)); });
}

void frm应收款处理::Check_Click(int which)
{
    QCheckBox* box = which == 1 ? Check1 : which == 2 ? Check2 : which == 3 ? Check3 : Check4;
    QListWidget* list = which == 1 ? List1 : which == 2 ? List2 : which == 3 ? List3 : List4;
    const bool on = box->isChecked();
    box->setText(on ? S("取消") : S("全选"));
    if (which == 1 && !on) m_clearingBuildings = true;
    {
        const QSignalBlocker quiet(list);
        for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    if (which == 1) {
        if (on)
            ShouDatatoList4();
        else
            List4->clear();
        m_clearingBuildings = false;
    }
}

void frm应收款处理::Combo1_Click()
{
    const int i = Combo1->currentIndex();
    if (i < 0 || i >= m_receiptTypes.size()) return;
    const ownerbilling::BillReceiptEntry& e = m_receiptTypes.at(i);
    labText->setText(ownerbilling::receiptKindNote(e.kind));
    Combo4->clear();
    Combo5->clear();
    if (e.needsBook())
        runGuarded([&] {
            for (const ownerbilling::BillBook& b : ownerbilling::billReceiptBooks(Db::shared(), Session::current().CurrentDeptNo, e))
                Combo4->addCoded(b.book, b.typeName);
            Combo4->setCurrentIndex(-1);
        });
}

void frm应收款处理::Combo2_Click()
{
    if (Combo2->currentIndex() < 0) return;
    runGuarded([&] {
        Combo3->clear();
        for (const ownerbilling::ListEntry& b : ownerbilling::officeBuildings(Db::shared(), officeCode(Combo2))) Combo3->addItem(b.text, b.id);
        Combo3->setCurrentIndex(-1);
    });
}

void frm应收款处理::Combo3_Click()
{
    if (Combo3->currentIndex() < 0) return;
    runGuarded([&] {
        const QSignalBlocker quiet(List5);
        List5->clear();
        for (const ownerbilling::ListEntry& h :
             ownerbilling::buildingHouseholds(Db::shared(), Combo3->currentData().toLongLong(), Check6->isChecked())) {
            auto* item = new QListWidgetItem(h.text, List5);
            item->setData(Qt::UserRole, h.id);
        }
    });
    Text6[0]->clear();
    Text6[1]->clear();
}

void frm应收款处理::List5_Click()
{
    QListWidgetItem* item = List5->currentItem();
    if (!item) return;
    Grid2->clearBody();
    Grid3->clearBody();
    m_bills.clear();
    runGuarded([&] {
        int n = 0;
        m_bills = ownerbilling::householdBills(Db::shared(), item->data(Qt::UserRole).toLongLong());
        for (const ownerbilling::HouseholdBill& b : std::as_const(m_bills))
            appendGridRow(Grid2, b.id, {QString::number(++n), b.months, b.receiptNo, QString::number(b.id), b.book});
    });
    Text6[0]->setText(item->text().section(S("室 "), 1));
    Text6[1]->setText(QString::number(Grid2->Rows() - 1));
}

void frm应收款处理::Grid2_Click()
{
    const int row = Grid2->Row();
    const ownerbilling::HouseholdBill* bill = billAt(row);
    if (Grid2->Rows() <= 1 || !bill) return;
    Grid2->setCol(0);
    Grid2->setColSel(Grid2->Cols() - 1);
    Grid3->clearBody();
    runGuarded([&] {
        int n = 0;
        for (const ownerbilling::BillReceivable& r : ownerbilling::billReceivables(Db::shared(), bill->id)) {
            QString item;
            for (const ownerbilling::ListEntry& e : m_items)
                if (e.code == r.item) item = e.text;
            Grid3->AddItem({QString::number(++n), r.month, item, r.amount.toString(2)});
        }
    });
}

// ---- generation ----

void frm应收款处理::Command2_Click()
{
    ownerbilling::NatureSelection s;
    s.office = officeCode(cobGYD);
    s.first = Text5[0]->text().trimmed();
    s.last = Text5[1]->text().trimmed();
    s.items = tickedCodes(List2);
    s.natures = tickedCodes(List3);
    s.ids = tickedIds(List4);
    s.tenants = Option1[1]->isChecked();
    QString refusal;
    if (!runGuarded([&] { refusal = ownerbilling::generationRefusal(Db::shared(), s, QDate::currentDate()); })) return;
    if (!refusal.isEmpty()) {
        if (refusal == S("年月非法")) {
            Messages::show(refusal, Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            Text5[0]->setFocus();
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
    Picture8->setEnabled(true);
    m_panel[6]->setText(S("就绪"));
    setBusy(false);
}

// ---- printing ----

bool frm应收款处理::selectionChecks(ownerbilling::BillRequest& r, QStringList& natures)
{
    r.first = Text5[0]->text().trimmed();
    r.last = Text5[1]->text().trimmed();
    if (r.first.isEmpty() || r.last.isEmpty()) {
        Messages::tell(S("请输入应收账年月范围！"));
        Text5[0]->setFocus();
        return false;
    }
    if (!ownerbilling::monthsInOrder(r.first, r.first) || !ownerbilling::monthsInOrder(r.last, r.last)) {
        Messages::tell(S("请输入正确格式（YYYYMM)的年月值! "));
        Text5[0]->setFocus();
        return false;
    }
    r.items = tickedCodes(List2);
    if (r.items.isEmpty()) {
        Messages::tell(S("请选择收费项目!"));
        return false;
    }
    natures = tickedCodes(List3);
    if (natures.isEmpty()) {
        Messages::tell(S("请选择房屋性质!"));
        return false;
    }
    r.ids = tickedIds(List4);
    if (r.ids.isEmpty()) {
        Messages::tell(S("请选择室信息!"));
        return false;
    }
    r.tenants = Option1[1]->isChecked();
    r.differenceOnly = Check8->isChecked();
    return true;
}

void frm应收款处理::CmdPrint_Click()
{
    const int i = Combo1->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    if (Combo4->count() == 0 && m_receiptTypes.at(i).needsBook()) {
        Messages::tell(S("所选票据类型无可使用的票据簿，请先作票据入库处理！"));
        return;
    }
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!selectionChecks(r, natures)) return;
    if (Check5->isChecked()) {
        r.merge = ownerbilling::mergeCount(Text7->text());
        if (r.merge < 1) {
            Messages::tell(S("合并月份数必须大于等于1"));
            Text7->setFocus();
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
        p.fields = ownerbilling::officePrintFields(db, officeCode(cobGYD), QDate::currentDate());
        p.bills = ownerbilling::billsToPrint(db, r, natures);
    });
    setBusy(false);
    m_panel[6]->setText(S("就绪"));
    if (!done) return;
    p.reprint = false;
    handOver(p);
}

void frm应收款处理::Command6_Click()
{
    ownerbilling::BillRequest r;
    QStringList natures;
    if (!selectionChecks(r, natures)) return;
    const int i = Combo1->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    if (m_receiptTypes.at(i).needsBook() && Combo4->currentIndex() < 0) {
        Messages::tell(S("请选择票据簿！"));
        return;
    }
    m_reprint = r;
    m_reprintNatures = natures;
    const QPoint corner = Command6->mapTo(this, QPoint(Command6->width(), 0));
    Picture9->move(qMax(0, corner.x() - Picture9->width() + 1), qMax(0, corner.y() - Picture9->height() - 1));
    Picture9->setVisible(!Picture9->isVisible());
    Picture9->raise();
}

void frm应收款处理::Command8_Click()
{
    if (Text1[0]->text().trimmed().isEmpty()) {
        Messages::tell(S("必须输入重打单据的开始编号!"));
        Text1[0]->setFocus();
        return;
    }
    Picture9->hide();
    const int i = Combo1->currentIndex();
    if (i < 0) {
        Messages::tell(S("请选择票据类型！"));
        return;
    }
    ownerbilling::BillPrintRequest p;
    p.reprint = true;
    p.bookOrType = m_receiptTypes.at(i).needsBook() ? Combo4->code() : m_receiptTypes.at(i).code;
    p.firstNumber = Text1[0]->text().trimmed();
    p.lastNumber = Text1[1]->text().trimmed().isEmpty() ? p.firstNumber : Text1[1]->text().trimmed();
    if (!runGuarded([&] {
            Db& db = Db::shared();
            p.fields = ownerbilling::officePrintFields(db, officeCode(cobGYD), QDate::currentDate());
            p.bills = ownerbilling::billsToPrint(db, m_reprint, m_reprintNatures);
        }))
        return;
    handOver(p);
}

void frm应收款处理::handOver(ownerbilling::BillPrintRequest p)
{
    const int i = Combo1->currentIndex();
    p.receiptEntry = Combo1->currentText();
    p.kind = i >= 0 ? m_receiptTypes.at(i).kind : 0;
    p.receiptTypes = m_receiptTypes;
    p.office = officeCode(cobGYD);
    if (showBillWindow) {
        showBillWindow(p);
        return;
    }
    frm业主账单打印 window(this);
    window.setRequest(p);
    window.exec();
}

// ---- deletion ----

void frm应收款处理::Command1_Click()
{
    for (QWidget* w : {Picture2, Picture3, Picture7, Picture8}) w->setEnabled(false);
    placeDeletionPanel();
    Picture1->show();
    Picture1->raise();
}

void frm应收款处理::Command3_Click()
{
    Picture1->hide();
    for (QWidget* w : {Picture2, Picture3, Picture7, Picture8}) w->setEnabled(true);
}

void frm应收款处理::Command4_Click()
{
    ownerbilling::BatchDeletion d;
    d.office = officeCode(Combo2);
    if (d.office.isEmpty()) {
        Messages::info(S("请选择管理处(小区)"), S("警告！"), MsgIcon::Warning);
        return;
    }
    d.withReceivables = Check7->isChecked();
    if (d.withReceivables)
        Messages::show(S("提醒:对已经销账的应收帐将不删除\n您可以在应收帐调整中删除"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
    d.first = Text8[0]->text().trimmed();
    d.last = Text8[1]->text().trimmed();
    d.scope = Option2[0]->isChecked() ? ownerbilling::BatchScope::Office
                                      : Option2[1]->isChecked() ? ownerbilling::BatchScope::Building : ownerbilling::BatchScope::Household;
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
        if (Combo3->currentIndex() < 0) {
            Messages::tell(S("请选择门牌号"));
            return;
        }
        d.key = Combo3->currentData().toLongLong();
    } else if (d.scope == ownerbilling::BatchScope::Household) {
        if (!List5->currentItem()) {
            Messages::show(S("请确定住户"), Messages::programName(), MsgIcon::None, MsgButtons::Ok);
            return;
        }
        d.key = List5->currentItem()->data(Qt::UserRole).toLongLong();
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
    Combo2_Click();
}

void frm应收款处理::Command11_Click()
{
    const ownerbilling::HouseholdBill* kept = billAt(Grid2->Row());
    if (!kept) return;
    const QString months = kept->months;
    if (!Messages::ask(S("您确定要删除【") + months + S("】年月的通知单吗?"))) return;
    const bool with = Check7->isChecked();
    if (with) Messages::tell(S("提醒:已经销账的应收账将不删除"), MsgIcon::Warning);
    const qint64 bill = kept->id;
    setBusy(true);
    const bool done = runGuarded([&] { ownerbilling::deleteBill(Db::shared(), officeCode(Combo2), bill, with); },
                                 [](const DbError& e) {
                                     if (e.isRefusal())
                                         Messages::info(e.text(), S("警告!"), MsgIcon::Critical);
                                     else
                                         Messages::error(e.text());
                                 });
    setBusy(false);
    if (!done) return;
    Grid3->clearBody();
    List5_Click();
}
