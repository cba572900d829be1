#pragma once
// The invoice-file window (caption "增值税发票打印"): one VAT invoice written as a
// file for the outside invoicing software, automatically (the software's result
// line awaited in the write-back folder) or by hand; the printed sheet located in
// the department's books, skipped sheets voided, and on "打印完成" the sheet, the
// export numbering and the hand-back to the caller.
#include <QDialog>
#include <QStringList>
#include <optional>

#include "collection/invoicewindows.h"
#include "invoicing/invoicesheets.h"

class Grid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace invoicing {
class ResultWait;
}

class frm增值税发票打印 : public QDialog {
public:
    explicit frm增值税发票打印(QWidget* parent = nullptr);
    ~frm增值税发票打印() override;

    // The caller's invoice (the caller contract), shown in the window.
    void fill(const collection::InvoiceFileRequest& request);
    // The sheet printed on; empty until "打印完成".
    collection::InvoiceFileResult result() const { return m_result; }

    // The handlers, as the buttons and boxes call them.
    void 票据类型列表();
    void Combo1_Click();
    void 领用票据簿列表();
    void 票据定位();
    void 跳号票据列表();
    void Command1_Click(); // 批量导出文件
    void Command5_Click(); // 手动导出文件
    void Command3_Click(); // 取消打印
    void Command4_Click(); // 标志为废票
    void Command2_Click(); // 打印完成
    void Command6_Click(); // 导出成功
    void Command7_Click(); // 导出失败
    void Command8_Click(); // 保存 (goods-code version)
    void 解析回写文件();

    QComboBox* Combo1 = nullptr; // the invoice type ("增票类型")
    QComboBox* Combo2 = nullptr; // the receipt book ("票据入库单"), the book as item data
    QLineEdit* Text1 = nullptr; // the sheet number, typed when not found by itself ("票据")
    QLineEdit* Text2 = nullptr; // the goods code version ("商品编码版本号")
    Grid* MSFlexGrid1 = nullptr; // the invoice's lines ("发票项目明细")
    Grid* MSFlexGrid2 = nullptr; // the buyer's details, "内容名称" and "内容" per row
    // 0 "增票类型", 1 "发票项目明细", 2 "合计：", 3 and 5 "自动定位票据为：", 4 "票据", 6 "可能是废票处理",
    // 7 the hint to type the number, 8 "票据入库单", 9 the title, 10 "商品编码版本号"
    QLabel* Label1[11] = {};
    QListWidget* List1 = nullptr; // the book's sheets, several may be chosen
    QGroupBox* Picture1 = nullptr; // "票据定位"
    QPushButton* Command1 = nullptr; // "批量导出文件"
    QPushButton* Command2 = nullptr; // "打印完成"
    QPushButton* Command3 = nullptr; // "取消打印"
    QPushButton* Command4 = nullptr; // "标志为废票"
    QPushButton* Command5 = nullptr; // "手动导出文件"
    QPushButton* Command6 = nullptr; // "导出成功"
    QPushButton* Command7 = nullptr; // "导出失败"
    QPushButton* Command8 = nullptr; // "保存" (the goods code version)
    invoicing::ResultWait* wait() const { return m_wait; }
    qint64 locatedSheet() const { return m_sheetId; }

protected:
    void reject() override; // no close box: Esc does nothing
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    QString typeCode() const;
    QString chosenBook() const; // Combo2's book, as item data
    // Checks before an export; false after its message.
    bool exportChecks(bool manual);
    void setExportButtons(bool on);
    void showPanel();
    void onTimedOut();
    void manualLocation(const QString& message);
    void finish(bool printed);

    collection::InvoiceFileRequest m_request;
    collection::InvoiceFileResult m_result;
    QString m_defaultType;
    QStringList m_folders;
    std::optional<invoicing::ExportClaim> m_claim;
    qint64 m_sheetId = 0;
    invoicing::ResultWait* m_wait = nullptr;
    bool m_filling = false;
};

namespace invoicing {
// The window as the callers reach it (installed by the invoicing area).
class FileInvoiceWindow : public collection::InvoiceFileWindow {
public:
    collection::InvoiceFileResult print(const collection::InvoiceFileRequest& request, QWidget* parent) override;
};
} // namespace invoicing
