#pragma once
// The password the demo administrator gets on the first start of a new embedded
// database: typed twice, so that a typing slip does not lock the administrator out.
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace app::adminpassword {
// Why the two typed passwords cannot be taken (empty: they can). Blanks around
// them do not count, as at the login.
QString refusal(const QString& first, const QString& repeated);
} // namespace app::adminpassword

class AdminPasswordDialog : public QDialog {
public:
    explicit AdminPasswordDialog(QWidget* parent = nullptr);
    // The password taken (trimmed) once the dialog was accepted.
    QString password() const;
    // Takes the two boxes when they agree; otherwise tells why and stays open.
    void confirm();

private:
    QLineEdit* m_password; // txtPassword: the password ("密码")
    QLineEdit* m_repeat; // txtRepeat: the same typed again ("再次输入")
    QPushButton* m_ok; // cmdOK: take it: "确定"
    QPushButton* m_cancel; // cmdCancel: no password: "取消"
};

// Asks until two equal, non-blank passwords are typed; empty when cancelled.
QString askAdminPassword();
