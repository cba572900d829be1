#pragma once
// The invoice type of the invoice file window (Combo1, "code name" with the code as
// item data) with its caption: the types the file channel prints, the workstation's
// remembered type chosen at the start, and the question whether to remember another
// one chosen. It tells the window the type chosen.
#include <QObject>
#include <QString>
#include <functional>

class QBoxLayout;
class QComboBox;
class QLabel;
class QWidget;

class InvoiceTypeChoice : public QObject {
public:
    // The controls are made on `window`, which lays them out.
    explicit InvoiceTypeChoice(QWidget* window);
    // Lays the caption and the combo out in `row`, in that order.
    void placeIn(QBoxLayout* row);
    // Shows `text` as the caption, over "增票类型".
    void setCaption(const QString& text);
    // Whether a type is chosen.
    bool hasType() const;

    void 票据类型列表(); // lists the types; the remembered one chosen (and told), if listed
    void typeChosen();   // Combo1

    QString typeCode() const; // the chosen type's code (item data)
    QString typeText() const; // the chosen entry as shown

    // Told the type chosen (at the start too, when the remembered type is listed).
    std::function<void()> chosen;

private:
    QLabel* caption = nullptr;  // Label1_0: "增票类型", or the caller's "发票类型：…"
    QComboBox* combo = nullptr; // Combo1: the invoice type ("增票类型")

    QString m_remembered; // the workstation's remembered type entry
};
