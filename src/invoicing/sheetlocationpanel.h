#pragma once
// Locating the printed sheet (Picture1 "票据定位") in the invoice file window: the
// department's books of the chosen type (Combo2, the book as item data), the sheet
// number (Text1, located on Enter), the free sheets the printer passed over (List1, the
// sheet's id as item data, several may be chosen) with the button that voids them, and
// the window's completion buttons. It keeps the sheet located and lists the books and
// sheets itself; the window runs the export and the completion.
#include <QGroupBox>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class SheetLocationPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit SheetLocationPanel(QWidget* window);

    // The chosen invoice type: its code (item data) and its entry as shown.
    std::function<QString()> typeCode;
    std::function<QString()> typeText;

    void 领用票据簿列表(); // lists the department's books of the type, none chosen
    void 票据定位();       // Text1 (Enter): the books holding the typed number free, then its skipped sheets
    void 跳号票据列表();   // Combo2: the chosen book's free sheets up to the typed number
    void markVoidClicked(); // Command4: 标志为废票

    QString chosenBook() const; // Combo2's book, as item data
    // The sheet located: the typed number when it is the book's highest free one, else 0.
    qint64 locatedSheet() const { return m_sheetId; }
    void showRaised();
    // Whether a book is chosen.
    bool hasBook() const;

    // The file exported (Label1_3), with the hint to type the number (Label1_7) shown
    // or hidden.
    void showImportFile(const QString& text, bool typeHintShown);
    // What to do next (Label1_5).
    void setHint(const QString& text);
    // The sheet number (Text1), as typed or as the result file gives it, and the focus.
    QString sheetNumberText() const;
    void setSheetNumber(const QString& number);
    void clearSheetNumber();
    void focusSheetNumber();
    // Command2 "打印完成" takes clicks, or not.
    void setPrintedEnabled(bool enabled);
    // Shows Command6 "导出成功" and Command7 "导出失败".
    void showExportResultButtons();

signals:
    // Command2, Command6 and Command7: the window completes, or carries on.
    void printedClicked();
    void exportSucceededClicked();
    void exportFailedClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLabel* importFile = nullptr;         // Label1_3 "自动定位票据为：", then the file exported
    QLabel* hint = nullptr;               // Label1_5 "自动定位票据为：", then what to do next
    QLabel* typeHint = nullptr;           // Label1_7: the hint to type the number
    QComboBox* book = nullptr;            // Combo2: the receipt book ("票据入库单"), the book as item data
    QLineEdit* sheetNumber = nullptr;     // Text1: the sheet number, typed when not found by itself ("票据")
    QListWidget* sheets = nullptr;        // List1: the book's skipped sheets ("可能是废票处理")
    QPushButton* markVoid = nullptr;      // Command4: "标志为废票"
    QPushButton* printed = nullptr;       // Command2: "打印完成"
    QPushButton* exportSucceeded = nullptr; // Command6: "导出成功"
    QPushButton* exportFailed = nullptr;  // Command7: "导出失败"

    qint64 m_sheetId = 0;
    bool m_filling = false; // the book list being filled: no sheets listed meanwhile
};
