#include "notices/dunningframe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/noticepreview.h"
#include "property/buildingrange.h"
#include "reference/reference_data.h"

namespace {

constexpr int kDunningKeyRole = Qt::UserRole;

QTreeWidgetItem* dunningNode(const QString& key, const QString& text, bool checkable)
{
    auto* n = new QTreeWidgetItem(QStringList{text});
    n->setData(0, kDunningKeyRole, key);
    if (checkable) n->setCheckState(0, Qt::Unchecked);
    return n;
}

} // namespace

DunningFrame::DunningFrame(const QString& formName, QWidget* parent) : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(S("催缴通知单打印"));
    QFont f = font();
    f.setFamily(S("微软雅黑"));
    setFont(f);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 0);
    auto* columns = new QHBoxLayout;
    root->addLayout(columns, 1);

    // Left column: office, fee items, format, month and refresh.
    auto* left = new QVBoxLayout;
    auto* officeRow = new QHBoxLayout;
    officeCaption = new QLabel(S("选择商场"), this);
    officeCaption->setObjectName(S("Label1"));
    officeChoice = namedComboBox(this, S("Combo1"));
    officeRow->addWidget(officeCaption);
    officeRow->addWidget(officeChoice, 1);
    left->addLayout(officeRow);
    itemFrame = new QGroupBox(S("选择收费项目"), this);
    itemFrame->setObjectName(S("Frame2"));
    auto* f2 = new QVBoxLayout(itemFrame);
    allItems = new QCheckBox(S("全选"), itemFrame);
    allItems->setObjectName(S("Check2"));
    f2->addWidget(allItems);
    itemTree = new QTreeWidget(itemFrame);
    itemTree->setObjectName(S("TreeView3"));
    itemTree->setHeaderHidden(true);
    f2->addWidget(itemTree, 1);
    monthPanel = new QWidget(itemFrame);
    monthPanel->setObjectName(S("Picture1"));
    auto* p1 = new QVBoxLayout(monthPanel);
    p1->setContentsMargins(0, 0, 0, 0);
    m_formatRow = new QVBoxLayout;
    p1->addLayout(m_formatRow);
    monthCaption = new QLabel(S("费用应收截止年月"), monthPanel);
    monthCaption->setObjectName(S("Label2"));
    p1->addWidget(monthCaption);
    auto* monthRow = new QHBoxLayout;
    monthPicker = new DateBox(monthPanel, S("DTPicker1"));
    monthPicker->setDisplayFormat(S("yyyy-MM"));
    monthPicker->setPickOnly(true);
    monthPicker->setAlwaysDated(true);
    monthPicker->setDate(QDate::currentDate());
    monthBox = namedLineEdit(monthPanel, S("Text1"));
    monthBox->setMaxLength(6);
    // Digits and Backspace only; other keys never reach the text.
    monthBox->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), monthBox));
    monthBox->setText(QDate::currentDate().toString(S("yyyyMM")));
    monthRow->addWidget(monthPicker, 1);
    monthRow->addWidget(monthBox, 1);
    p1->addLayout(monthRow);
    refreshButton = namedButton(monthPanel, S("刷新合同列表"), S("Command2"));
    p1->addWidget(refreshButton);
    f2->addWidget(monthPanel);
    left->addWidget(itemFrame, 1);
    auto* leftBox = new QWidget(this);
    leftBox->setLayout(left);
    left->setContentsMargins(0, 0, 0, 0);
    leftBox->setFixedWidth(250);
    columns->addWidget(leftBox);

    // Middle column: the contract tree and the commands.
    contractFrame = new QGroupBox(S("合同列表"), this);
    contractFrame->setObjectName(S("Frame1"));
    contractFrame->setFixedWidth(300);
    auto* f1 = new QVBoxLayout(contractFrame);
    contractTree = new QTreeWidget(contractFrame);
    contractTree->setObjectName(S("TreeView1"));
    contractTree->setHeaderHidden(true);
    f1->addWidget(contractTree, 1);
    commandPanel = new QWidget(contractFrame);
    commandPanel->setObjectName(S("Picture2"));
    m_commandRows = new QVBoxLayout(commandPanel);
    m_commandRows->setContentsMargins(0, 0, 0, 0);
    f1->addWidget(commandPanel);
    columns->addWidget(contractFrame);

    // The preview box: the page in its viewport with two scroll bars.
    const PreviewBox preview = makePreviewBox(this, this);
    previewBox = preview.box;
    picPrint = preview.page;
    previewVBar = preview.vBar;
    previewHBar = preview.hBar;
    picPrint->hide();
    columns->addWidget(previewBox, 1);

    operatorBar = makeOperatorStatusBar(this);
    root->addWidget(operatorBar);

    connect(officeChoice, qOverload<int>(&QComboBox::activated), this, [this] { comboOfficeChosen(); });
    connect(allItems, &QCheckBox::clicked, this, [this](bool on) {
        for (QTreeWidgetItem* n : nodesOf(itemTree)) n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    });
    maximiseOnActivation(this);

    loadOffices();
    loadFeeItems();
}

