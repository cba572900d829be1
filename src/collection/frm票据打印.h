#pragma once
// "票据打印": the fixed receipt form (存根联 of an invoice layout): payer, three
// item lines, the total, the date, the issuer and the remark. A caller that records
// its receipts in books offers them: the form then lists the chosen book's free
// sheets, prints its face for the sheet chosen and hands that sheet back. Without
// books offered printing is not set up ("未设置") and nothing is handed back, so the
// caller reads the showing as cancelled.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include "collection/deposits.h"
#include "common/decimal.h"

class PrintSurface;

class QComboBox;
class QLabel;
class QLineEdit;

class frm票据打印 : public QDialog {
public:
    explicit frm票据打印(QWidget* parent = nullptr);

    static constexpr int kLines = 3; // the item lines the face holds
    struct Line {
        QString item, itemCode, unitPrice, quantity, amount;
    };
    // What a caller puts in: its word (the tag), the payer and up to three lines.
    void fill(const QString& tag, const QString& payer, const QList<Line>& lines);
    // The receipt's total (in capitals beside it), its issue date and issuer.
    void setTotal(const Decimal& total);
    void setIssue(const QDate& date, const QString& issuer);
    // The books the receipt may be printed from (none chosen yet).
    void offerBooks(const QList<collection::deposits::BookEntry>& books);
    // The hand-back "book,number,sheet ID" of the sheet printed; empty when none was.
    QString handBack() const { return m_handBack; }
    QString tag() const { return m_tag; }
    // The item codes of the lines filled in, in order.
    const QStringList& itemCodes() const { return m_itemCodes; }

    void printClicked(); // Command1 "打印发票"
    void chooseBook();   // Combo2

    // The face as printed: the sheet's number and book, the date, payer, lines, total
    // and issuer, on one page of `surface` (ended by the caller).
    void printFace(PrintSurface& surface) const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // Text1..Text17 (index = number): 1-12 the three item lines, four boxes each ("经营项目",
    // "单价", "数量", "金  额"); 14 "备注", 15 the payer "付款单位（个人）", 16 "开票日期",
    // 17 "开 票 人"; there is no Text13.
    QLineEdit* m_text[18] = {};
    QComboBox* m_numberChoice = nullptr; // Combo1 "发票号码": the chosen book's free sheets, ids as item data
    QComboBox* m_bookChoice = nullptr;   // Combo2 "请选择票据本": the books offered, book numbers as item data

    QLabel* m_machineNo = nullptr; // beside "机打号码"
    QLabel* m_capitals = nullptr;  // the total in capitals, beside "合计金额（大写）"
    QLabel* m_total = nullptr;     // the total after "￥"
    QWidget* m_face = nullptr;     // Picture1: the form's face
    QString m_tag;
    QStringList m_itemCodes;
    bool m_booksOffered = false;
    QString m_handBack;
};
