#pragma once
// "票据金额与清单金额不符处理选项": how a payment that differs from the ticked total is
// fitted to the receivables: the receipt as listed, the ticked receivables corrected
// to the payment (spread evenly or by one row), or matched automatically. The panel
// holds the choice; the screen opens it and books on "确定".
#include <functional>

#include "collection/bulkmatching.h"
#include "common/overlaypanel.h"

class QButtonGroup;
class QFrame;
class QPushButton;
class QRadioButton;

namespace collection {

class BulkMismatchPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit BulkMismatchPanel(QWidget* screen);

    // The way chosen; None while nothing is chosen.
    BulkMode mode() const;
    // A way was chosen: the correction's two ways are offered, blank, for the second only.
    void Option1_Click(int index);
    // Nothing chosen, the correction's ways not offered: as the panel opens.
    void clearChoice();
    // Option1(index) ticked by the program (its click handler not run).
    void checkWay(int index);

    // "确定" and "取消" (the close mark too).
    std::function<void()> confirmed;
    std::function<void()> cancelled;

private:
    QRadioButton* m_way[3] = {};         // Option1: as listed, corrected, automatic
    QFrame* m_correctionFrame = nullptr; // Picture6
    QRadioButton* m_correction[2] = {};  // Option2: spread evenly, one row
    QPushButton* m_confirm = nullptr;    // Command7
    QPushButton* m_cancel = nullptr;     // Command8

    QButtonGroup* m_ways = nullptr;
    QButtonGroup* m_corrections = nullptr;
};

} // namespace collection
