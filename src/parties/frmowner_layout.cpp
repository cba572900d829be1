/*
 * Builds the controls of Frm业主信息 in code: the office and command row, the owner grid with its
 * headings, and the edit panel placed over that grid. buildUi works from top to bottom, and the
 * order matters: m_area must exist before it becomes the edit panel's host, and the signals are
 * connected after the widgets they name. The connections only pass control on to methods of the
 * screen, so no rule about owners is decided here. The edit panel also ties its boxes to members
 * of Owner through m_ownerBinder.
 */
#include "parties/frmowner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/fields.h"
#include "common/grid.h"
#include "common/overlaypanel.h"
#include "common/statusbar.h"
#include "common/windowhost.h"

using namespace owners;
namespace OC = owners::ownergrid;
namespace HC = owners::holdinggrid;
namespace FC = owners::feegrid;

void Frm业主信息::buildUi()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 0);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("商场"), this));
    officeChoice = new CodedCombo(this, QStringLiteral("Combo1"));
    officeChoice->setMinimumWidth(180);
    top->addWidget(officeChoice);
    top->addSpacing(20);
    addButton = namedButton(this, QStringLiteral("新增"), QStringLiteral("Command1"));
    editButton = namedButton(this, QStringLiteral("修改"), QStringLiteral("Command2"));
    deleteButton = namedButton(this, QStringLiteral("删除"), QStringLiteral("Command3"));
    terminateButton = namedButton(this, QStringLiteral("终止"), QStringLiteral("Command4"));
    holdingsButton = namedButton(this, QStringLiteral("产业设置"), QStringLiteral("Command6"));
    exitButton = namedButton(this, QStringLiteral("退出"), QStringLiteral("Command5"));
    // The exit button is left out of this loop because it goes in after the stretch, which pushes
    // it to the right edge away from the list commands.
    for (QPushButton* b : {addButton, editButton, deleteButton, terminateButton, holdingsButton}) top->addWidget(b);
    top->addStretch(1);
    top->addWidget(exitButton);
    root->addLayout(top);
    auto* title = new QLabel(QStringLiteral("商户列表"), this);
    root->addWidget(title);

    // Besides holding the grid, this widget is the host handed to buildEditPanel. The command row
    // and the status bar lie outside it.
    m_area = new QWidget(this);
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    ownerList = new Grid(m_area);
    ownerList->setObjectName(QStringLiteral("MSFlexGrid1"));
    areaLayout->addWidget(ownerList);
    root->addWidget(m_area, 1);
    statusBar = newStatusBar(this);
    root->addWidget(statusBar);

    ownerList->setCols(OC::Count);
    ownerList->setRows(1);
    ownerList->setFixedRows(1);
    ownerList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Both heads and widths are indexed by column up to OC::Count, so a new column needs an entry
    // in each, at the same position. The last two columns have no heading and width 0; they carry
    // data that the user is not meant to see.
    const QStringList heads = {QStringLiteral("序"),
                               QStringLiteral("商户编号"),
                               QStringLiteral("商户名称"),
                               QStringLiteral("联系电话"),
                               QStringLiteral("联系人"),
                               QStringLiteral("合同编号"),
                               QStringLiteral("面积"),
                               QStringLiteral("商户业态"),
                               QStringLiteral("终止"),
                               QString(),
                               QString()};
    const int widths[] = {600, 1400, 3400, 2000, 1400, 2200, 1200, 1800, 700, 0, 0};
    for (int c = 0; c < OC::Count; ++c) {
        ownerList->setTextMatrix(0, c, heads[c]);
        ownerList->setFixedAlignment(c, Grid::AlignCenter);
        ownerList->setColWidth(c, widths[c]);
        ownerList->setColAlignment(c, c == OC::Area ? Grid::AlignRight : c == OC::Terminated ? Grid::AlignCenter : Grid::AlignLeft);
    }

    buildEditPanel(m_area);
    buildHoldingsPanel();
    buildFeePanel();

    // activated is emitted only when the user picks an entry, so filling the combo or changing its
    // index in code does not run officeChosen.
    connect(officeChoice, &QComboBox::activated, this, [this](int) { officeChosen(); });
    // The cell's row and column are dropped here, so rowClick has to find the row without them.
    connect(ownerList, &Grid::cellClickedAt, this, [this](int, int) { rowClick(); });
    connect(addButton, &QPushButton::clicked, this, [this] { addOwner(); });
    connect(editButton, &QPushButton::clicked, this, [this] { editOwner(); });
    connect(deleteButton, &QPushButton::clicked, this, [this] { removeOwner(); });
    connect(terminateButton, &QPushButton::clicked, this, [this] { endOwner(); });
    connect(holdingsButton, &QPushButton::clicked, this, [this] { showHoldings(); });
    connect(exitButton, &QPushButton::clicked, this, [this] { closeScreen(this); });
}

