#include "invoicing/frm打印文件导出.h"

#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "common/controls.h"
#include "common/db.h"
#include "common/grid.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/session.h"
#include "common/settings.h"
#include "invoicing/frm打印文件导出_columns.h"
#include "invoicing/printcompletion.h"
#include "invoicing/printfilepanels.h"
#include "common/text.h"

using namespace printfile;

namespace BC = printfilewindow;

namespace {

// A listed blank sheet's number, beside its ID.
constexpr int kFreeSheetNumberRole = Qt::UserRole + 1;

QToolButton* dropButton(QWidget* parent, const QString& name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(Qt::DownArrow);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* iconButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A framed editor laid over the batch grid, its controls on a grid layout.
QFrame* floatingEditor(QWidget* parent, const QString& name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    auto* g = new QGridLayout(f);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(3);
    return f;
}

// Block rows of the batch grid: receipt k (0-based) starts at 5k + 1.
int firstRowOf(int receipt)
{
    return 5 * receipt + 1;
}

constexpr int kBlockRowTwips = 315;

} // namespace

frm打印文件导出::frm打印文件导出(const PrintFileRequest& request, QWidget* parent)
    : QDialog(parent)
    , m_caller(request.caller)
    , m_batch(request.batch)
    , m_receipts(request.receipts)
    , m_typeCode(request.receiptTypeCode)
    , m_typeText(request.receiptTypeText)
    , m_bankHandBack(request.bankHandBack)
{
    setObjectName(QStringLiteral("frm打印文件导出"));
    setWindowTitle(S("打印文件导出"));
    // No close box: the screen ends by "取消打印" or by a completion.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(960, 640);

    auto* root = new QVBoxLayout(this);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    Command4 = namedButton(bar, S("生成导出文件"), QStringLiteral("Command4"));
    Command5 = namedButton(bar, S("浏览导出文件"), QStringLiteral("Command5"));
    Command1 = namedButton(bar, S("处理结束"), QStringLiteral("Command1"));
    Command8 = namedButton(bar, S("设置"), QStringLiteral("Command8"));
    Command13 = namedButton(bar, S("批打印票据完成"), QStringLiteral("Command13"));
    Command9 = namedButton(bar, S("取消打印"), QStringLiteral("Command9"));
    for (QPushButton* b : {Command4, Command5, Command1, Command8, Command13, Command9}) barLayout->addWidget(b);
    barLayout->addStretch();
    Command4->setEnabled(false);
    Command5->setEnabled(false);
    Command1->setEnabled(false);
    // The batch confirmation works on the batch only.
    Command13->setVisible(m_batch);
    root->addWidget(bar);

    auto* body = new QWidget(this);
    auto* bodyLayout = new QGridLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    auto* single = new QFrame(body);
    single->setObjectName(QStringLiteral("singleReceipt"));
    buildSingleArea(single);
    bodyLayout->addWidget(single, 0, 0);
    Picture7 = new QFrame(body);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    bodyLayout->addWidget(Picture7, 0, 0);
    root->addWidget(body, 1);
    buildBatchPanel();
    Picture7->setVisible(m_batch);
    single->setVisible(!m_batch);

    buildSettingsPanel();
    buildCompletionPanel();
    buildEditors();

    List1 = makeDropList(QStringLiteral("List1"), invoiceKinds(), Text4);
    List2 = makeDropList(QStringLiteral("List2"), invoicingItems(), Text3);
    List3 = makeDropList(QStringLiteral("List3"), idTypes(), Text7);
    List5 = makeDropList(QStringLiteral("List5"), payerKinds(), Text15[0]);
    List4 = makeDropList(QStringLiteral("List4"), {}, nullptr);
    List6 = makeDropList(QStringLiteral("List6"), {}, nullptr);
    // The ID-type list serves the single receipt's box or, opened from the payer
    // editor, the editor's box.
    disconnect(List3, &QListWidget::itemClicked, nullptr, nullptr);
    connect(List3, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        (m_idTypeForBatch ? Text15[3] : Text7)->setText(it->text());
        List3->hide();
    });
    connect(List4, &QListWidget::itemClicked, this, [this] { List4_Click(); });
    connect(List6, &QListWidget::itemClicked, this, [this] { List6_Click(); });

