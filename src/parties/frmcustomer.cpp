#include "parties/frmcustomer.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/attributes.h"
#include "parties/choices.h"
#include "parties/panelframe.h"
#include "reference/reference_data.h"

using namespace customers;

namespace {

const QColor kEvenRow(224, 224, 224);  // &HE0E0E0
const QColor kFoundRow(128, 128, 255); // &HFF8080
// Room beside a fitted text for the cell's padding, in twips.
constexpr int kFitExtra = 240;
const QString kTicked = QStringLiteral("√");
const QString kUnticked = QStringLiteral("□");

const QStringList& natures()
{
    static const QStringList l = {QStringLiteral("国有企业"),       QStringLiteral("集体企业"),     QStringLiteral("联营企业"),
                                  QStringLiteral("股份合作制企业"), QStringLiteral("私营企业"),     QStringLiteral("个体户"),
                                  QStringLiteral("合伙企业"),       QStringLiteral("有限责任公司"), QStringLiteral("股份有限公司")};
    return l;
}
const QStringList& industries()
{
    static const QStringList l = {QStringLiteral("制造业"),
                                  QStringLiteral("建筑业"),
                                  QStringLiteral("房地产业"),
                                  QStringLiteral("批发和零售业"),
                                  QStringLiteral("软件和信息技术服务业"),
                                  QStringLiteral("纺织业"),
                                  QStringLiteral("住宿和餐饮业"),
                                  QStringLiteral("金融业")};
    return l;
}

QPlainTextEdit* multiLine(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(54);
    return e;
}
// Sets a combo to the item with exactly this text, or to none.
void chooseText(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(text.isEmpty() ? -1 : box->findText(text));
}
QString chosenText(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : box->currentText();
}

} // namespace

