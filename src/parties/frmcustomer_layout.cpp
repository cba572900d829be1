/*
 * Builds the customer screen's widgets in code and connects them to the screen's handlers. buildUi
 * runs the steps: the office strip, the list and the status bar go into the window's own layout,
 * while the details panel is laid over the list area and holds three frames in one shared cell.
 * The builders pass widgets to each other through members, so their order matters: the panel needs
 * the list area as its parent, the frames need the panel, and the wiring needs the widgets of both
 * grids and the panel to exist. The grids get their columns here and no rows beyond the heading.
 */
#include "parties/frmcustomer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "common/statusbar.h"
#include "common/windowhost.h"
#include "parties/frmcustomer_columns.h"

using namespace customers;
namespace CL = customers::customergrid;
namespace CK = customers::contractgrid;

namespace {

// The fixed height of 54 pixels keeps a form row from growing with its text; longer text is
// reached by scrolling. The scroll bar stays visible even for short text, so the lines do not
// rewrap when the text outgrows the box.
QPlainTextEdit* multiLine(QWidget* parent, const char* name)
{
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    e->setFixedHeight(54);
    return e;
}

} // namespace

void frm客户信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    // The bottom margin is 0 so that the status bar, the last item of this layout, sits on the
    // window's lower edge.
    root->setContentsMargins(6, 6, 6, 0);
    buildOfficeStrip(root);
    buildCustomerList(root);
    // The returned layout is the panel's body. The three frames are created next but reach that
    // body only in buildPanelButtons, which also places the buttons under them.
    QVBoxLayout* panel = buildDetailsHead();
    buildCompanyFrame();
    buildPersonFrame();
    buildRenameFrame();
    buildPanelButtons(panel);
    // The connections take the widget pointers as they stand at this call, so a builder moved
    // below it would leave its widgets unconnected.
    wireUp();
    bindBoxes();
}

void frm客户信息::buildOfficeStrip(QVBoxLayout* root)
{
    // Office choice and tool strip.
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    officeChoice = new CodedCombo(this, QStringLiteral("Combo5"));
    officeChoice->setMinimumWidth(160);
    top->addWidget(officeChoice);
    // The search boxes and command buttons sit in a widget of their own, apart from the office
    // choice, so that buildDetailsHead can hand them to setLocked as one item.
    toolStrip = new QWidget(this);
    toolStrip->setObjectName(QStringLiteral("Picture1"));
    auto* strip = new QHBoxLayout(toolStrip);
    strip->setContentsMargins(12, 0, 0, 0);
    strip->addWidget(new QLabel(QStringLiteral("查询方式"), toolStrip));
    searchBy = namedComboBox(toolStrip, "Combo6");
    searchBy->setMinimumWidth(110);
    strip->addWidget(searchBy);
    searchText = namedLineEdit(toolStrip, "Text13");
    searchText->setMinimumWidth(140);
    strip->addWidget(searchText);
    searchButton = namedButton(toolStrip, QStringLiteral("查询"), "Command4");
    addButton = namedButton(toolStrip, QStringLiteral("新增"), "Command1");
    editButton = namedButton(toolStrip, QStringLiteral("修改"), "Command14");
    deleteButton = namedButton(toolStrip, QStringLiteral("删除"), "Command3");
    exitButton = namedButton(toolStrip, QStringLiteral("退出"), "Command6");
    // The exit button is left out of this loop and added after the stretch, which pushes it to the
    // right end, away from the commands on customers.
    for (QPushButton* b : {searchButton, addButton, editButton, deleteButton}) strip->addWidget(b);
    strip->addStretch(1);
    strip->addWidget(exitButton);
    // The stretch of 1 gives the strip the width left over by the office choice; without it the
    // inner stretch would have little room to part the exit button from the rest.
    top->addWidget(toolStrip, 1);
    root->addLayout(top);
}

