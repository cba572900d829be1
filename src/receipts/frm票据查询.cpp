#include "receipts/frm票据查询.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

#include "common/controls.h"
#include "common/db.h"
#include "common/fields.h"
#include "common/frmtoexcel.h"
#include "common/grid.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/overlaypanel.h"
#include "common/screenaccess.h"
#include "common/session.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"

using namespace receiptquery;

namespace {

QString moneyText(Decimal d)
{
    return d.toString(2);
}

QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

int textTwips(const QWidget* w, const QString& text)
{
    return QFontMetrics(w->font()).horizontalAdvance(text) * Grid::kTwipsPerPixel;
}

// The receipt lines' columns (the mark column blank and red, the line id hidden).
enum LineCol { kLineItem, kLineSummary, kLineUnit, kLineQty, kLinePrice, kLineAmount, kLineRate, kLineTax, kLineMark, kLineAccount,
               kLineTaxAccount, kLineId, kLineCols };

// Runs `reload` when the screen is first shown, and again when it comes back to the
// front after another window of the program that took the front from it has closed
// (the export window, say). A message box of the screen closing, or the user coming
// back from another program, leaves the books as they are: a cashier's book, sheet
// and lines stay chosen after each answered question.
class BookReloadHook : public QObject {
public:
    BookReloadHook(QWidget* screen, std::function<void()> reload) : QObject(screen), m_screen(screen), m_reload(std::move(reload))
    {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) { noteFront(w); });
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_reload();
        } else if (e->type() == QEvent::WindowActivate && m_shown) {
            bool closed = false;
            for (const QPointer<QWidget>& w : std::as_const(m_fronts))
                if (!w || !w->isVisible()) closed = true;
            m_fronts.clear();
            if (closed) m_reload();
        }
        return false;
    }

private:
    // A window of the program other than this screen and its message boxes came to the front.
    void noteFront(QWindow* window)
    {
        if (!window || !m_shown || !m_screen->isVisible()) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->windowHandle() != window || w == m_screen->window()) continue;
            const Qt::WindowType type = w->windowType();
            if ((type == Qt::Window || type == Qt::Dialog) && !qobject_cast<QMessageBox*>(w)) m_fronts << QPointer<QWidget>(w);
            return;
        }
    }

    QWidget* m_screen;
    std::function<void()> m_reload;
    QList<QPointer<QWidget>> m_fronts;
    bool m_shown = false;
};

// A sheet line of List1 keeps its number and state word beside the text it shows.
constexpr int kSheetNumberRole = Qt::UserRole;
constexpr int kSheetWordRole = Qt::UserRole + 1;

void showSheet(QListWidgetItem* item, const QString& number, const QString& word)
{
    item->setText(sheetLine(number, word));
    item->setData(kSheetNumberRole, number);
    item->setData(kSheetWordRole, word);
}

} // namespace

frm票据查询::frm票据查询(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm票据查询"));
    setWindowTitle(S("票据查询"));
    resize(1000, 680);
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);

    buildBookColumn(top);
    buildReceiptDetail(top);
    buildCommandStrip(outer);
    buildPaymentMethodPanel();
    buildPreIssuedPanel();

    // Load.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(false);
    DTPicker1->setDate(QDate::currentDate());
    const Session& s = Session::current();
    runGuarded([&] {
        Db& db = Db::shared();
        for (const PaymentMethod& m : paymentMethods(db)) Combo2->addItem(m.name, m.id);
        if (Combo2->count() > 0) Combo2->setCurrentIndex(0);
        Combo3->addItems(collectors(db, s.CurrentDeptNo));
        Combo3->setCurrentIndex(-1);
        selectTrimmed(Combo3, s.CurrentUserName);
    });

    connectSignals();
    centreWhenFirstShown(this);
    installEventFilter(new BookReloadHook(this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        LoadReceiptBooks();
        QApplication::restoreOverrideCursor();
    }));
}