frm客户信息::frm客户信息(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm客户信息"));
    setWindowTitle(QStringLiteral("商户信息"));
    buildUi();

    // Opening the screen.
    文本框清空();
    const Session& s = Session::current();
    addStatusPanels(StatusBar1, operatorPanelTexts(s), 5);
    Combo6->addItems({QStringLiteral("按商户名称"), QStringLiteral("按店招名称"), QStringLiteral("按身份证号码")});
    Combo6->setCurrentIndex(-1);
    try {
        for (const reference::OfficeChoice& o :
             reference::userOffices(Db::shared(), Session::current(), AppContext::current().HasSpecialReview))
            Combo5->addItem(o.text());
        loadAttributes();
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    Combo5->setCurrentIndex(-1);
    fillFixedLists();
    chooseType(true);
    MonthView1->setSelectedDate(QDate::currentDate());
    resize(1100, 640);
}

void frm客户信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);

    // Office choice and tool strip.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    Combo5 = namedComboBox(this, "Combo5");
    Combo5->setMinimumWidth(180);
    top->addWidget(Combo5);
    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    auto* strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(12, 0, 0, 0);
    strip->addWidget(new QLabel(QStringLiteral("查询方式"), Picture1));
    Combo6 = namedComboBox(Picture1, "Combo6");
    Combo6->setMinimumWidth(130);
    strip->addWidget(Combo6);
    Text13 = namedLineEdit(Picture1, "Text13");
    Text13->setMinimumWidth(180);
    strip->addWidget(Text13);
    Command4 = namedButton(Picture1, QStringLiteral("查询"), "Command4");
    Command1 = namedButton(Picture1, QStringLiteral("新增"), "Command1");
    Command14 = namedButton(Picture1, QStringLiteral("修改"), "Command14");
    Command3 = namedButton(Picture1, QStringLiteral("删除"), "Command3");
    Command6 = namedButton(Picture1, QStringLiteral("退出"), "Command6");
    for (QPushButton* b : {Command4, Command1, Command14, Command3}) strip->addWidget(b);
    strip->addStretch(1);
    strip->addWidget(Command6);
    top->addWidget(Picture1, 1);
    root->addLayout(top);

    // The list; the details panel floats over it.
    m_listArea = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    MSFlexGrid1 = new Grid(m_listArea);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    listLayout->addWidget(MSFlexGrid1);
    root->addWidget(m_listArea, 1);
    StatusBar1 = newStatusBar(this);
    root->addWidget(StatusBar1);

    MSFlexGrid1->setCols(12);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setFixedRows(1);
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("商户编号"),
                               QStringLiteral("商户名称"),
                               QStringLiteral("店招名称"),
                               QStringLiteral("客商户类别"),
                               QStringLiteral("联系人"),
                               QStringLiteral("联系电话"),
                               QStringLiteral("纳税税号"),
                               QStringLiteral("开户银行及账号"),
                               QStringLiteral("履行中合同"),
                               QString(),
                               QString()};
    const int widths[] = {600, 1500, 3600, 2000, 1100, 1100, 1800, 2400, 3200, 1100, 0, 0};
    for (int c = 0; c < 12; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, heads[c]);
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setColAlignment(c, c <= 6 ? Grid::AlignLeft : c == 9 ? Grid::AlignCenter : Grid::AlignGeneral);
    }
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);

    // Details panel.
    const parties::PanelFrame details =
        parties::makePanelFrame(m_listArea, QStringLiteral("Picture3"), QStringLiteral("商户详细信息"), QStringLiteral("Image4"));
    Picture3 = details.frame;
    Picture3->installEventFilter(this);
    QVBoxLayout* panel = details.body;
    QPushButton* closeX = details.close;
    Label10 = new QLabel(QStringLiteral("新增商户"), Picture3);
    Label10->setObjectName(QStringLiteral("Label10"));
    Label10->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    details.head->insertWidget(1, Label10);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("客户类型："), Picture3));
    Option1[0] = new QRadioButton(QStringLiteral("单位"), Picture3);
    Option1[0]->setObjectName(QStringLiteral("Option1_0"));
    Option1[1] = new QRadioButton(QStringLiteral("个人"), Picture3);
    Option1[1]->setObjectName(QStringLiteral("Option1_1"));
    Option1[0]->setChecked(true);
    typeRow->addWidget(Option1[0]);
    typeRow->addWidget(Option1[1]);
    typeRow->addSpacing(24);
    Check1 = new QCheckBox(QStringLiteral("采用自动编号"), Picture3);
    Check1->setObjectName(QStringLiteral("Check1"));
    typeRow->addWidget(Check1);
    typeRow->addStretch(1);
    panel->addLayout(typeRow);

    // Company frame.
    Frame1 = new QGroupBox(QStringLiteral("单位商户"), Picture3);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(Frame1);
    auto label = [](QWidget* p, const QString& t) { return new QLabel(t, p); };
    Text20 = namedLineEdit(Frame1, "Text20");
    Text1 = namedLineEdit(Frame1, "Text1");
    Text2 = namedLineEdit(Frame1, "Text2");
    Text3 = namedLineEdit(Frame1, "Text3");
    Combo3 = namedComboBox(Frame1, "Combo3");
    Label9[0] = new QLabel(Frame1);
    Label9[0]->setObjectName(QStringLiteral("Label9_0"));
    Label9[0]->setFixedSize(40, 22);
    Label9[0]->setFrameShape(QFrame::Box);
    Label9[0]->setAutoFillBackground(true);
    Combo1 = namedComboBox(Frame1, "Combo1");
    Combo2 = namedComboBox(Frame1, "Combo2");
    Text4 = namedLineEdit(Frame1, "Text4");
    Text5 = namedLineEdit(Frame1, "Text5");
    Text6 = namedLineEdit(Frame1, "Text6");
    Text7 = namedLineEdit(Frame1, "Text7");
    Text26 = namedLineEdit(Frame1, "Text26");
    Text27 = namedLineEdit(Frame1, "Text27");
    Text8 = multiLine(Frame1, "Text8");
    Text9 = namedLineEdit(Frame1, "Text9");
    Text10 = namedLineEdit(Frame1, "Text10");
    Text11 = namedLineEdit(Frame1, "Text11");
    Text12 = multiLine(Frame1, "Text12");
    int r = 0;
    f1->addWidget(label(Frame1, QStringLiteral("商户编号")), r, 0);
    f1->addWidget(Text20, r++, 1, 1, 3);
    f1->addWidget(label(Frame1, QStringLiteral("商户名称")), r, 0);
    f1->addWidget(Text1, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("店招名称")), r, 0);
    f1->addWidget(Text2, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("英文名称")), r, 0);
    f1->addWidget(Text3, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("商户属性")), r, 0);
    f1->addWidget(Combo3, r, 1, 1, 2);
    f1->addWidget(Label9[0], r++, 3, Qt::AlignLeft);
    f1->addWidget(label(Frame1, QStringLiteral("单位性质")), r, 0);
    f1->addWidget(Combo1, r, 1, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("所处行业")), r, 3);
    f1->addWidget(Combo2, r++, 4, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("注册资金")), r, 0);
    f1->addWidget(Text4, r, 1, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("企业代码")), r, 3);
    f1->addWidget(Text5, r++, 4, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("法人代表")), r, 0);
    f1->addWidget(Text6, r, 1, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("注册地址")), r, 3);
    f1->addWidget(Text7, r++, 4, 1, 2);
    f1->addWidget(label(Frame1, QStringLiteral("企业税号")), r, 0);
    f1->addWidget(Text26, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("开户银行")), r, 0);
    f1->addWidget(Text27, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f1->addWidget(Text8, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("员工人数")), r, 0);
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(Text9, 1);
    staffRow->addWidget(label(Frame1, QStringLiteral("联系电话")));
    staffRow->addWidget(Text10, 2);
    staffRow->addWidget(label(Frame1, QStringLiteral("联系人")));
    staffRow->addWidget(Text11, 2);
    f1->addLayout(staffRow, r++, 1, 1, 5);
    f1->addWidget(label(Frame1, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f1->addWidget(Text12, r++, 1, 1, 5);
    f1->setColumnStretch(1, 1);
    f1->setColumnStretch(4, 1);
    f1->setColumnStretch(5, 1);

    // Individual frame.
    Frame3 = new QGroupBox(QStringLiteral("个人客户"), Picture3);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(Frame3);
    Text19 = namedLineEdit(Frame3, "Text19");
    Text14 = namedLineEdit(Frame3, "Text14");
    Text15 = namedLineEdit(Frame3, "Text15");
    Text16 = namedLineEdit(Frame3, "Text16");
    Combo4 = namedComboBox(Frame3, "Combo4");
    Label9[1] = new QLabel(Frame3);
    Label9[1]->setObjectName(QStringLiteral("Label9_1"));
    Label9[1]->setFixedSize(40, 22);
    Label9[1]->setFrameShape(QFrame::Box);
    Label9[1]->setAutoFillBackground(true);
    Text17 = multiLine(Frame3, "Text17");
    Text18 = multiLine(Frame3, "Text18");
    r = 0;
    f3->addWidget(label(Frame3, QStringLiteral("商户编号")), r, 0);
    f3->addWidget(Text19, r++, 1);
    f3->addWidget(label(Frame3, QStringLiteral("客户姓名")), r, 0);
    f3->addWidget(Text14, r++, 1, 1, 2);
    f3->addWidget(label(Frame3, QStringLiteral("联系电话")), r, 0);
    f3->addWidget(Text15, r++, 1, 1, 2);
    f3->addWidget(label(Frame3, QStringLiteral("身份证号")), r, 0);
    f3->addWidget(Text16, r++, 1, 1, 2);
    f3->addWidget(label(Frame3, QStringLiteral("商户属性")), r, 0);
    f3->addWidget(Combo4, r, 1);
    f3->addWidget(Label9[1], r++, 2, Qt::AlignLeft);
    f3->addWidget(label(Frame3, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f3->addWidget(Text17, r++, 1, 1, 2);
    f3->addWidget(label(Frame3, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f3->addWidget(Text18, r++, 1, 1, 2);
    f3->setRowStretch(r, 1);
    f3->setColumnStretch(1, 1);

    // Rename frame.
    Frame2 = new QGroupBox(QStringLiteral("更名处理"), Picture3);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(Frame2);
    Text21 = namedLineEdit(Frame2, "Text21");
    Text21->setReadOnly(true);
    Text22 = namedLineEdit(Frame2, "Text22");
    Text23 = namedLineEdit(Frame2, "Text23");
    Text24 = namedLineEdit(Frame2, "Text24");
    Text25 = namedLineEdit(Frame2, "Text25");
    Command13 = namedButton(Frame2, QStringLiteral("…"), "Command13");
    Command13->setFixedWidth(28);
    Combo7 = namedComboBox(Frame2, "Combo7");
    Combo7->setEditable(true);
    Combo7->addItems({kCompany, kPerson});
    MSFlexGrid2 = new Grid(Frame2);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    r = 0;
    f2->addWidget(label(Frame2, QStringLiteral("商户编号")), r, 0);
    f2->addWidget(Text21, r, 1);
    f2->addWidget(label(Frame2, QStringLiteral("变更日期")), r, 2);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(Text25);
    dateRow->addWidget(Command13);
    f2->addLayout(dateRow, r++, 3);
    f2->addWidget(label(Frame2, QStringLiteral("商户名称")), r, 0);
    f2->addWidget(Text22, r++, 1, 1, 3);
    f2->addWidget(label(Frame2, QStringLiteral("新商户名称")), r, 0);
    f2->addWidget(Text23, r++, 1, 1, 3);
    f2->addWidget(label(Frame2, QStringLiteral("新英文名称")), r, 0);
    f2->addWidget(Text24, r, 1);
    f2->addWidget(label(Frame2, QStringLiteral("商户类别")), r, 2);
    f2->addWidget(Combo7, r++, 3);
    f2->addWidget(label(Frame2, QStringLiteral("对应合同列表")), r++, 0, 1, 4);
    f2->addWidget(MSFlexGrid2, r++, 0, 1, 4);
    auto* renameButtons = new QHBoxLayout;
    Command7 = namedButton(Frame2, QStringLiteral("保存"), "Command7");
    Command10 = namedButton(Frame2, QStringLiteral("再次更名"), "Command10");
    Command8 = namedButton(Frame2, QStringLiteral("修改合同承租方"), "Command8");
    Command11 = namedButton(Frame2, QStringLiteral("修改停车登记客户"), "Command11");
    Command9 = namedButton(Frame2, QStringLiteral("退出更名"), "Command9");
    for (QPushButton* b : {Command7, Command10, Command8, Command11, Command9}) renameButtons->addWidget(b);
    f2->addLayout(renameButtons, r++, 0, 1, 4);
    f2->setColumnStretch(1, 1);
    f2->setColumnStretch(3, 1);
    MSFlexGrid2->setCols(6);
    MSFlexGrid2->setRows(1);
    MSFlexGrid2->setFixedRows(1);
    const QStringList heads2 = {QStringLiteral("序"),       QStringLiteral("选择"),   QStringLiteral("合同编号"),
                                QStringLiteral("合同名称"), QStringLiteral("承租方"), QString()};
    const int widths2[] = {500, 600, 1800, 2600, 2600, 0};
    for (int c = 0; c < 6; ++c) {
        MSFlexGrid2->setTextMatrix(0, c, heads2[c]);
        MSFlexGrid2->setFixedAlignment(c, Grid::AlignCenter);
        MSFlexGrid2->setColWidth(c, widths2[c]);
    }
    MSFlexGrid2->setColAlignment(1, Grid::AlignCenter);
    MonthView1 = new QCalendarWidget(Picture3);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->hide();

    auto* frames = new QGridLayout;
    frames->addWidget(Frame1, 0, 0);
    frames->addWidget(Frame3, 0, 0);
    frames->addWidget(Frame2, 0, 0);
    panel->addLayout(frames, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    Command2 = namedButton(Picture3, QStringLiteral("保存"), "Command2");
    Command5 = namedButton(Picture3, QStringLiteral("更名处理"), "Command5");
    Command12 = namedButton(Picture3, QStringLiteral("关闭"), "Command12");
    for (QPushButton* b : {Command2, Command5, Command12}) {
        b->setMinimumWidth(90);
        panelButtons->addWidget(b);
    }
    panel->addLayout(panelButtons);
    Frame3->hide();
    Frame2->hide();
    Picture3->resize(720, 600);
    Picture3->hide();
    Label10->hide();
    Command1->setEnabled(false);
    Command14->setEnabled(false);
    Command3->setEnabled(false);
    Command2->setEnabled(false);

    // Wiring.
    connect(Combo5, &QComboBox::activated, this, [this](int) { Combo5_Click(); });
    connect(Combo6, &QComboBox::activated, this, [this](int) { Text13->setFocus(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Text13, &QLineEdit::returnPressed, this, [this] { Command4_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command14, &QPushButton::clicked, this, [this] { Command14_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(closeX, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(Option1[0], &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { chooseType(false); });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(0); });
    connect(Combo4, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(1); });
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int, int) { MSFlexGrid1_Click(); });
    connect(MSFlexGrid1, &Grid::cellDoubleClickedAt, this, [this](int, int) { MSFlexGrid1_DblClick(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int col) {
        if (col == 1) toggleContract(row);
    });
    connect(Command13, &QPushButton::clicked, this, [this] {
        if (MonthView1->isVisible()) {
            MonthView1->hide();
            return;
        }
        MonthView1->adjustSize();
        const QPoint br = Command13->mapTo(Picture3, QPoint(Command13->width(), Command13->height()));
        MonthView1->move(br.x() - MonthView1->width(), br.y() + 6);
        MonthView1->show();
        MonthView1->raise();
    });
    connect(MonthView1, &QCalendarWidget::clicked, this, [this](QDate d) {
        Text25->setText(parties::dateText(d));
        MonthView1->hide();
        Text25->setFocus();
    });
}

void frm客户信息::fillFixedLists()
{
    // Rebuilding keeps what each box shows.
    const QString nature = chosenText(Combo1);
    const QString industry = chosenText(Combo2);
    Combo1->clear();
    Combo1->addItems(natures());
    Combo2->clear();
    Combo2->addItems(industries());
    chooseText(Combo1, nature);
    chooseText(Combo2, industry);
}

void frm客户信息::loadAttributes()
{
    Combo3->clear();
    Combo4->clear();
    Combo3->addItem(QStringLiteral("无"));
    Combo4->addItem(QStringLiteral("无"));
    AttributeColours = {attributes::kNoColourText};
    for (const attributes::Attribute& a : attributes::list(Db::shared(), attributes::kCustomerTable)) {
        Combo3->addItem(a.caption());
        Combo4->addItem(a.caption());
        AttributeColours << QString::number(a.colour);
    }
}

void frm客户信息::paintSample(int which)
{
    QComboBox* box = which == 0 ? Combo3 : Combo4;
    const int i = box->currentIndex() < 0 ? 0 : box->currentIndex();
    const qint64 v = attributes::parseColourText(AttributeColours.value(i, attributes::kNoColourText));
    QPalette p = Label9[which]->palette();
    p.setColor(QPalette::Window, attributes::fromColourValue(v));
    Label9[which]->setPalette(p);
}

bool frm客户信息::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && parentWidget())) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !sub->isMaximized()) sub->showMaximized();
        if (e->type() == QEvent::WindowActivate) fillFixedLists();
    }
    return QWidget::event(e);
}

void frm客户信息::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    centrePanel();
}

void frm客户信息::centrePanel()
{
    const QSize area = m_listArea->size();
    const int h = qMin(Picture3->sizeHint().height(), qMax(300, area.height()));
    Picture3->resize(qMax(Picture3->sizeHint().width(), 720), h);
    Picture3->move(qMax(0, (area.width() - Picture3->width()) / 2), qMax(0, (area.height() - Picture3->height()) / 2));
}

bool frm客户信息::eventFilter(QObject* o, QEvent* e)
{
    if (o == Picture3) {
        if (e->type() == QEvent::MouseButtonPress) {
            m_dragStart = static_cast<QMouseEvent*>(e)->position().toPoint();
            m_dragging = true;
        } else if (e->type() == QEvent::MouseMove && m_dragging) {
            const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
            Picture3->move(Picture3->pos() + p - m_dragStart);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            m_dragging = false;
        }
    }
    return QWidget::eventFilter(o, e);
}

void frm客户信息::文本框清空()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        if (e->parent() && qobject_cast<QComboBox*>(e->parent())) continue; // editable combo
        e->clear();
    }
    for (QPlainTextEdit* e : findChildren<QPlainTextEdit*>()) e->clear();
}