void frm客户信息::buildCustomerList(QVBoxLayout* root)
{
    // The list; the details panel floats over it.
    m_listArea = new QWidget(this);
    auto* listLayout = new QVBoxLayout(m_listArea);
    listLayout->setContentsMargins(0, 0, 0, 0);
    customerList = new Grid(m_listArea);
    customerList->setObjectName(QStringLiteral("MSFlexGrid1"));
    listLayout->addWidget(customerList);
    // The list area takes the height left between the strip and the status bar. The details panel
    // floats inside this widget, so its room grows and shrinks with it.
    root->addWidget(m_listArea, 1);
    statusBar = newStatusBar(this);
    root->addWidget(statusBar);

    // The columns must exist before the loop below writes to them. The single row is the heading,
    // so customers start at row 1.
    customerList->setCols(CL::Count);
    customerList->setRows(1);
    customerList->setFixedRows(1);
    // Headings and widths go by position in CL::Column, twelve entries each, from No = 0 to Id =
    // 11. A column added to the enum needs an entry at the same place in both, since the loop runs
    // to CL::Count and would read past a shorter one.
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
    // Widths are in twips, the unit in which fitColumnsToRow widens columns later. The two zeros
    // keep the attribute code and the id out of sight.
    const int widths[] = {600, 1500, 3600, 2000, 1100, 1100, 1800, 2400, 3200, 1100, 0, 0};
    for (int c = 0; c < CL::Count; ++c) {
        customerList->setTextMatrix(0, c, heads[c]);
        customerList->setFixedAlignment(c, Grid::AlignCenter);
        customerList->setColWidth(c, widths[c]);
        // Columns 0 to 6, up to Phone, are left-aligned and Lease (9) is centred under its short
        // mark. TaxNo (7) and Account (8) fall through to the grid's general alignment, as do the
        // two hidden columns. The test compares enum positions, so a reordered enum changes the
        // alignment too.
        customerList->setColAlignment(c, c <= CL::Phone ? Grid::AlignLeft : c == CL::Lease ? Grid::AlignCenter : Grid::AlignGeneral);
    }
    // A click on one cell marks the whole line, which suits listClicked and listDoubleClicked:
    // they are called without the cell's position.
    customerList->setSelectionBehavior(QAbstractItemView::SelectRows);
}

// Makes the panel a child of the list area, so buildCustomerList must have run. It adds the row
// with the customer type and the numbering choice to the body and returns that layout for the
// frames and buttons to follow below it.
QVBoxLayout* frm客户信息::buildDetailsHead()
{
    // Details panel.
    auto* details = new OverlayPanel(m_listArea, QStringLiteral("Picture3"), QStringLiteral("商户详细信息"), QStringLiteral("Image4"));
    detailsPanel = details;
    // While the panel is open the list, the office choice and the tool strip wait.
    details->setLocked({customerList, officeChoice, toolStrip});
    QVBoxLayout* panel = details->bodyLayout();
    panelTitle = new QLabel(QStringLiteral("新增商户"), detailsPanel);
    panelTitle->setObjectName(QStringLiteral("Label10"));
    panelTitle->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    // Index 1 places the red title directly after the first item of the title row, ahead of
    // whatever follows there.
    details->titleRow()->insertWidget(1, panelTitle);
    // Closing from the panel's own title bar takes the same path as the 关闭 button, so both leave
    // the screen in the same state.
    details->onClose = [this] { closePanel(); };
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(QStringLiteral("客户类型："), detailsPanel));
    customerType[0] = new QRadioButton(QStringLiteral("单位"), detailsPanel);
    customerType[0]->setObjectName(QStringLiteral("Option1_0"));
    customerType[1] = new QRadioButton(QStringLiteral("个人"), detailsPanel);
    customerType[1]->setObjectName(QStringLiteral("Option1_1"));
    // The two radio buttons share a parent, so Qt lets one of them be checked at a time. The
    // company choice set here has to agree with buildPanelButtons, which hides the person frame
    // and leaves the company frame showing.
    customerType[0]->setChecked(true);
    typeRow->addWidget(customerType[0]);
    typeRow->addWidget(customerType[1]);
    typeRow->addSpacing(24);
    autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), detailsPanel);
    autoNumber->setObjectName(QStringLiteral("Check1"));
    typeRow->addWidget(autoNumber);
    typeRow->addStretch(1);
    panel->addLayout(typeRow);
    return panel;
}