    connect(Picture3, &QToolButton::clicked, this, [this] { toggleListUnder(List1, Text4); });
    connect(Picture4, &QToolButton::clicked, this, [this] { toggleListUnder(List2, Text3); });
    connect(Picture5, &QToolButton::clicked, this, [this] {
        m_idTypeForBatch = false;
        toggleListUnder(List3, Text7);
    });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        hideLists();
        openPanel(Picture2);
    });
    connect(Command13, &QPushButton::clicked, this, [this] { Command13_Click(); });
    connect(Command9, &QPushButton::clicked, this, &QDialog::reject);

    // Fill the single receipt's boxes with what the caller gave.
    const SingleReceipt& r = request.single;
    Option1_0->setChecked(r.organisation);
    Option1_1->setChecked(!r.organisation);
    Text5->setText(r.phone);
    Text6->setText(r.payer);
    Text8->setText(r.idNumber);
    for (int n = 0; n < 5; ++n) {
        Text12[n]->setText(r.lines[n].item);
        Text12[n + 5]->setText(r.lines[n].amount);
        Text12[n + 10]->setText(r.lines[n].remark);
    }
    Text14->setText(r.total);
    Text13->setText(r.note);

    loadSettings();
    if (m_batch) rebuildBatchGrid();
}

QString frm打印文件导出::run(const PrintFileRequest& request, QWidget* parent)
{
    frm打印文件导出 w(request, parent);
    w.exec();
    return w.handBack();
}

void frm打印文件导出::buildSingleArea(QWidget* area)
{
    auto* g = new QGridLayout(area);
    g->setHorizontalSpacing(8);
    int row = 0;
    g->addWidget(namedLabel(area, S("开票日期")), row, 0);
    Label1_3 = namedLabel(area, S(""), QStringLiteral("Label1(3)"));
    Label1_3->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    g->addWidget(Label1_3, row, 1);
    ++row;

    auto withDrop = [&](QLineEdit*& box, const QString& boxName, QToolButton*& button, const QString& buttonName) {
        auto* w = new QWidget(area);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(0);
        box = namedLineEdit(w, boxName);
        box->setReadOnly(true);
        button = dropButton(w, buttonName);
        h->addWidget(box, 1);
        h->addWidget(button);
        return w;
    };
    g->addWidget(namedLabel(area, S("发票种类")), row, 0);
    g->addWidget(withDrop(Text4, QStringLiteral("Text4"), Picture3, QStringLiteral("Picture3")), row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("开票项目")), row, 4);
    g->addWidget(withDrop(Text3, QStringLiteral("Text3"), Picture4, QStringLiteral("Picture4")), row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("付款方类型")), row, 0);
    auto* kinds = new QWidget(area);
    auto* kh = new QHBoxLayout(kinds);
    kh->setContentsMargins(0, 0, 0, 0);
    Option1_0 = new QRadioButton(S("单位"), kinds);
    Option1_0->setObjectName(QStringLiteral("Option1(0)"));
    Option1_1 = new QRadioButton(S("个人"), kinds);
    Option1_1->setObjectName(QStringLiteral("Option1(1)"));
    Option1_0->setChecked(true);
    kh->addWidget(Option1_0);
    kh->addWidget(Option1_1);
    kh->addStretch();
    g->addWidget(kinds, row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("付款方手机号码")), row, 4);
    Text5 = namedLineEdit(area, QStringLiteral("Text5"));
    g->addWidget(Text5, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("付款方名称")), row, 0);
    Text6 = namedLineEdit(area, QStringLiteral("Text6"));
    g->addWidget(Text6, row, 1, 1, 3);
    g->addWidget(namedLabel(area, S("付款方证件号码")), row, 4);
    auto* idw = new QWidget(area);
    auto* idh = new QHBoxLayout(idw);
    idh->setContentsMargins(0, 0, 0, 0);
    idh->setSpacing(0);
    Text7 = namedLineEdit(idw, QStringLiteral("Text7"));
    Text7->setReadOnly(true);
    Text7->setMaximumWidth(110);
    Picture5 = dropButton(idw, QStringLiteral("Picture5"));
    Text8 = namedLineEdit(idw, QStringLiteral("Text8"));
    idh->addWidget(Text7);
    idh->addWidget(Picture5);
    idh->addSpacing(4);
    idh->addWidget(Text8, 1);
    g->addWidget(idw, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("收款方名称")), row, 0);
    Text9 = namedLineEdit(area, QStringLiteral("Text9"));
    g->addWidget(Text9, row, 1);
    g->addWidget(namedLabel(area, S("收款方证件号码")), row, 2);
    Text10 = namedLineEdit(area, QStringLiteral("Text10"));
    g->addWidget(Text10, row, 3);
    g->addWidget(namedLabel(area, S("主管税务机关")), row, 4);
    Text11 = namedLineEdit(area, QStringLiteral("Text11"));
    g->addWidget(Text11, row, 5);
    ++row;

    g->addWidget(namedLabel(area, S("开票项目说明")), row, 1);
    g->addWidget(namedLabel(area, S("金额")), row, 3);
    g->addWidget(namedLabel(area, S("备注")), row, 5);
    ++row;
    for (int n = 0; n < 5; ++n) {
        g->addWidget(new QLabel(QString::number(n + 1), area), row, 0, Qt::AlignRight);
        for (int part = 0; part < 3; ++part) {
            const int index = n + 5 * part;
            Text12[index] = namedLineEdit(area, QStringLiteral("Text12(%1)").arg(index));
            g->addWidget(Text12[index], row, 1 + 2 * part, 1, part == 1 ? 1 : 1);
        }
        ++row;
    }
    g->addWidget(namedLabel(area, S("合计金额(元)")), row, 0);
    Text14 = namedLineEdit(area, QStringLiteral("Text14"));
    g->addWidget(Text14, row, 1);
    g->addWidget(namedLabel(area, S("附注")), row, 2);
    Text13 = namedLineEdit(area, QStringLiteral("Text13"));
    g->addWidget(Text13, row, 3, 1, 3);
    ++row;
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 3);
}

