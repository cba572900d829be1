#pragma once
// "押金处理": the deposits of a lease contract from collection to refund or rent.
// The cashier picks a contract in the tree of the operator's buildings; its open
// deposits, with those of the contracts it renews, are ticked and collected on a
// receipt; the collected ones are listed with their state, refunded through a
// payment claim or turned into rent by settling the contract's other receivables.
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "collection/depositbooking.h"
#include "collection/deposits.h"
#include "collection/depositstatuspanel.h"

class Grid;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class DateBox;

class frm押金处理 : public QWidget {
public:
    explicit frm押金处理(QWidget* parent = nullptr);

    // Handlers, public for the screen's wiring and for tests. Grid rows count from 1.
    void Combo3_Click();
    void Command21_Click();
    void TreeView4_NodeClick(QTreeWidgetItem* node);
    void MSFlexGrid1_Click(int row);
    void MSFlexGrid5_Click(int row);
    void MSFlexGrid4_Click(int row);
    void Check6_Click();
    void Combo5_Click();
    void Command1_Click();  // 收款确定
    void Command16_Click(); // 票据打印
    void Command2_Click();  // 退款处理: the refund list
    void Command3_Click();  // closes the refund list
    void Command4_Click();  // 退款确定
    void Command5_Click();  // 押金转换 / 取消转换
    void Command7_Click();  // 转换确定
    void Command17_Click(); // 票据信息
    void Command20_Click(); // 收款情况查询

    // Books the receipt a print window handed back on the last collection's receivables.
    void 票据最终处理(const deposits::Sheet& handBack);

    // What the screen holds, for tests.
    const QStringList& oldContractNos() const { return m_oldContracts; }
    const deposits::ReceiptLines& receiptLines() const { return m_lines; }
    QList<deposits::AccountGroup> 押金科目汇总() const { return m_groups; }
    QTreeWidget* tree() const { return m_tree; }
    QList<QTreeWidgetItem*> nodes() const { return m_nodes; }

private:
    // A deposit conversion being entered ("押金转换" pressed; m_convert then cancels it), with its caption.
    void setConverting(bool on);
    bool m_converting = false;
    // The receipt information shown (m_receiptInfo then closes it), with its caption.
    void setReceiptInfoOpen(bool on);
    bool m_receiptInfoOpen = false;
    // A search under way: m_search goes on to the next match ("下一个") instead of searching anew ("查询").
    void setSearchNext(bool on);
    bool m_searchNext = false;
    void buildControls();
    void buildTreeColumn(QHBoxLayout* body);
    void buildContractHeader(QVBoxLayout* right);
    void buildDepositList(QVBoxLayout* right);
    void buildStatusList(QVBoxLayout* right);
    void buildRefundList(QVBoxLayout* right);
    void buildReceiptLines(QVBoxLayout* right);
    void buildCollectionStrip(QVBoxLayout* right);
    void buildStatusBar(QVBoxLayout* root);
    void connectControls();
    // A frame of the screen, its caption bold; a control in the screen's own (plain) font.
    QGroupBox* frame(const QString& name, const QString& title);
    void plain(QWidget* w);
    void openingLists();
    void 票据簿列表();
    void 未用票据列表();
    void 收款方式刷新();
    void clearContract();
    void fillOpenDeposits(const QString& contractNo);
    void fillConvertible();
    void showSourceRows(Grid* grid, const QList<deposits::SourceRow>& rows, const QList<bool>& ticks);
    void showLines();
    void tickSource(bool conversion, int row);
    void removeTicked(bool conversion);
    void fillRefundList();
    void fillStatusList();
    bool 票据明细处理(bool conversion, int index, bool adding);
    deposits::ReceiptKind kind() const;
    QString bookNo() const;
    deposits::Sheet chosenSheet() const;
    deposits::Operator user() const;
    deposits::ReceiptBooking receiptBooking() const;
    void afterBookingWithoutPrint();
    void setProgress(const QString& text);
    // Runs database work; a failure shows the lists again, clears the progress text and gives false.
    bool guarded(const std::function<void()>& work);
    // The same, the failure told by its number, a blank and its description.
    bool guardedNumbered(const std::function<void()>& work);