void frm客户信息::buildCompanyFrame()
{
    // Company frame.
    companyFrame = new QGroupBox(QStringLiteral("单位商户"), detailsPanel);
    companyFrame->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(companyFrame);
    // The boxes are created first and placed in the grid afterwards. Qt's default Tab order
    // follows creation, so moving a box in the grid below does not change when Tab reaches it;
    // that takes a move in this block.
    companyNo = namedLineEdit(companyFrame, "Text20");
    companyName = namedLineEdit(companyFrame, "Text1");
    signName = namedLineEdit(companyFrame, "Text2");
    englishName = namedLineEdit(companyFrame, "Text3");
    companyAttribute = new CodedCombo(companyFrame, QStringLiteral("Combo3"));
    // Index 0 is the company frame's sample and index 1 the person frame's. wireUp passes the same
    // numbers to paintSample, so the two must stay in step.
    attributeSample[0] = new QLabel(companyFrame);
    attributeSample[0]->setObjectName(QStringLiteral("Label9_0"));
    attributeSample[0]->setFixedSize(40, 22);
    attributeSample[0]->setFrameShape(QFrame::Box);
    // A child label normally lets its parent's background show through. With this set it fills
    // itself with its own palette colour.
    attributeSample[0]->setAutoFillBackground(true);
    natureChoice = namedComboBox(companyFrame, "Combo1");
    industryChoice = namedComboBox(companyFrame, "Combo2");
    capitalBox = namedLineEdit(companyFrame, "Text4");
    enterpriseCodeBox = namedLineEdit(companyFrame, "Text5");
    legalPerson = namedLineEdit(companyFrame, "Text6");
    registeredAddress = namedLineEdit(companyFrame, "Text7");
    taxNoBox = namedLineEdit(companyFrame, "Text26");
    bank = namedLineEdit(companyFrame, "Text27");
    companyBusiness = multiLine(companyFrame, "Text8");
    staffCountBox = namedLineEdit(companyFrame, "Text9");
    companyPhone = namedLineEdit(companyFrame, "Text10");
    companyContact = namedLineEdit(companyFrame, "Text11");
    companyRemark = multiLine(companyFrame, "Text12");
    // r is the row being filled, and the last item of a row carries the r++, so it still lands on
    // the old row. For 商户属性 r is 4: the label goes to column 0, the box to columns 1 and 2, the
    // sample to column 3, and r then becomes 5. A new item added after the r++ would slip to the
    // next line.
    int r = 0;
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户编号")), r, 0);
    f1->addWidget(companyNo, r++, 1, 1, 3);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户名称")), r, 0);
    // A single field spans columns 1 to 5. A row with two fields splits the same width: the first
    // on columns 1 and 2, the second label on 3 and its field on 4 and 5.
    f1->addWidget(companyName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("店招名称")), r, 0);
    f1->addWidget(signName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("英文名称")), r, 0);
    f1->addWidget(englishName, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("商户属性")), r, 0);
    f1->addWidget(companyAttribute, r, 1, 1, 2);
    f1->addWidget(attributeSample[0], r++, 3, Qt::AlignLeft);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("单位性质")), r, 0);
    f1->addWidget(natureChoice, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("所处行业")), r, 3);
    f1->addWidget(industryChoice, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("注册资金")), r, 0);
    f1->addWidget(capitalBox, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("企业代码")), r, 3);
    f1->addWidget(enterpriseCodeBox, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("法人代表")), r, 0);
    f1->addWidget(legalPerson, r, 1, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("注册地址")), r, 3);
    f1->addWidget(registeredAddress, r++, 4, 1, 2);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("企业税号")), r, 0);
    f1->addWidget(taxNoBox, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("开户银行")), r, 0);
    f1->addWidget(bank, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f1->addWidget(companyBusiness, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("员工人数")), r, 0);
    // Three label and field pairs do not fit the grid's columns, so they share a nested row that
    // spans columns 1 to 5. The stretches 1, 2 and 2 give the staff count half the share of the
    // phone and of the contact.
    auto* staffRow = new QHBoxLayout;
    staffRow->addWidget(staffCountBox, 1);
    staffRow->addWidget(namedLabel(companyFrame, QStringLiteral("联系电话")));
    staffRow->addWidget(companyPhone, 2);
    staffRow->addWidget(namedLabel(companyFrame, QStringLiteral("联系人")));
    staffRow->addWidget(companyContact, 2);
    f1->addLayout(staffRow, r++, 1, 1, 5);
    f1->addWidget(namedLabel(companyFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f1->addWidget(companyRemark, r++, 1, 1, 5);
    // Spare width is divided equally among columns 1, 4 and 5, so the label columns 0 and 3 stay
    // as narrow as their texts.
    f1->setColumnStretch(1, 1);
    f1->setColumnStretch(4, 1);
    f1->setColumnStretch(5, 1);
}

// Built like the company frame, with its own number, phone, attribute and remark boxes, so code
// that reads or fills a customer has to pick the set that belongs to the chosen type. Three
// columns suffice, as each row has one field.
void frm客户信息::buildPersonFrame()
{
    // Individual frame.
    personFrame = new QGroupBox(QStringLiteral("个人客户"), detailsPanel);
    personFrame->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QGridLayout(personFrame);
    personNo = namedLineEdit(personFrame, "Text19");
    personName = namedLineEdit(personFrame, "Text14");
    personPhone = namedLineEdit(personFrame, "Text15");
    idCardNo = namedLineEdit(personFrame, "Text16");
    personAttribute = new CodedCombo(personFrame, QStringLiteral("Combo4"));
    attributeSample[1] = new QLabel(personFrame);
    attributeSample[1]->setObjectName(QStringLiteral("Label9_1"));
    attributeSample[1]->setFixedSize(40, 22);
    attributeSample[1]->setFrameShape(QFrame::Box);
    attributeSample[1]->setAutoFillBackground(true);
    personBusiness = multiLine(personFrame, "Text17");
    personRemark = multiLine(personFrame, "Text18");
    int r = 0;
    f3->addWidget(namedLabel(personFrame, QStringLiteral("商户编号")), r, 0);
    f3->addWidget(personNo, r++, 1);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("客户姓名")), r, 0);
    f3->addWidget(personName, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("联系电话")), r, 0);
    f3->addWidget(personPhone, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("身份证号")), r, 0);
    f3->addWidget(idCardNo, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("商户属性")), r, 0);
    f3->addWidget(personAttribute, r, 1);
    f3->addWidget(attributeSample[1], r++, 2, Qt::AlignLeft);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("主营范围")), r, 0, Qt::AlignTop);
    f3->addWidget(personBusiness, r++, 1, 1, 2);
    f3->addWidget(namedLabel(personFrame, QStringLiteral("备注")), r, 0, Qt::AlignTop);
    f3->addWidget(personRemark, r++, 1, 1, 2);
    // After the last r++ r is 7, one past the remark's row 6. Stretching this empty row lets it
    // take the spare height, so the fields stay together at the top instead of spreading out.
    f3->setRowStretch(r, 1);
    f3->setColumnStretch(1, 1);
}

