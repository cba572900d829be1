/*
 * Shows a fixed receipt form, prints it for a sheet chosen from a receipt book and hands that
 * sheet back to the caller. A caller puts in its data with fill, setTotal and setIssue, offers its
 * books with offerBooks, and then shows the dialog. Choosing a book reloads its free sheets, and
 * printing checks the choice, draws the face from what the widgets hold at that moment and accepts
 * the dialog. The widgets are thus the only store of the printed values. The hand-back is set on
 * that one successful path.
 */
#include "collection/frm票据打印.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "collection/invoicewindows.h"
#include "common/amountwords.h"
#include "common/controls.h"
#include "common/db.h"
#include "common/guarded.h"
#include "common/messages.h"
#include "common/printsurface.h"
#include "common/text.h"

frm票据打印::frm票据打印(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frm票据打印"));
    setWindowTitle(S("票据打印"));
    resize(760, 520);
    // The face has a fixed size and is in no layout of the dialog; resizeEvent places it.
    m_face = new QWidget(this);
    m_face->setObjectName(S("Picture1"));
    m_face->setFixedSize(700, 420);
    m_face->setStyleSheet(S("#Picture1 { background: white; border: 1px solid #808080; }"));
    auto* face = new QGridLayout(m_face);
    auto* title = namedLabel(m_face, S("商 业 统 一 发 票"), S("Label1_0"));
    title->setAlignment(Qt::AlignCenter);
    QFont f = title->font();
    f.setPointSize(16);
    f.setBold(true);
    title->setFont(f);
    face->addWidget(title, 0, 0, 1, 4);
    face->addWidget(namedLabel(m_face, S("存  根  联")), 1, 0, 1, 4, Qt::AlignCenter);
    // Slots 0 and 13 of m_text stay null, so a loop over the array has to skip them.
    for (int i = 1; i <= 17; ++i) {
        if (i == 13) continue;
        m_text[i] = namedLineEdit(m_face, S("Text%1").arg(i));
    }
    m_numberChoice = namedComboBox(m_face, S("Combo1"));
    m_bookChoice = namedComboBox(m_face, S("Combo2"));
    face->addWidget(namedLabel(m_face, S("发票代码")), 2, 0);
    face->addWidget(namedLabel(m_face, S("133010820001")), 2, 1);
    face->addWidget(namedLabel(m_face, S("发票号码")), 2, 2);
    face->addWidget(m_numberChoice, 2, 3);
    face->addWidget(namedLabel(m_face, S("请选择票据本")), 3, 2);
    face->addWidget(m_bookChoice, 3, 3);
    face->addWidget(namedLabel(m_face, S("开票日期")), 3, 0);
    face->addWidget(m_text[16], 3, 1);
    face->addWidget(namedLabel(m_face, S("付款单位（个人）")), 4, 0);
    face->addWidget(m_text[15], 4, 1, 1, 3);
    face->addWidget(namedLabel(m_face, S("税 控 码")), 5, 0);
    face->addWidget(namedLabel(m_face, S("0000 0000 0000 0000")), 5, 1);
    face->addWidget(namedLabel(m_face, S("机打号码")), 5, 2);
    m_machineNo = namedLabel(m_face, S(""));
    face->addWidget(m_machineNo, 5, 3);
    const char* heads[] = {"经营项目", "单价", "数量", "金  额"};
    auto* lines = new QGridLayout;
    for (int c = 0; c < 4; ++c) lines->addWidget(namedLabel(m_face, S(heads[c])), 0, c);
    // Box number = 1 + row * 4 + column, both counted from 0. The amount in the second row is 1 +
    // 4 + 3 = 8, and the last box of the third row is 12. fill and printFace use the same formula.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) lines->addWidget(m_text[1 + r * 4 + c], r + 1, c);
    face->addLayout(lines, 6, 0, 1, 4);
    face->addWidget(namedLabel(m_face, S("合计金额（大写）")), 7, 0);
    m_capitals = namedLabel(m_face, S("零元整"), S("Label_capitals"));
    m_total = namedLabel(m_face, S("￥0.00"), S("Label_total"));
    face->addWidget(m_capitals, 7, 1, 1, 2);
    face->addWidget(m_total, 7, 3);
    face->addWidget(namedLabel(m_face, S("收款单位")), 8, 0);
    face->addWidget(namedLabel(m_face, S("税务登记号")), 8, 2);
    face->addWidget(namedLabel(m_face, S("机器编码")), 9, 0);
    face->addWidget(namedLabel(m_face, S("开户银行及账号")), 9, 2);
    face->addWidget(namedLabel(m_face, S("收 款 人")), 10, 0);
    face->addWidget(namedLabel(m_face, S("开 票 人")), 10, 2);
    face->addWidget(m_text[17], 10, 3);
    face->addWidget(namedLabel(m_face, S("备注")), 11, 0);
    face->addWidget(m_text[14], 11, 1, 1, 3);

    auto* print = namedButton(this, S("打印发票"), S("Command1"));
    auto* close = namedButton(this, S("关 闭"), S("Command2"));
    print->setGeometry(10, 10, 90, 26);
    close->setGeometry(110, 10, 90, 26);
    connect(m_text[1], &QLineEdit::textChanged, m_machineNo, &QLabel::setText);
    connect(print, &QPushButton::clicked, this, [this] { printClicked(); });
    connect(m_bookChoice, &QComboBox::activated, this, [this] { chooseBook(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void frm票据打印::setTotal(const Decimal& total)
{
    // Both labels come from the one total, so words and figures agree. It is taken as given and
    // not added up from the line amounts, so the caller has to keep the two in step. printFace
    // prints these labels.
    m_capitals->setText(AmountInCapitals(total));
    m_total->setText(S("￥") + total.toString(2));
}

void frm票据打印::setIssue(const QDate& date, const QString& issuer)
{
    // An invalid date formats as an empty text and leaves the date box empty.
    m_text[16]->setText(date.toString(S("yyyy-MM-dd")));
    m_text[17]->setText(issuer);
}

void frm票据打印::offerBooks(const QList<collection::deposits::BookEntry>& books)
{
    // Set even for an empty list: printing then asks for a sheet to be chosen, instead of
    // reporting that it is not set up.
    m_booksOffered = true;
    m_bookChoice->clear();
    for (const collection::deposits::BookEntry& b : books) m_bookChoice->addItem(b.text(), b.book);
    // The first book offered, with its first free sheet, is the one the cashier usually prints on.
    if (m_bookChoice->count() > 0) m_bookChoice->setCurrentIndex(0);
    // Called by hand because setCurrentIndex does not emit activated. With an empty list it just
    // leaves the number box empty.
    chooseBook();
}

void frm票据打印::chooseBook()
{
    // Cleared before anything else, so that numbers of the previous book cannot stay beside the
    // new one. If reading the sheets fails, the box remains empty and printClicked refuses to go
    // on.
    m_numberChoice->clear();
    if (m_bookChoice->currentIndex() < 0) return;
    const QString book = m_bookChoice->currentData().toString();
    runGuarded([&] {
        for (const collection::deposits::FreeSheet& f : collection::deposits::freeSheets(Db::shared(), book))
            m_numberChoice->addItem(f.number, f.id);
    });
    if (m_numberChoice->count() > 0) m_numberChoice->setCurrentIndex(0);
}

void frm票据打印::printClicked()
{
    if (!m_booksOffered) {
        Messages::info(S("未设置"));
        return;
    }
    if (m_bookChoice->currentIndex() < 0 || m_numberChoice->currentIndex() < 0) {
        Messages::info(S("请选择票据"));
        return;
    }
    PrintSurface& printer = PrintSurface::shared();
    // EndDoc is inside the guarded block, so a failure while finishing the page counts as a failed
    // print too. The form then stays open with no hand-back.
    if (!runGuardedPrint(printer, [&] {
            printFace(printer);
            printer.EndDoc();
        }))
        return;
    // A preview closed without printing printed nothing: the form stays for another try.
    if (!printer.documentPrinted()) return;
    // Stored before accept(), so that it is ready when the caller gets control back. The number
    // box's text is the sheet number and its item data the sheet's ID.
    m_handBack = collection::InvoiceFileResult{m_bookChoice->currentData().toString(), m_numberChoice->currentText(),
                                               m_numberChoice->currentData().toLongLong()}
                     .text();
    accept();
}

void frm票据打印::printFace(PrintSurface& p) const
{
    // All measures below are twips, 1440 to the inch: the left margin of 720 is half an inch and
    // the width of 9360 is 6.5 inches.
    p.setScaleMode(UnitTwips);
    p.setDrawWidth(1);
    p.setDrawStyle(0);
    const double left = 720;
    const double width = 9360;
    const double lineHeight = 400;
    double y = 720;
    // Both helpers measure the text in the font set at that moment, so setFont has to come before
    // they are called.
    auto centred = [&](const QString& text, double x1, double x2, double top) { p.PrintAt(x1 + (x2 - x1 - p.TextWidth(text)) / 2, top, text); };
    auto rightAligned = [&](const QString& text, double x2, double top) { p.PrintAt(x2 - 90 - p.TextWidth(text), top, text); };

    p.setFont(S("宋体"), 16, true);
    centred(S("商 业 统 一 发 票"), left, left + width, y);
    y += 560;
    p.setFont(S("宋体"), 10.5);
    p.PrintAt(left, y, S("票据本：") + m_bookChoice->currentData().toString());
    p.PrintAt(left + width / 2, y, S("发票号码：") + m_numberChoice->currentText());
    y += lineHeight;
    p.PrintAt(left, y, S("开票日期：") + m_text[16]->text());
    y += lineHeight;
    p.PrintAt(left, y, S("付款单位（个人）：") + m_text[15]->text());
    y += lineHeight + 80;

    // The lines: a header and three rows, item, unit price, quantity and amount.
    const double cols[] = {left, left + 4320, left + 6120, left + 7380, left + width};
    // Traced from y = 720: the book line is at 1280, the date at 1680, the payer at 2080 and the
    // table's top at 2560. The rows follow at 3040, 3440 and 3840, and the bottom edge is 2560 +
    // 1600 + 160 = 4320.
    const double top = y;
    const char* heads[] = {"经营项目", "单价", "数量", "金  额"};
    for (int c = 0; c < 4; ++c) centred(S(heads[c]), cols[c], cols[c + 1], y + 80);
    for (int r = 0; r < 3; ++r) {
        const double rowTop = y + lineHeight * (r + 1) + 80;
        p.PrintAt(cols[0] + 90, rowTop, m_text[1 + r * 4]->text());
        // cols holds five edges for four columns, so cols[c + 1] is the right edge of column c.
        // The figures end 90 twips short of it, which keeps them off the rule.
        for (int c = 1; c < 4; ++c) rightAligned(m_text[1 + r * 4 + c]->text(), cols[c + 1], rowTop);
    }
    const double bottom = top + lineHeight * 4 + 160;
    p.Box(left, top, left + width, bottom);
    p.Line(left, top + lineHeight + 40, left + width, top + lineHeight + 40);
    // Only the three inner edges are drawn here; Box has already drawn the outer ones.
    for (int c = 1; c < 4; ++c) p.Line(cols[c], top, cols[c], bottom);
    y = bottom + 120;

    p.PrintAt(left, y, S("合计金额（大写）") + m_capitals->text());
    rightAligned(m_total->text(), left + width, y);
    y += lineHeight;
    p.PrintAt(left, y, S("开 票 人：") + m_text[17]->text());
    // The remark is the last thing on the page, so leaving it out when empty moves nothing else.
    if (!m_text[14]->text().isEmpty()) {
        y += lineHeight;
        p.PrintAt(left, y, S("备注：") + m_text[14]->text());
    }
}

void frm票据打印::fill(const QString& tag, const QString& payer, const QList<Line>& lines)
{
    m_tag = tag;
    m_itemCodes.clear();
    m_text[15]->setText(payer);
    // Stops at three lines or at the end of the list, whichever comes first; a fourth line is
    // dropped together with its code. The codes have no box on the face, so they are kept in
    // m_itemCodes, in line order.
    for (int r = 0; r < 3 && r < lines.size(); ++r) {
        const Line& l = lines[r];
        m_text[1 + r * 4]->setText(l.item);
        m_itemCodes << l.itemCode;
        m_text[2 + r * 4]->setText(l.unitPrice);
        m_text[3 + r * 4]->setText(l.quantity);
        m_text[4 + r * 4]->setText(l.amount);
    }
}

void frm票据打印::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The face is centred both ways, never over the button row above it.
    const int buttonRow = 44;
    // At the opening size of 760 x 520 the face lands at (30, 50). At a height of 480 centring
    // would give 30, so the button row's 44 wins.
    m_face->move(qMax(0, (width() - m_face->width()) / 2), qMax(buttonRow, (height() - m_face->height()) / 2));
}