bool frm客户信息::hasCustomerRows() const
{
    return MSFlexGrid1->Rows() > 1;
}

int frm客户信息::currentCustomerRow() const
{
    const int r = MSFlexGrid1->Row();
    return r >= 1 ? r : -1;
}

void frm客户信息::Combo5_Click()
{
    客户列表刷新();
    Command1->setEnabled(true);
    Command3->setEnabled(false);
    Command14->setEnabled(false);
    Picture3->hide();
    Label10->hide();
}

void frm客户信息::fitColumns(Grid* g, int row, int firstCol, int lastCol, int extraTwips)
{
    const QFontMetrics fm(g->font());
    for (int c = firstCol; c <= lastCol; ++c) {
        const int w = fm.horizontalAdvance(g->TextMatrix(row, c)) * Grid::kTwipsPerPixel + extraTwips;
        if (w > g->ColWidth(c)) g->setColWidth(c, w);
    }
}

void frm客户信息::writeListRow(int row, const Customer& c)
{
    Grid* g = MSFlexGrid1;
    g->setTextMatrix(row, 5, c.contact);
    g->setTextMatrix(row, 6, c.phone);
    g->setTextMatrix(row, 7, c.taxNo);
    g->setTextMatrix(row, 8, c.account);
    g->setTextMatrix(row, 10, c.attribute);
}

