#pragma once
// The owner notices listed on the owner billing screen's notice page (frm业主应收管理,
// Picture6 "通知单列表"), one a grid row, with the " 隐藏 " button that puts the owner
// tree back in its place. It keeps the notices it lists.
#include <QWidget>
#include <functional>

#include "ownerbilling/ownernotices.h"

class Grid;
class QPushButton;

namespace ownerbilling {

class OwnerNoticeList : public QWidget {
public:
    explicit OwnerNoticeList(QWidget* parent);

    // The notices listed afresh, numbered from 1.
    void showNotices(const QList<OwnerNoticeRecord>& records);
    // No notice listed.
    void clear();
    int count() const;      // the notices listed
    int currentRow() const; // the grid's current row, 1 for the first notice (0 when none is current)
    void setCurrentRow(int row);
    // The listed notice of a row counted from 1; an empty one outside the list.
    OwnerNoticeRecord notice(int row) const;
    // Label5 (" 隐藏 ") clicked, and a notice's row clicked.
    std::function<void()> onHide;
    std::function<void()> onRowClicked;

private:
    QPushButton* hideButton = nullptr; // Label5: " 隐藏 "
    Grid* grid = nullptr;              // MSFlexGrid2: the notices "通知单列表"
    QList<OwnerNoticeRecord> m_records; // one per grid row
};

} // namespace ownerbilling
