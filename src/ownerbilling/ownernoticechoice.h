#pragma once
// What the notices of the owner billing screen's notice page take (frm业主应收管理,
// Picture4): the fee items of the format in force ticked and the month, with the search
// button. The owners ticked are the page's owner tree.
#include <QWidget>
#include <functional>

#include "ownerbilling/billingdata.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ownerbilling {

class OwnerNoticeChoice : public QWidget {
    Q_OBJECT
public:
    explicit OwnerNoticeChoice(QWidget* parent);

    void allItemsClicked(); // Check4

    // The fee items listed afresh, none ticked and "全选" cleared.
    void listFeeItems(const QList<FeeItemEntry>& items);
    bool itemsListed() const; // a format's items were listed
    QStringList tickedItems() const;
    QString monthText() const;
    void setMonth(const QString& text);
    // Command3 ("通知单检索") clicked, and opened once an office's owners are listed.
    std::function<void()> onSearch;
    void openSearch();

private:
    QListWidget* feeItems = nullptr; // List2: the fee items "收费项目", codes as item data
    QCheckBox* allItems = nullptr;   // Check4: select all the fee items
    QLineEdit* month = nullptr;      // Text2: the notice month "收费年月"
    QPushButton* search = nullptr;   // Command3: "通知单检索"
};

} // namespace ownerbilling