void frm客户信息::buildRenameFrame()
{
    // Rename frame.
    renameFrame = new QGroupBox(QStringLiteral("更名处理"), detailsPanel);
    renameFrame->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QGridLayout(renameFrame);
    renameNo = namedLineEdit(renameFrame, "Text21");
    // The number says which customer is being renamed, so it can be selected and copied but not
    // typed over.
    renameNo->setReadOnly(true);
    renameOldName = namedLineEdit(renameFrame, "Text22");
    renameNewName = namedLineEdit(renameFrame, "Text23");
    renameNewEnglish = namedLineEdit(renameFrame, "Text24");
    renameDateBox = new DateBox(renameFrame, QStringLiteral("Text25"), QStringLiteral("Command13"));
    // renameDate is the edit inside the DateBox made one line above, not a second input; it lives
    // and dies with that box.
    renameDate = renameDateBox->edit();
    renameCategory = namedComboBox(renameFrame, "Combo7");
    // An editable box also takes typed text, so code reading the category must be ready for a
    // value other than kCompany and kPerson.
    renameCategory->setEditable(true);
    renameCategory->addItems({kCompany, kPerson});
    contractList = new Grid(renameFrame);
    contractList->setObjectName(QStringLiteral("MSFlexGrid2"));
    int r = 0;
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("商户编号")), r, 0);
    f2->addWidget(renameNo, r, 1);
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("变更日期")), r, 2);
    f2->addWidget(renameDateBox, r++, 3);
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("商户名称")), r, 0);
    f2->addWidget(renameOldName, r++, 1, 1, 3);
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("新商户名称")), r, 0);
    f2->addWidget(renameNewName, r++, 1, 1, 3);
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("新英文名称")), r, 0);
    f2->addWidget(renameNewEnglish, r, 1);
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("商户类别")), r, 2);
    f2->addWidget(renameCategory, r++, 3);
    // The caption and the contract grid each take a full row of their own across the four columns,
    // under the label and field pairs.
    f2->addWidget(namedLabel(renameFrame, QStringLiteral("对应合同列表")), r++, 0, 1, 4);
    f2->addWidget(contractList, r++, 0, 1, 4);
    auto* renameButtons = new QHBoxLayout;
    renameSaveButton = namedButton(renameFrame, QStringLiteral("保存"), "Command7");
    renameAgainButton = namedButton(renameFrame, QStringLiteral("再次更名"), "Command10");
    contractTenantButton = namedButton(renameFrame, QStringLiteral("修改合同承租方"), "Command8");
    parkingButton = namedButton(renameFrame, QStringLiteral("修改停车登记客户"), "Command11");
    renameExitButton = namedButton(renameFrame, QStringLiteral("退出更名"), "Command9");
    for (QPushButton* b : {renameSaveButton, renameAgainButton, contractTenantButton, parkingButton, renameExitButton})
        renameButtons->addWidget(b);
    f2->addLayout(renameButtons, r++, 0, 1, 4);
    f2->setColumnStretch(1, 1);
    f2->setColumnStretch(3, 1);
    // As in the customer list, row 0 is the heading and contracts start at row 1.
    contractList->setCols(CK::Count);
    contractList->setRows(1);
    contractList->setFixedRows(1);
    // Six entries in the order of CK::Column, as are the widths below; the loop to CK::Count
    // relies on both being that long. The contract id comes last, with no heading and a width of
    // 0.
    const QStringList heads2 = {QStringLiteral("序"),       QStringLiteral("选择"),   QStringLiteral("合同编号"),
                                QStringLiteral("合同名称"), QStringLiteral("承租方"), QString()};
    const int widths2[] = {500, 600, 1800, 2600, 2600, 0};
    for (int c = 0; c < CK::Count; ++c) {
        contractList->setTextMatrix(0, c, heads2[c]);
        contractList->setFixedAlignment(c, Grid::AlignCenter);
        contractList->setColWidth(c, widths2[c]);
    }
    // Tick is the one column whose clicks wireUp acts on; its mark is centred, and the other
    // columns keep the grid's own alignment.
    contractList->setColAlignment(CK::Tick, Grid::AlignCenter);
}