void frm票据查询::buildBookColumn(QHBoxLayout* top)
{
    // The books and their sheets.
    auto* left = new QVBoxLayout;
    top->addLayout(left, 0);
    left->addWidget(new QLabel(S("票据簿"), this));
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(S("Combo4"));
    Combo4->setMinimumWidth(240);
    left->addWidget(Combo4);
    auto* paging = new QHBoxLayout;
    const char* tips[] = {"首页", "上一页", "下一页", "尾页"};
    const char* marks[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        Image2[i] = new QToolButton(this);
        Image2[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        Image2[i]->setText(QString::fromLatin1(marks[i]));
        Image2[i]->setToolTip(S(tips[i]));
        paging->addWidget(Image2[i]);
        connect(Image2[i], &QToolButton::clicked, this, [this, i] { Image2_Click(i); });
    }
    Label19 = new QLabel(S("第 000 组 共 000 组"), this);
    Label19->setObjectName(S("Label19"));
    paging->addWidget(Label19);
    paging->addStretch();
    left->addLayout(paging);
    groupSizeLabel = new QLabel(S("每组500个票据簿"), this);
    groupSizeLabel->setObjectName(S("Label7"));
    left->addWidget(groupSizeLabel);
    FaceValue = new QLabel(S("面值："), this);
    FaceValue->setObjectName(S("Label1_10"));
    left->addWidget(FaceValue);
    Check1 = new QCheckBox(S("只显示已使用票据"), this);
    Check1->setObjectName(S("Check1"));
    left->addWidget(Check1);
    List1 = new QListWidget(this);
    List1->setObjectName(S("List1"));
    left->addWidget(List1, 1);
    auto* find = new QHBoxLayout;
    Text1 = new QLineEdit(this);
    Text1->setObjectName(S("Text1"));
    Text1->setPlaceholderText(S("票据编号"));
    findButton = noDefaultButton(this, S("查询"), S("Command5"));
    find->addWidget(Text1, 1);
    find->addWidget(findButton);
    left->addLayout(find);
}

void frm票据查询::buildReceiptDetail(QHBoxLayout* top)
{
    // The chosen receipt.
    auto* picture1 = new QFrame(this);
    picture1->setObjectName(S("Picture1"));
    picture1->setFrameShape(QFrame::StyledPanel);
    top->addWidget(picture1, 1);
    auto* detail = new QVBoxLayout(picture1);
    auto* header = new QGridLayout;
    detail->addLayout(header);
    const char* captions[] = {"付款人", "开票日期", "开票人",   "合计   金额", "企业税号", "地址、电话", "银行账号",
                              "备注",   "税额",     "收款日期", "收款人",      "作废日期", "作废人"};
    // Where each field sits: row, column pair.
    const int at[13][3] = {{0, 0, 3}, {1, 0, 1}, {1, 2, 1}, {2, 0, 1}, {3, 0, 1}, {4, 0, 3}, {5, 0, 3},
                           {6, 0, 3}, {2, 2, 1}, {7, 0, 1}, {7, 2, 1}, {8, 0, 1}, {8, 2, 1}};
    for (int i = 0; i < 13; ++i) {
        Text3[i] = new QLineEdit(picture1);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setReadOnly(true);
        header->addWidget(new QLabel(S(captions[i]), picture1), at[i][0], at[i][1] * 2);
        header->addWidget(Text3[i], at[i][0], at[i][1] * 2 + 1, 1, at[i][2] == 3 ? 3 : 1);
    }
    header->addWidget(new QLabel(S("作废原因"), picture1), 9, 0);
    Combo1 = new QComboBox(picture1);
    Combo1->setObjectName(S("Combo1"));
    Combo1->setEditable(true);
    Combo1->addItems({S("无"), S("数据错误"), S("预开票据无法收款!")});
    header->addWidget(Combo1, 9, 1, 1, 3);
    methodLabel = new QLabel(S("当前收款方式： "), picture1);
    methodLabel->setObjectName(S("Label5"));
    header->addWidget(methodLabel, 10, 0, 1, 4);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    MSFlexGrid1 = new Grid(picture1);
    MSFlexGrid1->setObjectName(S("MSFlexGrid1"));
    declareColumns(MSFlexGrid1, {{S("项  目"), 1500, Grid::AlignLeft},
                                 {S("摘  要"), 2100, Grid::AlignLeft},
                                 {S("单位"), -1, Grid::AlignCenter},
                                 {S("数量"), -1, Grid::AlignRight},
                                 {S("单价"), 900, Grid::AlignRight},
                                 {S("金额"), 1100, Grid::AlignRight},
                                 {S("税率"), -1, Grid::AlignRight},
                                 {S("税额"), 900, Grid::AlignRight},
                                 {QString(), 30, Grid::AlignLeft},
                                 {S("对应科目"), 1300, Grid::AlignLeft},
                                 {S("应税科目"), 1500, Grid::AlignLeft},
                                 {QString(), 0, Grid::AlignLeft}});
    MSFlexGrid1->setCellBackColor(0, 8, QColor(255, 0, 0));
    // A long summary wraps inside its cell; its row is made tall enough for every line.
    MSFlexGrid1->setCellWordWrap(true);
    detail->addWidget(MSFlexGrid1, 1);

    auto* collect = new QGroupBox(S("预开票据收款"), picture1);
    auto* cl = new QHBoxLayout(collect);
    cl->addWidget(new QLabel(S("收款方式"), collect));
    Combo2 = new QComboBox(collect);
    Combo2->setObjectName(S("Combo2"));
    cl->addWidget(Combo2, 1);
    cl->addWidget(new QLabel(S("收款人"), collect));
    Combo3 = new QComboBox(collect);
    Combo3->setObjectName(S("Combo3"));
    cl->addWidget(Combo3, 1);
    cl->addWidget(new QLabel(S("收款日期"), collect));
    DTPicker1 = new DateBox(collect, S("DTPicker1"));
    cl->addWidget(DTPicker1);
    detail->addWidget(collect);
}

void frm票据查询::buildCommandStrip(QVBoxLayout* outer)
{
    auto* buttons = new QHBoxLayout;
    // Enter presses none of them: it runs the search from the number box alone.
    Command2 = noDefaultButton(this, S("预开发票收款确认"), S("Command2"));
    Command3 = noDefaultButton(this, S("票据重开"), S("Command3"));
    Command1 = noDefaultButton(this, S("票据作废"), S("Command1"));
    Command6 = noDefaultButton(this, S("更改收款方式"), S("Command6"));
    preIssuedButton = noDefaultButton(this, S("预开票据查询"), S("Command9"));
    closeButton = noDefaultButton(this, S("退出"), S("Command4"));
    for (QPushButton* b : {preIssuedButton, Command2, Command3, Command1, Command6}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    outer->addLayout(buttons);
    StatusBar1 = newStatusBar(this);
    addStatusPanels(StatusBar1, operatorPanelTexts(Session::current()), 5);
    outer->addWidget(StatusBar1);
}

void frm票据查询::buildPaymentMethodPanel()
{
    // The payment-method panel.
    methodPanel = new OverlayPanel(this, S("Frame1"), S("更改收款方式"));
    auto* fl = new QGridLayout;
    methodPanel->bodyLayout()->addLayout(fl);
    fl->addWidget(new QLabel(S("当前票据编号"), methodPanel->body()), 0, 0);
    Label4 = new QLabel(methodPanel->body());
    Label4->setObjectName(S("Label4"));
    fl->addWidget(Label4, 0, 1);
    fl->addWidget(new QLabel(S("新收款方式"), methodPanel->body()), 1, 0);
    Combo5 = new QComboBox(methodPanel->body());
    Combo5->setObjectName(S("Combo5"));
    Combo5->setMinimumWidth(160);
    fl->addWidget(Combo5, 1, 1);
    auto* fb = new QHBoxLayout;
    changeMethodButton = noDefaultButton(methodPanel->body(), S("确定"), S("Command7"));
    closeMethodButton = noDefaultButton(methodPanel->body(), S("关闭"), S("Command8"));
    fb->addStretch();
    fb->addWidget(changeMethodButton);
    fb->addWidget(closeMethodButton);
    methodPanel->bodyLayout()->addLayout(fb);
    methodPanel->hide();
}

void frm票据查询::buildPreIssuedPanel()
{
    // The pre-issued list panel.
    preIssuedPanel = new OverlayPanel(this, S("Picture2"), S("预开票据清单"), S("Image1"));
    MSFlexGrid2 = new Grid(preIssuedPanel->body());
    MSFlexGrid2->setObjectName(S("MSFlexGrid2"));
    declareColumns(MSFlexGrid2, {{S("序"), 500, Grid::AlignLeft},
                                 {S("票据本编号"), 1200, Grid::AlignLeft},
                                 {S("票据编号"), 1200, Grid::AlignLeft},
                                 {S("付款人信息"), 2000, Grid::AlignLeft},
                                 {S("项目"), 1200, Grid::AlignLeft},
                                 {S("摘要"), 2400, Grid::AlignLeft},
                                 {S("单价"), 900, Grid::AlignRight},
                                 {S("数量"), 700, Grid::AlignRight},
                                 {S("金额"), 1000, Grid::AlignRight},
                                 {S("开票日期"), 1200, Grid::AlignLeft}});
    preIssuedPanel->bodyLayout()->addWidget(MSFlexGrid2, 1);
    auto* pb = new QHBoxLayout;
    closePreIssuedButton = noDefaultButton(preIssuedPanel->body(), S("关闭"), S("Command10"));
    exportPreIssuedButton = noDefaultButton(preIssuedPanel->body(), S("输出EXCEL"), S("Command11"));
    Command12 = noDefaultButton(preIssuedPanel->body(), S("去收款"), S("Command12"));
    pb->addStretch();
    pb->addWidget(Command12);
    pb->addWidget(exportPreIssuedButton);
    pb->addWidget(closePreIssuedButton);
    preIssuedPanel->bodyLayout()->addLayout(pb);
    preIssuedPanel->hide();
}

void frm票据查询::connectSignals()
{
    connect(Combo4, &QComboBox::currentIndexChanged, this, [this] { Combo4_Click(); });
    connect(Check1, &QCheckBox::toggled, this, [this] {
        if (Combo4->currentIndex() >= 0) Combo4_Click();
    });
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) List1_Click();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(changeMethodButton, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(closeMethodButton, &QPushButton::clicked, this, [this] { methodPanel->close(); });
    connect(findButton, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Text1, &QLineEdit::returnPressed, this, [this] {
        if (!Text1->text().isEmpty()) Command5_Click();
    });
    connect(preIssuedButton, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(closePreIssuedButton, &QPushButton::clicked, this, [this] {
        MSFlexGrid2->clearBody();
        preIssuedPanel->close();
    });
    preIssuedPanel->onClose = [this] {
        MSFlexGrid2->clearBody();
        preIssuedPanel->close();
    };
    connect(exportPreIssuedButton, &QPushButton::clicked, this, [this] { Command11_Click(); });
    connect(Command12, &QPushButton::clicked, this, [this] { Command12_Click(); });
    connect(MSFlexGrid2, &Grid::cellClickedAt, this, [this](int row, int) {
        if (MSFlexGrid2->Rows() <= 1 || row < 1) return;
        Command12->setEnabled(true);
        // The clicked row across every column.
        MSFlexGrid2->setCurrentCell(row, 0);
        MSFlexGrid2->setColSel(MSFlexGrid2->Cols() - 1);
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void frm票据查询::openFromFrontDesk(QWidget* parent)
{
    if (!screenaccess::mayOpen(QStringLiteral("frm票据查询"))) return;
    frm票据查询 w(parent);
    w.Check1->setChecked(true);
    w.setModal(true);
    w.exec();
}

void frm票据查询::selectTrimmed(QComboBox* box, const QString& text)
{
    const QString t = text.trimmed();
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).trimmed() == t) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

QString frm票据查询::chosenBook() const
{
    return bookAt(Combo4->currentIndex());
}

QString frm票据查询::bookAt(int index) const
{
    // The combo's entries carry their book's entry number (1-based); the number as the
    // line shows it, blanks around it dropped.
    const int entry = index < 0 ? 0 : Combo4->itemData(index).toInt();
    return entry < 1 || entry > ReceiptBooks.size() ? QString() : ReceiptBooks[entry - 1].BookNo.trimmed();
}

QString frm票据查询::chosenNumber() const
{
    const QListWidgetItem* it = List1->currentItem();
    return it ? it->data(kSheetNumberRole).toString() : QString();
}

void frm票据查询::LoadReceiptBooks()
{
    runGuarded([&] { ReceiptBooks = loadBooks(Db::shared(), Session::current().CurrentDeptNo); });
    if (ReceiptBooks.isEmpty()) {
        // Nothing left to point at: both lists go empty.
        const QSignalBlocker block(Combo4);
        Combo4->clear();
        List1->clear();
        MSFlexGrid1->clearBody();
        Label19->setText(S("第 000 组 共 000 组"));
        GroupCount = 0;
        CurrentGroup = 1;
        return;
    }
    GroupCount = groupCount(int(ReceiptBooks.size()), BooksPerGroup);
    CurrentGroup = 1;
    ShowBookGroup(CurrentGroup);
}

void frm票据查询::ShowBookGroup(int group)
{
    {
        const QSignalBlocker block(Combo4);
        Combo4->clear();
        List1->clear();
        const int first = (group - 1) * BooksPerGroup;
        for (int i = first; i < ReceiptBooks.size() && i < first + BooksPerGroup; ++i)
            Combo4->addItem(bookLine(ReceiptBooks[i].BookNo, ReceiptBooks[i].TypeName), ReceiptBooks[i].EntryNo);
        Combo4->setCurrentIndex(-1);
    }
    if (Combo4->count() > 0) Combo4->setCurrentIndex(0);
    Label19->setText(groupCaption(group, GroupCount));
}

void frm票据查询::Image2_Click(int index)
{
    if (Combo4->currentIndex() < 0) return;
    switch (index) {
    case 0: CurrentGroup = 1; break;
    case 1: CurrentGroup = qMax(1, CurrentGroup - 1); break;
    case 2: CurrentGroup = qMin(GroupCount, CurrentGroup + 1); break;
    default: CurrentGroup = GroupCount; break;
    }
    FaceValue->setText(S("面值："));
    ShowBookGroup(CurrentGroup);
}

void frm票据查询::Combo4_Click()
{
    List1->clear();
    if (Combo4->currentIndex() < 0) return;
    const int entry = Combo4->currentData().toInt();
    if (entry < 1 || entry > ReceiptBooks.size()) return;
    const ReceiptBookEntry& b = ReceiptBooks[entry - 1];
    FaceValue->setText(faceValueCaption(b.FixedValue, Combo4->currentText(), b.FaceValue));
    Command1->setVisible(!b.TaxControl);
    Command3->setVisible(!b.TaxControl);
    const std::optional<QString> dept =
        Check1->isChecked() ? std::optional<QString>(Session::current().CurrentDeptNo) : std::nullopt;
    if (!runGuarded(
            [&] {
                const QSignalBlocker block(List1);
                for (const SheetEntry& e : sheetsOfBook(Db::shared(), chosenBook(), dept)) showSheet(new QListWidgetItem(List1), e.number, e.word);
            },
            [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    MSFlexGrid1->clearBody();
}

void frm票据查询::clearDetail()
{
    MSFlexGrid1->clearBody();
    for (QLineEdit* t : Text3) t->clear();
}

void frm票据查询::List1_Click()
{
    const QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    clearDetail();
    const QString number = chosenNumber();
    ReceiptDetail d;
    if (!runGuarded([&] { d = loadDetail(Db::shared(), chosenBook(), number); },
                    [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    const Visibility v = visibilityFor(!d.lines.isEmpty(), d.noPaper);
    if (!d.lines.isEmpty()) {
        Text3[0]->setText(d.payer);
        Text3[1]->setText(dateText(d.issued));
        Text3[2]->setText(d.issuer);
        Text3[4]->setText(d.taxNo);
        Text3[5]->setText(d.address);
        Text3[6]->setText(d.account);
        Text3[7]->setText(d.remark);
        methodLabel->setText(S("当前收款方式： ") + d.method);
        Text3[3]->setText(moneyText(d.total));
        Text3[8]->setText(moneyText(d.tax));
        if (d.collector.isEmpty()) {
            Combo3->setCurrentIndex(-1);
            Combo3->setEnabled(true);
        } else {
            Combo3->setEnabled(false);
            for (int i = 0; i < Combo3->count(); ++i) {
                if (Combo3->itemText(i).trimmed() == d.collector) {
                    Combo3->setCurrentIndex(i);
                    Text3[10]->setText(d.collector);
                    break;
                }
            }
        }
        if (d.method.isEmpty()) {
            Combo2->setCurrentIndex(-1);
            Combo2->setEnabled(true);
        } else {
            Combo2->setEnabled(false);
            selectTrimmed(Combo2, d.method);
        }
        if (d.collected.isValid()) {
            DTPicker1->setDate(d.collected);
            Text3[9]->setText(dateText(d.collected));
        }
        Text3[11]->setText(dateText(d.voided));
        Text3[12]->setText(d.voidBy);
        Combo1->setEditText(d.voidReason);
        MSFlexGrid1->setColWidth(1, 2100);
        const int lineHeight = QFontMetrics(font()).height() * Grid::kTwipsPerPixel;
        for (const DetailLine& l : d.lines) {
            const int row = appendGridRow(MSFlexGrid1, l.id,
                                          {l.item, l.summary, l.unit, l.quantity, l.price, l.amount, l.rate, l.tax, QString(), l.account,
                                           l.taxAccount, QString::number(l.id)});
            MSFlexGrid1->setCellBackColor(row, kLineMark, QColor(255, 0, 0));
            for (int c = 0; c < kLineCols - 1; ++c) {
                if (c == kLineSummary || c == kLineMark) continue;
                const int w = textTwips(this, MSFlexGrid1->TextMatrix(row, c)) + 90;
                if (w > MSFlexGrid1->ColWidth(c)) MSFlexGrid1->setColWidth(c, w);
            }
            if (textTwips(this, l.summary) + 90 > MSFlexGrid1->ColWidth(kLineSummary)) {
                const QString wide = fullWidthCommas(l.summary);
                MSFlexGrid1->setTextMatrix(row, kLineSummary, wide);
                const int lines = wrapLineCount(textTwips(this, wide) + 90, MSFlexGrid1->ColWidth(kLineSummary));
                MSFlexGrid1->setRowHeight(row, lines * lineHeight + lineHeight / 2);
            }
        }
    }
    if (MSFlexGrid1->Rows() == 1) MSFlexGrid1->setRows(2);
    Command1->setVisible(v.voidShown);
    Command3->setVisible(v.reopenShown);
    Label4->setText(number);
    applyAvailability(item->data(kSheetWordRole).toString());
}

void frm票据查询::applyAvailability(const QString& state)
{
    const Availability a = availabilityFor(state);
    Command1->setEnabled(a.voidEnabled);
    Command2->setEnabled(a.collectEnabled);
    Command3->setEnabled(a.reopenEnabled);
    Command6->setVisible(a.methodVisible);
    Command6->setEnabled(a.methodEnabled);
}

void frm票据查询::Command2_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    CollectInput in;
    in.book = chosenBook();
    in.number = chosenNumber();
    in.date = DTPicker1->date();
    in.collector = Combo3->currentIndex() >= 0 ? Combo3->currentText() : QString();
    in.method = Combo2->currentIndex() >= 0 ? Combo2->currentText() : QString();
    in.deptNo = Session::current().CurrentDeptNo;
    if (!Messages::askYesNo(S("确认预开票据收款？\n收款日期为：") + dateText(in.date), Messages::appTitle(), MsgIcon::Information)) return;
    if (in.collector.trimmed().isEmpty()) {
        Messages::info(S("请确定收款人"), Messages::appTitle(), MsgIcon::None);
        return;
    }
    QString refusal;
    if (!runGuarded([&] { refusal = collectPreIssued(Db::shared(), in); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    showSheet(item, in.number, S("已使用"));
    Command2->setEnabled(false);
}

void frm票据查询::Command3_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    const QString title = Messages::programName();
    if (item->data(kSheetWordRole).toString().contains(S("已核销"))) {
        Messages::info(S("票据已核销，不能重开！"), title);
        return;
    }
    if (!Messages::askYesNo(S("确定要重开票据吗？"), title, MsgIcon::Warning)) return;
    QString refusal;
    if (!runGuarded([&] { refusal = reopen(Db::shared(), chosenBook(), chosenNumber(), Session::current().CurrentDeptNo); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal, title);
        return;
    }
    clearDetail();
    Combo2->setCurrentIndex(-1);
    Combo3->setCurrentIndex(-1);
    {
        // The line leaves without a neighbour becoming the chosen receipt: no receipt is
        // chosen until the cashier clicks one.
        const QSignalBlocker block(List1);
        delete List1->takeItem(List1->row(item));
        List1->setCurrentRow(-1);
    }
    for (QPushButton* b : {Command1, Command2, Command3}) b->setEnabled(false);
}

void frm票据查询::Command1_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item) return;
    const QString title = Messages::programName();
    if (!Messages::askYesNo(S("确定要作废 ") + item->text() + S(" 这张票票吗？"), title, MsgIcon::Warning)) return;
    VoidInput in;
    in.book = chosenBook();
    in.number = chosenNumber();
    in.date = DTPicker1->date();
    in.reason = Combo1->currentText();
    in.userName = Session::current().CurrentUserName;
    in.deptNo = Session::current().CurrentDeptNo;
    QString refusal;
    if (!runGuarded([&] { refusal = voidReceipt(Db::shared(), in); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal, title);
        return;
    }
    showSheet(item, in.number, S("已作废"));
    applyAvailability(item->data(kSheetWordRole).toString());
}

void frm票据查询::Command6_Click()
{
    Combo5->clear();
    runGuarded([&] {
        for (const PaymentMethod& m : paymentMethods(Db::shared())) Combo5->addItem(m.name, m.id);
    });
    if (Combo5->count() > 0) Combo5->setCurrentIndex(0);
    methodPanel->openCentred();
}

void frm票据查询::Command7_Click()
{
    methodPanel->close();
    // The receipt chosen in the list, not what the panel last showed.
    const QString number = chosenNumber();
    const QString method = Combo5->currentIndex() >= 0 ? Combo5->currentText() : QString();
    QString refusal;
    if (!runGuarded([&] { refusal = changeMethod(Db::shared(), chosenBook(), number, method, Session::current().CurrentDeptNo); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    methodLabel->setText(S("当前收款方式： ") + method);
    Messages::info(S("收款方式修改成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm票据查询::Command5_Click()
{
    const QString number = Text1->text();
    std::optional<QString> book;
    if (!runGuarded([&] { book = findReceiptBook(Db::shared(), Session::current().CurrentDeptNo, number); })) return;
    if (!book) {
        Messages::tell(S("未找到相应票据！"));
        return;
    }
    for (const ReceiptBookEntry& e : ReceiptBooks) {
        if (e.BookNo == *book) {
            CurrentGroup = groupOfEntry(e.EntryNo, BooksPerGroup);
            ShowBookGroup(CurrentGroup);
            break;
        }
    }
    for (int i = 0; i < Combo4->count(); ++i) {
        if (bookAt(i) == *book) {
            if (Combo4->currentIndex() == i)
                Combo4_Click();
            else
                Combo4->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->data(kSheetNumberRole).toString() == number) {
            List1->setCurrentRow(i);
            break;
        }
    }
}

void frm票据查询::Command9_Click()
{
    QList<PreIssuedLine> lines;
    if (!runGuarded([&] { lines = preIssued(Db::shared(), Session::current().CurrentDeptNo); })) return;
    MSFlexGrid2->setRedraw(false);
    MSFlexGrid2->clearBody();
    int n = 0;
    for (const PreIssuedLine& l : lines) {
        const int row =
            appendGridRow(MSFlexGrid2, l.number, // the sheet number rides as row data
                          {QString::number(++n), l.book, l.number, l.payer, l.item, l.summary, l.price, l.quantity, l.amount, l.issued});
        for (int c = 0; c < MSFlexGrid2->Cols(); ++c) {
            const int w = textTwips(this, MSFlexGrid2->TextMatrix(row, c)) + 90;
            if (w > MSFlexGrid2->ColWidth(c)) MSFlexGrid2->setColWidth(c, w);
        }
    }
    MSFlexGrid2->setRedraw(true);
    Command12->setEnabled(false);
    const int barTop = StatusBar1->geometry().top();
    preIssuedPanel->resize(width() - 4, qMax(200, barTop - 2));
    preIssuedPanel->openAt(QPoint(2, 2));
    preIssuedPanel->raise();
}

void frm票据查询::Command11_Click()
{
    frmToExcel* x = frmToExcel::shared();
    x->Tag = S("开票部门：") + Session::current().CurrentDeptName;
    x->Config(MSFlexGrid2, S("预开票据清单"), S(" 预开票据清单"));
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}

void frm票据查询::Command12_Click()
{
    const int row = MSFlexGrid2->Row();
    if (row < 1) return;
    Text1->setText(MSFlexGrid2->RowData(row).toString());
    Command5_Click();
    MSFlexGrid2->clearBody();
    preIssuedPanel->close();
}
