#pragma once
// The frame both receivable adjustment screens share: the office choice and payer
// tree at the left (contracts of the office's buildings, or garages, spaces and car
// owners), the fee item, the list of the payer's receivables of that item with its
// tick boxes, the edit area of one row and its commands (new, save, delete), and the
// batch panel that re-dates the ticked rows (and, for contracts, copies them).
// The screens differ only in their payer kind; everything they write goes through
// receivables/adjustments.h. The edit area and the batch panel are panels of their own;
// the frame keeps the payer tree, the listed rows with their ticks and the commands.
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include "common/listscreen.h"
#include "receivables/adjustments.h"

class AdjustmentBatchPanel;
class AdjustmentEditArea;
class CodedCombo;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class AdjustmentFrame : public ListScreen {
public:
    AdjustmentFrame(receivables::AdjustPayer payer, const QString& formName, const QString& caption, QWidget* parent = nullptr);

    receivables::AdjustPayer payer() const { return m_payer; }
    bool isContract() const { return m_payer == receivables::AdjustPayer::Contract; }

    // The handlers, public so that a test can drive the screen as a user would.
    void showOfficePayers(); // Combo6: an office was chosen: the tree
    void payerClicked(QTreeWidgetItem* node); // TreeView1: a payer (or another node) was chosen
    bool chooseNode(const QString& key);             // the node of a key, clicked
    // The list of the chosen payer and fee item; a failure goes to the caller's report
    // and gives false.
    bool 显示单据(const FailureReport& report = {});
    void rowClicked(int row, int col); // MSFlexGrid1: a row is selected; its tick box ticks it
    void addClicked(); // SSCommand3: 新增 / 取消
    void saveClicked(); // SSCommand4: 确定
    void deleteClicked(); // SSCommand5: 删除
    void batchClicked(); // SSCommand7: the batch panel
    void changeDatesClicked(); // Command1: the panel's collection-date change
    void copyOrCancelClicked(); // Command2: the panel's copy (contracts); 取消 (parking)

    // The payer chosen in the tree (a contract number or a registration's 登记ID); empty
    // when another node is chosen.
    QString selectedPayerKey() const { return m_payerKey; }
    QList<int> tickedRows() const;
    bool isTicked(int row) const;
    QString statusText() const;

private:
    // Controls, by role, the control name beside each.
    QCheckBox* m_showCancelled = nullptr; // Check1: parking: show cancelled registrations
    QTreeWidget* m_payers = nullptr; // TreeView1: the office's payers (contracts or parking registrations)
    CodedCombo* m_feeItem = nullptr; // Combo3: fee item
    QLabel* m_contractLine = nullptr; // Label8: contract header line
    Grid* m_rows = nullptr; // MSFlexGrid1: the payer's receivables of the fee item, ids in row data, a tick box per row
    AdjustmentEditArea* m_edit = nullptr; // Frame1: the edit area of one row
    QPushButton* m_add = nullptr; // SSCommand3: add: "新增", "取消" while a new line is entered
    QPushButton* m_save = nullptr; // SSCommand4: save: "确定"
    QPushButton* m_delete = nullptr; // SSCommand5: delete: "删除"
    QPushButton* m_batch = nullptr; // SSCommand7: "批量修改" (parking "批量修改收款日期"): opens Picture1
    QPushButton* m_close = nullptr; // Command3: "退出"
    AdjustmentBatchPanel* m_batchPanel = nullptr; // Picture1: the batch panel over the ticked rows

    void buildPanel();
    void loadLists();
    void showRow(int row);
    // The parking list shows the registration's space in its remark column; a row just
    // saved shows its stored remark there until the next listing.
    enum class RemarkColumn { Space, Stored };
    void writeRow(int row, const receivables::AdjustmentRow& r, RemarkColumn remark = RemarkColumn::Space);
    void widenColumns(int row);
    void setTick(int row, bool on);
    void renumber();
    void refused(const receivables::AdjustmentOutcome& o);
    receivables::AdjustmentInput input() const;

    receivables::AdjustPayer m_payer;
    QString m_payerKey;
    QList<qint64> m_range;
    QHash<qint64, receivables::AdjustmentRow> m_loaded;
    QSet<qint64> m_ticked; // the ticked rows, by id
    int m_cols = 0;
};