void frm客户信息::buildPanelButtons(QVBoxLayout* panel)
{
    auto* frames = new QGridLayout;
    // The three frames lie in the same cell and take turns there. A hidden widget takes no room in
    // a Qt layout, so the visible frame gets the whole cell; two shown together would be drawn
    // over each other, so whoever shows one must hide the others.
    frames->addWidget(companyFrame, 0, 0);
    frames->addWidget(personFrame, 0, 0);
    frames->addWidget(renameFrame, 0, 0);
    panel->addLayout(frames, 1);
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch(1);
    saveButton = namedButton(detailsPanel, QStringLiteral("保存"), "Command2");
    renameButton = namedButton(detailsPanel, QStringLiteral("更名处理"), "Command5");
    closeButton = namedButton(detailsPanel, QStringLiteral("关闭"), "Command12");
    for (QPushButton* b : {saveButton, renameButton, closeButton}) {
        b->setMinimumWidth(90);
        panelButtons->addWidget(b);
    }
    panel->addLayout(panelButtons);
    // The company frame stays as the one to be seen first, matching the radio button checked in
    // buildDetailsHead.
    personFrame->hide();
    renameFrame->hide();
    // The list area's layout was given just the grid, so the floating panel needs a size of its
    // own.
    detailsPanel->resize(720, 600);
    detailsPanel->hide();
    panelTitle->hide();
    // Adding, editing, deleting and saving start disabled, so their buttons cannot reach the
    // handlers before the screen enables them. Searching and leaving are not held back here.
    addButton->setEnabled(false);
    editButton->setEnabled(false);
    deleteButton->setEnabled(false);
    saveButton->setEnabled(false);
}