void frm客户信息::客户列表刷新()
{
    const QString office = parties::codeOf(Combo5->currentText());
    Grid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->clearBody();
    try {
        const QList<ListRow> rows = listCustomers(Db::shared(), office);
        g->setRows(1 + int(rows.size()));
        int r = 0;
        for (const ListRow& c : rows) {
            ++r;
            const QStringList cells = {QString::number(r),
                                       c.number,
                                       c.name,
                                       c.shortName,
                                       c.type,
                                       c.contact,
                                       c.phone,
                                       c.taxNo,
                                       c.account,
                                       c.leaseInForce ? QStringLiteral("有") : QString(),
                                       c.attribute,
                                       QString::number(c.id)};
            for (int col = 0; col < 12; ++col) g->setTextMatrix(r, col, cells[col]);
            if (r % 2 == 0)
                for (int col = 1; col < 12; ++col) g->setCellBackColor(r, col, kEvenRow);
            fitColumns(g, r, 0, 9, kFitExtra);
        }
    } catch (const DbError& e) {
        Messages::info(QStringLiteral("错误代码：%1 错误描述：%2").arg(e.nativeCode(), e.text()), QStringLiteral("系统提示"));
    }
    g->setColWidth(10, 0);
    g->setColWidth(11, 0);
    g->setRedraw(true);
}

