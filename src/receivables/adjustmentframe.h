#pragma once
// The frame both receivable adjustment screens share: the office choice and payer
// tree at the left (contracts of the office's buildings, or garages, spaces and car
// owners), the fee item, the list of the payer's receivables of that item with its
// tick boxes, the edit area of one row and its commands (new, save, delete), and the
// batch panel that re-dates the ticked rows (and, for contracts, copies them).
// The screens differ only in their payer kind; everything they write goes through
// receivables/adjustments.h.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "common/listscreen.h"
#include "receivables/adjustments.h"

class CodedCombo;
class DateBox;
class NumberBox;
class OverlayPanel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class AdjustmentFrame : public ListScreen {
public:
    AdjustmentFrame(receivables::AdjustPayer payer, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    receivables::AdjustPayer payer() const { return m_payer; }
    bool isContract() const { return m_payer == receivables::AdjustPayer::Contract; }

    // The handlers, public so that a test can drive the screen as a user would.
    void Combo6_Click();                             // an office was chosen: the tree
    void TreeView1_NodeClick(QTreeWidgetItem* node); // a payer (or another node) was chosen
    bool chooseNode(const QString& key);             // the node of a key, clicked
    void 显示单据();                                 // the list of the chosen payer and fee item
    void MSFlexGrid1_Click(int row, int col);        // a row is selected; its tick box ticks it
    void SSCommand3_Click();                         // 新增 / 取消
    void SSCommand4_Click();                         // 确定
    void SSCommand5_Click();                         // 删除
    void SSCommand7_Click();                         // the batch panel
    void Command1_Click();                           // the panel's collection-date change
    void Command2_Click();                           // the panel's copy (contracts); 取消 (parking)

    // The payer chosen in the tree (a contract number or a registration's 登记ID); empty
    // when another node is chosen.
    QString selectedPayerKey() const { return m_payerKey; }
    QList<int> tickedRows() const;
    bool isTicked(int row) const;
    QString statusText() const;

    // Controls, by the names the screen knows them by.
    QCheckBox* Check1 = nullptr; // parking: show cancelled registrations
    QTreeWidget* TreeView1 = nullptr; // the office's payers (contracts or parking registrations)
    CodedCombo* Combo3 = nullptr; // fee item
    QLabel* Label8 = nullptr;     // contract header line
    Grid* MSFlexGrid1 = nullptr;  // the payer's receivables of the fee item, ids in row data, a tick box per row
    QList<QLineEdit*> Text1;      // 0 … 12 (12, the meter number, on the contract screen only)
    QComboBox* Combo1 = nullptr;  // payment method
    CodedCombo* Combo2 = nullptr; // property nature
    QComboBox* Combo4 = nullptr;  // meter kind (contracts)
    QComboBox* Combo5 = nullptr;  // flag word
    QLineEdit* TxtPZ = nullptr;   // receipt book
    QPushButton* SSCommand3 = nullptr; // add: "新增", "取消" while a new line is entered
    QPushButton* SSCommand4 = nullptr; // save: "确定"
    QPushButton* SSCommand5 = nullptr; // delete: "删除"
    QPushButton* batchButton = nullptr; // SSCommand7 "批量修改" (parking "批量修改收款日期"): opens Picture1
    QPushButton* closeButton = nullptr; // Command3 "退出"
    OverlayPanel* Picture1 = nullptr;  // the batch panel over the ticked rows
    DateBox* Text3 = nullptr;   // the panel's collection date
    QLineEdit* Text4 = nullptr; // ticked rows
    QLineEdit* Text5 = nullptr; // their total
    NumberBox* Text7 = nullptr; // the copies' amount (contracts)
    QLineEdit* Text2 = nullptr; // ticked rows (copy frame)
    QLineEdit* Text6 = nullptr; // their total (copy frame)
    QPushButton* changeDatesButton = nullptr;  // Command1 "修改确定" (parking "确认"): the collection date
    QPushButton* copyOrCancelButton = nullptr; // Command2 "复制确定" (contracts), "取消" (parking)

private:
    void buildEditArea(QWidget* frame);
    void buildPanel();
    void loadLists();
    void clearBoxes();
    void showRow(int row);
    // The parking list shows the registration's space in its remark column; a row just
    // saved shows its stored remark there until the next listing.
    enum class RemarkColumn { Space, Stored };
    void writeRow(int row, const receivables::AdjustmentRow& r, RemarkColumn remark = RemarkColumn::Space);
    void widenColumns(int row);
    void setTick(int row, bool on);
    void renumber();
    void refused(const receivables::AdjustmentOutcome& o);
    QLineEdit* boxOf(receivables::AdjustField f) const;
    receivables::AdjustmentInput input() const;

    receivables::AdjustPayer m_payer;
    QString m_payerKey;
    QList<qint64> m_range;
    QHash<qint64, receivables::AdjustmentRow> m_loaded;
    QSet<qint64> m_ticked; // the ticked rows, by id
    DateBox* m_dates[13] = {};
    NumberBox* m_amount = nullptr;
    int m_cols = 0;
};