    // Left: office, tree, search bar.
    QComboBox* m_office = nullptr;     // Combo3
    QTreeWidget* m_tree = nullptr;     // TreeView4
    QComboBox* m_searchBy = nullptr;   // Combo9
    QLineEdit* m_searchText = nullptr; // Text13
    QPushButton* m_search = nullptr;   // Command21
    // Contract header.
    QGroupBox* m_headerFrame = nullptr; // Frame10
    QLineEdit* m_header[13] = {};       // Text2
    // Open deposits, status list, refund list with the conversion panel.
    QGroupBox* m_openFrame = nullptr;                        // Frame3
    Grid* m_openList = nullptr;                              // MSFlexGrid1
    QPushButton* m_showStatus = nullptr;                     // Command20
    collection::DepositStatusPanel* m_statusFrame = nullptr; // Frame8
    QLabel* m_captions[60] = {};                             // Label1
    QGroupBox* m_refundFrame = nullptr;                      // Frame1
    Grid* m_refundList = nullptr;                            // MSFlexGrid4
    QLineEdit* m_refundTotal = nullptr;                      // Text3
    QPushButton* m_confirmRefund = nullptr;                  // Command4
    QPushButton* m_convert = nullptr;                        // Command5
    QPushButton* m_closeRefund = nullptr;                    // Command3
    QWidget* m_conversionPanel = nullptr;                    // Picture1
    Grid* m_convertibleList = nullptr;                       // MSFlexGrid5
    QPushButton* m_confirmConversion = nullptr;              // Command7
    // Receipt lines.
    QGroupBox* m_receiptFrame = nullptr; // Frame5
    Grid* m_lineList = nullptr;          // MSFlexGrid2
    QComboBox* m_issuer = nullptr;       // Combo6
    QComboBox* m_payee = nullptr;        // Combo7
    QLineEdit* m_totals[2] = {};         // Text1
    // Collection.
    QGroupBox* m_collectionFrame = nullptr; // Frame4
    DateBox* m_collectedOn = nullptr;       // DTPicker1
    QComboBox* m_method = nullptr;          // Combo1
    QComboBox* m_receiptKind = nullptr;     // Combo2
    QCheckBox* m_noPrint = nullptr;         // Check6
    QComboBox* m_book = nullptr;            // Combo5
    QComboBox* m_sheet = nullptr;           // Combo8
    QPushButton* m_collect = nullptr;       // Command1
    QPushButton* m_receiptInfo = nullptr;   // Command17
    QPushButton* m_print = nullptr;         // Command16
    QPushButton* m_openRefund = nullptr;    // Command2
    QPushButton* m_close = nullptr;         // Command18
    QStatusBar* m_statusBar = nullptr;      // StatusBar1
    QList<QLabel*> m_panels;

    QList<qint64> m_range; // BuildingRange
    int m_lastFound = 0;   // LastFoundNode, counted from 1
    QStringList m_oldContracts;
    QList<QTreeWidgetItem*> m_nodes; // in the order the tree was built

    QList<deposits::SourceRow> m_open;
    QList<bool> m_openTicks;
    QList<deposits::SourceRow> m_convertible;
    QList<bool> m_convertibleTicks;
    QList<deposits::StatusRow> m_refund;
    QList<bool> m_refundTicks;
    Decimal m_refundSum; // the ticked refunds' running total, in cents, as Text3 shows it
    QList<deposits::AccountGroup> m_groups;
    deposits::ReceiptLines m_lines;
    QList<qint64> m_pending; // the receivables of the last booking that await the printed receipt
    bool m_pendingConversion = false;
    QDate m_pendingDate; // the date of a collection to be printed, collected with its receipt
};