void frm打印文件导出::buildSettingsPanel()
{
    Picture2 = new OverlayPanel(this, QStringLiteral("Picture2"), S("设置"));
    auto* g = new QGridLayout;
    Picture2->bodyLayout()->addLayout(g);
    g->addWidget(namedLabel(Picture2->body(), S("模板文件路径及文件名"), QStringLiteral("Label1(0)")), 0, 0);
    Text1_0 = namedLineEdit(Picture2->body(), QStringLiteral("Text1(0)"));
    Text1_0->setReadOnly(true);
    Text1_0->setMinimumWidth(420);
    Command6 = namedButton(Picture2->body(), S("浏览"), QStringLiteral("Command6"));
    g->addWidget(Text1_0, 0, 1);
    g->addWidget(Command6, 0, 2);
    g->addWidget(namedLabel(Picture2->body(), S("导出文件保存文件夹"), QStringLiteral("Label1(1)")), 1, 0);
    Text1_1 = namedLineEdit(Picture2->body(), QStringLiteral("Text1(1)"));
    Text1_1->setReadOnly(true);
    Command3 = namedButton(Picture2->body(), S("浏览"), QStringLiteral("Command3"));
    g->addWidget(Text1_1, 1, 1);
    g->addWidget(Command3, 1, 2);
    auto* buttons = new QHBoxLayout;
    Command7 = namedButton(Picture2->body(), S("保存"), QStringLiteral("Command7"));
    Command2 = namedButton(Picture2->body(), S("取消"), QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(Command7);
    buttons->addWidget(Command2);
    Picture2->bodyLayout()->addLayout(buttons);
    Picture2->adjustSize();

    connect(Command6, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, S("模板文件"), Text1_0->text(), S("Excel 文件 (*.xlsx);;所有文件 (*)"));
        if (!f.isEmpty()) Text1_0->setText(QDir::toNativeSeparators(f));
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, S("导出文件保存文件夹"), Text1_1->text());
        if (!d.isEmpty()) Text1_1->setText(QDir::toNativeSeparators(d));
    });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command2, &QPushButton::clicked, Picture2, &OverlayPanel::close);
}