void Frm业主信息::buildEditPanel(QWidget* host)
{
    auto* picture4Panel = new OverlayPanel(host, QStringLiteral("Picture4"), QStringLiteral("业主信息"));
    editPanel = picture4Panel;
    QVBoxLayout* body = picture4Panel->bodyLayout();
    editTitle = new QLabel(editPanel);
    editTitle->setStyleSheet(QStringLiteral("color: #204080; font-weight: bold;"));
    body->addWidget(editTitle);
    auto* g = new QGridLayout;
    // One index serves for the caption, the box, its object name and its grid row: entry 2 is
    // 联系电话, Text1_2, in row 2. The attribute follows in row 7, below the last box.
    const char* captions[] = {"商户编号", "商户名称", "联系电话", "联系人", "合同编号", "面积", "商户业态"};
    for (int i = 0; i < 7; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(captions[i]), editPanel), i, 0);
        ownerBoxes[i] = namedLineEdit(editPanel, QStringLiteral("Text1_%1").arg(i));
        g->addWidget(ownerBoxes[i], i, 1);
    }
    // Box 5, the area, has no entry in the binding list below, so the binder neither fills it nor
    // reads it.
    ownerBoxes[5]->setReadOnly(true);
    g->addWidget(new QLabel(QStringLiteral("(面积不必填写)"), editPanel), 5, 2);
    autoNumber = new QCheckBox(QStringLiteral("采用自动编号"), editPanel);
    autoNumber->setObjectName(QStringLiteral("Check1"));
    g->addWidget(autoNumber, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("商户属性"), editPanel), 7, 0);
    attributeChoice = new CodedCombo(editPanel, QStringLiteral("Combo2"));

    // The owner's boxes; the area box (5) only shows what the list holds.
    using B = RecordBinder<Owner>;
    // Each pair names a box and the Owner member it stands for, and the index also picks the
    // caption passed to the binder. Pair 6, for example, ties ownerBoxes[6] to businessType under
    // 商户业态.
    const QList<QPair<int, QString Owner::*>> texts{{0, &Owner::number},  {1, &Owner::name},        {2, &Owner::phone},
                                                    {3, &Owner::contact}, {4, &Owner::certificate}, {6, &Owner::businessType}};
    for (const auto& [box, member] : texts)
        m_ownerBinder.text(ownerBoxes[box], member, QString::fromUtf8(captions[box]), B::Optional, false);
    m_ownerBinder.code(attributeChoice, &Owner::attribute, QStringLiteral("业主属性"));
    g->addWidget(attributeChoice, 7, 1);
    attributeSample = new QLabel(editPanel);
    attributeSample->setFixedSize(40, 22);
    attributeSample->setFrameShape(QFrame::Box);
    // Without this the label would not paint its palette's window colour, and a colour set there
    // would stay unseen.
    attributeSample->setAutoFillBackground(true);
    g->addWidget(attributeSample, 7, 2, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    body->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch(1);
    saveOwnerButton = namedButton(editPanel, QStringLiteral("保存"), QStringLiteral("Command8"));
    closeEditButton = namedButton(editPanel, QStringLiteral("关闭"), QStringLiteral("Command9"));
    b->addWidget(saveOwnerButton);
    b->addWidget(closeEditButton);
    body->addLayout(b);
    editPanel->resize(520, 360);
    // The panel's own close and the 关闭 button end in the same closeEdit, so both ways out leave
    // the screen in the same state.
    picture4Panel->onClose = [this] { closeEdit(); };
    connect(saveOwnerButton, &QPushButton::clicked, this, [this] { saveOwner(); });
    connect(closeEditButton, &QPushButton::clicked, this, [this] { closeEdit(); });
    connect(autoNumber, &QCheckBox::clicked, this, [this] { autoNumberClicked(); });
    // currentIndexChanged is emitted for changes made in code too, so the colour sample also
    // follows an owner whose attribute is put into the combo by the program.
    connect(attributeChoice, &QComboBox::currentIndexChanged, this, [this](int) { paintAttribute(); });
}

