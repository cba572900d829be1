#pragma once
// The print control window ("打印控制"): prints a batch of documents, one for each
// pair of conditions its caller hands over, on one print format of the signed-in
// user's department meant for the caller's screen, as one print job on the program's
// printer. The caller names itself with `setTag` and fills the pairs with
// `setConditions`, then shows the window modally; nothing is handed back.
#include <QDialog>
#include <QList>

#include "notices/printformats.h"
#include "notices/reportprinter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class frm打印控制 : public QDialog {
public:
    explicit frm打印控制(QWidget* parent = nullptr);

    // The caller's form name: the formats offered are those whose 窗体名称 holds it.
    void setTag(const QString& screenName);
    // One head and one list condition per document, in printing order.
    void setConditions(const QList<notices::reportprinter::Condition>& heads, const QList<notices::reportprinter::Condition>& lists);

    void loadFormats();                       // on activation
    void formatChosen(int index);             // Combo1
    void printerSetUp();                      // printerButton (Command1)
    void orientationChosen();                 // Option1
    void orientationLabelClicked();           // Label1(2)
    void conditionClicked(QListWidget* list); // List1, List2
    // Prints every document as one job and closes; false when a failure ended the job.
    bool printAll();                    // Command2

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QLineEdit* printerBox = nullptr;         // Text1: the printer's name, read only
    QPushButton* printerButton = nullptr;    // Command1 "打印机": the printer set-up
    QPushButton* cancelButton = nullptr;     // Command3 "取消"
    QPlainTextEdit* conditionText = nullptr; // Text2: the clicked condition in full, shown with the lists
    QLabel* m_captions[3] = {};              // Label1: captions: 0 打印机, 1 格式, 2 打印方向 (a click shows the conditions)
    QComboBox* m_format = nullptr;           // Combo1: the print format (m_formats, index for index)
    QRadioButton* m_orientation[2] = {};     // Option1: 0 纵向, 1 横向
    QPushButton* m_printAllButton = nullptr; // Command2: print all: "打印"
    QListWidget* m_headConditions = nullptr; // List1: the head conditions, one per document
    QListWidget* m_listConditions = nullptr; // List2: the list conditions, one per document

    void showOrientation();
    QString m_tag;
    QList<notices::printformats::PrintFormat> m_formats;
    QList<notices::printformats::PrintFormatItem> m_items;
    QList<notices::reportprinter::Condition> m_heads, m_lists;
    bool m_loaded = false;
};