void frm打印文件导出::buildCompletionPanel()
{
    Picture6 = new OverlayPanel(this, QStringLiteral("Picture6"), S("票据打印完成处理"));
    Picture6->titleLabel()->setObjectName(QStringLiteral("Label1(4)"));
    auto* g = new QGridLayout;
    Picture6->bodyLayout()->addLayout(g);
    QWidget* b = Picture6->body();
    g->addWidget(namedLabel(b, S("票据簿"), QStringLiteral("Label1(5)")), 0, 0);
    Combo1 = new CodedCombo(b, QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    g->addWidget(Combo1, 0, 1);
    Label1_7 = namedLabel(b, S(""), QStringLiteral("Label1(7)"));
    Label1_7->setMinimumWidth(Label1_7->fontMetrics().horizontalAdvance(S("票据剩余张数：00000")));
    g->addWidget(Label1_7, 0, 2);
    g->addWidget(namedLabel(b, S("票据"), QStringLiteral("Label1(6)")), 1, 0);
    auto* sheet = new QWidget(b);
    auto* sh = new QHBoxLayout(sheet);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(0);
    Text16 = namedLineEdit(sheet, QStringLiteral("Text16"));
    Text16->setReadOnly(true);
    Command11 = namedButton(sheet, S("▼"), QStringLiteral("Command11"));
    Command11->setFixedWidth(24);
    sh->addWidget(Text16, 1);
    sh->addWidget(Command11);
    g->addWidget(sheet, 1, 1);
    Label1_2 = namedLabel(b, S("输入打印完成的票据编号"), QStringLiteral("Label1(2)"));
    Text2 = namedLineEdit(b, QStringLiteral("Text2"));
    g->addWidget(Label1_2, 2, 0, 1, 2);
    g->addWidget(Text2, 3, 1);
    Label1_2->hide();
    Text2->hide();
    auto* buttons = new QHBoxLayout;
    Command10 = namedButton(b, S("确定"), QStringLiteral("Command10"));
    Command12 = namedButton(b, S("票据作废"), QStringLiteral("Command12"));
    Command12->setEnabled(false);
    buttons->addStretch();
    buttons->addWidget(Command10);
    buttons->addWidget(Command12);
    Picture6->bodyLayout()->addLayout(buttons);
    Picture6->adjustSize();
    // The single receipt picks its sheet here; a batch gets its sheets in order.
    if (m_batch) {
        sheet->hide();
        g->itemAtPosition(1, 0)->widget()->hide();
        Command12->hide();
    }

    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command11, &QPushButton::clicked, this, [this] { toggleListUnder(List4, Text16); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
}

void frm打印文件导出::buildBatchPanel()
{
    auto* l = new QVBoxLayout(Picture7);
    l->setContentsMargins(0, 0, 0, 0);
    MSFlexGrid1 = new Grid(Picture7);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(BC::Count);
    MSFlexGrid1->setRows(1);
    const char* heads[] = {"序", "开票信息", "项目", "金额", "备注", "票据信息"};
    // Wide enough for the two pictures (payer 243, number 115 pixels).
    const int widths[] = {450, 3750, 2900, 1600, 3000, 1900};
    for (int c = 0; c < BC::Count; ++c) {
        MSFlexGrid1->setTextMatrix(0, c, S(heads[c]));
        MSFlexGrid1->setColWidth(c, widths[c]);
        MSFlexGrid1->setFixedAlignment(c, Grid::AlignCenter);
    }
    MSFlexGrid1->setColAlignment(BC::No, Grid::AlignCenter);
    MSFlexGrid1->setMergeMode(Grid::MergeRestrictColumns);
    for (int c : {BC::No, BC::Payer, BC::Sheet}) MSFlexGrid1->setMergeCol(c, true);
    l->addWidget(MSFlexGrid1);
    connect(MSFlexGrid1, &Grid::cellClickedAt, this, [this](int row, int col) { gridClicked(row, col); });
    auto hideEditors = [this] {
        Picture8->hide();
        Picture11->hide();
        List3->hide();
        List5->hide();
        List6->hide();
    };
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, hideEditors);
    connect(MSFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, hideEditors);
}

void frm打印文件导出::buildEditors()
{
    // The payer editor, laid over the clicked block.
    Picture8 = floatingEditor(this, QStringLiteral("Picture8"));
    auto* g = static_cast<QGridLayout*>(Picture8->layout());
    for (int i = 0; i < 5; ++i) Text15[i] = namedLineEdit(Picture8, QStringLiteral("Text15(%1)").arg(i));
    Picture9[2] = dropButton(Picture8, QStringLiteral("Picture9(2)"));
    Picture9[3] = dropButton(Picture8, QStringLiteral("Picture9(3)"));
    Picture9[0] = iconButton(Picture8, QStringLiteral("Picture9(0)"), S("保存"));
    Picture9[1] = iconButton(Picture8, QStringLiteral("Picture9(1)"), S("取消"));
    Text15[0]->setReadOnly(true);
    Text15[3]->setReadOnly(true);
    g->addWidget(namedLabel(Picture8, S("付款方式"), QStringLiteral("Label2(0)")), 0, 0);
    auto* kindRow = new QHBoxLayout;
    kindRow->setSpacing(0);
    kindRow->addWidget(Text15[0]);
    kindRow->addWidget(Picture9[2]);
    g->addLayout(kindRow, 0, 1);
    g->addWidget(namedLabel(Picture8, S("手机"), QStringLiteral("Label2(1)")), 0, 2);
    g->addWidget(Text15[1], 0, 3);
    g->addWidget(namedLabel(Picture8, S("付款方"), QStringLiteral("Label2(2)")), 1, 0);
    g->addWidget(Text15[2], 1, 1, 1, 3);
    g->addWidget(namedLabel(Picture8, S("证件"), QStringLiteral("Label2(3)")), 2, 0);
    auto* idRow = new QHBoxLayout;
    idRow->setSpacing(0);
    idRow->addWidget(Text15[3]);
    idRow->addWidget(Picture9[3]);
    g->addLayout(idRow, 2, 1);
    g->addWidget(Text15[4], 2, 2, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Picture9[0]);
    buttons->addWidget(Picture9[1]);
    g->addLayout(buttons, 3, 0, 1, 4);
    Picture8->setFixedWidth(330);
    Picture8->adjustSize();
    Picture8->hide();
    connect(Picture9[0], &QToolButton::clicked, this, [this] { savePayerEditor(); });
    connect(Picture9[1], &QToolButton::clicked, Picture8, &QWidget::hide);
    connect(Picture9[2], &QToolButton::clicked, this, [this] {
        List3->hide();
        toggleListUnder(List5, Text15[0]);
    });
    connect(Picture9[3], &QToolButton::clicked, this, [this] {
        List5->hide();
        m_idTypeForBatch = true;
        toggleListUnder(List3, Text15[3]);
    });

    // The number editor, laid over the clicked block after the sheets were given.
    Picture11 = floatingEditor(this, QStringLiteral("Picture11"));
    auto* n = static_cast<QGridLayout*>(Picture11->layout());
    Text17[0] = namedLineEdit(Picture11, QStringLiteral("Text17(0)"));
    Text17[0]->setReadOnly(true); // the sheet ID comes only with a choice from the list
    Text17[1] = namedLineEdit(Picture11, QStringLiteral("Text17(1)"));
    Picture9[4] = dropButton(Picture11, QStringLiteral("Picture9(4)"));
    Picture9[5] = iconButton(Picture11, QStringLiteral("Picture9(5)"), S("保存"));
    Picture9[6] = iconButton(Picture11, QStringLiteral("Picture9(6)"), S("取消"));
    n->addWidget(namedLabel(Picture11, S("票据编号："), QStringLiteral("Label3(1)")), 0, 0, 1, 2);
    n->addWidget(Text17[0], 1, 0);
    n->addWidget(Picture9[4], 1, 1);
    n->addWidget(namedLabel(Picture11, S("实际票据编号："), QStringLiteral("Label3(0)")), 2, 0, 1, 2);
    n->addWidget(Text17[1], 3, 0, 1, 2);
    auto* nb = new QHBoxLayout;
    nb->addStretch();
    nb->addWidget(Picture9[5]);
    nb->addWidget(Picture9[6]);
    n->addLayout(nb, 4, 0, 1, 2);
    Picture11->setFixedWidth(170);
    Picture11->adjustSize();
    Picture11->hide();
    connect(Picture9[4], &QToolButton::clicked, this, [this] {
        // Under the box, or above it when the list would leave the batch panel.
        const QPoint box = Text17[0]->mapTo(this, QPoint(0, 0));
        const int bottom = Picture7->mapTo(this, QPoint(0, Picture7->height())).y();
        List6->setFixedWidth(Text17[0]->width() + Picture9[4]->width());
        int top = box.y() + Text17[0]->height();
        if (top + List6->height() > bottom) top = box.y() - List6->height();
        List6->move(box.x(), top);
        List6->setVisible(!List6->isVisible());
        List6->raise();
    });
    connect(Picture9[5], &QToolButton::clicked, this, [this] { saveNumberEditor(); });
    connect(Picture9[6], &QToolButton::clicked, this, [this] {
        Picture11->hide();
        List6->hide();
    });
}

QListWidget* frm打印文件导出::makeDropList(const QString& name, const QStringList& items, QLineEdit* target)
{
    auto* list = new QListWidget(this);
    list->setObjectName(name);
    list->addItems(items);
    list->setFixedHeight(qMin(200, qMax(60, int(items.size()) * 20 + 6)));
    list->hide();
    if (target)
        connect(list, &QListWidget::itemClicked, this, [list, target](QListWidgetItem* it) {
            target->setText(it->text());
            list->hide();
        });
    return list;
}

void frm打印文件导出::toggleListUnder(QListWidget* list, QWidget* box)
{
    const QPoint at = box->mapTo(this, QPoint(0, box->height() + 2));
    list->setFixedWidth(qMax(box->width(), 200));
    list->move(qMin(at.x(), width() - list->width()), at.y());
    list->setVisible(!list->isVisible());
    list->raise();
}

void frm打印文件导出::openPanel(OverlayPanel* panel)
{
    // Sized to what it holds now (the completion panel grows after an export).
    // Rows shown while the panel was hidden are not yet in its nested layouts' sizes.
    for (QLayout* l : panel->findChildren<QLayout*>()) l->invalidate();
    panel->resize(panel->sizeHint().expandedTo(QSize(380, 0)));
    panel->openCentred();
    panel->raise();
}

void frm打印文件导出::hideLists()
{
    for (QListWidget* l : {List1, List2, List3}) l->hide();
}

void frm打印文件导出::loadSettings()
{
    const QString path = AppSettings::dataFile(QString::fromUtf8(kSettingsFile));
    if (QFileInfo::exists(path)) {
        const Settings s = readSettings(path);
        Text1_0->setText(s.templatePath);
        Text1_1->setText(s.exportFolder);
        Text3->setText(s.item);
        Text4->setText(s.kind);
        Text9->setText(s.payeeName);
        Text10->setText(s.payeeId);
        Text11->setText(s.taxOffice);
        Text7->setText(s.idType);
    }
    if (!Text1_0->text().isEmpty() && !Text1_1->text().isEmpty())
        Command4->setEnabled(true);
    else
        QMetaObject::invokeMethod(
            this, [this] { openPanel(Picture2); }, Qt::QueuedConnection);
}

Settings frm打印文件导出::settings() const
{
    Settings s;
    s.templatePath = Text1_0->text();
    s.exportFolder = Text1_1->text();
    s.item = Text3->text();
    s.kind = Text4->text();
    s.payeeName = Text9->text();
    s.payeeId = Text10->text();
    s.taxOffice = Text11->text();
    s.idType = Text7->text();
    return s;
}

void frm打印文件导出::Command7_Click()
{
    QString error;
    if (!writeSettings(AppSettings::dataFile(QString::fromUtf8(kSettingsFile)), settings(), &error)) {
        Messages::info(error);
        return;
    }
    if (!Text1_0->text().isEmpty() && !Text1_1->text().isEmpty()) Command4->setEnabled(true);
}

SingleReceipt frm打印文件导出::singleReceipt() const
{
    SingleReceipt r;
    r.kind = Text4->text();
    r.item = Text3->text();
    r.organisation = Option1_0->isChecked();
    r.phone = Text5->text();
    r.payer = Text6->text();
    r.idType = Text7->text();
    r.idNumber = Text8->text();
    for (int n = 0; n < 5; ++n) r.lines[n] = DetailLine{Text12[n]->text(), Text12[n + 5]->text(), Text12[n + 10]->text()};
    r.total = Text14->text();
    r.note = Text13->text();
    return r;
}

void frm打印文件导出::Command4_Click()
{
    hideLists();
    Picture2->close();
    const QString templatePath = Text1_0->text();
    if (!QFileInfo(templatePath).isFile()) {
        Messages::info(S("未找到 ") + templatePath + S(" 模板文件，请核对"));
        return;
    }
    const QString folder = Text1_1->text();
    if (!QDir().mkpath(folder)) {
        Messages::info(S("无法建立导出文件保存文件夹 ") + folder);
        return;
    }
    QString refusal;
    QString name;
    SheetRows rows;
    if (m_batch) {
        refusal = batchRefusal(Text4->text(), Text3->text(), m_receipts);
        name = batchFileName(QDateTime::currentDateTime(), templatePath);
        rows = batchRows(Text4->text(), m_receipts);
    } else {
        const SingleReceipt r = singleReceipt();
        refusal = singleRefusal(r);
        name = singleFileName(r.payer, templatePath);
        if (refusal.isEmpty() && name.isEmpty()) refusal = S("付款方名称不能作为文件名，请核对");
        rows = singleRows(r);
    }
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    const QString target = QDir(folder).filePath(name);
    m_exportFile = target;
    const ::Outcome written = writePrintFile(templatePath, target, rows);
    if (!written.ok) {
        Messages::info(written.message);
        return;
    }
    Messages::info(S("打印文件已保存为：") + QDir::toNativeSeparators(target) + S("\r\n\r\n您可以在票据打印软件中用该文件打印票据了"));
    Command5->setEnabled(true);
    Command1->setEnabled(true);
    if (!m_batch) {
        Label1_2->show();
        Text2->show();
    }
}

void frm打印文件导出::Command5_Click()
{
    if (!m_exportFile.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(m_exportFile));
}

void frm打印文件导出::Command1_Click()
{
    Combo1->clear();
    List4->clear();
    Text16->clear();
    Label1_7->clear();
    runGuarded([&] {
        for (const CompletionBook& b : completionBooks(Db::shared(), Session::current().CurrentDeptNo, m_typeCode))
            Combo1->addCoded(b.book, m_typeText, b.freeSheets);
    });
    Combo1->setCurrentIndex(-1);
    openPanel(Picture6);
}

QString frm打印文件导出::chosenBook() const
{
    return Combo1->code();
}

void frm打印文件导出::fillFreeSheets(QListWidget* list)
{
    list->clear();
    runGuarded(
        [&] {
            for (const collection::BlankSheet& s : freeSheets(Db::shared(), chosenBook())) {
                auto* it = new QListWidgetItem(s.number, list);
                it->setData(Qt::UserRole, s.id);
                it->setData(kFreeSheetNumberRole, s.number);
            }
        },
        [&](const DbError& e) { Messages::info(e.text()); });
    if (list->count() > 0) list->setCurrentRow(0);
}

void frm打印文件导出::Combo1_Click()
{
    if (Combo1->currentIndex() < 0) return;
    Label1_7->setText(S("票据剩余张数：") + Combo1->extra().toString());
    fillFreeSheets(List4);
    fillFreeSheets(List6);
}

void frm打印文件导出::List4_Click()
{
    if (!List4->currentItem()) return;
    Text16->setText(List4->currentItem()->data(kFreeSheetNumberRole).toString());
    List4->hide();
    Command12->setEnabled(true);
}

void frm打印文件导出::Command12_Click()
{
    QListWidgetItem* it = List4->currentItem();
    if (!it) return;
    if (!Messages::askYesNo(S("确定要作废 ") + Text16->text() + S(" 这张票据？"))) return;
    if (!runGuarded([&] {
            const QString refusal = voidSheet(Db::shared(), it->data(Qt::UserRole).toLongLong(), Session::current().CurrentUserNo);
            if (!refusal.isEmpty()) {
                Messages::info(refusal);
                return false;
            }
            return true;
        }))
        return;
    fillFreeSheets(List4);
    Combo1->setItemData(Combo1->currentIndex(), List4->count(), CodedCombo::ExtraRole);
    Label1_7->setText(S("票据剩余张数：") + QString::number(List4->count()));
    Text16->clear();
    Command12->setEnabled(false);
}

bool frm打印文件导出::deleteExportFile()
{
    if (m_exportFile.isEmpty() || !QFileInfo::exists(m_exportFile)) return true;
    if (QFile::remove(m_exportFile)) return true;
    Messages::info(S("导出的打印文件打开之中，无法删除，请先关闭") + QDir::toNativeSeparators(m_exportFile));
    return false;
}

void frm打印文件导出::finish(const QString& handBack)
{
    m_handBack = handBack;
    if (m_batch && m_caller == S(kBankDebit) && m_bankHandBack) m_bankHandBack(handBack);
    Messages::info(S("打印处理完成！"));
    accept();
}

void frm打印文件导出::Command10_Click()
{
    if (Combo1->currentIndex() < 0) {
        Messages::info(S("请选择票据簿"));
        return;
    }
    if (!m_batch) {
        QListWidgetItem* it = List4->currentItem();
        if (!it) {
            Messages::info(S("请选择票据"));
            return;
        }
        if (!deleteExportFile()) return;
        const qint64 id = it->data(Qt::UserRole).toLongLong();
        if (!runGuarded(
                [&] {
                    const QString refusal = confirmSingle(Db::shared(), id, Text2->text().trimmed());
                    if (!refusal.isEmpty()) {
                        Messages::info(refusal);
                        return false;
                    }
                    return true;
                },
                [&](const DbError& e) { Messages::info(e.text()); }))
            return;
        finish(handBackText(m_caller, false, chosenBook(), it->data(kFreeSheetNumberRole).toString(), id));
        return;
    }

    // The batch: the chosen book's free sheets in order, from the first receipt still without one.
    fillFreeSheets(List6);
    m_sheetsGiven = true;
    Picture6->close();
    QList<collection::BlankSheet> sheets;
    for (int i = 0; i < List6->count(); ++i)
        sheets << collection::BlankSheet{List6->item(i)->data(kFreeSheetNumberRole).toString(),
                                         List6->item(i)->data(Qt::UserRole).toLongLong()};
    const int from = m_nextReceipt;
    const int left = assignSheets(m_receipts, from, sheets, chosenBook());
    for (int k = from; k < left; ++k) drawNumberPicture(k);
    if (left < m_receipts.size()) {
        m_nextReceipt = left;
        Messages::info(Combo1->currentText() + S(" 的票据已经用完，请选择另外的票据簿"));
        openPanel(Picture6);
        if (Combo1->currentIndex() < Combo1->count() - 1) {
            Combo1->setCurrentIndex(Combo1->currentIndex() + 1);
            Combo1_Click();
        }
    }
}

void frm打印文件导出::Command13_Click()
{
    if (!runGuarded([&] {
            const QString refusal = confirmBatch(Db::shared(), m_receipts);
            if (!refusal.isEmpty()) {
                Messages::info(refusal);
                return false;
            }
            return true;
        }))
        return;
    if (!deleteExportFile()) return;
    finish(handBackText(m_caller, true, {}, {}, 0));
}

void frm打印文件导出::rebuildBatchGrid()
{
    Grid* g = MSFlexGrid1;
    g->setRedraw(false);
    g->setRows(1);
    g->setRows(1 + 5 * int(m_receipts.size()));
    for (int k = 0; k < m_receipts.size(); ++k) {
        const int first = firstRowOf(k);
        const QList<DetailLine> lines = detailLines(m_receipts.at(k).明细);
        const QString filler(first, QLatin1Char(' '));
        for (int r = first; r < first + 5; ++r) {
            g->setRowHeight(r, kBlockRowTwips);
            g->setTextMatrix(r, BC::No, QString::number(k + 1));
            g->setTextMatrix(r, BC::Payer, filler);
            g->setTextMatrix(r, BC::Sheet, filler);
            const int n = r - first;
            if (n < lines.size()) {
                g->setTextMatrix(r, BC::Item, lines.at(n).item);
                g->setTextMatrix(r, BC::Amount, lines.at(n).amount);
                g->setTextMatrix(r, BC::Remark, lines.at(n).remark);
            }
        }
        drawPayerPicture(k);
    }
    g->refreshMerges();
    g->setRedraw(true);
    m_nextReceipt = 0;
}

void frm打印文件导出::drawPayerPicture(int receipt)
{
    const BatchReceipt& r = m_receipts.at(receipt);
    const QPixmap picture = drawPanel(kPayerPanel, payerPanelTexts(r.付款方式, r.手机, r.付款方, r.证件类型, r.证件号码), font(),
                                      palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    MSFlexGrid1->setCellPicture(firstRowOf(receipt), BC::Payer, picture);
}

void frm打印文件导出::drawNumberPicture(int receipt)
{
    const BatchReceipt& r = m_receipts.at(receipt);
    const QPixmap picture = drawPanel(kNumberPanel, numberPanelTexts(r.票据编号, r.实际票据编号), font(),
                                      palette().color(QPalette::WindowText), palette().color(QPalette::Window));
    MSFlexGrid1->setCellPicture(firstRowOf(receipt), BC::Sheet, picture);
}

void frm打印文件导出::gridClicked(int row, int col)
{
    List3->hide();
    List5->hide();
    List6->hide();
    if (row < 1) return;
    const int k = (row - 1) / 5;
    if (k >= m_receipts.size()) return;
    const int first = firstRowOf(k);
    const QRect cell = MSFlexGrid1->visualRect(MSFlexGrid1->model()->index(first, col));
    const QPoint at = MSFlexGrid1->viewport()->mapTo(this, cell.topLeft());
    const BatchReceipt& r = m_receipts.at(k);
    if (col == BC::Payer && !m_sheetsGiven) {
        MSFlexGrid1->setRow(first);
        Text15[0]->setText(r.付款方式);
        Text15[1]->setText(r.手机);
        Text15[2]->setText(r.付款方);
        Text15[3]->setText(r.证件类型);
        Text15[4]->setText(r.证件号码);
        m_payerReceipt = k;
        Picture8->move(qMin(at.x(), width() - Picture8->width()), qMin(at.y(), height() - Picture8->height()));
        Picture8->show();
        Picture8->raise();
    } else if (col == BC::Sheet && m_sheetsGiven) {
        MSFlexGrid1->setRow(first);
        Text17[0]->setText(r.票据编号);
        Text17[1]->setText(r.实际票据编号);
        m_numberEditorId = r.票据ID;
        m_numberReceipt = k;
        Picture11->move(qMin(at.x(), width() - Picture11->width()), qMin(at.y(), height() - Picture11->height()));
        Picture11->show();
        Picture11->raise();
    }
}

void frm打印文件导出::savePayerEditor()
{
    if (m_payerReceipt < 0 || m_payerReceipt >= m_receipts.size()) return;
    BatchReceipt& r = m_receipts[m_payerReceipt];
    r.付款方式 = Text15[0]->text();
    r.手机 = Text15[1]->text();
    r.付款方 = Text15[2]->text();
    r.证件类型 = Text15[3]->text();
    r.证件号码 = Text15[4]->text();
    drawPayerPicture(m_payerReceipt);
    Picture8->hide();
}

void frm打印文件导出::List6_Click()
{
    QListWidgetItem* it = List6->currentItem();
    if (!it) return;
    if (sheetConflict(m_receipts, m_numberReceipt, it->data(Qt::UserRole).toString())) {
        Messages::info(it->text() + S("号票据已经被选择，请选择其他编号票据"));
        return;
    }
    Text17[0]->setText(it->data(kFreeSheetNumberRole).toString());
    m_numberEditorId = QString::number(it->data(Qt::UserRole).toLongLong());
    List6->hide();
}

void frm打印文件导出::saveNumberEditor()
{
    if (m_numberReceipt < 0 || m_numberReceipt >= m_receipts.size()) return;
    BatchReceipt& r = m_receipts[m_numberReceipt];
    r.票据编号 = Text17[0]->text();
    r.实际票据编号 = Text17[1]->text().trimmed();
    // A sheet chosen from the list is of the book chosen now; otherwise the receipt
    // keeps the sheet, and the book, it had.
    if (r.票据ID != m_numberEditorId) r.入库单编号 = chosenBook();
    r.票据ID = m_numberEditorId;
    drawNumberPicture(m_numberReceipt);
    Picture11->hide();
    List6->hide();
}
