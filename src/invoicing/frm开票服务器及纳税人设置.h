#pragma once
// The invoicing server and taxpayer settings ("开票服务器及纳税人设置"): where the
// tax-control invoicing server is reached and who the seller is; one row.
#include <QDialog>
#include <QList>

class QLineEdit;

class frm开票服务器及纳税人设置 : public QDialog {
public:
    explicit frm开票服务器及纳税人设置(QWidget* parent = nullptr);

    void loadRow(); // 开票服务器信息读取
    void save();    // Command1

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<QLineEdit*> m_text; // Text1(0..5)
    bool m_loaded = false;
};
