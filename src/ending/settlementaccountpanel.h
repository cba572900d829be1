#pragma once
// The payee's bank account on the early settlement screen ("账号信息", Picture3), laid
// over the screen beside "开户银行信息": the account's name, bank and number, kept in the
// bank account list with "保存".
#include "common/overlaypanel.h"

class QLineEdit;

class RefundAccountPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit RefundAccountPanel(QWidget* screen);

    void saveClicked();  // Command6
    void closeClicked(); // Command7, and the close mark

    // Opens with its bottom-right corner at that of `button` (in the screen).
    void openBeside(QWidget* button);
    // The account shown: the payee's name, and the bank and number when known.
    void fill(const QString& name, const QString& bank, const QString& account);
    void clear();
    // The three boxes, trimmed.
    QString payeeName() const;
    QString payeeBank() const;
    QString payeeAccount() const;

private:
    // Controls by role, the control name beside each.
    QLineEdit* fields[3];                  // Text2: the refund account: 0 名称, 1 银行, 2 账号
    QPushButton* saveButton = nullptr;     // Command6 "保存"
    QPushButton* closeButton = nullptr;    // Command7 "退出"
};
