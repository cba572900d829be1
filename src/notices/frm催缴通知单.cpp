/*
 * Shows the accounts of a work table one at a time on a form built of labels, and prints from
 * those same labels. activate() reads the account list, ShowSheet() reads one account's rows and
 * fills the labels, and printNotes() calls ShowSheet() for each position before copying the
 * labels' texts, fonts and places and the Line1 rules to the printer. The layout is written in
 * twips, turned into pixels for the window and back into twips for printing. setTag() has to come
 * before the first activation, since an empty tag closes the window. The work table is dropped at
 * close or, failing that, in the destructor.
 */
#include "notices/frm催缴通知单.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/amountwords.h"
#include "common/db.h"
#include "common/listscreen.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/settings.h"
#include "common/statusbar.h"
#include "common/text.h"
#include "common/windowhost.h"
#include "notices/dunningconditions.h"
#include "notices/dunningframe.h"
#include "notices/reportprinter.h"

namespace {

// 1440 twips make an inch, so 15 twips a pixel is 96 pixels an inch. The 11220 by 9900 sheet
// becomes 748 by 660 pixels.
constexpr double kSheetTwipsPerPixel = 15;
constexpr int kSheetWidth = 11220, kSheetHeight = 9900; // twips

// Rounds to the nearest pixel, so a place that is no multiple of 15 moves slightly: 3110 twips
// gives 207 pixels, which printNotes() turns back into 3105. The shift is at most half a pixel,
// 7.5 twips.
int sheetPx(double twips)
{
    return int(std::lround(twips / kSheetTwipsPerPixel));
}

// The sheet's face: the system's window colour with the grid lines.
class SheetCanvas : public QWidget {
public:
    // Keeps the pointer and not a copy of the lines, so the list must exist whenever the canvas
    // paints, and a change to it shows at the next repaint.
    SheetCanvas(QWidget* parent, const QList<QLine>* lines) : QWidget(parent), m_lines(lines)
    {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        setFixedSize(sheetPx(kSheetWidth), sheetPx(kSheetHeight));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        for (const QLine& l : *m_lines) p.drawLine(sheetPx(l.x1()), sheetPx(l.y1()), sheetPx(l.x2()), sheetPx(l.y2()));
    }

private:
    const QList<QLine>* m_lines;
};

// One text of the form. The index is the slot in Label1 or Label2, so the order of the table rows
// has no effect, but each slot needs its row: later loops use the label pointers without a null
// test.
struct SheetText {
    int index;
    int left, top; // twips
    const char* text;
    const char* font; // nullptr: 宋体 9
    double size;
    bool bold;
};

// The fixed texts (Label1) and the data fields (Label2) with their places and fonts.
const SheetText kFixedTexts[] = {
    {0, 990, 240, "", "幼圆", 12, true},
    {1, 990, 560, "", "宋体", 10.5, false},
    {2, 4650, 900, "催 缴 通 知", "黑体", 15, true},
    {3, 4700, 1300, "Payment Notice", "幼圆", 12, true},
    {4, 990, 1850, "尊敬的业主，您有以下的款项尚未支付，请您在收到本通知后，即到我服务中心缴纳。谢谢！", "宋体", 10.5, false},
    {5, 990, 2250, "The respected owner, you have the following found not yet paid, please pay the fee as soon as possible", nullptr, 9, false},
    {6, 990, 2500, "after you receiving this notice. Thanks!", nullptr, 9, false},
    {7, 1050, 3030, "业主：", "宋体", 10.5, false},
    {8, 1050, 3260, "Owner:", nullptr, 9, false},
    {9, 5970, 3030, "地址：", "宋体", 10.5, false},
    {10, 5970, 3260, "Address:", nullptr, 9, false},
    {11, 1500, 3520, "项目", "宋体", 10.5, false},
    {12, 1500, 3750, "Item", nullptr, 9, false},
    {13, 4900, 3520, "尚未缴款的月份及金额", "宋体", 10.5, false},
    {14, 4650, 3750, "Not yet pays for month & amount", nullptr, 9, false},
    {15, 9280, 3520, "金 额", "宋体", 10.5, false},
    {16, 9280, 3750, "Amount", nullptr, 9, false},
    {17, 1050, 6280, "合计(大写)：", "宋体", 10.5, true},
    {18, 1050, 6600, "Sum total (capital letter) :", nullptr, 9, false},
    {19, 1050, 7100, "备注：缴费地址", "宋体", 10.5, false},
    {20, 1050, 7400, "Note: Payment Address", nullptr, 9, false},
    {21, 1050, 8300, "银行账号：", "宋体", 10.5, false},
    {22, 6000, 7100, "", "宋体", 10.5, false},
    {23, 6000, 7400, "", "幼圆", 12, true},
    {24, 6000, 7750, "", "幼圆", 12, true},
    {25, 1050, 8600, "Bank account:", nullptr, 9, false},
    {26, 1050, 7750, "联系电话：", "宋体", 10.5, false},
    {27, 1050, 8000, "Telephone:", nullptr, 9, false},
};

// Places of the data fields, empty until ShowSheet() fills 0 to 16 and loadOffice() fills 17 to
// 25. Fields 3 to 14 are three item rows of four fields each, so moving one row means moving four
// entries.
const SheetText kDataFields[] = {
    {0, 1750, 3110, "", "宋体", 10.5, true},
    {1, 6850, 3030, "", nullptr, 9, false},
    {2, 6850, 3260, "", nullptr, 9, false},
    {3, 1050, 4070, "", nullptr, 9, false},
    {4, 1050, 4350, "", nullptr, 9, false},
    {5, 2970, 4030, "", nullptr, 9, false},
    {6, 9120, 4250, "", nullptr, 9, false},
    {7, 1050, 4790, "", nullptr, 9, false},
    {8, 1050, 5070, "", nullptr, 9, false},
    {9, 2970, 4750, "", nullptr, 9, false},
    {10, 9120, 5000, "", nullptr, 9, false},
    {11, 1050, 5540, "", nullptr, 9, false},
    {12, 1050, 5820, "", nullptr, 9, false},
    {13, 2970, 5500, "", nullptr, 9, false},
    {14, 9120, 5750, "", nullptr, 9, false},
    {15, 3000, 6300, "", "宋体", 10.5, true},
    {16, 9120, 6450, "", "宋体", 9, true},
    {17, 2650, 7100, "", nullptr, 9, false},
    {18, 3150, 7400, "", nullptr, 9, false},
    {19, 7000, 9150, "", nullptr, 9, false},
    {20, 2150, 8000, "", nullptr, 9, false},
    {21, 2150, 7750, "", nullptr, 9, false},
    {22, 7000, 9420, "", nullptr, 9, false},
    {23, 2150, 8300, "", nullptr, 9, false},
    {24, 2350, 8600, "", nullptr, 9, false},
    {25, 6000, 8600, "", nullptr, 9, false},
};

// The months cells wrap inside a fixed box (twips).
constexpr int kMonthsWidth = 6030, kMonthsHeight = 680;

// The months fields are 5 + 4k for the item rows k = 0, 1, 2. They have a fixed box, so they are
// left out of adjustSize() and are wrapped by hand when printed.
bool isMonthsCell(int index)
{
    return index == 5 || index == 9 || index == 13;
}

// The font set here is also the printed one, because printNotes() reads family, size and weight
// back from the label.
QFont sheetFont(const SheetText& t)
{
    QFont f(QString::fromUtf8(t.font ? t.font : "宋体"));
    f.setPointSizeF(t.size);
    f.setBold(t.bold);
    return f;
}

// No layout manages the sheet, so each label is placed by hand and sized to its text. Plain text
// format makes a name or address that contains markup characters appear as typed.
QLabel* sheetLabel(QWidget* canvas, const QString& name, const SheetText& t)
{
    auto* l = new QLabel(S(t.text), canvas);
    l->setObjectName(name);
    l->setFont(sheetFont(t));
    l->setTextFormat(Qt::PlainText);
    l->move(sheetPx(t.left), sheetPx(t.top));
    l->adjustSize();
    return l;
}

// The second dunning screen the opener left open, if any.
DunningFrame* openSecondScreen()
{
    // Looks through all widgets of the program, hidden ones included. The name alone does not
    // prove the type, so the cast decides, and a widget of another class with that name is passed
    // over.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == QLatin1String(notices::dunning::kSecondScreen))
            if (auto* f = dynamic_cast<DunningFrame*>(w)) return f;
    return nullptr;
}

} // namespace

