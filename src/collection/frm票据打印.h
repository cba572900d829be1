#pragma once
// "票据打印": the fixed receipt form (存根联 of an invoice layout): payer, three
// item lines, the date and remark boxes. Its print button is not set up yet
// ("未设置"); it hands nothing back, so a caller reads every showing as cancelled.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

class frm票据打印 : public QDialog {
public:
    explicit frm票据打印(QWidget* parent = nullptr);

    struct Line {
        QString item, itemCode, unitPrice, quantity, amount;
    };
    // What a caller puts in: its word (the tag), the payer and up to three lines.
    void fill(const QString& tag, const QString& payer, const QList<Line>& lines);
    // The hand-back "book,number,sheet ID": always empty here.
    QString handBack() const { return QString(); }
    QString tag() const { return m_tag; }
    // The item codes of the lines filled in, in order.
    const QStringList& itemCodes() const { return m_itemCodes; }

    // Text1..Text17 (index = number): 1-12 the three item lines, four boxes each ("经营项目",
    // "单价", "数量", "金  额"); 14 "备注", 15 the payer "付款单位（个人）", 16 "开票日期",
    // 17 "开 票 人"; there is no Text13.
    QLineEdit* Text[18] = {};
    QComboBox* numberChoice = nullptr; // Combo1 "发票号码"
    QComboBox* bookChoice = nullptr;   // Combo2 "请选择票据本"

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QLabel* m_machineNo = nullptr; // beside "机打号码"
    QWidget* m_face = nullptr;     // Picture1: the form's face
    QString m_tag;
    QStringList m_itemCodes;
};
