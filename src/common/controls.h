#pragma once
// Controls created with the object name their screen gives them; tests and the
// menu find controls by these names.
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;

QPushButton* namedButton(QWidget* parent, const QString& caption, const QString& objectName);
// A button of a dialog that Enter in a box does not press (not auto-default).
QPushButton* noDefaultButton(QWidget* parent, const QString& caption, const QString& objectName);
// A click of `button` calls `request` (nothing when it is empty), for as long as `context` lives.
void connectRequest(QPushButton* button, QObject* context, std::function<void()> request);
// A label showing `caption`; it gets an object name only when one is given.
QLabel* namedLabel(QWidget* parent, const QString& caption, const QString& objectName = QString());
// A label of a control array: object name `arrayName` + "_" + index ("Label1_3").
QLabel* namedLabel(QWidget* parent, const QString& caption, const QString& arrayName, int index);
// The caption of the box to its right: aligned right and centred vertically.
QLabel* rightCaption(QWidget* parent, const QString& caption);
// A caption made before its layout takes it (no parent until then), naming `buddy`.
QLabel* buddyCaption(const QString& caption, QWidget* buddy = nullptr);
QLineEdit* namedLineEdit(QWidget* parent, const QString& objectName);
QComboBox* namedComboBox(QWidget* parent, const QString& objectName);
