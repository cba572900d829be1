#pragma once
// "票据" of the deposit screen (Frame5): the receipt lines kept in step with the ticks
// of the open deposits or of a conversion's receivables, their total, the drawer and the
// collector. Shown over the lists by "票据信息". The panel keeps the lines it shows.
#include <QGroupBox>
#include <QStringList>

#include "collection/depositrules.h"

class Grid;
class QComboBox;
class QLineEdit;

namespace collection {

class DepositReceiptPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit DepositReceiptPanel(QWidget* screen);

    // The department's collectors in both lists, the signed-in user chosen (-1: none).
    void setStaff(const QStringList& staff, int chosen);
    // A row ticked (adding) or unticked: the refusal to show with nothing changed, or
    // empty with the lines shown again.
    QString apply(const deposits::SourceRow& row, bool adding, deposits::ReceiptKind kind, bool noPrint);
    // Every line dropped and the list shown empty.
    void clear();
    const deposits::ReceiptLines& lines() const { return m_lines; }
    QString issuer() const;    // 开票人
    QString collector() const; // 收款人

private:
    Grid* m_lineList = nullptr;             // MSFlexGrid2: the receipt lines (the codes hidden)
    QComboBox* m_issuerChoice = nullptr;    // Combo6 "开票人"
    QComboBox* m_collectorChoice = nullptr; // Combo7 "收款人"
    QLineEdit* m_totalBox = nullptr;        // Text1(1) "票据合计金额"

    void showLines();
    deposits::ReceiptLines m_lines;
};

} // namespace collection
