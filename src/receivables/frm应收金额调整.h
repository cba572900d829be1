#pragma once
// "应收金额调整": splits one open receivable shown at the front desk into parts of the
// same fee item and month whose amounts add up to its amount. The first row is the
// receivable itself (what stays on it); "新增" adds a part, "删除" removes an added
// one, "保存" stores the split in one transaction and closes the dialog.
#include <QDialog>
#include <QList>
#include <QStringList>

#include "common/decimal.h"

class Grid;
class QLineEdit;
class QPushButton;

// The front-desk row handed over for a split.
struct SplitSource {
    qint64 id = 0;      // ZJ_ID
    QString itemText;   // 项目 as the front desk shows it
    QString month;      // 收费年月
    QString amountText; // 金额 as shown
    QString account;    // 科目
    QString itemCode;   // ZJ_LX
};

class frm应收金额调整 : public QDialog {
public:
    explicit frm应收金额调整(QWidget* parent = nullptr);

    // Row 1 and the amount being split.
    void setSource(const SplitSource& source);
    // Opens the dialog for a front-desk row; true when the split was stored.
    static bool splitRow(const SplitSource& source, QWidget* parent = nullptr);

    // The handlers, public so that a test can drive the dialog as a user would.
    void editAmountClicked(int row); // MSFlexGrid1: opens the amount editor on the row
    void amountTyped(); // Text2: the totals follow the amount typed
    void addClicked(); // Command1: 新增
    void deleteClicked(); // Command2: 删除
    void saveClicked(); // Command3: 保存
    // Types an amount into a row (the editor laid over its cell).
    void typeAmount(int row, const QString& text);

    bool saved() const { return m_saved; }
    QList<qint64> newIds() const { return m_newIds; }

private:
    Grid* m_split = nullptr;  // MSFlexGrid1: row 1 the receivable split, then the parts
    QLineEdit* m_splitAmount = nullptr; // Text1: 拆分金额
    QLineEdit* m_amountEditor = nullptr; // Text2: the amount editor
    QLineEdit* m_splitTotal = nullptr; // Text3: 拆分合计
    QLineEdit* m_splitBalance = nullptr; // Text4: 拆分余额
    QPushButton* m_add = nullptr;    // Command1: "新增"
    QPushButton* m_delete = nullptr; // Command2: "删除"
    QPushButton* m_save = nullptr;     // Command3: save the split: "保存"
    QPushButton* m_close = nullptr;  // Command4: "退出"

    void recompute();
    SplitSource m_source;
    Decimal m_amount;    // the amount being split, as handed over
    QStringList m_parts; // each row's amount as typed, row 1 first
    bool m_saved = false;
    QList<qint64> m_newIds;
};
