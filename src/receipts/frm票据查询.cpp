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
    m_void->setEnabled(false);
    m_collect->setEnabled(false);
    m_reopen->setEnabled(false);
    m_collectionDate->setDate(QDate::currentDate());
    const Session& s = Session::current();
    runGuarded([&] {
        Db& db = Db::shared();
        for (const PaymentMethod& m : paymentMethods(db)) m_paymentMethod->addItem(m.name, m.id);
        if (m_paymentMethod->count() > 0) m_paymentMethod->setCurrentIndex(0);
        m_collector->addItems(collectors(db, s.CurrentDeptNo));
        m_collector->setCurrentIndex(-1);
        selectTrimmed(m_collector, s.CurrentUserName);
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
    m_books = new QComboBox(this);
    m_books->setObjectName(S("Combo4"));
    m_books->setMinimumWidth(240);
    left->addWidget(m_books);
    auto* paging = new QHBoxLayout;
    const char* tips[] = {"首页", "上一页", "下一页", "尾页"};
    const char* marks[] = {"|<", "<", ">", ">|"};
    for (int i = 0; i < 4; ++i) {
        m_groupPages[i] = new QToolButton(this);
        m_groupPages[i]->setObjectName(QStringLiteral("Image2_%1").arg(i));
        m_groupPages[i]->setText(QString::fromLatin1(marks[i]));
        m_groupPages[i]->setToolTip(S(tips[i]));
        paging->addWidget(m_groupPages[i]);
        connect(m_groupPages[i], &QToolButton::clicked, this, [this, i] { groupPageClicked(i); });
    }
    m_groupCaption = new QLabel(S("第 000 组 共 000 组"), this);
    m_groupCaption->setObjectName(S("Label19"));
    paging->addWidget(m_groupCaption);
    paging->addStretch();
    left->addLayout(paging);
    groupSizeLabel = new QLabel(S("每组500个票据簿"), this);
    groupSizeLabel->setObjectName(S("Label7"));
    left->addWidget(groupSizeLabel);
    FaceValue = new QLabel(S("面值："), this);
    FaceValue->setObjectName(S("Label1_10"));
    left->addWidget(FaceValue);
    m_onlyUsed = new QCheckBox(S("只显示已使用票据"), this);
    m_onlyUsed->setObjectName(S("Check1"));
    left->addWidget(m_onlyUsed);
    m_sheets = new QListWidget(this);
    m_sheets->setObjectName(S("List1"));
    left->addWidget(m_sheets, 1);
    auto* find = new QHBoxLayout;
    m_findNumber = new QLineEdit(this);
    m_findNumber->setObjectName(S("Text1"));
    m_findNumber->setPlaceholderText(S("票据编号"));
    findButton = noDefaultButton(this, S("查询"), S("Command5"));
    find->addWidget(m_findNumber, 1);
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
        m_details[i] = new QLineEdit(picture1);
        m_details[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        m_details[i]->setReadOnly(true);
        header->addWidget(new QLabel(S(captions[i]), picture1), at[i][0], at[i][1] * 2);
        header->addWidget(m_details[i], at[i][0], at[i][1] * 2 + 1, 1, at[i][2] == 3 ? 3 : 1);
    }
    header->addWidget(new QLabel(S("作废原因"), picture1), 9, 0);
    m_voidReason = new QComboBox(picture1);
    m_voidReason->setObjectName(S("Combo1"));
    m_voidReason->setEditable(true);
    m_voidReason->addItems({S("无"), S("数据错误"), S("预开票据无法收款!")});
    header->addWidget(m_voidReason, 9, 1, 1, 3);
    methodLabel = new QLabel(S("当前收款方式： "), picture1);
    methodLabel->setObjectName(S("Label5"));
    header->addWidget(methodLabel, 10, 0, 1, 4);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    m_linesGrid = new Grid(picture1);
    m_linesGrid->setObjectName(S("MSFlexGrid1"));
    declareColumns(m_linesGrid, {{S("项  目"), 1500, Grid::AlignLeft},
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
    m_linesGrid->setCellBackColor(0, kLineMark, QColor(255, 0, 0));
    // A long summary wraps inside its cell; its row is made tall enough for every line.
    m_linesGrid->setCellWordWrap(true);
    detail->addWidget(m_linesGrid, 1);

    auto* collect = new QGroupBox(S("预开票据收款"), picture1);
    auto* cl = new QHBoxLayout(collect);
    cl->addWidget(new QLabel(S("收款方式"), collect));
    m_paymentMethod = new QComboBox(collect);
    m_paymentMethod->setObjectName(S("Combo2"));
    cl->addWidget(m_paymentMethod, 1);
    cl->addWidget(new QLabel(S("收款人"), collect));
    m_collector = new QComboBox(collect);
    m_collector->setObjectName(S("Combo3"));
    cl->addWidget(m_collector, 1);
    cl->addWidget(new QLabel(S("收款日期"), collect));
    m_collectionDate = new DateBox(collect, S("DTPicker1"));
    cl->addWidget(m_collectionDate);
    detail->addWidget(collect);
}

void frm票据查询::buildCommandStrip(QVBoxLayout* outer)
{
    auto* buttons = new QHBoxLayout;
    // Enter presses none of them: it runs the search from the number box alone.
    m_collect = noDefaultButton(this, S("预开发票收款确认"), S("Command2"));
    m_reopen = noDefaultButton(this, S("票据重开"), S("Command3"));
    m_void = noDefaultButton(this, S("票据作废"), S("Command1"));
    m_methodButton = noDefaultButton(this, S("更改收款方式"), S("Command6"));
    preIssuedButton = noDefaultButton(this, S("预开票据查询"), S("Command9"));
    closeButton = noDefaultButton(this, S("退出"), S("Command4"));
    for (QPushButton* b : {preIssuedButton, m_collect, m_reopen, m_void, m_methodButton}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    outer->addLayout(buttons);
    m_statusBar = newStatusBar(this);
    addStatusPanels(m_statusBar, operatorPanelTexts(Session::current()), 5);
    outer->addWidget(m_statusBar);
}

void frm票据查询::buildPaymentMethodPanel()
{
    // The payment-method panel.
    methodPanel = new OverlayPanel(this, S("Frame1"), S("更改收款方式"));
    auto* fl = new QGridLayout;
    methodPanel->bodyLayout()->addLayout(fl);
    fl->addWidget(new QLabel(S("当前票据编号"), methodPanel->body()), 0, 0);
    m_methodReceiptNumber = new QLabel(methodPanel->body());
    m_methodReceiptNumber->setObjectName(S("Label4"));
    fl->addWidget(m_methodReceiptNumber, 0, 1);
    fl->addWidget(new QLabel(S("新收款方式"), methodPanel->body()), 1, 0);
    m_newMethod = new QComboBox(methodPanel->body());
    m_newMethod->setObjectName(S("Combo5"));
    m_newMethod->setMinimumWidth(160);
    fl->addWidget(m_newMethod, 1, 1);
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
    m_preIssuedGrid = new Grid(preIssuedPanel->body());
    m_preIssuedGrid->setObjectName(S("MSFlexGrid2"));
    declareColumns(m_preIssuedGrid, {{S("序"), 500, Grid::AlignLeft},
                                 {S("票据本编号"), 1200, Grid::AlignLeft},
                                 {S("票据编号"), 1200, Grid::AlignLeft},
                                 {S("付款人信息"), 2000, Grid::AlignLeft},
                                 {S("项目"), 1200, Grid::AlignLeft},
                                 {S("摘要"), 2400, Grid::AlignLeft},
                                 {S("单价"), 900, Grid::AlignRight},
                                 {S("数量"), 700, Grid::AlignRight},
                                 {S("金额"), 1000, Grid::AlignRight},
                                 {S("开票日期"), 1200, Grid::AlignLeft}});
    preIssuedPanel->bodyLayout()->addWidget(m_preIssuedGrid, 1);
    auto* pb = new QHBoxLayout;
    closePreIssuedButton = noDefaultButton(preIssuedPanel->body(), S("关闭"), S("Command10"));
    exportPreIssuedButton = noDefaultButton(preIssuedPanel->body(), S("输出EXCEL"), S("Command11"));
    m_collectPreIssued = noDefaultButton(preIssuedPanel->body(), S("去收款"), S("Command12"));
    pb->addStretch();
    pb->addWidget(m_collectPreIssued);
    pb->addWidget(exportPreIssuedButton);
    pb->addWidget(closePreIssuedButton);
    preIssuedPanel->bodyLayout()->addLayout(pb);
    preIssuedPanel->hide();
}

void frm票据查询::connectSignals()
{
    connect(m_books, &QComboBox::currentIndexChanged, this, [this] { bookChosen(); });
    connect(m_onlyUsed, &QCheckBox::toggled, this, [this] {
        if (m_books->currentIndex() >= 0) bookChosen();
    });
    connect(m_sheets, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) sheetChosen();
    });
    connect(m_collect, &QPushButton::clicked, this, [this] { collectClicked(); });
    connect(m_reopen, &QPushButton::clicked, this, [this] { reopenClicked(); });
    connect(m_void, &QPushButton::clicked, this, [this] { voidClicked(); });
    connect(m_methodButton, &QPushButton::clicked, this, [this] { methodPanelClicked(); });
    connect(changeMethodButton, &QPushButton::clicked, this, [this] { changeMethodClicked(); });
    connect(closeMethodButton, &QPushButton::clicked, this, [this] { methodPanel->close(); });
    connect(findButton, &QPushButton::clicked, this, [this] { findClicked(); });
    connect(m_findNumber, &QLineEdit::returnPressed, this, [this] {
        if (!m_findNumber->text().isEmpty()) findClicked();
    });
    connect(preIssuedButton, &QPushButton::clicked, this, [this] { preIssuedClicked(); });
    connect(closePreIssuedButton, &QPushButton::clicked, this, [this] {
        m_preIssuedGrid->clearBody();
        preIssuedPanel->close();
    });
    preIssuedPanel->onClose = [this] {
        m_preIssuedGrid->clearBody();
        preIssuedPanel->close();
    };
    connect(exportPreIssuedButton, &QPushButton::clicked, this, [this] { exportPreIssuedClicked(); });
    connect(m_collectPreIssued, &QPushButton::clicked, this, [this] { collectPreIssuedClicked(); });
    connect(m_preIssuedGrid, &Grid::cellClickedAt, this, [this](int row, int) {
        if (m_preIssuedGrid->Rows() <= 1 || row < 1) return;
        m_collectPreIssued->setEnabled(true);
        // The clicked row across every column.
        m_preIssuedGrid->setCurrentCell(row, 0);
        m_preIssuedGrid->setColSel(m_preIssuedGrid->Cols() - 1);
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { close(); });
}

void frm票据查询::openFromFrontDesk(QWidget* parent)
{
    if (!screenaccess::mayOpen(QStringLiteral("frm票据查询"))) return;
    frm票据查询 w(parent);
    w.m_onlyUsed->setChecked(true);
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
    return bookAt(m_books->currentIndex());
}

QString frm票据查询::bookAt(int index) const
{
    // The combo's entries carry their book's entry number (1-based); the number as the
    // line shows it, blanks around it dropped.
    const int entry = index < 0 ? 0 : m_books->itemData(index).toInt();
    return entry < 1 || entry > ReceiptBooks.size() ? QString() : ReceiptBooks[entry - 1].BookNo.trimmed();
}

QString frm票据查询::chosenNumber() const
{
    const QListWidgetItem* it = m_sheets->currentItem();
    return it ? it->data(kSheetNumberRole).toString() : QString();
}

void frm票据查询::LoadReceiptBooks()
{
    runGuarded([&] { ReceiptBooks = loadBooks(Db::shared(), Session::current().CurrentDeptNo); });
    if (ReceiptBooks.isEmpty()) {
        // Nothing left to point at: both lists go empty.
        const QSignalBlocker block(m_books);
        m_books->clear();
        m_sheets->clear();
        m_linesGrid->clearBody();
        m_groupCaption->setText(S("第 000 组 共 000 组"));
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
        const QSignalBlocker block(m_books);
        m_books->clear();
        m_sheets->clear();
        const int first = (group - 1) * BooksPerGroup;
        for (int i = first; i < ReceiptBooks.size() && i < first + BooksPerGroup; ++i)
            m_books->addItem(bookLine(ReceiptBooks[i].BookNo, ReceiptBooks[i].TypeName), ReceiptBooks[i].EntryNo);
        m_books->setCurrentIndex(-1);
    }
    if (m_books->count() > 0) m_books->setCurrentIndex(0);
    m_groupCaption->setText(groupCaption(group, GroupCount));
}

void frm票据查询::groupPageClicked(int index)
{
    if (m_books->currentIndex() < 0) return;
    switch (index) {
    case 0: CurrentGroup = 1; break;
    case 1: CurrentGroup = qMax(1, CurrentGroup - 1); break;
    case 2: CurrentGroup = qMin(GroupCount, CurrentGroup + 1); break;
    default: CurrentGroup = GroupCount; break;
    }
    FaceValue->setText(S("面值："));
    ShowBookGroup(CurrentGroup);
}

void frm票据查询::bookChosen()
{
    m_sheets->clear();
    if (m_books->currentIndex() < 0) return;
    const int entry = m_books->currentData().toInt();
    if (entry < 1 || entry > ReceiptBooks.size()) return;
    const ReceiptBookEntry& b = ReceiptBooks[entry - 1];
    FaceValue->setText(faceValueCaption(b.FixedValue, m_books->currentText(), b.FaceValue));
    m_void->setVisible(!b.TaxControl);
    m_reopen->setVisible(!b.TaxControl);
    const std::optional<QString> dept =
        m_onlyUsed->isChecked() ? std::optional<QString>(Session::current().CurrentDeptNo) : std::nullopt;
    if (!runGuarded(
            [&] {
                const QSignalBlocker block(m_sheets);
                for (const SheetEntry& e : sheetsOfBook(Db::shared(), chosenBook(), dept)) showSheet(new QListWidgetItem(m_sheets), e.number, e.word);
            },
            [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    m_linesGrid->clearBody();
}

void frm票据查询::clearDetail()
{
    m_linesGrid->clearBody();
    for (QLineEdit* t : m_details) t->clear();
}

void frm票据查询::sheetChosen()
{
    const QListWidgetItem* item = m_sheets->currentItem();
    if (!item) return;
    clearDetail();
    const QString number = chosenNumber();
    ReceiptDetail d;
    if (!runGuarded([&] { d = loadDetail(Db::shared(), chosenBook(), number); },
                    [](const DbError& e) { Messages::info(e.text(), Messages::programName()); }))
        return;
    const Visibility v = visibilityFor(!d.lines.isEmpty(), d.noPaper);
    if (!d.lines.isEmpty()) {
        m_details[0]->setText(d.payer);
        m_details[1]->setText(dateText(d.issued));
        m_details[2]->setText(d.issuer);
        m_details[4]->setText(d.taxNo);
        m_details[5]->setText(d.address);
        m_details[6]->setText(d.account);
        m_details[7]->setText(d.remark);
        methodLabel->setText(S("当前收款方式： ") + d.method);
        m_details[3]->setText(moneyText(d.total));
        m_details[8]->setText(moneyText(d.tax));
        if (d.collector.isEmpty()) {
            m_collector->setCurrentIndex(-1);
            m_collector->setEnabled(true);
        } else {
            m_collector->setEnabled(false);
            for (int i = 0; i < m_collector->count(); ++i) {
                if (m_collector->itemText(i).trimmed() == d.collector) {
                    m_collector->setCurrentIndex(i);
                    m_details[10]->setText(d.collector);
                    break;
                }
            }
        }
        if (d.method.isEmpty()) {
            m_paymentMethod->setCurrentIndex(-1);
            m_paymentMethod->setEnabled(true);
        } else {
            m_paymentMethod->setEnabled(false);
            selectTrimmed(m_paymentMethod, d.method);
        }
        if (d.collected.isValid()) {
            m_collectionDate->setDate(d.collected);
            m_details[9]->setText(dateText(d.collected));
        }
        m_details[11]->setText(dateText(d.voided));
        m_details[12]->setText(d.voidBy);
        m_voidReason->setEditText(d.voidReason);
        m_linesGrid->setColWidth(kLineSummary, 2100);
        const int lineHeight = QFontMetrics(font()).height() * Grid::kTwipsPerPixel;
        for (const DetailLine& l : d.lines) {
            const QStringList cells{l.item, l.summary, l.unit,      l.quantity, l.price, l.amount,
                                    l.rate, l.tax,     QString(), l.account,  l.taxAccount, QString::number(l.id)};
            const int row = appendGridRow(m_linesGrid, l.id, cells);
            m_linesGrid->setCellBackColor(row, kLineMark, QColor(255, 0, 0));
            for (int c = 0; c < kLineCols - 1; ++c) {
                if (c == kLineSummary || c == kLineMark) continue;
                const int w = textTwips(this, cells.value(c)) + 90;
                if (w > m_linesGrid->ColWidth(c)) m_linesGrid->setColWidth(c, w);
            }
            if (textTwips(this, l.summary) + 90 > m_linesGrid->ColWidth(kLineSummary)) {
                const QString wide = fullWidthCommas(l.summary);
                m_linesGrid->setTextMatrix(row, kLineSummary, wide);
                const int lines = wrapLineCount(textTwips(this, wide) + 90, m_linesGrid->ColWidth(kLineSummary));
                m_linesGrid->setRowHeight(row, lines * lineHeight + lineHeight / 2);
            }
        }
    }
    if (m_linesGrid->Rows() == 1) m_linesGrid->setRows(2);
    m_void->setVisible(v.voidShown);
    m_reopen->setVisible(v.reopenShown);
    m_methodReceiptNumber->setText(number);
    applyAvailability(item->data(kSheetWordRole).toString());
}

void frm票据查询::applyAvailability(const QString& state)
{
    const Availability a = availabilityFor(state);
    m_void->setEnabled(a.voidEnabled);
    m_collect->setEnabled(a.collectEnabled);
    m_reopen->setEnabled(a.reopenEnabled);
    m_methodButton->setVisible(a.methodVisible);
    m_methodButton->setEnabled(a.methodEnabled);
}

void frm票据查询::collectClicked()
{
    QListWidgetItem* item = m_sheets->currentItem();
    if (!item) return;
    CollectInput in;
    in.book = chosenBook();
    in.number = chosenNumber();
    in.date = m_collectionDate->date();
    in.collector = m_collector->currentIndex() >= 0 ? m_collector->currentText() : QString();
    in.method = m_paymentMethod->currentIndex() >= 0 ? m_paymentMethod->currentText() : QString();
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
    m_collect->setEnabled(false);
}

void frm票据查询::reopenClicked()
{
    QListWidgetItem* item = m_sheets->currentItem();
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
    m_paymentMethod->setCurrentIndex(-1);
    m_collector->setCurrentIndex(-1);
    {
        // The line leaves without a neighbour becoming the chosen receipt: no receipt is
        // chosen until the cashier clicks one.
        const QSignalBlocker block(m_sheets);
        delete m_sheets->takeItem(m_sheets->row(item));
        m_sheets->setCurrentRow(-1);
    }
    for (QPushButton* b : {m_void, m_collect, m_reopen}) b->setEnabled(false);
}

void frm票据查询::voidClicked()
{
    QListWidgetItem* item = m_sheets->currentItem();
    if (!item) return;
    const QString title = Messages::programName();
    if (!Messages::askYesNo(S("确定要作废 ") + item->text() + S(" 这张票票吗？"), title, MsgIcon::Warning)) return;
    VoidInput in;
    in.book = chosenBook();
    in.number = chosenNumber();
    in.date = m_collectionDate->date();
    in.reason = m_voidReason->currentText();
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

void frm票据查询::methodPanelClicked()
{
    m_newMethod->clear();
    runGuarded([&] {
        for (const PaymentMethod& m : paymentMethods(Db::shared())) m_newMethod->addItem(m.name, m.id);
    });
    if (m_newMethod->count() > 0) m_newMethod->setCurrentIndex(0);
    methodPanel->openCentred();
}

void frm票据查询::changeMethodClicked()
{
    methodPanel->close();
    // The receipt chosen in the list, not what the panel last showed.
    const QString number = chosenNumber();
    const QString method = m_newMethod->currentIndex() >= 0 ? m_newMethod->currentText() : QString();
    QString refusal;
    if (!runGuarded([&] { refusal = changeMethod(Db::shared(), chosenBook(), number, method, Session::current().CurrentDeptNo); })) return;
    if (!refusal.isEmpty()) {
        Messages::info(refusal);
        return;
    }
    methodLabel->setText(S("当前收款方式： ") + method);
    Messages::info(S("收款方式修改成功！"), Messages::appTitle(), MsgIcon::None);
}

void frm票据查询::findClicked()
{
    const QString number = m_findNumber->text();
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
    for (int i = 0; i < m_books->count(); ++i) {
        if (bookAt(i) == *book) {
            if (m_books->currentIndex() == i)
                bookChosen();
            else
                m_books->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < m_sheets->count(); ++i) {
        if (m_sheets->item(i)->data(kSheetNumberRole).toString() == number) {
            m_sheets->setCurrentRow(i);
            break;
        }
    }
}

void frm票据查询::preIssuedClicked()
{
    QList<PreIssuedLine> lines;
    if (!runGuarded([&] { lines = preIssued(Db::shared(), Session::current().CurrentDeptNo); })) return;
    m_preIssuedGrid->setRedraw(false);
    m_preIssuedGrid->clearBody();
    int n = 0;
    for (const PreIssuedLine& l : lines) {
        const QStringList cells{QString::number(++n), l.book, l.number, l.payer, l.item, l.summary, l.price, l.quantity, l.amount, l.issued};
        appendGridRow(m_preIssuedGrid, l.number, cells); // the sheet number rides as row data
        for (int c = 0; c < m_preIssuedGrid->Cols(); ++c) {
            const int w = textTwips(this, cells.value(c)) + 90;
            if (w > m_preIssuedGrid->ColWidth(c)) m_preIssuedGrid->setColWidth(c, w);
        }
    }
    m_preIssuedGrid->setRedraw(true);
    m_collectPreIssued->setEnabled(false);
    const int barTop = m_statusBar->geometry().top();
    preIssuedPanel->resize(width() - 4, qMax(200, barTop - 2));
    preIssuedPanel->openAt(QPoint(2, 2));
    preIssuedPanel->raise();
}

void frm票据查询::exportPreIssuedClicked()
{
    frmToExcel* x = frmToExcel::shared();
    x->Tag = S("开票部门：") + Session::current().CurrentDeptName;
    x->Config(m_preIssuedGrid, S("预开票据清单"), S(" 预开票据清单"));
    x->setWindowModality(Qt::ApplicationModal);
    showChildWindow(x);
}

void frm票据查询::collectPreIssuedClicked()
{
    const int row = m_preIssuedGrid->Row();
    if (row < 1) return;
    m_findNumber->setText(m_preIssuedGrid->RowData(row).toString());
    findClicked();
    m_preIssuedGrid->clearBody();
    preIssuedPanel->close();
}