// Most connections use activated or clicked, which answer the user and not setCurrentIndex or
// setChecked, so handlers may set these widgets without calling themselves again. The attribute
// boxes are the exception, using currentIndexChanged. Passing this as context ends each connection
// with the screen.
void frm客户信息::wireUp()
{
    // Wiring.
    connect(officeChoice, &QComboBox::activated, this, [this](int) { officeChosen(); });
    // Choosing what to search by starts no search; it moves the cursor to the text box so that the
    // user can type at once.
    connect(searchBy, &QComboBox::activated, this, [this](int) { searchText->setFocus(); });
    connect(searchButton, &QPushButton::clicked, this, [this] { search(); });
    connect(searchText, &QLineEdit::returnPressed, this, [this] { search(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addCustomer(); });
    connect(editButton, &QPushButton::clicked, this, [this] { editCustomer(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { removeCustomer(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(autoNumber, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { saveCustomer(); });
    connect(closeButton, &QPushButton::clicked, this, [this] { closePanel(); });
    connect(customerType[0], &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(customerType[1], &QRadioButton::clicked, this, [this] { chooseType(false); });
    // The sample has to follow the attribute even when code selects it, for example while a
    // customer is being loaded, hence a signal that is also sent for changes made by the program.
    connect(companyAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(0); });
    connect(personAttribute, &QComboBox::currentIndexChanged, this, [this](int) { paintSample(1); });
    connect(customerList, &Grid::cellClickedAt, this, [this](int, int) { listClicked(); });
    // A double click goes straight to listDoubleClicked and does not pass through editButton, so
    // disabling that button does not hold it back.
    connect(customerList, &Grid::cellDoubleClickedAt, this, [this](int, int) { listDoubleClicked(); });
    connect(renameButton, &QPushButton::clicked, this, [this] { openRename(); });
    connect(renameSaveButton, &QPushButton::clicked, this, [this] { saveRenaming(); });
    connect(contractTenantButton, &QPushButton::clicked, this, [this] { changeContractTenants(); });
    connect(renameExitButton, &QPushButton::clicked, this, [this] { leaveRename(); });
    connect(renameAgainButton, &QPushButton::clicked, this, [this] { renameAgain(); });
    connect(parkingButton, &QPushButton::clicked, this, [this] { changeParkingCustomers(); });
    // Clicks outside the tick column are dropped: column 1 toggles the contract, while column 2,
    // its number, does nothing. The row is passed on as the grid counts it, with the heading as
    // row 0.
    connect(contractList, &Grid::cellClickedAt, this, [this](int row, int col) {
        if (col == CK::Tick) toggleContract(row);
    });
}
