#pragma once
// "专票抬头库": the buyers of earlier invoices, searched by a keyword; the chosen
// buyer's title is handed to `titleTaken`, which puts it into the receipt's buyer
// boxes (付款人, 税号, 地址, 账号).
#include <QList>
#include <functional>

#include "collection/buyertitles.h"
#include "common/overlaypanel.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace collection {

class BuyerTitlePanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit BuyerTitlePanel(QWidget* screen);

    // The title taken by "确定", as it stands in the library (an address or account not
    // recorded is a null text).
    std::function<void(const BuyerTitle&)> titleTaken;

    // "专票抬头库": lists every entry and opens the panel; false (and closed) when the
    // library is empty.
    bool openLibrary(); // Command17
    // "抬头库": lists every entry again.
    bool listAllClicked(); // Command30
    // Enter in the keyword box.
    void searchClicked(); // Text11
    // "确定": hands the selected entry on and closes.
    void okClicked();   // Command28
    void titleChosen(); // List2

private:
    QLineEdit* m_keyword = nullptr;       // Text11: the keyword; Enter searches
    QListWidget* m_titles = nullptr;      // List2: the titles found, by buyer name
    QPushButton* m_okButton = nullptr;    // Command28 "确定"
    QPushButton* m_closeButton = nullptr; // Command29: close: "关闭"
    QPushButton* m_listAllButton = nullptr; // Command30 "抬头库"

    bool listAll();
    void fill(const QList<BuyerTitle>& titles);

};

} // namespace collection