void DunningFrame::loadOffices()
{
    officeChoice->clear();
    runGuarded([&] {
        for (const reference::OfficeChoice& o : reference::userOffices(Db::shared(), Session::current())) officeChoice->addItem(o.text(), o.code);
    });
    officeChoice->setCurrentIndex(-1);
}

void DunningFrame::loadFeeItems()
{
    itemTree->clear();
    QList<dunning::TreeFeeItem> items;
    runGuarded([&] { items = dunning::feeItemTree(Db::shared()); });
    // A category node wherever the category changes, each item under its own category;
    // an item without a category has no node to go under and is left out.
    QTreeWidgetItem* category = nullptr;
    for (const dunning::TreeFeeItem& i : items) {
        if (i.category.trimmed().isEmpty()) continue;
        if (!category || keyOf(category) != S("L") + i.category) {
            category = dunningNode(S("L") + i.category, i.category, true);
            itemTree->addTopLevelItem(category);
        }
        category->addChild(dunningNode(S("X") + i.code, i.name, true));
    }
    if (itemTree->topLevelItemCount() > 0) itemTree->setCurrentItem(itemTree->topLevelItem(0));
}

QString DunningFrame::officeCode() const
{
    // Each office entry keeps its code as item data.
    return officeChoice->currentIndex() < 0 ? QString() : officeChoice->currentData().toString();
}

bool DunningFrame::chooseOffice(const QString& code)
{
    const int i = officeChoice->findData(code);
    if (i < 0) return false;
    officeChoice->setCurrentIndex(i);
    comboOfficeChosen();
    return true;
}

void DunningFrame::comboOfficeChosen()
{
    if (officeChoice->currentIndex() < 0) return;
    m_range.clear();
    runGuarded([&] { m_range = buildingrange::buildingIds(Db::shared(), Session::current().CurrentUserNo, officeCode()); });
    officeChosen();
}

bool DunningFrame::Check()
{
    if (officeCode().isEmpty()) return true;
    const QString refusal = dunning::monthTextRefusal(monthBox->text());
    if (refusal.isEmpty()) return true;
    Messages::info(refusal, Messages::appTitle(), MsgIcon::None);
    monthBox->setFocus();
    return false;
}

void DunningFrame::takePickerMonth()
{
    monthBox->setText(monthPicker->date().toString(S("yyyyMM")));
}

bool DunningFrame::fillContractTree(const QStringList& items, bool checkable)
{
    contractTree->clear();
    QList<dunning::ArrearsBuilding> tree;
    const bool ok = runGuarded(
        [&] { tree = dunning::arrearsTree(Db::shared(), officeCode(), m_range, items, monthBox->text(), QDate::currentDate()); });
    for (const dunning::ArrearsBuilding& b : tree) {
        QTreeWidgetItem* node = dunningNode(S("L") + QString::number(b.id), b.address, checkable);
        contractTree->addTopLevelItem(node);
        for (const dunning::ArrearsContract& c : b.contracts) node->addChild(dunningNode(S("H") + c.contractNo, c.text(), checkable));
    }
    contractTree->show();
    contractTree->raise();
    if (contractTree->topLevelItemCount() > 0) {
        QTreeWidgetItem* first = contractTree->topLevelItem(0);
        first->setExpanded(true);
        contractTree->setCurrentItem(first);
        contractTree->setFocus();
    }
    operatorBar->showMessage(tree.isEmpty() ? S("没有可列出的楼宇") : QString(), 5000);
    return ok;
}

QTreeWidgetItem* DunningFrame::nodeOf(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItem* n : nodesOf(tree))
        if (keyOf(n) == key) return n;
    return nullptr;
}

QString DunningFrame::keyOf(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kDunningKeyRole).toString() : QString();
}

QList<QTreeWidgetItem*> DunningFrame::nodesOf(QTreeWidget* tree)
{
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        out << top;
        for (int k = 0; k < top->childCount(); ++k) out << top->child(k);
    }
    return out;
}

void DunningFrame::highlight(QTreeWidget* tree, QTreeWidgetItem* clicked)
{
    const QBrush plain = tree->palette().brush(QPalette::Base);
    for (QTreeWidgetItem* n : nodesOf(tree)) n->setBackground(0, n == clicked ? QBrush(QColor(0, 192, 192)) : plain);
}

void DunningFrame::setPageSize(double widthMm, double heightMm)
{
    m_pageWidth = widthMm;
    m_pageHeight = heightMm;
    picPrint->clear();
    placePage();
}

void DunningFrame::placePage()
{
    placePreviewPage(previewBox, picPrint, previewHBar, previewVBar, m_pageWidth, m_pageHeight);
}

bool DunningFrame::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == previewBox && e->type() == QEvent::Resize) placePage();
    return QWidget::eventFilter(watched, e);
}