void frm客户信息::chooseType(bool company)
{
    Option1[company ? 0 : 1]->setChecked(true);
    Frame2->hide();
    Frame1->setVisible(company);
    Frame3->setVisible(!company);
    if (!company) Frame3->raise();
}

void frm客户信息::Command1_Click()
{
    m_mode = QStringLiteral("Add");
    m_editId = 0;
    Option1[0]->setEnabled(true);
    Option1[1]->setEnabled(true);
    Check1->setEnabled(true);
    Check1->setChecked(true);
    文本框清空();
    Text20->setText(kAutoPlaceholder);
    Text19->setText(kAutoPlaceholder);
    Text20->setReadOnly(true);
    Text19->setReadOnly(true);
    chooseType(Option1[0]->isChecked());
    Command5->setEnabled(false);
    Command3->setEnabled(false);
    Command14->setEnabled(false);
    Command2->setEnabled(true);
    Picture1->setEnabled(false);
    Label10->show();
    centrePanel();
    Picture3->show();
    Picture3->raise();
}

void frm客户信息::Check1_Click()
{
    if (m_mode != QStringLiteral("Add") || !Label10->isVisible()) return;
    const bool automatic = Check1->isChecked();
    for (QLineEdit* box : {Text20, Text19}) {
        box->setText(automatic ? kAutoPlaceholder : QString());
        box->setReadOnly(automatic);
    }
    (Option1[0]->isChecked() ? Text20 : Text19)->setFocus();
}

