#pragma once
// The goods code version the invoice files carry (Text2 "商品编码版本号"), kept by the
// workstation: shown as saved, typed over, and saved by its own button (Command8).
#include <QObject>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

class GoodsCodeVersion : public QObject {
public:
    // The controls are made on `window`, which lays them out.
    explicit GoodsCodeVersion(QWidget* window);
    // Lays the caption, the box and the button out in `row`, in that order.
    void placeIn(QBoxLayout* row);

    void showSaved();   // the version as the workstation keeps it
    QString version() const; // as typed
    void saveClicked(); // Command8: 保存

private:
    QLabel* caption = nullptr;         // Label1_10 "商品编码版本号"
    QLineEdit* box = nullptr;          // Text2: the goods code version
    QPushButton* saveButton = nullptr; // Command8 "保存"
};