frm催缴通知单::frm催缴通知单(QWidget* parent) : QWidget(parent)
{
    setObjectName(S("frm催缴通知单"));
    setWindowTitle(S("催缴通知单"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    toolbar = new QToolBar(this);
    toolbar->setObjectName(S("Toolbar1"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    struct Button {
        const char* key;
        const char* caption;
        const char* tip;
    };
    // The entry without a key becomes a separator. The other keys are stored as the action's data,
    // which is what toolbarClicked() receives and button() searches for.
    const Button buttons[] = {{"F", "首页", "第一户"}, {"R", "上页", "上一户"}, {"N", "下页", "下一户"},
                              {"L", "末页", "最后一户"}, {nullptr, nullptr, nullptr}, {"P", "打印", "打印通知单"}, {"C", "关闭", "关闭"}};
    for (const Button& b : buttons) {
        if (!b.key) {
            toolbar->addSeparator();
            continue;
        }
        QAction* a = toolbar->addAction(S(b.caption));
        a->setObjectName(QString::fromUtf8(b.key));
        a->setData(QString::fromUtf8(b.key));
        a->setToolTip(S(b.tip));
        connect(a, &QAction::triggered, this, [this, a] { toolbarClicked(a->data().toString()); });
    }
    root->addWidget(toolbar);
    sheetScroll = new QScrollArea(this);
    sheetScroll->setObjectName(S("Picture1"));
    sheetScroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Has to run before setWidget(), because it creates sheetPage.
    buildSheet();
    sheetScroll->setWidget(sheetPage);
    root->addWidget(sheetScroll, 1);
    positionBar = newStatusBar(this);
    root->addWidget(positionBar);
    // The whole sheet where the main window holds it; scrolled where it does not.
    QSize size(sheetPx(kSheetWidth) + 40, sheetPx(kSheetHeight) + 90);
    // The wanted size is 788 by 750 pixels: the 748 by 660 sheet plus room for the frame, toolbar
    // and status bar. A smaller main window cuts it down, less a margin of 16 by 40, and the
    // scroll area then reaches the rest, since the canvas keeps its fixed size.
    if (WindowHost* host = WindowHost::instance(); host && host->mainWindow())
        size = size.boundedTo(host->innerSize() - QSize(16, 40));
    resize(size);
    whenActivated(this, [this] { activate(); });
    centreWhenFirstShown(this);
}

// Covers a window destroyed without a close event. After a normal close the tag is already empty
// and this does nothing.
frm催缴通知单::~frm催缴通知单()
{
    dropTable();
}

void frm催缴通知单::buildSheet()
{
    // The box, the rules under its rows and the column rules.
    Line1 = {QLine(990, 3000, 10230, 3000),  QLine(990, 3000, 990, 9000),   QLine(10230, 3000, 10230, 9000), QLine(990, 3480, 10230, 3480),
             QLine(990, 3990, 10230, 3990),  QLine(990, 4710, 10230, 4710), QLine(990, 5460, 10230, 5460),   QLine(990, 6210, 10230, 6210),
             QLine(990, 6990, 10230, 6990),  QLine(5910, 3000, 5910, 3480), QLine(2910, 3480, 2910, 6210),   QLine(9060, 3480, 9060, 6990),
             QLine(990, 9000, 10230, 9000)};
    sheetPage = new SheetCanvas(this, &Line1);
    sheetPage->setObjectName(S("Picture2"));
    // Each entry goes to the slot its own index names, so the table must cover 0 to 27 before the
    // adjustSize() loop at the end runs over the whole array.
    for (const SheetText& t : kFixedTexts) Label1[t.index] = sheetLabel(sheetPage, QStringLiteral("Label1(%1)").arg(t.index), t);
    for (const SheetText& t : kDataFields) {
        QLabel* l = sheetLabel(sheetPage, QStringLiteral("Label2(%1)").arg(t.index), t);
        l->setStyleSheet(S("color: blue"));
        if (isMonthsCell(t.index)) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The box is 402 by 45 pixels, from 6030 by 680 twips. Printing wraps to the twips
            // values, not to this rounded box.
            l->setFixedSize(sheetPx(kMonthsWidth), sheetPx(kMonthsHeight));
        }
        Label2[t.index] = l;
    }
    const QString company = AppSettings::companyName();
    if (!company.isEmpty()) Label1[0]->setText(company);
    Label1[1]->setText(AppSettings::companyNameEn());
    for (QLabel* l : Label1) l->adjustSize();
}

void frm催缴通知单::setTag(const QString& table)
{
    m_table = table;
}

// Clearing the flag makes the next activation read the office again. The code given here is a
// fallback: loadOffice() replaces it when an open second dunning screen has one.
void frm催缴通知单::setOffice(const QString& code)
{
    m_office = code;
    m_officeLoaded = false;
}

void frm催缴通知单::loadOffice()
{
    if (m_officeLoaded) return;
    // Set before the query, so the office is read once for each setOffice() call, whether or not
    // the read succeeds, and later activations skip it.
    m_officeLoaded = true;
    // An empty office code on that screen does not overwrite the one from setOffice().
    if (DunningFrame* second = openSecondScreen(); second && !second->officeCode().isEmpty()) m_office = second->officeCode();
    notices::dunningsheet::Office o;
    runGuarded([&] { o = notices::dunningsheet::officeOf(Db::shared(), m_office); });
    // Pairs of a Label2 index, written as text, and its value. The phone appears twice because the
    // Chinese and the English caption each have their own field.
    const QString texts[][2] = {{S("17"), o.address}, {S("18"), o.addressEn}, {S("19"), o.name},   {S("22"), o.nameEn},   {S("20"), o.phone},
                                {S("21"), o.phone},   {S("23"), o.holder},    {S("24"), o.bank},   {S("25"), o.accountNo}};
    for (const auto& t : texts) {
        QLabel* l = Label2[t[0].toInt()];
        l->setText(t[1]);
        l->adjustSize();
    }
}

// Runs at each activation, so coming back to the window reads the list again and returns to the
// first account. The office comes first, and its own failure does not stop the accounts from being
// listed.
void frm催缴通知单::activate()
{
    if (m_table.isEmpty()) {
        closeScreen(this);
        return;
    }
    loadOffice();
    const QString company = AppSettings::companyName();
    Label1[0]->setText(company);
    Label1[0]->adjustSize();
    m_accounts.clear();
    // The old list is cleared before the read, so a failed read leaves no accounts to page through
    // while the labels keep their last texts.
    if (!runGuarded([&] { m_accounts = notices::dunningsheet::accounts(Db::shared(), m_table); })) return;
    if (m_accounts.isEmpty()) {
        // With no account there is nothing to page or print, so the close button is the one left
        // enabled.
        for (const char* key : {"F", "R", "N", "L", "P"}) button(QString::fromUtf8(key))->setEnabled(false);
        m_position = 0;
        return;
    }
    // A failure showing the first account is told as the toolbar tells its own; the
    // window stays open on what it shows.
    runGuarded([&] { ShowSheet(1); });
}

// Returns null for a key that no button carries, so callers that use the result directly must pass
// one of the six keys.
QAction* frm催缴通知单::button(const QString& key) const
{
    for (QAction* a : toolbar->actions())
        if (a->data().toString() == key) return a;
    return nullptr;
}

void frm催缴通知单::ShowSheet(int position)
{
    // Ignores a position outside the list, which also covers an empty list: with no accounts even
    // position 1 is refused. Callers rely on this instead of testing the count themselves.
    if (position < 1 || position > m_accounts.size()) return;
    m_position = position;
    const notices::dunningsheet::Account& a = m_accounts.at(position - 1);
    // Reads the rows afresh on each call, so paging shows the work table as it is now. A failure
    // here is not caught in this method; the toolbar and activate() wrap their calls in
    // runGuarded.
    m_items = notices::dunningsheet::noticeItemsOf(notices::dunningsheet::accountRows(Db::shared(), m_table, a.id));
    // Clears the account's fields and stops at 16, because 17 to 25 hold the office, which stays
    // the same from account to account. Without it, an account with one fee item would still show
    // the previous account's second and third rows.
    for (int i = 0; i <= 16; ++i) Label2[i]->clear();
    Label2[0]->setText(a.name);
    Label2[1]->setText(a.address);
    Label2[2]->setText(a.addressEn);
    // The form has three item rows of four fields. For the second item, k = 1, the name goes to
    // field 7, the English name to 8, the months to 9 and the amount to 10.
    for (int k = 0; k < 3 && k < m_items.size(); ++k) {
        const notices::dunningsheet::NoticeItem& it = m_items.at(k);
        Label2[3 + 4 * k]->setText(it.name);
        Label2[4 + 4 * k]->setText(it.nameEn);
        Label2[5 + 4 * k]->setText(it.months);
        Label2[6 + 4 * k]->setText(it.total.toString(2));
    }
    // The total is taken over the whole of m_items, not over the rows shown. The capitals are made
    // from the same two-decimal text as the figure, so the two agree.
    const QString total = notices::dunningsheet::grandTotal(m_items).toString(2);
    Label2[16]->setText(total);
    Label2[15]->setText(AmountInCapitals(total));
    for (int i = 0; i <= 16; ++i)
        if (!isMonthsCell(i)) Label2[i]->adjustSize();
}

void frm催缴通知单::toolbarClicked(const QString& key)
{
    const int count = accountCount();
    // One guard covers all commands, so a database or print failure in any of them ends that
    // command and not the window.
    runGuarded([&] {
        if (key == QLatin1String("F")) {
            ShowSheet(1);
        } else if (key == QLatin1String("R")) {
            // Paging stops at the ends: at position 1 the previous key shows account 1 again, and
            // at the last account the next key shows the last again. With an empty list both reach
            // ShowSheet() with a position it refuses.
            ShowSheet(std::max(1, m_position - 1));
        } else if (key == QLatin1String("N")) {
            ShowSheet(std::min(count, m_position + 1));
        } else if (key == QLatin1String("L")) {
            ShowSheet(count);
        } else if (key == QLatin1String("P")) {
            bool all = false;
            // The default range runs from the account on screen to the last one.
            int from = m_position, to = count;
            if (!choosePages(all, from, to)) {
                Messages::error(32755, S("取消了打印"));
                return;
            }
            const notices::dunningsheet::PageRange r = all ? notices::dunningsheet::PageRange{1, count} : notices::dunningsheet::pageRange(from, to, count);
            // Printing pages the sheet as it goes, so afterwards the window stands on the last
            // account printed.
            printNotes(r.from, r.to, PrintSurface::shared());
        } else if (key == QLatin1String("C")) {
            closeScreen(this);
        }
    });
}

// Has three sources in order: the printDialog hook, then "all" without asking when no QPrinter
// stands behind the print surface, then the system dialog. When all is true the caller ignores
// from and to.
bool frm催缴通知单::choosePages(bool& all, int& from, int& to)
{
    if (printDialog) return printDialog(accountCount(), m_position, all, from, to);
    QPrinter* printer = notices::reportprinter::printerOf(PrintSurface::shared());
    if (!printer) {
        all = true;
        return true;
    }
    QPrintDialog dlg(printer, this);
    dlg.setMinMax(1, accountCount());
    dlg.setFromTo(m_position, accountCount());
    dlg.setPrintRange(QAbstractPrintDialog::PageRange);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (dlg.exec() != QDialog::Accepted) return false;
    // Any choice in the dialog other than a page range counts as all accounts.
    all = dlg.printRange() != QAbstractPrintDialog::PageRange;
    from = dlg.fromPage();
    to = dlg.toPage();
    return true;
}

// The range must lie within 1 to accountCount(). ShowSheet() ignores a position outside it, and
// the labels of the account before would be printed once more.
void frm催缴通知单::printNotes(int first, int last, PrintSurface& printer)
{
    for (int p = first; p <= last; ++p) {
        ShowSheet(p);
        printer.setScaleMode(UnitTwips);
        printer.setDrawWidth(1);
        printer.setDrawStyle(0);
        for (const QLine& l : Line1) printer.Line(l.x1(), l.y1(), l.x2(), l.y2());
        auto printLabel = [&](const QLabel* l, int index, bool field) {
            const QFont f = l->font();
            printer.setFontSize(f.pointSizeF());
            printer.setFontName(f.family());
            printer.setFontBold(f.bold());
            // The place comes from the label in pixels and is multiplied back to twips, so text
            // prints where the window shows it. The rules come from Line1 in twips and are not
            // rounded.
            const double x = l->x() * kSheetTwipsPerPixel, y = l->y() * kSheetTwipsPerPixel;
            if (!field || !isMonthsCell(index)) {
                printer.PrintAt(x, y, l->text());
                return;
            }
            // A months text may be longer than its box, so wrapCell() chooses the lines and the
            // font size, measuring with the printer through the two callbacks.
            const notices::dunningsheet::WrappedCell cell = notices::dunningsheet::wrapCell(
                l->text(), kMonthsWidth, kMonthsHeight, f.pointSizeF(),
                [&](const QString& t, double size) {
                    printer.setFontSize(size);
                    return printer.TextWidth(t);
                },
                [&](double size) {
                    printer.setFontSize(size);
                    return printer.TextHeight(S("8"));
                });
            // The callbacks change the printer's font size while they measure, so the chosen size
            // has to be set again before printing.
            printer.setFontSize(cell.fontSize);
            // The line step is the height of a digit at the chosen size. With a step of 180 twips,
            // three lines print at y, y + 180 and y + 360.
            const double step = printer.TextHeight(S("8"));
            for (int i = 0; i < cell.lines.size(); ++i) printer.PrintAt(x, y + i * step, cell.lines.at(i));
        };
        for (int i = 0; i < 28; ++i) printLabel(Label1[i], i, false);
        for (int i = 0; i < 26; ++i) printLabel(Label2[i], i, true);
        // Ends the document inside the loop, which is what makes each account a print job of its
        // own.
        printer.EndDoc();
    }
}

void frm催缴通知单::dropTable()
{
    if (m_table.isEmpty()) return;
    // The tag is cleared before the drop, so a second call from the destructor finds nothing to
    // do. A failed drop is not tried again.
    const QString table = m_table;
    m_table.clear();
    runGuarded([&] { notices::dunningsheet::dropWorkTable(Db::shared(), table); });
}

void frm催缴通知单::closeEvent(QCloseEvent* e)
{
    // Once closed, the window has no tag, so activating it again without a new setTag() closes it.
    dropTable();
    QWidget::closeEvent(e);
}