void frm客户信息::fillPanel(const Customer& c)
{
    auto put = [](QComboBox* box, const QString& code) {
        if (code.isEmpty())
            box->setCurrentIndex(0);
        else
            parties::chooseByCode(box, code, 1);
    };
    if (c.isCompany()) {
        Text20->setText(c.number);
        Text1->setText(c.name);
        Text2->setText(c.shortName);
        Text3->setText(c.nameEn);
        put(Combo3, c.attribute);
        chooseText(Combo1, c.nature);
        chooseText(Combo2, c.industry);
        Text4->setText(c.capital);
        Text5->setText(c.enterpriseCode);
        Text6->setText(c.legalRep);
        Text7->setText(c.regAddress);
        Text26->setText(c.taxNo);
        Text27->setText(c.account);
        Text8->setPlainText(c.business);
        Text9->setText(c.staffCount);
        Text10->setText(c.phone);
        Text11->setText(c.contact);
        Text12->setPlainText(c.remark);
    } else {
        Text19->setText(c.number);
        Text14->setText(c.name);
        Text15->setText(c.phone);
        Text16->setText(c.idCard);
        put(Combo4, c.attribute);
        Text17->setPlainText(c.business);
        Text18->setPlainText(c.remark);
    }
    paintSample(c.isCompany() ? 0 : 1);
}

Customer frm客户信息::readPanel() const
{
    Customer c;
    const bool company = Option1[0]->isChecked();
    c.type = company ? kCompany : kPerson;
    auto attr = [](const QComboBox* box) { return box->currentIndex() <= 0 ? QString() : parties::codeOf(box->currentText()); };
    if (company) {
        c.number = Text20->text();
        c.name = Text1->text();
        c.shortName = Text2->text();
        c.nameEn = Text3->text();
        c.attribute = attr(Combo3);
        c.nature = chosenText(Combo1);
        c.industry = chosenText(Combo2);
        c.capital = Text4->text();
        c.enterpriseCode = Text5->text();
        c.legalRep = Text6->text();
        c.regAddress = Text7->text();
        c.taxNo = Text26->text();
        c.account = Text27->text();
        c.business = Text8->toPlainText();
        c.staffCount = Text9->text();
        c.phone = Text10->text();
        c.contact = Text11->text();
        c.remark = Text12->toPlainText();
    } else {
        c.number = Text19->text();
        c.name = Text14->text();
        c.phone = Text15->text();
        c.idCard = Text16->text();
        c.attribute = attr(Combo4);
        c.business = Text17->toPlainText();
        c.remark = Text18->toPlainText();
    }
    return c;
}

void frm客户信息::Command14_Click()
{
    if (!hasCustomerRows() || currentCustomerRow() < 0) return;
    Option1[0]->setEnabled(false);
    Option1[1]->setEnabled(false);
    Check1->setEnabled(false);
    m_mode = QStringLiteral("Edit");
    Label10->hide();
    const qint64 id = MSFlexGrid1->TextMatrix(currentCustomerRow(), 11).toLongLong();
    m_editId = id;
    try {
        if (auto c = loadCustomer(Db::shared(), id)) {
            chooseType(c->isCompany());
            fillPanel(*c);
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    Text20->setReadOnly(true);
    Text19->setReadOnly(true);
    if (!Picture3->isVisible()) centrePanel();
    Picture3->show();
    Picture3->raise();
    Command2->setEnabled(true);
    Command3->setEnabled(true);
    Command5->setEnabled(true);
}

void frm客户信息::Command2_Click()
{
    const bool company = Option1[0]->isChecked();
    Customer c = readPanel();
    if (c.name.isEmpty()) {
        Messages::info(company ? QStringLiteral("单位名称不能为空,请填写单位名称！") : QStringLiteral("客户姓名不能为空,请填写客户姓名！"),
                       QStringLiteral("系统提示"));
        (company ? Text1 : Text14)->setFocus();
        return;
    }
    Db& db = Db::shared();
    try {
        if (m_mode != QStringLiteral("Add")) {
            c.id = m_editId;
            if (!updateCustomer(db, c)) {
                Messages::info(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"), QStringLiteral("系统提示"));
                return;
            }
            const int row = currentCustomerRow();
            if (row > 0 && MSFlexGrid1->TextMatrix(row, 11).toLongLong() == c.id) {
                writeListRow(row, c);
                fitColumns(MSFlexGrid1, row, 0, 9, kFitExtra);
            }
            Messages::info(QStringLiteral("商户信息修改保存成功！"), QStringLiteral("系统提示"));
        } else {
            c.office = parties::codeOf(Combo5->currentText());
            if (!insertCustomer(db, c, Check1->isChecked(), Session::current().CurrentUserName, QDate::currentDate())) {
                Messages::info(QStringLiteral("已经存在相同编号的客户信息，请重新输入客户编号！"), Messages::programName());
                return;
            }
            (company ? Text20 : Text19)->setText(c.number);
            Grid* g = MSFlexGrid1;
            const int row = g->Rows();
            g->setRows(row + 1);
            const QStringList cells = {
                QString::number(row), c.number, c.name, QString(), c.type, c.contact, c.phone, c.taxNo, c.account, QString(), c.attribute,
                QString::number(c.id)};
            for (int col = 0; col < 12; ++col) g->setTextMatrix(row, col, cells[col]);
            if (row % 2 == 0)
                for (int col = 1; col < 12; ++col) g->setCellBackColor(row, col, kEvenRow);
            fitColumns(g, row, 0, 9, kFitExtra);
            g->setRow(row);
            Messages::info(QStringLiteral("新增商户信息保存成功！"), QStringLiteral("系统提示"));
            Label10->hide();
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Picture3->hide();
    MSFlexGrid1->setEnabled(true);
    Picture1->setEnabled(true);
}

void frm客户信息::Command3_Click()
{
    const int row = currentCustomerRow();
    if (!hasCustomerRows() || row < 0) return;
    const QString number = MSFlexGrid1->TextMatrix(row, 1);
    if (!Messages::askYesNo(QStringLiteral("确定要删除 %1 的客户信息吗？").arg(number), QStringLiteral("提醒"), MsgIcon::Warning)) return;
    try {
        const QString refused = deleteCustomer(Db::shared(), MSFlexGrid1->TextMatrix(row, 11).toLongLong());
        if (!refused.isEmpty()) {
            Messages::info(refused, QStringLiteral("提醒"));
            return;
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Messages::info(QStringLiteral("删除操作完成！"), Messages::appTitle(), MsgIcon::None);
    客户列表刷新();
}

void frm客户信息::Command4_Click()
{
    const QString typed = Text13->text();
    if (typed.isEmpty()) return;
    const SearchMode mode = Combo6->currentIndex() == 1   ? SearchMode::ShortName
                            : Combo6->currentIndex() == 2 ? SearchMode::IdCard
                                                          : SearchMode::Name;
    std::optional<qint64> id;
    try {
        id = findCustomer(Db::shared(), mode, typed, parties::codeOf(Combo5->currentText()));
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    if (!id) {
        Messages::info(QStringLiteral("未找到您要查询的客户信息！"), QStringLiteral("系统提示"));
        return;
    }
    Grid* g = MSFlexGrid1;
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 11).toLongLong() != *id) continue;
        g->setRow(r);
        for (int c = 1; c < 12; ++c) g->setCellBackColor(r, c, kFoundRow);
        if (!g->RowIsVisible(r)) g->setTopRow(qMax(1, r - 4));
        break;
    }
    MSFlexGrid1_Click();
}

void frm客户信息::MSFlexGrid1_Click()
{
    if (!hasCustomerRows()) return;
    Command14->setEnabled(true);
    Command3->setEnabled(true);
    if (currentCustomerRow() > 0) MSFlexGrid1->selectRow(currentCustomerRow());
}

void frm客户信息::MSFlexGrid1_DblClick()
{
    if (!hasCustomerRows()) return;
    Picture1->setEnabled(false);
    Command14_Click();
}

void frm客户信息::closePanel()
{
    Picture3->hide();
    MSFlexGrid1->setEnabled(true);
    Picture1->setEnabled(true);
    Label10->hide();
}

// ---- Rename ------------------------------------------------------------------

void frm客户信息::Command5_Click()
{
    const int row = currentCustomerRow();
    if (row < 0) return;
    Command2->setEnabled(false);
    Command5->setEnabled(false);
    for (QLineEdit* e : {Text21, Text22, Text23, Text24, Text25}) e->clear();
    MSFlexGrid2->clearBody();
    RenameOnRecord = false;
    Text21->setText(MSFlexGrid1->TextMatrix(row, 1));
    RenameCustomerId = MSFlexGrid1->TextMatrix(row, 11).toLongLong();
    MSFlexGrid1->setEnabled(false);
    try {
        if (auto last = latestChange(Db::shared(), RenameCustomerId)) {
            Text22->setText(last->oldName);
            Text23->setText(last->newName);
            Text24->setText(last->newNameEn);
            Text25->setText(last->date.isValid() ? last->date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
            const int i = Combo7->findText(last->newType);
            if (i >= 0) Combo7->setCurrentIndex(i);
            RenameOnRecord = true;
            Command10->show();
            Command7->hide();
        } else {
            Text22->setText(MSFlexGrid1->TextMatrix(row, 2));
            Command10->hide();
            Command7->show();
        }
        const QList<ContractRow> contracts = contractsOf(Db::shared(), Text21->text());
        MSFlexGrid2->setRows(1 + int(contracts.size()));
        int r = 0;
        for (const ContractRow& c : contracts) {
            ++r;
            const QStringList cells = {QString::number(r), kUnticked, c.number, c.name, c.party, QString::number(c.id)};
            for (int col = 0; col < 6; ++col) MSFlexGrid2->setTextMatrix(r, col, cells[col]);
            fitColumns(MSFlexGrid2, r, 1, 4, kFitExtra);
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
    }
    MSFlexGrid2->setColWidth(5, 0);
    Frame1->hide();
    Frame3->hide();
    Frame2->show();
    Frame2->raise();
}

void frm客户信息::toggleContract(int row)
{
    if (row < 1 || row >= MSFlexGrid2->Rows()) return;
    MSFlexGrid2->setTextMatrix(row, 1, MSFlexGrid2->TextMatrix(row, 1) == kTicked ? kUnticked : kTicked);
}

void frm客户信息::Command10_Click()
{
    Text22->setText(Text23->text());
    Text23->clear();
    Text24->clear();
    Text25->clear();
    Command10->hide();
    Command7->show();
    Text23->setFocus();
}

void frm客户信息::Command7_Click()
{
    const QString title = QStringLiteral("提醒");
    if (RenameCustomerId == 0) {
        Messages::info(QStringLiteral("尚未选择客户！"), title);
        return;
    }
    if (Text23->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入新客户名称！"), title);
        Text23->setFocus();
        return;
    }
    if (Text25->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("请输入变更日期，注意变更日期不能小于上次变更的日期！"), title);
        Text25->setFocus();
        return;
    }
    if (Combo7->currentText().isEmpty()) {
        Messages::info(QStringLiteral("请选择客户类别！"), title);
        return;
    }
    const QDate when = parties::parseDateText(Text25->text());
    if (!when.isValid()) {
        Messages::info(QStringLiteral("变更日期不是有效的日期，请重新输入！"), title);
        Text25->setFocus();
        return;
    }
    Change ch{RenameCustomerId, QDateTime(when, QTime(0, 0)), Text22->text(), Text23->text(), Text24->text(), Combo7->currentText()};
    try {
        switch (saveRename(Db::shared(), ch)) {
        case RenameResult::NoCustomer:
            Messages::info(QStringLiteral("未找到您要修改的客户资料，如果要新增客户信息请点击新增按钮！"), QStringLiteral("系统提示"));
            return;
        case RenameResult::AlreadySaved: Messages::info(QStringLiteral("这次更名已经保存过了！"), title); return;
        case RenameResult::Saved: break;
        }
        // The list and the record fields now show the new name, so that a later
        // save of the record does not write the old English name back.
        for (int r = 1; r < MSFlexGrid1->Rows(); ++r)
            if (MSFlexGrid1->TextMatrix(r, 11).toLongLong() == RenameCustomerId) MSFlexGrid1->setTextMatrix(r, 2, ch.newName.trimmed());
        if (m_editId == RenameCustomerId) {
            if (auto c = loadCustomer(Db::shared(), RenameCustomerId)) {
                Option1[c->isCompany() ? 0 : 1]->setChecked(true);
                fillPanel(*c);
            }
        }
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    RenameOnRecord = true;
    Messages::info(QStringLiteral("更名保存成功！"), QStringLiteral("系统提示"));
}

void frm客户信息::Command8_Click()
{
    const QString name = Text23->text().trimmed();
    if (name.isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改合同信息！"), QStringLiteral("提醒"));
        return;
    }
    if (!RenameOnRecord) {
        Messages::info(QStringLiteral("客户信息变更不成功或尚未进行变更处理！"), QStringLiteral("提示"));
        return;
    }
    if (MSFlexGrid2->Rows() <= 1) return;
    QList<qint64> ids;
    for (int r = 1; r < MSFlexGrid2->Rows(); ++r)
        if (MSFlexGrid2->TextMatrix(r, 1) == kTicked) ids << MSFlexGrid2->TextMatrix(r, 5).toLongLong();
    if (ids.isEmpty()) {
        Messages::info(QStringLiteral("未选择要更改承租方(客户名称)的对应合同！"), QStringLiteral("提醒"));
        return;
    }
    try {
        renameContracts(Db::shared(), Text21->text(), ids, name);
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Messages::info(QStringLiteral("合同信息中的承租方名称变更成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm客户信息::Command11_Click()
{
    if (Text21->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("无法进行车位登记客户信息的修改！"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    if (Text23->text().trimmed().isEmpty()) {
        Messages::info(QStringLiteral("尚未设置新的客户名称，无法修改车位登记信息！"), QStringLiteral("提醒"));
        return;
    }
    if (!Messages::askYesNo(QStringLiteral("确定要进行车位登记客户名称的修改吗？"), QStringLiteral("变更提醒"))) return;
    try {
        renameParking(Db::shared(), Text21->text(), Text23->text());
    } catch (const DbError& e) {
        Messages::error(e.text());
        return;
    }
    Messages::info(QStringLiteral("车位登记客户名称修改完成！"), Messages::appTitle(), MsgIcon::None);
}

void frm客户信息::Command9_Click()
{
    Frame2->hide();
    MonthView1->hide();
    chooseType(Option1[0]->isChecked());
    Command2->setEnabled(true);
    Command5->setEnabled(true);
    Command12->setEnabled(true);
    MSFlexGrid1->setEnabled(true);
}
